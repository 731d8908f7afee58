#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <functional>

class QWidget;

namespace lumidesk::test {

// Answers the modal windows that the code under test opens (message boxes,
// file and input dialogs, any QDialog::exec()), so that a test never blocks
// on one, and keeps what they showed.
//
//     ModalWatcher modals;
//     modals.then(ModalWatcher::chooseFile(path))
//           .then(ModalWatcher::press(QMessageBox::Yes));
//     window.importAction()->trigger();          // runs both modal loops
//     EXPECT_EQ(modals.seen().at(1).text, "Overwrite?");
//
// Answers are used in order, one per modal window, also for a modal window
// that an answer opens (a file dialog's question before it replaces a file). A modal window for which
// no answer is left fails the test and is rejected; so is one that is still
// open a while after it was answered. When the watcher is destroyed, answers
// that were never used fail the test. A progress dialog (QProgressDialog)
// is left alone: it waits for no answer.
class ModalWatcher : public QObject {
public:
    // What a modal window showed when it was answered.
    struct Seen {
        QString className;   // "QMessageBox", "QFileDialog", ...
        QString title;       // window title
        QString text;        // a message box's text, else empty
        QString informative; // a message box's informative text
    };

    using Answer = std::function<void(QWidget* pModal)>;

    ModalWatcher();
    ~ModalWatcher() override;

    ModalWatcher& then(Answer answer);

    const QVector<Seen>& seen() const { return seenWindows; }
    int pending() const { return answers.size(); }

    // Ready-made answers.
    static Answer press(QMessageBox::StandardButton button);
    // Clicks the push button of a dialog or message box showing `text`
    // (mnemonic ampersands ignored).
    static Answer pressText(const QString& text);
    // A QFileDialog: selects `path` and accepts.
    static Answer chooseFile(const QString& path);
    // A QFileDialog for several existing files: chooses `paths` (absolute
    // paths, a name of its own in each) and accepts; the dialog returns
    // them in this order.
    static Answer chooseFiles(const QStringList& paths);
    // A directory chooser (QFileDialog): types `path` as the folder's name
    // and chooses it.
    static Answer chooseFolder(const QString& path);
    // A QInputDialog: enters `text` and accepts.
    static Answer enterText(const QString& text);
    static Answer accept();
    static Answer reject();

private:
    void poll();

    QTimer timer;
    QVector<Answer> answers;
    QVector<Seen> seenWindows;
    QPointer<QWidget> pAnswered;
    int answeredTicks = 0;
};

}  // namespace lumidesk::test

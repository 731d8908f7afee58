#include "modal-watcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace lumidesk::test {

namespace {

// Poll often enough that a test does not wait noticeably for its answers.
constexpr int pollMs = 10;
// A modal window still open this long after its answer is closed by force.
constexpr int stuckTicks = 2000 / pollMs;

void close(QWidget* pModal)
{
    if (auto* pDialog = qobject_cast<QDialog*>(pModal)) {
        pDialog->reject();
    } else {
        pModal->close();
    }
}

QString describe(const ModalWatcher::Seen& seen)
{
    return seen.className + " \"" + seen.title + "\" " + seen.text;
}

}  // namespace

ModalWatcher::ModalWatcher()
{
    timer.setInterval(pollMs);
    connect(&timer, &QTimer::timeout, this, &ModalWatcher::poll);
    timer.start();
}

ModalWatcher::~ModalWatcher()
{
    timer.stop();
    if (!answers.isEmpty()) {
        ADD_FAILURE() << answers.size() << " answer(s) for modal windows were never used";
    }
}

ModalWatcher& ModalWatcher::then(Answer answer)
{
    answers.append(std::move(answer));
    return *this;
}

void ModalWatcher::poll()
{
    QWidget* pModal = QApplication::activeModalWidget();
    if (!pModal || !pModal->isVisible()) {
        return;
    }
    // A progress dialog waits for no answer: it closes when its work ends.
    if (qobject_cast<QProgressDialog*>(pModal) != nullptr) {
        return;
    }
    if (pModal == pAnswered) {
        if (++answeredTicks > stuckTicks) {
            ADD_FAILURE() << "a modal window stayed open after its answer: "
                          << qPrintable(seenWindows.isEmpty() ? QString() : describe(seenWindows.last()));
            pAnswered.clear();
            close(pModal);
        }
        return;
    }

    Seen seen;
    seen.className = pModal->metaObject()->className();
    seen.title = pModal->windowTitle();
    if (auto* pBox = qobject_cast<QMessageBox*>(pModal)) {
        seen.text = pBox->text();
        seen.informative = pBox->informativeText();
    }
    seenWindows.append(seen);
    pAnswered = pModal;
    answeredTicks = 0;

    if (answers.isEmpty()) {
        ADD_FAILURE() << "unexpected modal window: " << qPrintable(describe(seen));
        close(pModal);
        return;
    }
    Answer answer = answers.takeFirst();
    // A timer does not fire again while its own timeout runs: a modal
    // window that the answer opens (a file dialog's "replace it?") is
    // watched by a timer of this answer's own.
    QTimer nested;
    nested.setInterval(pollMs);
    connect(&nested, &QTimer::timeout, this, &ModalWatcher::poll);
    nested.start();
    answer(pModal);
}

ModalWatcher::Answer ModalWatcher::press(QMessageBox::StandardButton button)
{
    return [button](QWidget* pModal) {
        auto* pBox = qobject_cast<QMessageBox*>(pModal);
        QAbstractButton* pButton = pBox ? pBox->button(button) : nullptr;
        if (!pButton) {
            ADD_FAILURE() << "no such button on " << pModal->metaObject()->className();
            close(pModal);
            return;
        }
        pButton->click();
    };
}

ModalWatcher::Answer ModalWatcher::pressText(const QString& text)
{
    return [text](QWidget* pModal) {
        for (QAbstractButton* pButton : pModal->findChildren<QAbstractButton*>()) {
            if (pButton->isVisible() && pButton->text().remove('&') == QString(text).remove('&')) {
                pButton->click();
                return;
            }
        }
        ADD_FAILURE() << "no button \"" << qPrintable(text) << "\" on " << pModal->metaObject()->className();
        close(pModal);
    };
}

ModalWatcher::Answer ModalWatcher::chooseFile(const QString& path)
{
    return [path](QWidget* pModal) {
        auto* pDialog = qobject_cast<QFileDialog*>(pModal);
        if (!pDialog) {
            ADD_FAILURE() << "expected a file dialog, got " << pModal->metaObject()->className();
            close(pModal);
            return;
        }
        // selectFile() leaves the name field alone while it has the focus,
        // as it has in a dialog over an active window.
        if (QWidget* pFocus = pDialog->focusWidget()) {
            pFocus->clearFocus();
        }
        pDialog->selectFile(path);
        static_cast<QDialog*>(pDialog)->accept();
    };
}

ModalWatcher::Answer ModalWatcher::chooseFiles(const QStringList& paths)
{
    return [paths](QWidget* pModal) {
        auto* pDialog = qobject_cast<QFileDialog*>(pModal);
        auto* pName = pDialog ? pDialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!pName || pDialog->fileMode() != QFileDialog::ExistingFiles) {
            ADD_FAILURE() << "expected a chooser of several files, got " << pModal->metaObject()->className();
            close(pModal);
            return;
        }
        // The name field takes several names as "a" "b" ...; what is typed
        // there is what the dialog returns, in that order.
        QStringList quoted;
        for (const QString& path : paths) {
            quoted << '"' + path + '"';
        }
        if (QWidget* pFocus = pDialog->focusWidget()) {
            pFocus->clearFocus();
        }
        pName->setText(quoted.join(' '));
        static_cast<QDialog*>(pDialog)->accept();
    };
}

ModalWatcher::Answer ModalWatcher::chooseFolder(const QString& path)
{
    return [path](QWidget* pModal) {
        auto* pChooser = qobject_cast<QFileDialog*>(pModal);
        auto* pName = pChooser ? pChooser->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!pName) {
            ADD_FAILURE() << "expected a directory chooser, got " << pModal->metaObject()->className();
            close(pModal);
            return;
        }
        pName->setText(path);
        // QFileDialog::accept(), which checks the folder, through the public door.
        static_cast<QDialog*>(pChooser)->accept();
    };
}

ModalWatcher::Answer ModalWatcher::enterText(const QString& text)
{
    return [text](QWidget* pModal) {
        auto* pDialog = qobject_cast<QInputDialog*>(pModal);
        if (!pDialog) {
            ADD_FAILURE() << "expected an input dialog, got " << pModal->metaObject()->className();
            close(pModal);
            return;
        }
        pDialog->setTextValue(text);
        pDialog->accept();
    };
}

ModalWatcher::Answer ModalWatcher::accept()
{
    return [](QWidget* pModal) {
        if (auto* pDialog = qobject_cast<QDialog*>(pModal)) {
            pDialog->accept();
        } else {
            pModal->close();
        }
    };
}

ModalWatcher::Answer ModalWatcher::reject()
{
    return [](QWidget* pModal) { close(pModal); };
}

}  // namespace lumidesk::test

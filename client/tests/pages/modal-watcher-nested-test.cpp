// The modal-window watcher of the test kit answers a modal window that its
// own answer opens: a file dialog that asks before it replaces a file.

#include "modal-watcher.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include <gtest/gtest.h>

namespace lumidesk::test {
namespace {

TEST(ModalWatcherNested, AnswersTheQuestionOfAFileDialog)
{
    const QString fileName = QDir::current().filePath("there.txt");
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ModalWatcher modals;
    modals.then(ModalWatcher::chooseFile(fileName)).then(ModalWatcher::press(QMessageBox::Yes));
    EXPECT_EQ(QFileDialog::getSaveFileName(nullptr, "Save", QDir::currentPath()), fileName);
    ASSERT_EQ(modals.seen().size(), 2);
    EXPECT_EQ(modals.seen()[0].className, "QFileDialog");
    EXPECT_EQ(modals.seen()[1].text, "there.txt already exists.\nDo you want to replace it?");
}

}  // namespace
}  // namespace lumidesk::test

// The page test kit's answer for a chooser of several files.

#include "modal-watcher.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

namespace lumidesk::test {
namespace {

// Creates the parent folders and an empty file, then returns the file's absolute path. A failed
// open is recorded as a test failure, but the path is still returned.
QString touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return QFileInfo(file).absoluteFilePath();
}

// Three paths in no name order, across two folders and one with a space in its name. They must
// come back unchanged and in the order given, and exactly one modal, the chooser with the
// requested title, must be seen.
TEST(ChooseFiles, TheChooserReturnsThePathsInTheOrderGiven)
{
    // Not in name order, and from two folders.
    const QStringList paths = {touch("b/second.jpg"), touch("a/first.jpg"), touch("b/a third.jpg")};
    ModalWatcher modals;
    modals.then(ModalWatcher::chooseFiles(paths));
    const QStringList chosen = QFileDialog::getOpenFileNames(nullptr, "Select File", QDir::currentPath(), "Image (*.jpg)");
    EXPECT_EQ(chosen, paths);
    ASSERT_EQ(modals.seen().size(), 1);
    EXPECT_EQ(modals.seen()[0].title, "Select File");
}

// A single-file chooser must make the watcher report a nonfatal failure with that text, and leave
// the chooser unanswered, so `chosen` ends up empty.
TEST(ChooseFiles, ASingleFileChooserIsNotAnswered)
{
    const QString path = touch("one.jpg");
    QString chosen = "unchanged";
    EXPECT_NONFATAL_FAILURE(
        {
            ModalWatcher modals;
            modals.then(ModalWatcher::chooseFiles({path}));
            chosen = QFileDialog::getOpenFileName(nullptr, "Select File", QDir::currentPath());
        },
        "expected a chooser of several files");
    EXPECT_TRUE(chosen.isEmpty());
}

}  // namespace
}  // namespace lumidesk::test

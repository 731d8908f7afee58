// The image viewer as a user meets it: the newest file of a folder, zoom
// steps and their limits, fit to window, opening another file, and Save As
// that never replaces a file the user did not confirm.

#include "capture-test-files.h"
#include "modal-watcher.h"
#include "page-controls.h"
#include "qt-print.h"
#include "widget-shot.h"

#include "image-viewer/image-viewer-main-window.h"

#include <QAction>
#include <QDateTime>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>

#include "row-name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>

namespace lumidesk::test {
namespace {

// A small picture with a few colours, saved as `path` (format from the
// extension).
QString imageWrite(const QString& path, int width = 40, int height = 30)
{
    // Fills the left half red (200, 40, 40) and the rest dark blue, so a render check can look for
    // the red. QImage::save picks the format from the suffix. Returning the path lets calls nest,
    // as in ageSet(imageWrite(...), 60).
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    for (int x = 0; x < width / 2; ++x) {
        for (int y = 0; y < height; ++y) {
            image.setPixel(x, y, qRgb(200, 40, 40));
        }
    }
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void; a failed save is recorded and the test goes on.
    EXPECT_TRUE(image.save(path)) << qPrintable(path);
    return path;
}

// Each test gets a fresh "pictures" folder under the working directory and a viewer that is
// already shown.
class ViewerTest : public ::testing::Test {
protected:
    ViewerTest() : folder(folderMake("pictures")) { viewer.show(); }

    // Actions are found by their menu text, '&' mnemonic included, so a renamed menu entry breaks
    // every lookup below.
    QAction* action(const QString& text) { return actionOf(viewer, text); }
    QAction* zoomIn() { return action("Zoom &In (25%)"); }
    QAction* zoomOut() { return action("Zoom &Out (25%)"); }
    QAction* normalSize() { return action("&Normal Size"); }
    QAction* fit() { return action("&Fit to Window"); }
    // The tests take the first QLabel child as the picture's label: its size is the size shown
    // after zoom, and its pixmap is the loaded picture.
    QLabel* label() { return viewer.findChild<QLabel*>(); }

    QString folder;
    ImageViewerMainWindow viewer;
};

TEST_F(ViewerTest, HasItsTitleMenusAndKeys)
{
    EXPECT_EQ(viewer.windowTitle(), "Image Viewer");
    QStringList menus;
    for (QAction* pAction : viewer.menuBar()->actions()) {
        menus << pAction->text();
    }
    EXPECT_EQ(menus, (QStringList{"&File", "&View"}));
    EXPECT_EQ(action("&Open...")->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(action("&Save As...")->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(action("&Exit")->shortcut(), QKeySequence("Ctrl+E"));
    EXPECT_EQ(zoomIn()->shortcut(), QKeySequence("Ctrl++"));
    EXPECT_EQ(zoomOut()->shortcut(), QKeySequence("Ctrl+-"));
    EXPECT_EQ(fit()->shortcut(), QKeySequence("Ctrl+F"));
    // Normal Size must not share Ctrl+S with Save As; with two actions on one key, neither would
    // fire from it.
    EXPECT_NE(normalSize()->shortcut(), QKeySequence("Ctrl+S")) << "one action per key";
}

TEST_F(ViewerTest, AnEmptyFolderShowsNothingAndLeavesOnlyTheFileActions)
{
    viewer.open(QDir(folder));
    EXPECT_TRUE(viewer.fileName().isEmpty());
    EXPECT_TRUE(action("&Open...")->isEnabled());
    EXPECT_TRUE(action("&Save As...")->isEnabled());
    EXPECT_TRUE(action("&Exit")->isEnabled());
    for (QAction* pAction : {zoomIn(), zoomOut(), normalSize(), fit()}) {
        EXPECT_FALSE(pAction->isEnabled()) << qPrintable(pAction->text());
    }
    // No ModalWatcher is set up here, so the test relies on no dialog opening when no file is
    // shown.
    action("&Save As...")->trigger();  // no image extension: nothing happens, no dialog
}

TEST_F(ViewerTest, ShowsTheNewestFileAtNaturalSize)
{
    // old.png is pushed back 60 s, so new.ppm, written after it, is the newest by modification
    // time whatever the file system's time resolution.
    ageSet(imageWrite(folder + "/old.png", 10, 10), 60);
    imageWrite(folder + "/new.ppm", 40, 30);
    viewer.open(QDir(folder));
    EXPECT_EQ(viewer.fileName(), folder + "/new.ppm");
    // At scale 1 the label takes the picture's own 40 x 30.
    EXPECT_EQ(label()->size(), QSize(40, 30));
    EXPECT_DOUBLE_EQ(viewer.scale(), 1.0);
    EXPECT_TRUE(fit()->isEnabled());
}

TEST_F(ViewerTest, ANewerTextFileGivesTheCannotLoadBoxAndKeepsThePicture)
{
    imageWrite(folder + "/a.png");
    viewer.open(QDir(folder));
    ASSERT_EQ(viewer.fileName(), folder + "/a.png");

    // notes.txt is written now and a.png is aged 60 s, so the text file becomes the newest. The
    // viewer tries it, fails, shows the box, and keeps a.png's 40 x 30 pixmap.
    bytesWrite(folder + "/notes.txt", "not an image");
    ageSet(folder + "/a.png", 60);
    ModalWatcher modals;
    // Answers are queued in the order the modals are expected; pressing Ok ends the box's modal
    // loop so open() can return.
    modals.then(ModalWatcher::press(QMessageBox::Ok));
    viewer.open(QDir(folder));
    ASSERT_EQ(modals.seen().size(), 1);
    EXPECT_EQ(modals.seen()[0].title, "Image Viewer");
    EXPECT_EQ(modals.seen()[0].text, "Cannot load " + folder + "/notes.txt.");
    EXPECT_EQ(label()->pixmap(Qt::ReturnByValue).size(), QSize(40, 30)) << "the picture stays";
}

// A binary PGM ("P5") or PPM ("P6") header claiming `width` x `height`
// samples, followed by only `dataBytes` bytes of them.
QByteArray netpbmClaiming(const char* magic, int width, int height, int dataBytes)
{
    // For example, ("P5", 3000, 2000, 6000000) is a complete 8-bit grey picture (used below),
    // while 20000 x 20000 with 1 MiB of data falls far short of its claim.
    return QByteArray(magic) + "\n" + QByteArray::number(width) + " " + QByteArray::number(height) + "\n255\n" +
           QByteArray(dataBytes, '\x40');
}

// Bitwise CRC-32 with the reflected polynomial, starting from all ones and inverted at the end:
// the checksum a PNG chunk carries. A correct checksum keeps the chunks well formed, so the
// refusal has to come from the claimed size.
uint32_t crc32Of(const QByteArray& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is xored in only then, with no branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

QByteArray bigEndian(uint32_t value)
{
    // Most significant byte first, as PNG stores lengths, sizes and checksums; 16385 gives 00 00
    // 40 01.
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    // Layout: the data's length, the type, the data, then the CRC over type and data only, not
    // over the length.
    return bigEndian(uint32_t(data.size())) + type + data + bigEndian(crc32Of(type + data));
}

// A PNG that claims `width` x `height` 8-bit RGB pixels and holds none (its
// data is an empty zlib stream).
QByteArray pngClaiming(int width, int height)
{
    // The IHDR data: the two sides followed by five fixed bytes; only the sides change from case
    // to case.
    const QByteArray header =
        bigEndian(uint32_t(width)) + bigEndian(uint32_t(height)) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // Signature, IHDR, IDAT, IEND in that order. The IDAT holds no pixel rows, so decoding would
    // fail with a plain error; the expected message naming the limit shows that the size in the
    // header is checked first.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + pngChunk("IEND", QByteArray());
}

// file is the name written into the folder. bytes builds the content only when the case runs. size
// and limit are the texts expected in the box.
struct HugeCase {
    const char* name;
    QString file;
    std::function<QByteArray()> bytes;
    QString size;
    QString limit;
};

void PrintTo(const HugeCase& row, std::ostream* os)
{
    *os << row.name;
}

// Each case crosses one limit with the other sides in bounds where it can. 9000 x 9000 =
// 81,000,000 and 16384 x 4097 = 67,125,248 both pass 67,108,864 with each side within 16384. 20000
// x 20000 breaks both limits, and the side limit is the one named.
const HugeCase HugeCases[] = {
    {"PgmOf20000x20000In1MB", "big.pgm", [] { return netpbmClaiming("P5", 20000, 20000, 1 << 20); }, "20000 x 20000",
     "16384 pixels a side"},
    {"PpmOf9000x9000", "big.ppm", [] { return netpbmClaiming("P6", 9000, 9000, 1000); }, "9000 x 9000",
     "67108864 pixels in all"},
    {"PngOneSideBeyond", "big.png", [] { return pngClaiming(16385, 16); }, "16385 x 16", "16384 pixels a side"},
    {"PngPixelsBeyond", "big.png", [] { return pngClaiming(16384, 4097); }, "16384 x 4097",
     "67108864 pixels in all"},
};

class HugePictureTest : public ViewerTest, public ::testing::WithParamInterface<HugeCase> {};

// The picture's header is read, and the picture refused, before a pixel is
// decoded: the box names the limit and the picture shown before stays.
TEST_P(HugePictureTest, IsRefusedNamingTheLimitAndThePictureShownStays)
{
    const HugeCase& c = GetParam();
    // a.png is opened and then aged, so the huge file written after it is the newest and the
    // second open() picks it.
    imageWrite(folder + "/a.png");
    viewer.open(QDir(folder));
    ASSERT_EQ(viewer.fileName(), folder + "/a.png");
    ageSet(folder + "/a.png", 60);
    bytesWrite(folder + "/" + c.file, c.bytes());

    ModalWatcher modals;
    modals.then(ModalWatcher::press(QMessageBox::Ok));
    viewer.open(QDir(folder));
    ASSERT_EQ(modals.seen().size(), 1);
    EXPECT_EQ(modals.seen()[0].title, "Image Viewer");
    EXPECT_EQ(modals.seen()[0].text, "Cannot load " + folder + "/" + c.file + ".\nThe picture (" + c.size +
                                         " pixels) exceeds " + c.limit +
                                         ", the most that lumidesk accepts from a board; nothing is shown");
    EXPECT_EQ(label()->pixmap(Qt::ReturnByValue).size(), QSize(40, 30)) << "the picture stays";
}

INSTANTIATE_TEST_SUITE_P(Viewer, HugePictureTest, ::testing::ValuesIn(HugeCases), RowName());

TEST_F(ViewerTest, APictureOfSeveralMegapixelsOpens)
{
    // 3000 x 2000 = 6,000,000 pixels, with every byte present, lies well within both limits, so it
    // must open at full size: the limits do not refuse ordinary large pictures.
    QByteArray pgm = netpbmClaiming("P5", 3000, 2000, 3000 * 2000);
    bytesWrite(folder + "/large.pgm", pgm);
    viewer.open(QDir(folder));
    EXPECT_EQ(viewer.fileName(), folder + "/large.pgm");
    EXPECT_EQ(label()->pixmap(Qt::ReturnByValue).size(), QSize(3000, 2000));
    EXPECT_EQ(label()->size(), QSize(3000, 2000));
}

struct ZoomCase {
    const char* name;
    int zoomIns;
    int zoomOuts;
    bool isZoomInEnabled;
    bool isZoomOutEnabled;
};

void PrintTo(const ZoomCase& row, std::ostream* os)
{
    *os << row.name;
}

// One zoom step multiplies the scale by 1.25 in or 0.8 out. Four ins (2.44) leave Zoom In enabled;
// five (3.05) disable it; one out from there (2.44) enables it again. Four outs (0.41) leave Zoom
// Out enabled; five (0.33) disable it.
const ZoomCase ZoomCases[] = {
    {"FourInsStillZoomIn", 4, 0, true, true},
    {"FiveInsReachTheLimit", 5, 0, false, true},
    {"OneOutAfterFiveInsZoomsInAgain", 5, 1, true, true},
    {"FourOutsStillZoomOut", 0, 4, true, true},
    {"FiveOutsReachTheLimit", 0, 5, true, false},
};

class ZoomTest : public ViewerTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomTest, StopsAtThreeTimesAndAThird)
{
    imageWrite(folder + "/a.ppm", 100, 80);
    viewer.open(QDir(folder));
    // The expected scale is built with the same factors, step by step, so EXPECT_DOUBLE_EQ can
    // compare it with the viewer's.
    double scale = 1.0;
    for (int i = 0; i < GetParam().zoomIns; ++i) {
        zoomIn()->trigger();
        scale *= 1.25;
    }
    for (int i = 0; i < GetParam().zoomOuts; ++i) {
        zoomOut()->trigger();
        scale *= 0.8;
    }
    EXPECT_DOUBLE_EQ(viewer.scale(), scale);
    // The label is the natural size times the scale, rounded: one zoom in on 100 x 80 gives 125 x
    // 100, and five give 305.18 x 244.14, that is 305 x 244.
    EXPECT_EQ(label()->size(), QSize(qRound(100 * scale), qRound(80 * scale)));
    EXPECT_EQ(zoomIn()->isEnabled(), GetParam().isZoomInEnabled);
    EXPECT_EQ(zoomOut()->isEnabled(), GetParam().isZoomOutEnabled);
}

INSTANTIATE_TEST_SUITE_P(Viewer, ZoomTest, ::testing::ValuesIn(ZoomCases),
                         RowName());

TEST_F(ViewerTest, FitToWindowDisablesZoomAndUncheckingReturnsToNaturalSize)
{
    imageWrite(folder + "/a.ppm", 100, 80);
    viewer.open(QDir(folder));
    // Zooming in before Fit shows that unchecking goes back to 1.0, not to the 1.25 held before.
    zoomIn()->trigger();
    fit()->trigger();
    EXPECT_TRUE(fit()->isChecked());
    // While Fit is checked, the scroll area resizes the label to its own size, which is why the
    // zoom actions are off.
    EXPECT_TRUE(viewer.findChild<QScrollArea*>()->widgetResizable());
    for (QAction* pAction : {zoomIn(), zoomOut(), normalSize()}) {
        EXPECT_FALSE(pAction->isEnabled()) << qPrintable(pAction->text());
    }
    fit()->trigger();
    EXPECT_FALSE(fit()->isChecked());
    EXPECT_DOUBLE_EQ(viewer.scale(), 1.0);
    EXPECT_EQ(label()->size(), QSize(100, 80));
    for (QAction* pAction : {zoomIn(), zoomOut(), normalSize()}) {
        EXPECT_TRUE(pAction->isEnabled()) << qPrintable(pAction->text());
    }
}

TEST_F(ViewerTest, OpeningAnotherImageAfterZoomingStartsAtNaturalSize)
{
    imageWrite(folder + "/a.ppm", 100, 80);
    // The other picture lives in a folder of its own, so the Open dialog picks a file outside the
    // folder shown.
    const QString other = imageWrite(folderMake("other") + "/b.png", 60, 50);
    viewer.open(QDir(folder));
    zoomIn()->trigger();
    zoomIn()->trigger();

    ModalWatcher modals;
    modals.then(ModalWatcher::chooseFile(other));
    action("&Open...")->trigger();
    ASSERT_EQ(modals.seen().size(), 1);
    EXPECT_EQ(modals.seen()[0].title, "Open File");
    EXPECT_EQ(viewer.fileName(), other);
    EXPECT_EQ(label()->size(), QSize(60, 50));
    // One zoom in now gives exactly 1.25, not 1.5625 × 1.25: the two earlier steps were dropped
    // when the new file opened.
    zoomIn()->trigger();
    EXPECT_DOUBLE_EQ(viewer.scale(), 1.25);
}

TEST_F(ViewerTest, NormalSizeUndoesTheZoom)
{
    imageWrite(folder + "/a.ppm", 100, 80);
    viewer.open(QDir(folder));
    // Normal Size goes from 0.8 back to 1.0 and to the natural 100 x 80.
    zoomOut()->trigger();
    normalSize()->trigger();
    EXPECT_DOUBLE_EQ(viewer.scale(), 1.0);
    EXPECT_EQ(label()->size(), QSize(100, 80));
}

struct SaveCase {
    const char* name;
    QString chosen;        // relative to the working directory; empty: cancel
    QString existing;      // a file there before, or empty
    int answer;            // the replace question: Yes, No, or 0 when none is expected
    QString expectedFile;  // where the copy is, or empty
    bool isExistingKept;
};

void PrintTo(const SaveCase& row, std::ostream* os)
{
    *os << row.name;
}

// The shown file's extension ".ppm" is added unless the chosen name already ends in it, so "b.png"
// becomes "b.png.ppm". The replace question comes only when the target already exists.
const SaveCase SaveCases[] = {
    {"NameWithoutExtensionGetsIt", "b", "", 0, "b.ppm", true},
    {"NameWithExtensionKeepsIt", "b.ppm", "", 0, "b.ppm", true},
    {"OtherExtensionGetsItAppended", "b.png", "", 0, "b.png.ppm", true},
    {"ExistingTargetReplacedOnYes", "b", "b.ppm", QMessageBox::Yes, "b.ppm", false},
    {"ExistingTargetKeptOnNo", "b.ppm", "b.ppm", QMessageBox::No, "", true},
    {"Cancelled", "", "", 0, "", true},
};

class SaveAsTest : public ViewerTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveAsTest, CopiesTheShownFileByteForByte)
{
    const SaveCase& c = GetParam();
    const QString shown = imageWrite(folder + "/a.ppm");
    viewer.open(QDir(folder));
    // The earlier file holds "mine", so a kept file can be told apart from one replaced by the
    // copy.
    if (!c.existing.isEmpty()) {
        bytesWrite(c.existing, "mine");
    }

    ModalWatcher modals;
    // Queued in order: first the save dialog (cancelled, or answered with the absolute path),
    // then, if the case expects one, the answer to the replace question.
    modals.then(c.chosen.isEmpty() ? ModalWatcher::reject() : ModalWatcher::chooseFile(QDir::current().absoluteFilePath(c.chosen)));
    if (c.answer != 0) {
        modals.then(ModalWatcher::press(static_cast<QMessageBox::StandardButton>(c.answer)));
    }
    action("&Save As...")->trigger();

    ASSERT_GE(modals.seen().size(), 1);
    EXPECT_EQ(modals.seen()[0].title, "Save Snapshot File");
    if (c.answer != 0) {
        ASSERT_EQ(modals.seen().size(), 2);
        // The question names only the file, not its folder.
        EXPECT_EQ(modals.seen()[1].text, QFileInfo(c.existing).fileName() + " already exists.\nDo you want to replace it?");
    }
    if (!c.expectedFile.isEmpty()) {
        // The copy must equal the shown file byte for byte; a re-encoded picture would fail here.
        EXPECT_EQ(bytesOf(c.expectedFile), bytesOf(shown));
    }
    if (!c.existing.isEmpty() && c.isExistingKept) {
        EXPECT_EQ(bytesOf(c.existing), QByteArray("mine"));
    }
    // The working directory may hold only "pictures", the expected copy and the earlier file.
    // Cancelled expects just {"pictures"}; OtherExtensionGetsItAppended expects {"b.png.ppm",
    // "pictures"}. A stray temporary file fails the test.
    QStringList expected{"pictures"};
    if (!c.expectedFile.isEmpty()) {
        expected << c.expectedFile;
    }
    if (!c.existing.isEmpty() && !expected.contains(c.existing)) {
        expected << c.existing;
    }
    expected.sort();
    EXPECT_EQ(entriesOf(QDir::currentPath()), expected) << "nothing else is written";
}

INSTANTIATE_TEST_SUITE_P(Viewer, SaveAsTest, ::testing::ValuesIn(SaveCases),
                         RowName());

TEST_F(ViewerTest, SaveAsIntoAMissingFolderIsReportedInABox)
{
    imageWrite(folder + "/a.ppm");
    viewer.open(QDir(folder));
    ModalWatcher modals;
    // then() returns the watcher, so the two answers chain: the path into a folder that does not
    // exist, then Ok on the error box.
    modals.then(ModalWatcher::chooseFile(QDir::currentPath() + "/missing/b.ppm"))
        .then(ModalWatcher::press(QMessageBox::Ok));
    action("&Save As...")->trigger();
    ASSERT_EQ(modals.seen().size(), 2);
    EXPECT_EQ(modals.seen()[1].title, "Image Viewer");
    EXPECT_TRUE(modals.seen()[1].text.startsWith("Cannot write into")) << qPrintable(modals.seen()[1].text);
    // A relative path resolves against the working directory, where "missing" must still be
    // absent: the save does not create folders.
    EXPECT_FALSE(QFileInfo::exists("missing"));
}

struct ExtensionCase {
    const char* name;
    QString file;
    QString filter;
};

void PrintTo(const ExtensionCase& row, std::ostream* os)
{
    *os << row.name;
}

// The filter follows the shown file's extension, written with no space before the parenthesis.
const ExtensionCase ExtensionCases[] = {
    {"Pgm", "a.pgm", "PGM Files(*.pgm)"},
    {"Jpg", "a.jpg", "JPEG Files(*.jpg)"},
};

class SaveFilterTest : public ViewerTest, public ::testing::WithParamInterface<ExtensionCase> {};

TEST_P(SaveFilterTest, OffersTheFilterOfTheShownFile)
{
    imageWrite(folder + "/" + GetParam().file);
    viewer.open(QDir(folder));
    QString filter;
    ModalWatcher modals;
    // The handler records the dialog's filters instead of choosing a file, then rejects, so
    // trigger() returns. A failed ASSERT inside the lambda leaves only the lambda.
    modals.then([&filter](QWidget* pModal) {
        auto* pDialog = qobject_cast<QFileDialog*>(pModal);
        ASSERT_NE(pDialog, nullptr);
        // Joined with ";;", so any second filter offered would break the comparison.
        filter = pDialog->nameFilters().join(";;");
        pDialog->reject();
    });
    action("&Save As...")->trigger();
    EXPECT_EQ(filter, GetParam().filter);
}

INSTANTIATE_TEST_SUITE_P(Viewer, SaveFilterTest, ::testing::ValuesIn(ExtensionCases),
                         RowName());

TEST_F(ViewerTest, AnUpperCaseExtensionIsNotSaved)
{
    // The upper-case file is opened, but Save As opens no dialog: the extension match is
    // case-sensitive.
    imageWrite(folder + "/a.PPM");
    viewer.open(QDir(folder));
    ASSERT_EQ(viewer.fileName(), folder + "/a.PPM");
    action("&Save As...")->trigger();  // no dialog expected
}

TEST_F(ViewerTest, Renders)
{
    // The red half written by imageWrite must appear among the shot's pixels, proving the picture
    // itself was drawn.
    imageWrite(folder + "/a.ppm", 300, 200);
    viewer.open(QDir(folder));
    const QImage shot = shoot(viewer, "image-viewer");
    EXPECT_TRUE(showsContent(shot));
    EXPECT_TRUE(anyPixel(shot, [](const QColor& c) { return c.red() == 200 && c.green() == 40; }));
}

}  // namespace
}  // namespace lumidesk::test

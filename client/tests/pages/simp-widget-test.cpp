// The "Super Impose" page on the simulated board.

#include "colour2-test-support.h"
#include "read-check.h"
#include "modal-watcher.h"
#include "user-actions.h"

#include "control/slider-spin-widget.h"
#include "main-window.h"
#include "module/image-label.h"
#include "module/simp-widget.h"

#include <rest/simp.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

namespace lumidesk::test {
namespace {

// The "function" field the board records for a super-impose configSet.
const char* const ConfigSet = "rest::Simp::configSet(...)";

// A user checks a checkable group with the keyboard.
void userCheck(QGroupBox* pGroup)
{
    // The group must be enabled, or the test stops here; Space toggles the group's check box.
    ASSERT_TRUE(pGroup->isEnabled());
    QTest::keyClick(pGroup, Qt::Key_Space);
}

// The folder the open dialog starts in (in the test's own home).
QString pictures()
{
    // mkpath creates the folder when it is missing, and the path is returned either way.
    QDir().mkpath(QDir::homePath() + "/Pictures");
    return QDir::homePath() + "/Pictures";
}

// A picture file where the user keeps pictures.
QString pictureWrite(const QString& name, QColor colour = Qt::darkCyan)
{
    // Every picture is 320x180 filled with one colour; the preview tests check that size.
    QImage image(320, 180, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = pictures() + "/" + name;
    EXPECT_TRUE(image.save(path));
    return path;
}

// Each test starts with "Super Impose" shown alone on the board and the request log cleared, so a
// test sees only the requests it causes.
class SImpWidgetTest : public ::testing::Test {
public:
    SImpWidgetTest()
    {
        page = &board.showPage<SImpWidget>("Super Impose");
        board.requestsClear();
    }

    SliderSpinWidget* row(const QString& text) { return sliderRow(*page, text); }
    QGroupBox* group(const QString& title) { return groupOf(*page, title); }
    QCheckBox* enableBox() { return page->findChild<QCheckBox*>(); }
    ImageLabel* preview() { return page->findChild<ImageLabel*>(); }
    QLabel* led() { return board.led(); }

    // Loads `path` through the open dialog.
    void load(const QString& path)
    {
        // The watcher answers the open dialog with path when it appears; it lives only for this
        // click.
        ModalWatcher modals;
        modals.then(ModalWatcher::chooseFile(path));
        userClick(buttonOf(*page, "Load Image..."));
    }

    // The last super-impose record sent.
    rest::Simp::Config lastSent()
    {
        // Takes the last configSet recorded: the file name from its "file.name" field and the
        // record decoded from it. With none recorded, the test is marked failed and a default
        // record is returned.
        const auto sets = requestsOf(board, ConfigSet);
        rest::Simp::Config record;
        if (sets.empty()) {
            ADD_FAILURE() << "nothing sent";
            return record;
        }
        record.fileName = sets.back()["file.name"].asString();
        record.config = recordOf<FotrixSimpConfig_t>(sets.back());
        return record;
    }

    BoardWindow board{{{"Super Impose"}}};
    SImpWidget* page = nullptr;
};

TEST_F(SImpWidgetTest, AReadThatChangesTheStateSendsNothingBack)
{
    // The lambda turns the module on at the board. The listed controls are the user's, because the
    // board reports only its state, so the read must leave them alone.
    board.refreshStatus();
    // The board tells only its state; the picture and its placing are the user's.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [] { rest::Simp().enableSet(true); },
                                         ReadCheck().keeping({"Overlay Mode", "Offset X", "Offset Y", "Key Color Mode",
                                                              "Red", "Green", "Blue"})));
}

TEST_F(SImpWidgetTest, ShowingReadsOnlyTheStateAndTheLedFollowsIt)
{
    board.refreshStatus();
    // A refresh reads only enableGet; the picture and the offsets are never read back.
    EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Simp::enableGet(...)"});
    EXPECT_EQ(page->objectName(), "Super Impose");
    EXPECT_EQ(led()->toolTip(), "SIMP OFF");
    EXPECT_TRUE(group("Overlay Mode")->isChecked());
    EXPECT_FALSE(group("Key Color Mode")->isChecked());

    rest::Simp().enableSet(true);
    board.refreshStatus();
    EXPECT_TRUE(enableBox()->isChecked());
    EXPECT_EQ(led()->toolTip(), "SIMP ON");
    EXPECT_EQ(led()->pixmap(Qt::ReturnByValue).toImage(), QPixmap(":/images/green.png").toImage());
    // While the module is on, the mode groups, the load button and the preview are all locked.
    for (QWidget* pWidget : std::initializer_list<QWidget*>{group("Overlay Mode"), group("Key Color Mode"),
                                                             buttonOf(*page, "Load Image..."), preview()}) {
        EXPECT_FALSE(pWidget->isEnabled()) << "only the enable box can be used while the module is on";
    }
}

TEST_F(SImpWidgetTest, KeyColoursTravelAsYCbCr)
{
    struct Case {
        int r, g, b;
        int y, cb, cr;
    };
    // Checking Key Color Mode unchecks Overlay Mode and sends nothing; each typed value afterwards
    // sends a record.
    userCheck(group("Key Color Mode"));
    EXPECT_TRUE(board.requests().empty()) << "checking the mode sends nothing";
    EXPECT_FALSE(group("Overlay Mode")->isChecked());
    // After the third row, the record holds the full colour in YCbCr. For example, white gives Y
    // 234, Cb 128, Cr 128, and pure red gives 81, 90, 239; the swatch shows the RGB colour as
    // typed.
    for (const Case& c : {Case{255, 255, 255, 234, 128, 128}, Case{0, 0, 0, 16, 128, 128},
                          Case{255, 0, 0, 81, 90, 239}, Case{0, 255, 0, 144, 54, 34}, Case{0, 0, 255, 40, 239, 110}}) {
        SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b);
        userType(row("Red"), QString::number(c.r));
        userType(row("Green"), QString::number(c.g));
        userType(row("Blue"), QString::number(c.b));
        const rest::Simp::Config sent = lastSent();
        EXPECT_EQ(sent.config.Mode, FOTRIX_SIMP_MODE_KEYCOLORING);
        EXPECT_EQ(sent.config.SimpModeConfig.KeyColoring.Y, c.y);
        EXPECT_EQ(sent.config.SimpModeConfig.KeyColoring.Cb, c.cb);
        EXPECT_EQ(sent.config.SimpModeConfig.KeyColoring.Cr, c.cr);
        EXPECT_EQ(sent.fileName, "") << "no picture loaded";
        const QImage swatch = page->findChild<QLabel*>("pLabelColor")->pixmap(Qt::ReturnByValue).toImage();
        EXPECT_EQ(QColor(swatch.pixel(0, 0)), QColor(c.r, c.g, c.b));
    }
}

TEST(SImpKeyColour, StaysWithinTheLimitsForEveryColour)
{
    // Steps of 15 give 18 values per channel (0 to 255), so 5832 colours. Y must stay within
    // 16..235 and Cb and Cr within 16..240, and the first colour out of range stops the test.
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 15) {
            for (int b = 0; b < 256; b += 15) {
                const SImpWidget::YCbCr colour = SImpWidget::keyColor(r, g, b);
                ASSERT_TRUE(colour.y >= 16 && colour.y <= 235) << r << " " << g << " " << b;
                ASSERT_TRUE(colour.cb >= 16 && colour.cb <= 240) << r << " " << g << " " << b;
                ASSERT_TRUE(colour.cr >= 16 && colour.cr <= 240) << r << " " << g << " " << b;
            }
        }
    }
}

TEST_F(SImpWidgetTest, EachEditSendsOneRecord)
{
    // One typed value sends exactly one record: id 4002902, overlay mode, X still 0, the new Y, no
    // file name while no picture is loaded, and a null picture buffer.
    userType(row("Offset Y"), "50");
    ASSERT_EQ(board.requests().size(), 1u);
    const Json::Value request = board.requests()[0];
    EXPECT_EQ(request["function"].asString(), ConfigSet);
    EXPECT_EQ(request["id"].asInt(), 4002902);
    EXPECT_EQ(request["file.name"].asString(), "");
    const auto config = recordOf<FotrixSimpConfig_t>(request);
    EXPECT_EQ(config.Mode, FOTRIX_SIMP_MODE_OVERLAY);
    EXPECT_EQ(config.SimpModeConfig.Overlay.OffsetX, 0u);
    EXPECT_EQ(config.SimpModeConfig.Overlay.OffsetY, 50u);
    EXPECT_EQ(config.pPicBuffer, nullptr);
}

TEST_F(SImpWidgetTest, TheLastColumnKeepsThePreviewInsideWhileTheRecordCarriesTheOffset)
{
    // The record carries X as typed (1920), while the preview clamps the picture's position to
    // 1919. For Y after a slide, the preview position equals the sent offset.
    userType(row("Offset X"), "1920");
    EXPECT_EQ(lastSent().config.SimpModeConfig.Overlay.OffsetX, 1920u);
    EXPECT_EQ(preview()->imagePosition(), QPointF(1919, 0));
    userSlide(row("Offset Y"));
    EXPECT_EQ(preview()->imagePosition().y(), lastSent().config.SimpModeConfig.Overlay.OffsetY);
}

TEST_F(SImpWidgetTest, ALoadedPictureIsPreviewedUploadedUnderItsNameAndNamedInRecords)
{
    // Loading previews the picture at 320x180, sends no record, and uploads the same bytes to
    // board/logo.png under the current folder. The next edit names the picture by its file name
    // alone.
    const QString path = pictureWrite("logo.png");
    load(path);
    EXPECT_EQ(page->findChild<QLabel*>("pLabelFileName")->text(), path);
    EXPECT_FALSE(preview()->shownImage().isNull());
    EXPECT_EQ(preview()->shownImage().size(), QSize(320, 180));
    EXPECT_TRUE(requestsOf(board, ConfigSet).empty()) << "loading sends no record";
    QFile uploaded(QDir::current().filePath("board/logo.png"));
    ASSERT_TRUE(uploaded.open(QIODevice::ReadOnly)) << "stored on the board under its name";
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(uploaded.readAll(), original.readAll());

    userType(row("Offset X"), "100");
    EXPECT_EQ(lastSent().fileName, "logo.png");
    EXPECT_EQ(preview()->imagePosition(), QPointF(100, 0));
}

TEST_F(SImpWidgetTest, AnUnreadableFileIsToldAndThePreviousPictureStays)
{
    // The broken file is text with a .png name. The watcher picks it and then presses Ok on the
    // message box, the second modal seen. The earlier picture stays in the preview and in the
    // records.
    load(pictureWrite("first.png"));
    QFile broken(pictures() + "/broken.png");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    ModalWatcher modals;
    modals.then(ModalWatcher::chooseFile(broken.fileName())).then(ModalWatcher::press(QMessageBox::Ok));
    userClick(buttonOf(*page, "Load Image..."));
    ASSERT_EQ(modals.seen().size(), 2);
    EXPECT_EQ(modals.seen()[1].title, "Super Impose");
    EXPECT_EQ(modals.seen()[1].text, "Cannot load image " + broken.fileName() + ".");
    EXPECT_EQ(preview()->shownImage().size(), QSize(320, 180));
    userType(row("Offset Y"), "10");
    EXPECT_EQ(lastSent().fileName, "first.png");
}

TEST_F(SImpWidgetTest, CancellingTheDialogChangesNothing)
{
    // Rejecting the dialog leaves the preview empty and sends nothing.
    ModalWatcher modals;
    modals.then(ModalWatcher::reject());
    userClick(buttonOf(*page, "Load Image..."));
    EXPECT_TRUE(preview()->shownImage().isNull());
    EXPECT_TRUE(board.requests().empty());
}

TEST_F(SImpWidgetTest, TheEnableBoxSendsTheStateAndLocksEvenWhenItFails)
{
    // Each click sends enableSet (id 4002904) with the box's state. Checked locks Overlay Mode,
    // and a second click unlocks it.
    userClick(enableBox());
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["function"].asString(), "rest::Simp::enableSet(...)");
    EXPECT_EQ(board.requests()[0]["id"].asInt(), 4002904);
    EXPECT_TRUE(board.requests()[0]["enable"].asBool());
    EXPECT_FALSE(group("Overlay Mode")->isEnabled());
    userClick(enableBox());
    EXPECT_TRUE(group("Overlay Mode")->isEnabled());

    // With the board stopped the send fails and the status bar says so, yet the group still locks,
    // because the lock follows the box and not the board's reply.
    board.board().stop();
    userClick(enableBox());
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_FALSE(group("Overlay Mode")->isEnabled()) << "the lock follows the box";
}

TEST_F(SImpWidgetTest, FailedSendsAndUploadsAreReportedAndTheValuesStay)
{
    // A refused configSet shows the board's message, and the row keeps the typed 300.
    board.boardFails(ConfigSet, "no picture on the board");
    userType(row("Offset X"), "300");
    EXPECT_EQ(board.statusText(), "Server: no picture on the board");
    EXPECT_DOUBLE_EQ(row("Offset X")->value(), 300);

    // With the board stopped the upload fails and is reported, but the picture is still previewed
    // locally.
    board.board().stop();
    board.window().statusBar()->clearMessage();
    load(pictureWrite("late.png"));
    EXPECT_FALSE(board.statusText().isEmpty()) << "the upload failed";
    EXPECT_FALSE(preview()->shownImage().isNull());
}

TEST_F(SImpWidgetTest, RendersReadably)
{
    // Before the capture the page gets a picture, both offsets, Key Color Mode and a green value,
    // so the shot shows every part of the page in use.
    load(pictureWrite("shot.png", QColor(220, 120, 40)));
    userType(row("Offset X"), "800");
    userType(row("Offset Y"), "400");
    userCheck(group("Key Color Mode"));
    userType(row("Green"), "200");
    const QImage shot = shootSmallest(board, "colour2-super-impose");
    EXPECT_TRUE(showsContent(shot));
}

}  // namespace
}  // namespace lumidesk::test

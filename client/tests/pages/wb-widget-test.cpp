// The white balance page on the simulated board: showing it reads the AWB
// state and the white balance, every edit sends the whole record as the
// page shows it, and while AWB runs the page is locked and re-reads the
// board every 500 ms.

#include "board-window.h"
#include "page-controls.h"
#include "read-check.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "control/slider-spin-widget.h"
#include "main-window.h"
#include "module/wb-widget.h"
#include "rest/awb.h"
#include "rest/wb.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace lumidesk::test {
namespace {

// Titles of the page's two group boxes; group() finds controls by these, so a renamed box breaks
// every matrix, offset and gain lookup.
const char* const MatrixGroup = "Color Correction Matrix (X-Talk)";
const char* const GainsGroup = "White Balance Gains";

// The record every test starts from. The CoefficientStepUp case relies on Coeff[6] being 0 here,
// so one Up step sends 0.004, and GainGreenBSlid relies on GreenB being 1.0.
rest::Wb::Config sample()
{
    rest::Wb::Config config{};
    const float matrix[9] = {1.5f, -0.25f, -0.25f, -0.125f, 1.25f, -0.125f, 0.0f, -0.5f, 1.5f};
    std::copy(std::begin(matrix), std::end(matrix), std::begin(config.ccMatrix.Coeff));
    config.ccOffset = {-12, 34, 2047};
    config.wbGains = {1.75f, 1.125f, 1.0f, 2.5f};
    return config;
}

class WbWidgetTest : public ::testing::Test {
public:
    // board is declared before page, so it is built first and showPage runs on a constructed
    // board; the constructor then stores sample() and clears the log, so every test starts with
    // the page showing sample() and no recorded requests.
    WbWidgetTest()
        : board(QVector<ChipPage>{ChipPage("White Balance")}),
          page(board.showPage<WbWidget>("White Balance"))
    {
        boardSet(sample());
    }

    // Stores `config` on the board and lets the page read it.
    void boardSet(const rest::Wb::Config& config)
    {
        // Writes through rest::Wb straight to the simulated board; refreshStatus makes the page
        // re-read, and requestsClear drops those reads so a test sees only the requests its own
        // actions cause.
        rest::Wb().configSet(config);
        board.refreshStatus();
        board.requestsClear();
    }

    QGroupBox& group(const QString& title) { return *groupOf(page, title); }
    SliderSpinWidget* gain(const QString& text) { return sliderRow(group(GainsGroup), text); }
    // Coefficient `column` (0 to 2) of a matrix row.
    QDoubleSpinBox* coefficient(const QString& row, int column)
    {
        // Matrix cells are found by position beside the row's label: a coefficient column c sits
        // at 1 + c, so column 2 is at 3, and offset() takes position 5.
        return beside<QDoubleSpinBox>(group(MatrixGroup), row, 1 + column);
    }
    QSpinBox* offset(const QString& row) { return beside<QSpinBox>(group(MatrixGroup), row, 5); }
    QTimer* timer() { return pageTimer(page); }
    QString led() { return board.led()->toolTip(); }

    // What the page shows, as a record.
    rest::Wb::Config shown()
    {
        // Rebuilds the record in row-major order, so the Blue row's first coefficient becomes
        // Coeff[3 * 2 + 0] = Coeff[6]; expectSame then compares it field by field.
        rest::Wb::Config config{};
        const char* rows[] = {"Red", "Green", "Blue"};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                config.ccMatrix.Coeff[3 * row + column] = float(coefficient(rows[row], column)->value());
            }
        }
        // The offset boxes hold ints and the record int16_t; the values used in these tests, from
        // -2048 to 2047, fit.
        config.ccOffset = {int16_t(offset("Red")->value()), int16_t(offset("Green")->value()),
                           int16_t(offset("Blue")->value())};
        // Gain rows map in record order Red, GreenR, GreenB, Blue, by their captions "Green.R" and
        // "Green.B".
        config.wbGains = {float(gain("Red")->value()), float(gain("Green.R")->value()),
                          float(gain("Green.B")->value()), float(gain("Blue")->value())};
        return config;
    }

    BoardWindow board;
    WbWidget& page;
};

// EXPECT_FLOAT_EQ tolerates a few units in the last place, so a value that passed through a spin
// box's double and back to float still matches; each coefficient failure names its index.
void expectSame(const rest::Wb::Config& actual, const rest::Wb::Config& expected)
{
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(actual.ccMatrix.Coeff[i], expected.ccMatrix.Coeff[i]) << "coefficient " << i;
    }
    EXPECT_EQ(actual.ccOffset.Red, expected.ccOffset.Red);
    EXPECT_EQ(actual.ccOffset.Green, expected.ccOffset.Green);
    EXPECT_EQ(actual.ccOffset.Blue, expected.ccOffset.Blue);
    EXPECT_FLOAT_EQ(actual.wbGains.Red, expected.wbGains.Red);
    EXPECT_FLOAT_EQ(actual.wbGains.GreenR, expected.wbGains.GreenR);
    EXPECT_FLOAT_EQ(actual.wbGains.GreenB, expected.wbGains.GreenB);
    EXPECT_FLOAT_EQ(actual.wbGains.Blue, expected.wbGains.Blue);
}

TEST_F(WbWidgetTest, ShowingFillsTheControlsFromTheBoardAndSendsNothing)
{
    board.refreshStatus();
    // The constructor's reads were cleared, so a refresh must produce exactly these two reads, AWB
    // state first, and no write.
    EXPECT_EQ(board.functions(), (std::vector<std::string>{"rest::Awb::enableGet(...)", "rest::Wb::configGet(...)"}));
    EXPECT_EQ(page.objectName(), "White Balance");
    expectSame(shown(), sample());
    EXPECT_TRUE(page.isEnabled());
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(led(), "WB on - enable AWB to turn WB off");
    // The matrix group must also carry an "Offset" heading label.
    EXPECT_NE(labelOf(group(MatrixGroup), "Offset"), nullptr);
}

// One user edit sends the whole record: the edited value and every other
// value as the page shows it.
struct WbEdit {
    std::string name;
    // Performs one user action on the fixture's page.
    std::function<void(WbWidgetTest&)> edit;
    // The sent record from the board's: the page passed for a value the test does not know.
    std::function<void(rest::Wb::Config&, WbWidgetTest&)> expected;
};

// Inherits the fixture, so every parameterised case starts from a page showing sample() with an
// empty request log.
class WbEditTest : public WbWidgetTest, public ::testing::WithParamInterface<WbEdit> {};

// Lets gtest print a failing case by its name rather than by the struct's bytes.
void PrintTo(const WbEdit& edit, std::ostream* pStream)
{
    *pStream << edit.name;
}

TEST_P(WbEditTest, SendsTheWholeRecordAsShown)
{
    GetParam().edit(*this);
    // ASSERT, not EXPECT, so a missing or extra request stops the test before requests()[0] is
    // read.
    ASSERT_EQ(board.functions(), std::vector<std::string>{"rest::Wb::configSet(...)"});
    // The write must carry this command id; the function name alone is not enough.
    EXPECT_EQ(board.requests()[0]["id"].asInt(), 4003002);
    rest::Wb::Config expected = sample();
    // The page sends every untouched field as shown, which is sample(), so each case patches only
    // its edited field: GainRedTyped sets Red to 2.345 and leaves the nine coefficients, three
    // offsets and other three gains as in sample().
    GetParam().expected(expected, *this);
    expectSame(recordOf<rest::Wb::Config>(board.requests()[0]), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, WbEditTest,
    ::testing::Values(
        WbEdit{"GainRedTyped", [](WbWidgetTest& t) { userType(t.gain("Red"), "2.345"); },
               [](rest::Wb::Config& c, WbWidgetTest&) { c.wbGains.Red = 2.345f; }},
        WbEdit{"GainGreenRTyped", [](WbWidgetTest& t) { userType(t.gain("Green.R"), "3.999"); },
               [](rest::Wb::Config& c, WbWidgetTest&) { c.wbGains.GreenR = 3.999f; }},
        WbEdit{"GainGreenBSlid",
               [](WbWidgetTest& t) { userSlide(t.gain("Green.B")); },
               [](rest::Wb::Config& c, WbWidgetTest& t) {
                   // A slide's end value is not fixed, so the expected gain is read back from the
                   // row; it must exceed the starting 1.0 to prove the slider moved.
                   EXPECT_GT(t.gain("Green.B")->value(), 1.0);
                   c.wbGains.GreenB = float(t.gain("Green.B")->value());
               }},
        WbEdit{"GainBlueTyped", [](WbWidgetTest& t) { userType(t.gain("Blue"), "1"); },
               [](rest::Wb::Config& c, WbWidgetTest&) { c.wbGains.Blue = 1.0f; }},
        WbEdit{"CoefficientMinimum", [](WbWidgetTest& t) { userType(t.coefficient("Red", 0), "-8"); },
               [](rest::Wb::Config& c, WbWidgetTest&) { c.ccMatrix.Coeff[0] = -8.0f; }},
        WbEdit{"CoefficientMaximum", [](WbWidgetTest& t) { userType(t.coefficient("Green", 1), "7.996"); },
               [](rest::Wb::Config& c, WbWidgetTest&) { c.ccMatrix.Coeff[4] = 7.996f; }},
        WbEdit{"CoefficientStepUp",
               [](WbWidgetTest& t) {
                   // Focus first so the key press reaches the box; one Up step from 0 is expected
                   // to send 0.004.
                   QDoubleSpinBox* pBox = t.coefficient("Blue", 0);
                   pBox->setFocus();
                   QTest::keyClick(pBox, Qt::Key_Up);
               },
               [](rest::Wb::Config& c, WbWidgetTest&) { c.ccMatrix.Coeff[6] = 0.004f; }},
        WbEdit{"CoefficientLast", [](WbWidgetTest& t) { userType(t.coefficient("Blue", 2), "-1.25"); },
               [](rest::Wb::Config& c, WbWidgetTest&) { c.ccMatrix.Coeff[8] = -1.25f; }},
        WbEdit{"OffsetRed", [](WbWidgetTest& t) { userType(t.offset("Red"), "-2048"); },
               [](rest::Wb::Config& c, WbWidgetTest&) { c.ccOffset.Red = -2048; }},
        WbEdit{"OffsetGreen", [](WbWidgetTest& t) { userType(t.offset("Green"), "100"); },
               [](rest::Wb::Config& c, WbWidgetTest&) { c.ccOffset.Green = 100; }}),
    [](const ::testing::TestParamInfo<WbEdit>& info) { return info.param.name; });

TEST_F(WbWidgetTest, ValuesOutsideTheRangesCannotBeEntered)
{
    // Typing 3000 and 9 may be clamped or refused; either passes, as long as the shown value is at
    // most 2047 and 7.996.
    userType(offset("Green"), "3000");
    EXPECT_LE(offset("Green")->value(), 2047);
    userType(coefficient("Red", 1), "9");
    EXPECT_LE(coefficient("Red", 1)->value(), 7.996);
    // Every request the typing sent is checked too, so no out-of-range value reaches the board
    // even during the edit.
    for (const Json::Value& jRequest : board.requests()) {
        const auto sent = recordOf<rest::Wb::Config>(jRequest);
        EXPECT_LE(sent.ccOffset.Green, 2047);
        EXPECT_LE(sent.ccMatrix.Coeff[1], 7.996f);
    }
}

TEST_F(WbWidgetTest, WhileAwbRunsThePageIsLockedAndFollowsTheBoard)
{
    // With AWB on, a read disables the page, starts a 500 ms poll and flips the LED tooltip.
    rest::Awb().enableSet(true);
    board.refreshStatus();
    EXPECT_FALSE(page.isEnabled());
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 500);
    EXPECT_EQ(led(), "WB off - disable AWB to turn WB on");

    // AWB moves the gains on the board.
    rest::Wb::Config moved = sample();
    // Moves one gain and one coefficient on the board, then clears the log so the tick's requests
    // are the only ones recorded.
    moved.wbGains.Red = 3.0f;
    moved.ccMatrix.Coeff[3] = 0.5f;
    rest::Wb().configSet(moved);
    board.requestsClear();
    // A tick repeats the refresh's two reads and shows the moved values, sending nothing back.
    tick(timer());
    EXPECT_EQ(board.functions(), (std::vector<std::string>{"rest::Awb::enableGet(...)", "rest::Wb::configGet(...)"}));
    expectSame(shown(), moved);

    // Once the board reports AWB off, the next tick unlocks the page and stops the poll.
    rest::Awb().enableSet(false);
    tick(timer());
    EXPECT_TRUE(page.isEnabled());
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(led(), "WB on - enable AWB to turn WB off");
}

// A record unlike sample() in every field.
rest::Wb::Config otherSample()
{
    rest::Wb::Config config{};
    const float matrix[9] = {0.5f, 0.25f, 0.75f, 0.375f, 0.5f, 0.625f, 1.0f, 0.125f, 0.25f};
    std::copy(std::begin(matrix), std::end(matrix), std::begin(config.ccMatrix.Coeff));
    // The Blue offset of -2048 is the same value OffsetRed types.
    config.ccOffset = {100, -200, -2048};
    config.wbGains = {1.25f, 1.5f, 2.0f, 1.5f};
    return config;
}

TEST_F(WbWidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    // The lambda changes every field on the board before the page reads it; the test expects that
    // showing those values triggers no write.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page, [] { rest::Wb().configSet(otherSample()); }));
}

TEST_F(WbWidgetTest, ATickThatChangesEveryControlSendsNothingBack)
{
    rest::Awb().enableSet(true);
    board.refreshStatus();
    ASSERT_TRUE(timer()->isActive());
    // The same check with the read done by a poll tick instead of a refresh, which needs AWB on so
    // the timer runs.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page, [] { rest::Wb().configSet(otherSample()); },
                                         ReadCheck().readingBy(pollTick(page))));
}

TEST_F(WbWidgetTest, HidingThePageStopsTheTimer)
{
    rest::Awb().enableSet(true);
    board.refreshStatus();
    ASSERT_TRUE(timer()->isActive());
    // Hiding must stop the poll, so a hidden page keeps no timer running.
    page.hide();
    EXPECT_FALSE(timer()->isActive());
}

class WbFailureTest : public WbWidgetTest {};

TEST_F(WbFailureTest, AFailedAwbStateReadChangesNothing)
{
    rest::Awb().enableSet(true);
    // Even though the board's AWB is on, the failed read leaves the page unlocked, with no timer
    // and the sample values; the status shows the message after "Server: ".
    board.boardFails("rest::Awb::enableGet(...)", "AWB unknown");
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: AWB unknown");
    EXPECT_TRUE(page.isEnabled());
    EXPECT_FALSE(timer()->isActive());
    expectSame(shown(), sample());
}

TEST_F(WbFailureTest, AFailedRecordReadKeepsTheValues)
{
    // The record read gets a reply whose record the page cannot decode to its size; the status
    // names the decode failure and the controls keep sample().
    board.boardReplies("rest::Wb::configGet(...)", replyRecord("config", 64));
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Base64 decode failed: object size not match");
    expectSame(shown(), sample());
}

TEST_F(WbFailureTest, AFailedEditAndAFailedTickAreShown)
{
    // A failed write and a failed poll read both surface as "Server: " plus the board's message,
    // each replacing the previous status.
    board.boardFails("rest::Wb::configSet(...)", "gain refused");
    userType(gain("Red"), "2");
    EXPECT_EQ(board.statusText(), "Server: gain refused");

    board.boardFails("rest::Wb::configGet(...)", "busy");
    tick(timer());
    EXPECT_EQ(board.statusText(), "Server: busy");
}

TEST_F(WbWidgetTest, Renders)
{
    // Shot at the minimum size hint, so the image size follows the layout and not an earlier
    // window size.
    board.window().resize(board.window().minimumSizeHint());
    EXPECT_TRUE(showsContent(shoot(board.window(), "wb-widget-window")));
}

}  // namespace
}  // namespace lumidesk::test

// The exposure control page: its arithmetic, what it sends, and how it
// gives way to auto exposure.

#include "board-window.h"
#include "tone-page-probe.h"
#include "read-check.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "control/slider-spin-widget.h"
#include "main-window.h"
#include "module/ec-widget.h"
#include "module/exposure-range.h"
#include "rest/ae.h"
#include "rest/sensor.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lumidesk::test {
namespace {

using Ecm = rest::Ae::Config::V1::Ecm;
// Request ids for the sensor's configSet and statusGet, as onlyRequest and boardReplies take them.
constexpr int SensorConfigSet = 80002;
constexpr int SensorStatusGet = 80007;

// Each case gives the limits in seconds and the whole-millisecond bounds expected for that flicker
// setting. Zero limits give 0 to 0, and NaN limits do the same.
TEST(ExposureRange, IntegrationBoundsAreWholeFlickerSteps)
{
    const struct {
        float min, max;
        Ecm::FlickerPeriod flicker;
        int low, high;
    } cases[] = {
        {0.02f, 0.0333f, Ecm::FlickerPeriod120Hz, 16, 32},
        {0.02f, 0.0333f, Ecm::FlickerPeriod100Hz, 20, 30},
        {0.02f, 0.0333f, Ecm::FlickerPeriodOff, 20, 30},
        {0.00001f, 0.033f, Ecm::FlickerPeriodOff, 0, 30},
        {0.0f, 0.0f, Ecm::FlickerPeriod120Hz, 0, 0},
    };
    for (const auto& row : cases) {
        // The limits are passed with the maximum first, then the minimum, then 0.
        const exposure::Bounds bounds = exposure::integrationBounds({row.max, row.min, 0.0f}, row.flicker);
        EXPECT_EQ(bounds.min, row.low) << row.min << " " << row.flicker;
        EXPECT_EQ(bounds.max, row.high) << row.max << " " << row.flicker;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const exposure::Bounds unknown = exposure::integrationBounds({nan, nan, 0.0f}, Ecm::FlickerPeriodOff);
    EXPECT_EQ(unknown.min, 0);
    EXPECT_EQ(unknown.max, 0);
}

// With gain 1 to 16 and time 0.00001 to 0.033 s, a full-scale exposure reads 100. Fractions are
// truncated, so 100.002 becomes 100.
TEST(ExposureRange, TheBarNeverDividesByZero)
{
    rest::Sensor::Status status{};
    status.gain = {16.0f, 1.0f, 0.0f};
    status.integrationTime = {0.033f, 0.00001f, 0.0f};
    const struct {
        rest::Sensor::Config::Exposure exposure;
        exposure::Bar::Kind kind;
        int value;
    } cases[] = {
        {{8.0f, 0.033f}, exposure::Bar::Value, 50},
        {{1.0f, 0.01f}, exposure::Bar::Value, 1},
        {{0.0f, 0.01f}, exposure::Bar::Value, 0},
        {{16.0f, 0.033f}, exposure::Bar::Value, 100},  // 100.002, truncated
    };
    for (const auto& row : cases) {
        const exposure::Bar bar = exposure::exposureBar(row.exposure, status);
        EXPECT_EQ(bar.kind, row.kind) << row.exposure.gain;
        if (row.kind == exposure::Bar::Value) {
            EXPECT_EQ(bar.value, row.value);
        }
    }
    // At the maxima with minima that matter the bar lies beyond 100 and
    // keeps what it shows.
    rest::Sensor::Status wide = status;
    // With non-zero minima the maximum exposure comes out at 103. The kind is Keep, so the bar
    // keeps what it showed before.
    wide.gain.min = 2.0f;
    wide.integrationTime.min = 0.01f;
    EXPECT_EQ(exposure::exposureBar({16.0f, 0.033f}, wide).kind, exposure::Bar::Keep);
    EXPECT_EQ(exposure::exposureBar({16.0f, 0.033f}, wide).value, 103);

    // An all-zero status, and a status with an infinite gain maximum, both give Empty instead of
    // dividing.
    rest::Sensor::Status zero{};
    EXPECT_EQ(exposure::exposureBar({1.0f, 0.01f}, zero).kind, exposure::Bar::Empty);
    rest::Sensor::Status broken = status;
    broken.gain.max = std::numeric_limits<float>::infinity();
    EXPECT_EQ(exposure::exposureBar({1.0f, 0.01f}, broken).kind, exposure::Bar::Empty);
}

class EcPage : public ::testing::Test {
protected:
    // The Dehaze page gives the tests somewhere to switch to, so the Exposure Control page can be
    // hidden.
    EcPage()
        : board(QVector<ChipPage>{ChipPage("Dehaze"), ChipPage("Exposure Control")})
    {
    }

    EcWidget& show()
    {
        // Clears the log before showing, so the requests checked afterwards are only those made by
        // showing the page.
        board.requestsClear();
        return board.showPage<EcWidget>("Exposure Control");
    }

    QString led() { return ledTip(board); }

    // Reads the sensor configuration from the board directly, not through the page.
    static rest::Sensor::Config sensorConfig()
    {
        rest::Sensor::Config config{};
        rest::Sensor().configGet(config);
        return config;
    }

    // The sensor configuration the one request since the last clear sent.
    rest::Sensor::Config sent()
    {
        // onlyRequest requires exactly one configSet, with the sensor's configSet id.
        return recordOf<rest::Sensor::Config>(
            onlyRequest(board.requests(), "rest::Sensor::configSet(...)", SensorConfigSet));
    }

    BoardWindow board;
};

TEST_F(EcPage, ShowingReadsAeAndTheSensorFillsTheRowsAndSendsNothing)
{
    EcWidget& page = show();
    EXPECT_EQ(page.objectName(), "Exposure Control");
    EXPECT_FALSE(anyWrite(board.requests()));
    EXPECT_FALSE(requestsOf(board.requests(), "rest::Ae::enableGet(...)").empty());
    // AE is first tried in generation 1; an older generation is tried only if that fails.
    EXPECT_EQ(board.requests().front()["generation"].asInt(), 1) << "the newest generation first";
    SliderSpinWidget* pGain = rowOf(page, "Gain");
    SliderSpinWidget* pTime = rowOf(page, "Integration Time (ms)");
    EXPECT_EQ(pGain->value(), 1.0);
    EXPECT_EQ(pTime->value(), 10.0);
    EXPECT_EQ(pGain->findChild<QDoubleSpinBox*>()->maximum(), 16.0);
    EXPECT_EQ(pTime->findChild<QDoubleSpinBox*>()->maximum(), 30.0);
    // Showing starts the timer before any read has told the page whether AE runs.
    EXPECT_TRUE(pageTimer(page)->isActive()) << "showing starts the timer";

    board.refreshStatus();
    EXPECT_EQ(led(), "EC ON");
    // Once the read shows AE off, the LED reads EC ON and the timer stops.
    EXPECT_FALSE(pageTimer(page)->isActive()) << "a read with AE off stops it";
}

TEST_F(EcPage, AReadThatChangesEveryControlSendsNothingBack)
{
    EcWidget& page = show();
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page, [] {
        // Changes both rows the page shows, gain and integration time.
        rest::Sensor::Config config = sensorConfig();
        config._long.gain = 4.5f;
        config._long.integrationTime = 0.02f;
        rest::Sensor().configSet(config);
    }));
}

TEST_F(EcPage, EachRowSendsItsOwnValueAndTheBoardsOthers)
{
    EcWidget& page = show();
    const rest::Sensor::Config before = sensorConfig();
    board.requestsClear();
    // The row works in milliseconds; 25 ms goes to the board as 0.025 s.
    userType(rowOf(page, "Integration Time (ms)"), "25");
    rest::Sensor::Config sentConfig = sent();
    EXPECT_EQ(sentConfig._long.integrationTime, 0.025f);
    // Every field the row does not own keeps the value the board holds: the gain, the resolution
    // and the short exposure.
    EXPECT_EQ(sentConfig._long.gain, before._long.gain);
    EXPECT_EQ(sentConfig.resolution.width, before.resolution.width);
    EXPECT_EQ(sentConfig._short.integrationTime, before._short.integrationTime);

    board.requestsClear();
    userType(rowOf(page, "Gain"), "2.5");
    sentConfig = sent();
    EXPECT_EQ(sentConfig._long.gain, 2.5f);
    // The gain edit carries the 0.025 s time typed earlier, so each send builds on the previous
    // one.
    EXPECT_EQ(sentConfig._long.integrationTime, 0.025f);
}

TEST_F(EcPage, AnIntegrationTimeTheRowCannotShowStaysAsTheBoardHoldsIt)
{
    rest::Sensor::Config config = sensorConfig();
    config._long.integrationTime = 0.0333f;  // beyond the row's 30 ms
    rest::Sensor().configSet(config);
    EcWidget& page = show();
    board.requestsClear();
    // Editing only the gain must not clamp the time to the row's maximum.
    userType(rowOf(page, "Gain"), "3");
    EXPECT_EQ(sent()._long.integrationTime, 0.0333f);
}

TEST_F(EcPage, WhileAeRunsTheRowsAreLockedAndTheBarFollowsTheSensor)
{
    // AE switched on in generation 2, which locks the rows and keeps the timer running.
    rest::Ae().enableSet(true, rest::Ae::V2);
    rest::Sensor::Config config = sensorConfig();
    // While AE runs the board's scene drifts (up to 2.5 x the gain and 2 x
    // the time), which keeps this exposure inside the sensor's range.
    config._long = {2.0f, 0.01f};
    rest::Sensor().configSet(config);

    EcWidget& page = show();
    board.refreshStatus();
    // While AE runs, the LED reads EC OFF.
    EXPECT_EQ(led(), "EC OFF");
    SliderSpinWidget* pGain = rowOf(page, "Gain");
    EXPECT_FALSE(pGain->isEnabled());
    EXPECT_TRUE(pageTimer(page)->isActive());
    EXPECT_EQ(pageTimer(page)->interval(), 1000) << "the bar once a second";

    board.requestsClear();
    pGain->setValue(4.0);  // what a disabled row could still be told
    // The locked row's value change must not reach the board.
    EXPECT_TRUE(requestsOf(board.requests(), "rest::Sensor::configSet(...)").empty());

    QProgressBar* pBar = page.findChild<QProgressBar*>();
    // A tick reads the sensor on the window's thread: once the board has
    // its status request, the page has shown the reply.
    ASSERT_TRUE(waitUntil([&] { return !requestsOf(board.requests(), "rest::Sensor::statusGet(...)").empty(); }));
    // The bar shows the exposure the board reported last.
    const auto reported = recordOf<rest::Sensor::Config>(board.lastReply("rest::Sensor::configGet(...)"));
    // The expected bar is computed by the same exposureBar from the board's latest configGet and
    // statusGet replies.
    const auto status = recordOf<rest::Sensor::Status>(board.lastReply("rest::Sensor::statusGet(...)"), "status");
    const exposure::Bar expected = exposure::exposureBar(reported._long, status);
    // The setup must yield a real percentage; an Empty or Keep bar would make the comparison
    // meaningless.
    ASSERT_EQ(expected.kind, exposure::Bar::Value);
    EXPECT_GT(expected.value, 0);
    EXPECT_EQ(pBar->value(), expected.value);
}

TEST_F(EcPage, AZeroSensorRangeShowsAnEmptyBar)
{
    rest::Ae().enableSet(true, rest::Ae::V2);
    EcWidget& page = show();
    QProgressBar* pBar = page.findChild<QProgressBar*>();
    // Waits until a tick has filled the bar, so the zero reply below is the one the page shows
    // next.
    ASSERT_TRUE(waitUntil([&] { return pBar->value() >= 0; })) << pBar->value();

    Json::Value jReply;
    jReply["error"] = 0;
    jReply["status"] = t_common::Base64::encode(rest::Sensor::Status{});
    // An all-zero status is encoded like a real reply with no error, so only its contents are
    // wrong.
    board.boardReplies(SensorStatusGet, jReply);
    // A value below the minimum leaves the bar empty instead of showing a percentage.
    EXPECT_TRUE(waitUntil([&] { return pBar->value() < pBar->minimum(); })) << "empty, not a percentage";
    EXPECT_FALSE(pBar->text().contains("nan", Qt::CaseInsensitive));
}

TEST_F(EcPage, AeFailingInBothGenerationsReportsTheOlderOnesFailure)
{
    EcWidget& page = show();
    (void)page;
    // With this failure, both generations' enableGet requests fail.
    board.boardFails(4000103, "no AE");
    board.requestsClear();
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: no AE");
    const std::vector<Json::Value> tries = requestsOf(board.requests(), "rest::Ae::enableGet(...)");
    ASSERT_EQ(tries.size(), 2u);
    // The page tries generation 1 first, then falls back to 0; the status shows the last failure.
    EXPECT_EQ(tries[0]["generation"].asInt(), 1);
    EXPECT_EQ(tries[1]["generation"].asInt(), 0);
}

TEST_F(EcPage, NothingIsSentBeforeTheSensorWasRead)
{
    // The sensor read fails from the first show, so the page never holds a sensor record.
    board.boardFails(80001, "no sensor");
    EcWidget& page = show();
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: no sensor");
    board.requestsClear();
    // setValue mimics an edit; with no sensor record read, nothing may be sent.
    rowOf(page, "Gain")->setValue(2.0);
    EXPECT_TRUE(requestsOf(board.requests(), "rest::Sensor::configSet(...)").empty())
        << "a zero record would switch the sensor to nothing";
    // Instead of a write, the status bar says the values have not been read.
    EXPECT_NE(board.statusText().indexOf("not been read"), -1) << board.statusText().toStdString();
}

TEST_F(EcPage, HidingStopsTheTimer)
{
    EcWidget& page = show();
    // Switching to another page stops the timer.
    board.showPage("Dehaze");
    EXPECT_FALSE(pageTimer(page)->isActive());
}

TEST_F(EcPage, Renders)
{
    // Shows the page before taking the screenshot.
    show();
    EXPECT_TRUE(showsContent(shootSmallest(board, "ec-page")));
}

}  // namespace
}  // namespace lumidesk::test

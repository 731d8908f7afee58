#include "board-fixture.h"
#include "probe.h"

#include "board-limits.h"
#include "exception.h"
#include "json-app.h"
#include "rest/camera.h"
#include "rest/cli.h"
#include "rest/dg.h"
#include "rest/sensor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace rest::test {
namespace {

// ---- The reply check, over the wire --------------------------------------

struct ReplyCase {
    const char* name;
    std::string body;
    // Empty: the reply is accepted; else the text of the ErrorReply.
    std::string failure;
};

void PrintTo(const ReplyCase& value, std::ostream* out)
{
    *out << value.name;
}


class ReplyCheck : public ScriptedTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ReplyCheck, AcceptsOrRaisesTheServersReason)
{
    reply(GetParam().body);
    if (GetParam().failure.empty()) {
        EXPECT_NO_THROW(SkeletonProbe().reset());
        return;
    }
    // A board that answered: the caller can tell it from a lost one by the
    // type alone, and still catches it as std::logic_error.
    static_assert(std::is_base_of_v<std::logic_error, Abstract::ErrorReply>);
    try {
        SkeletonProbe().reset();
        FAIL() << "the reply was accepted";
    } catch (const std::exception& e) {
        EXPECT_EQ(typeid(e), typeid(Abstract::ErrorReply));
        EXPECT_EQ(e.what(), GetParam().failure);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyCheck,
    ::testing::Values(ReplyCase{"ErrorZero", R"({"error": 0, "message": ""})", ""},
                      ReplyCase{"NoError", R"({"value": 7})", ""}, ReplyCase{"NullError", R"({"error": null})", ""},
                      ReplyCase{"EmptyBody", "", ""},
                      ReplyCase{"ServerMessage", R"({"error": 2, "message": "module busy"})", "Server: module busy"},
                      ReplyCase{"NegativeErrorWithMessage", R"({"error": -1, "message": "x"})", "Server: x"},
                      ReplyCase{"NoMessage", R"({"error": 2})", "REST: rest::SkeletonProbe::reset()() failed"},
                      ReplyCase{"EmptyMessage", R"({"error": 1, "message": ""})",
                                "REST: rest::SkeletonProbe::reset()() failed"},
                      ReplyCase{"Simulating", R"({"error": 5, "message": "REST SIMULATE ON"})", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The transport's own text comes first; only its start is fixed.
TEST_F(ScriptedTest, NonJsonReplyRaisesTheParseErrorAsLogicError)
{
    server.replyAdd(lumidesk::test::HttpReply::html("<html><body>Bad gateway</body></html>"));
    try {
        SkeletonProbe().reset();
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_EQ(typeid(e), typeid(std::logic_error));
        EXPECT_EQ(std::string(e.what()).rfind("Parse JSON failed: errors(", 0), 0u) << e.what();
    }
}

TEST_F(ScriptedTest, CheckedReplyKeepsErrorAndMessage)
{
    // Cli hands the caller's document to the transport, so it shows the
    // reply as the check leaves it.
    reply(R"({"versions": []})");
    Json::Value jResponse;
    Cli().versionGet(jResponse);
    EXPECT_TRUE(jResponse.isMember("error"));
    EXPECT_TRUE(jResponse.isMember("message"));
    EXPECT_TRUE(jResponse["versions"].isArray());

    reply(R"({"error": 9, "message": "REST SIMULATE ON", "versions": [1]})");
    Cli().versionGet(jResponse);
    EXPECT_EQ(jResponse["error"].asInt(), 0);
    EXPECT_EQ(jResponse["versions"].size(), 1u);
}

TEST_F(ScriptedTest, FailedReplyStaysInTheCallersDocument)
{
    reply(R"({"error": 4, "message": "no versions", "versions": [1, 2]})");
    Json::Value jResponse(Json::objectValue);
    EXPECT_THROW(Cli().controlListGet(jResponse), std::logic_error);
    EXPECT_EQ(jResponse["error"].asInt(), 4);
    EXPECT_EQ(jResponse["versions"].size(), 2u);
}

TEST_F(ScriptedTest, ANullReplyBecomesAnObjectWithBothMembers)
{
    server.replyAdd(lumidesk::test::HttpReply::empty());
    Json::Value jResponse;
    Cli().versionGet(jResponse);
    EXPECT_TRUE(jResponse.isObject());
    EXPECT_TRUE(jResponse.isMember("error"));
    EXPECT_TRUE(jResponse.isMember("message"));
}

// ---- Records in replies ---------------------------------------------------

struct RecordCase {
    const char* name;
    // The reply's "config": a length in bytes, or -1 for no "config" at all.
    int bytes;
};

void PrintTo(const RecordCase& value, std::ostream* out)
{
    *out << value.name;
}


class RecordSize : public ScriptedTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordSize, WrongSizeRaisesCodeSixAndKeepsTheRecord)
{
    Json::Value jReply;
    if (GetParam().bytes >= 0) {
        jReply["config"] = base64(std::string(static_cast<size_t>(GetParam().bytes), '\x5A'));
    }
    reply(jReply.toStyledString());

    Sensor::Config config{};
    config.framesPerSecond = 25;
    config.resolution = {480, 640};
    Sensor::Config before;
    std::memcpy(static_cast<void*>(&before), &config, sizeof config);
    try {
        Sensor().configGet(config);
        FAIL() << "no exception";
    } catch (const t_common::LogicError& e) {
        EXPECT_EQ(e.error, 6);
        EXPECT_STREQ(e.what(), "Base64 decode failed: object size not match");
    }
    EXPECT_EQ(std::memcmp(&before, &config, sizeof config), 0);
}

INSTANTIATE_TEST_SUITE_P(Replies, RecordSize,
                         ::testing::Values(RecordCase{"OneByteShort", 43}, RecordCase{"OneByteLong", 45},
                                           RecordCase{"Empty", 0}, RecordCase{"Missing", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Callback form ----------------------------------------------------------

TEST_F(ScriptedTest, CallbackFailureGoesToStandardErrorAndStillReachesTheHandler)
{
    reply(R"({"error": 1, "message": "disk full"})");
    int calls = 0;
    Json::Value jSeen;
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(Camera().capture("RAW08_x", Camera::Raw08, 0, [&](const Json::Value& jReply) {
        ++calls;
        jSeen = jReply;
    }));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(jSeen["error"].asInt(), 1);
    EXPECT_EQ(jSeen["message"].asString(), "disk full");
    EXPECT_EQ(errors, "Server: disk full\n");
}

// The board's message reaches the terminal as the console would show it.
TEST_F(ScriptedTest, CallbackFailureOnStandardErrorIsWrittenOutAndCut)
{
    Json::Value jReply;
    jReply["error"] = 1;
    jReply["message"] = "\x1b[2J\x1b]0;owned\x07 \xE2\x80\xAE" "evil " + std::string(1 << 20, 'x');
    reply(t_common::JsonApp::toString(jReply, ""));
    std::string message;
    ::testing::internal::CaptureStderr();
    Camera().capture("x", Camera::Rgb, 0, [&](const Json::Value& jSeen) { message = jSeen["message"].asString(); });
    const std::string errors = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(message, jReply["message"].asString()) << "the handler has the message whole";
    EXPECT_EQ(errors.rfind("Server: \\x1b[2J\\x1b]0;owned\\x07 \\u202eevil xxx", 0), 0u) << errors.substr(0, 60);
    EXPECT_EQ(errors.substr(errors.size() - 4), "\xE2\x80\xA6\n");
    EXPECT_LE(errors.size(), t_common::BoardLimits::consoleTextBytes + 1);
}

TEST_F(ScriptedTest, CallbackOfASimulatingServerSeesErrorZero)
{
    reply(R"({"error": 3, "message": "REST SIMULATE ON"})");
    Json::Value jSeen;
    Camera().capture("x", Camera::Rgb, 0, [&](const Json::Value& jReply) { jSeen = jReply; });
    EXPECT_EQ(jSeen["error"].asInt(), 0);
}

TEST_F(ScriptedTest, CallbackHandlerErrorsReachTheCallerAsLogicError)
{
    reply(R"({"error": 0})");
    try {
        Camera().capture("x", Camera::Rgb, 0, [](const Json::Value&) { throw std::runtime_error("handler broke"); });
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_EQ(typeid(e), typeid(std::logic_error));
        EXPECT_STREQ(e.what(), "handler broke");
    }
}

// A reply refused for exceeding a limit of what lumidesk accepts from a
// board keeps its type and the transport's text through the request layer,
// in both forms: the caller can keep what it showed.
TEST_F(ScriptedTest, ARefusedReplyReachesTheCallerAsTheRefusalInBothForms)
{
    std::string values = "[0";
    for (size_t i = 1; i < t_common::BoardLimits::replyValues; ++i) {
        values += ",0";
    }
    const std::string body = R"({"error": 0, "values": )" + values + "]}";
    const std::string refusal = "] failed: the reply exceeds 1000000 values, the most that lumidesk accepts from a "
                                "board; nothing of it was used";
    const std::string origin = "HTTP POST [http://127.0.0.1:" + std::to_string(server.port()) + "/";
    const auto expectRefusal = [&](const std::function<void()>& request) {
        try {
            request();
            FAIL() << "the reply was accepted";
        } catch (const std::exception& e) {
            EXPECT_EQ(typeid(e), typeid(t_common::BoardLimits::Exceeded));
            const std::string text = e.what();
            EXPECT_EQ(text.rfind(origin, 0), 0u) << text;
            EXPECT_EQ(text.substr(text.size() - std::min(text.size(), refusal.size())), refusal) << text;
        }
    };

    reply(body);
    expectRefusal([] { SkeletonProbe().reset(); });
    reply(body);
    int calls = 0;
    expectRefusal([&calls] { Camera().capture("x", Camera::Rgb, 0, [&calls](const Json::Value&) { ++calls; }); });
    EXPECT_EQ(calls, 0);
}

// ---- Transport ------------------------------------------------------------

TEST(Transport, NoTransportFailsAndSendsNothing)
{
    // A process of its own, where no transport was ever set.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            try {
                Camera().preview(true);
            } catch (const std::logic_error& e) {
                std::fputs(e.what(), stderr);
                std::exit(std::strcmp(e.what(), "Transfer is never initialized") == 0 ? 0 : 1);
            }
            std::exit(2);
        },
        ::testing::ExitedWithCode(0), "Transfer is never initialized");
    EXPECT_EXIT(
        {
            try {
                Abstract().clientHolder();
            } catch (const std::logic_error& e) {
                std::exit(std::strcmp(e.what(), "Transfer is never initialized") == 0 ? 0 : 1);
            }
            std::exit(2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Transport, AClearedTransportIsNeverUsedAgain)
{
    // A process of its own, so the transport of other tests is not touched.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Json::Value jConfiguration;
            jConfiguration["type"] = "http";
            auto* pFirst = new t_transfer::ClientHolder(t_transfer::ClientHolder::Http, {}, jConfiguration);
            t_transfer::ClientHolder second(t_transfer::ClientHolder::Http, {}, jConfiguration);
            Abstract::clientHolderSet(*pFirst);
            Abstract::clientHolderClear(second);  // not the transport in use: nothing changes
            const bool isKept = &Abstract().clientHolder() == pFirst;
            Abstract::clientHolderClear(*pFirst);
            delete pFirst;
            try {
                Abstract().clientHolder();
            } catch (const std::logic_error& e) {
                std::exit(isKept && std::strcmp(e.what(), "Transfer is never initialized") == 0 ? 0 : 1);
            }
            std::exit(2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Transport, ConnectionFailureReachesTheCallerAsLogicError)
{
    int port = 0;
    {
        // A port that was free a moment ago and has no listener now.
        board_sim::Server::Options options;
        options.port = 0;
        options.log = [](const std::string&) {};
        board_sim::Server board(options);
        board.start();
        port = board.port();
    }
    Json::Value jConfiguration;
    jConfiguration["type"] = "http";
    jConfiguration["ip"] = "127.0.0.1";
    jConfiguration["port"] = port;
    auto holder = transportSet(jConfiguration);
    try {
        Camera().preview(false);
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_EQ(typeid(e), typeid(std::logic_error));
        EXPECT_NE(std::string(e.what()), "");
    }
}

TEST(Transport, ABoardRestartedBetweenTwoRequestsAnswersTheSecond)
{
    board_sim::Server::Options options;
    options.port = 0;
    options.log = [](const std::string&) {};
    auto board = std::make_unique<board_sim::Server>(options);
    board->start();
    auto holder = transportSet(board->configuration());

    Dg::Config config{};
    config.gain = 1.5;
    Dg().configSet(config);
    Dg().configGet(config);
    EXPECT_EQ(config.gain, 1.5);

    // The transport still holds its connection to the board that stops.
    options.port = board->port();
    board.reset();
    board = std::make_unique<board_sim::Server>(options);
    board->start();

    // A fresh board answers with its own starting gain.
    Dg().configGet(config);
    EXPECT_EQ(config.gain, 1.0);
    EXPECT_EQ(board->exchanges().size(), 1u);
}

TEST(Transport, VersionOfTheRequestLayer)
{
    std::string name;
    std::string number;
    std::string date;
    Camera().versionGet(name, number, date);
    EXPECT_EQ(name, "REST");
    EXPECT_EQ(number, "4.3.0");
    EXPECT_EQ(date, "2022-11-16 09:18:29");
}

// ---- Time-outs ------------------------------------------------------------

// A reply that comes a little after the standard 2 s, long before the
// longer time-outs.
const int SlowMs = 2300;

// The standard time-out fires, and not before its 2 s; the reply it gives
// up on would come long after (the upper bound only catches a hang).
TEST_F(ScriptedTest, StandardTimeOutIsTwoSeconds)
{
    server.replyAdd(lumidesk::test::HttpReply::delayed(60000, "{}"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(Camera().preview(true), std::logic_error);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(1900));
    EXPECT_LT(elapsed, std::chrono::seconds(30));
    // However long a busy machine took: the transport was given 2 s.
    EXPECT_EQ(holder->timeoutLast(), 2);
}

// The least time-out (as the tests' kit sets it for its in-process board):
// a request of the standard 2 s waits that long instead; set back to 0,
// each request has its own time-out again. The least one, 60 s, lies
// beyond the bound that only catches a hang (30 s), so a request that kept
// it after the reset would be caught by that bound.
TEST_F(ScriptedTest, TheLeastTimeOutLengthensShorterOnes)
{
    Abstract::timeoutLeastSet(60);
    server.replyAdd(lumidesk::test::HttpReply::delayed(SlowMs, "{}"));
    EXPECT_NO_THROW(Camera().preview(true));
    EXPECT_EQ(holder->timeoutLast(), 60);
    Abstract::timeoutLeastSet(0);
    server.replyAdd(lumidesk::test::HttpReply::delayed(120000, "{}"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(Camera().preview(true), std::logic_error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(holder->timeoutLast(), 2);
}

struct SlowCase {
    const char* name;
    std::function<void()> call;
};

void PrintTo(const SlowCase& value, std::ostream* out)
{
    *out << value.name;
}


class LongTimeOut : public ScriptedTest, public ::testing::WithParamInterface<SlowCase> {};

TEST_P(LongTimeOut, WaitsLongerThanTwoSeconds)
{
    server.replyAdd(lumidesk::test::HttpReply::delayed(SlowMs, "{}"));
    EXPECT_NO_THROW(GetParam().call());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, LongTimeOut,
    ::testing::Values(SlowCase{"CalibrationSet", [] { Camera().calibrationSet("a.xml", false); }},
                      SlowCase{"DriverChange", [] { Sensor().driverChange("a.drv"); }},
                      SlowCase{"DriverChangeCallback",
                               [] {
                                   int calls = 0;
                                   Sensor().driverChange("a.drv", [&calls](const Json::Value&) { ++calls; });
                                   if (calls != 1) {
                                       throw std::runtime_error("handler not called once");
                                   }
                               }},
                      SlowCase{"Capture",
                               [] {
                                   int calls = 0;
                                   Camera().capture("a", Camera::Raw08, 0, [&calls](const Json::Value&) { ++calls; });
                                   if (calls != 1) {
                                       throw std::runtime_error("handler not called once");
                                   }
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rest::test

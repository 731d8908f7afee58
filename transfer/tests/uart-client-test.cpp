#include "uart/uart-client.h"

#include "board-limits.h"
#include "eventually.h"
#include "exception.h"
#include "json-app.h"
#include "process-memory.h"
#include "pty-board.h"
#include "uart/driver/driver-posix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <termios.h>
#include <thread>
#include <utility>
#include <vector>

using lumidesk::test::PtyAnswer;
using lumidesk::test::PtyBoard;
using t_transfer::uart::Client;
using t_transfer::uart::Posix;
using t_transfer::uart::Timing;

namespace {

using Clock = std::chrono::steady_clock;

long long millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

Json::Value parsed(const std::string& text)
{
    return t_common::JsonApp::fromString(text);
}

// Reads end 10 ms after the last byte or 100 ms after they began; a
// request reads at most 5 times, so a silent board costs 0.5 s; after a
// failed exchange the line must be quiet for 0.3 s.
const Timing Quick{10, 100, 5, 200, 300};

// How long a request may read before it gives up.
const int BudgetMs = Quick.readCount * Quick.readTotalMs;

// Quick, but a drain waits for 3 s of quiet (within a read budget of 4 s,
// which bounds a drain too): a request that drains and one that does not
// differ by seconds, however busy the machine.
const Timing SlowDrain{10, 100, 40, 200, 3000};

// Quick, but a read waits up to 30 s for its first byte (and still ends
// 10 ms after its last): what the board sent is read whole, however busy
// the machine.
const Timing LongRead{10, 30000, 5, 200, 300};

// A read ends only 2 s after its last byte (or 30 s after it began): how
// many reads a long text takes is decided by the read buffer (30000
// bytes), not by how fast a busy machine moves it through the terminal.
const Timing WholeReads{2000, 30000, 5, 200, 300};

// Quick, but a request may read for 3 s: where a first request has to give
// up and the next ones get replies, those replies have seconds to come,
// however busy the machine.
const Timing ShortBudget{10, 100, 30, 200, 300};

// A bound on how long an exchange may take that only catches a hang.
const std::chrono::milliseconds Hang{30000};

// Quick, but a request may read for 60 s, twice the hang bound: one that
// spent its budget would be caught by that bound.
const Timing LongBudget{10, 100, 600, 200, 300};

const char* const Query = R"json({"function":"rest::Ae::configGet(...)","id":4000101})json";

class UartClientTest : public ::testing::Test {
protected:
    Json::Value configurationOf(const std::string& port)
    {
        Json::Value configuration;
        configuration["type"] = "uart";
        configuration["port"] = port;
        return configuration;
    }

    // The client of the test, made on first use with `timing`.
    Client& client()
    {
        if (!pClient) {
            Json::Value configuration = configurationOf(board.path());
            pClient = std::make_unique<Client>(configuration, timing);
        }
        return *pClient;
    }

    // The failure's code and text, or code 0 and "no failure".
    std::pair<int, std::string> failure(const std::function<void()>& operation)
    {
        try {
            operation();
        } catch (const t_common::LogicError& error) {
            return {error.error, error.what()};
        }
        return {0, "no failure"};
    }

    PtyBoard board;
    // The client's timing, until client() has made it: a reply that comes is
    // waited for long (LongBudget), however busy the machine; a test where a
    // request has to give up sets Quick (or another timing of its own).
    Timing timing = LongBudget;
    std::unique_ptr<Client> pClient;
};

// The Black Level page's reply.
const char* const Levels = R"({"error":0,"red":64,"green.r":65,"green.b":66,"blue":67})";

}  // namespace

TEST_F(UartClientTest, WritesTheCompactTextAndTracesBothWays)
{
    board.answerAdd(PtyAnswer::atOnce(R"({"error":0,"gain":1.5})"));
    const Json::Value jQuery = parsed(R"json({"function":"rest::Sensor::statusGet()","id":80005,"path":"x y"})json");
    Json::Value jResponse;

    testing::internal::CaptureStdout();
    client().request(jQuery, jResponse, 2);
    const std::string out = testing::internal::GetCapturedStdout();

    const std::string compact = t_common::JsonApp::toString(jQuery, "");
    EXPECT_EQ(std::vector<std::string>{compact}, board.requests());
    EXPECT_DOUBLE_EQ(1.5, jResponse["gain"].asDouble());
    EXPECT_EQ("[" + board.path() + "] >>> " + compact + "\n" + "[" + board.path() + "] <<< " +
                  R"({"error":0,"gain":1.5})" + "\n",
              out);
}

TEST_F(UartClientTest, SilentBoardGivesANullReplyAfterAllReads)
{
    timing = Quick;
    board.answerAdd(PtyAnswer::never());
    Json::Value jResponse = "old";

    const auto start = Clock::now();
    client().request(parsed(R"({"id":1})"), jResponse, 2);
    const auto elapsed = Clock::now() - start;

    EXPECT_TRUE(jResponse.isNull());
    // The program's figure: 20 reads of 500 ms.
    EXPECT_EQ(10000, Timing().readCount * Timing().readTotalMs);
    EXPECT_GE(elapsed, std::chrono::milliseconds(Quick.readCount * Quick.readTotalMs - 20));
    EXPECT_LT(elapsed, Hang);
}

struct AnswerCase {
    const char* name;
    PtyAnswer answer;
    const char* reply;
    // A reply that comes is waited for long: it arrives long before the
    // budget ends, however busy the machine. Where none comes (a null
    // reply) the short budget of Quick runs out; where there are more
    // pieces than reads in Quick's budget, the program's own timing.
    Timing timing = LongBudget;
};

void PrintTo(const AnswerCase& each, std::ostream* out)
{
    *out << each.name;
}

class UartAnswerTest : public UartClientTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(UartAnswerTest, ReplyIsTakenWhole)
{
    timing = GetParam().timing;
    board.answerAdd(GetParam().answer);
    Json::Value jResponse;

    client().request(parsed(Query), jResponse, 2);

    EXPECT_EQ(parsed(GetParam().reply), jResponse);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UartAnswerTest,
    ::testing::Values(
        AnswerCase{"at once", PtyAnswer::atOnce(R"({"a":1})"), R"({"a":1})"},
        // Taken after two empty reads.
        AnswerCase{"late", PtyAnswer::late(250, R"({"a":2})"), R"({"a":2})"},
        // Longer than a read's pause, shorter than the budget.
        AnswerCase{"split by a pause", PtyAnswer::split(R"({"a":3,"text":"}{)", 60, R"(","b":[1,2]})"),
                   R"({"a":3,"text":"}{","b":[1,2]})"},
        // An escaped quote does not end the text.
        AnswerCase{"escaped quote", PtyAnswer::split(R"({"a":6,"text":"\"})", 60, R"(","b":"\\"})"),
                   R"({"a":6,"text":"\"}","b":"\\"})"},
        AnswerCase{"split by an empty read", PtyAnswer::split(R"({"a":)", 150, R"(4})"), R"({"a":4})"},
        // The text of a read ends at its first zero byte: what follows in
        // the same read is dropped, ...
        AnswerCase{"zero byte", PtyAnswer::atOnce(std::string("{\"a\":5}\0junk", 11)), R"({"a":5})"},
        // ... even a whole reply, so the board seems silent; ...
        AnswerCase{"zero byte before the reply", PtyAnswer::atOnce(std::string("\0{\"a\":7}", 8)), "null", Quick},
        // ... a zero byte read on its own leaves nothing behind for the
        // reply after it.
        AnswerCase{"zero byte, then the reply", PtyAnswer::split(std::string("\0", 1), 60, R"({"a":8})"),
                   R"({"a":8})"},
        // A document left over from an earlier request, in the same burst.
        AnswerCase{"stale document just before", PtyAnswer::atOnce(R"({"stale":1} {"a":7})"), R"({"a":7})"},
        // Replies that name another request, each in a read of its own.
        AnswerCase{"another id first", PtyAnswer::split(R"({"id":4000102,"error":0})", 60, R"({"a":8})"),
                   R"({"a":8})"},
        AnswerCase{"another function first",
                   PtyAnswer::split(R"json({"function":"rest::Ae::configSet(...)","error":0})json", 60, R"({"a":9})"),
                   R"({"a":9})"},
        AnswerCase{"own id and function",
                   PtyAnswer::atOnce(R"json({"function":"rest::Ae::configGet(...)","id":4000101,"a":10})json"),
                   R"json({"function":"rest::Ae::configGet(...)","id":4000101,"a":10})json"},
        AnswerCase{"own id as a real number", PtyAnswer::atOnce(R"({"id":4000101.0,"a":11})"),
                   R"({"id":4000101.0,"a":11})"},
        // Never taken, even when nothing else comes.
        AnswerCase{"only another request's reply", PtyAnswer::atOnce(R"({"id":4000102,"a":12})"), "null", Quick},
        // A board console with echo on: the request's own text comes back
        // first and is never its reply, ...
        AnswerCase{"echo, then the reply in the same read", PtyAnswer::echoed(PtyAnswer::atOnce(R"({"a":13})")),
                   R"({"a":13})"},
        AnswerCase{"echo in pieces, then the reply", PtyAnswer::echoed(PtyAnswer::late(40, R"({"a":14})"), 3, 40),
                   R"({"a":14})", Timing()},
        // ... not even when the board says nothing else.
        AnswerCase{"echo alone", PtyAnswer::echoed(PtyAnswer::never()), "null", Quick},
        // More pieces than a silent board is given reads: read to its end.
        AnswerCase{"reply in 21 pieces", PtyAnswer::inPieces(Levels, 21, 40), Levels, Timing()}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return "Case" + std::to_string(info.index); });

struct ZeroCase {
    const char* name;
    std::string sent;
    std::string text;
};

void PrintTo(const ZeroCase& each, std::ostream* out)
{
    *out << each.name;
}

class UartZeroByteTest : public ::testing::TestWithParam<ZeroCase> {};

// The text a read hands on, and traces, ends at the first zero byte.
TEST_P(UartZeroByteTest, TextOfAReadEndsAtTheFirstZeroByte)
{
    PtyBoard board(false);
    t_transfer::uart::UartHolder holder(board.path(), LongRead);
    board.send(GetParam().sent);
    std::string text = "old";

    testing::internal::CaptureStdout();
    holder.textRead(text);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(GetParam().text, text);
    EXPECT_EQ(text.empty() ? "" : "[" + board.path() + "] <<< " + text + "\n", out);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UartZeroByteTest,
    ::testing::Values(ZeroCase{"between two documents", std::string("{\"a\":1}\0{\"b\":2}", 15), R"({"a":1})"},
                      ZeroCase{"before the document", std::string("\0{\"a\":1}", 8), ""},
                      ZeroCase{"several", std::string("ab\0\0cd\0", 7), "ab"},
                      ZeroCase{"alone", std::string("\0", 1), ""},
                      ZeroCase{"none", "no zero", "no zero"}),
    [](const ::testing::TestParamInfo<ZeroCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(UartClientTest, ReplyLongerThanOneReadIsTakenWhole)
{
    const std::string map(45000, 'A');
    timing = WholeReads;
    board.answerAdd(PtyAnswer::atOnce(R"({"map":")" + map + R"("})"));
    Json::Value jResponse;

    testing::internal::CaptureStdout();
    client().request(parsed(R"({"id":1})"), jResponse, 2);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(map, jResponse["map"].asString());
    // Two reads brought it: 30000 bytes, then the rest.
    EXPECT_EQ(3u, static_cast<size_t>(std::count(out.begin(), out.end(), '\n')));
}

// What the board sent reaches the terminal as the Transfer console would
// show it: a terminal's escape sequences written out, a read of 30000 bytes
// cut at the console's limit.
TEST_F(UartClientTest, TraceOfTheBoardsTextIsWrittenOutAndCut)
{
    const std::string escapes = "\x1b[2J\x1b]0;owned\x07\xE2\x80\xAE";
    const std::string pad(40000, 'z');
    timing = WholeReads;
    board.answerAdd(PtyAnswer::atOnce(R"({"message":")" + escapes + R"(","pad":")" + pad + R"("})"));
    Json::Value jResponse;

    testing::internal::CaptureStdout();
    client().request(parsed(R"({"id":1})"), jResponse, 2);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(escapes, jResponse["message"].asString());
    EXPECT_EQ(pad, jResponse["pad"].asString());
    EXPECT_EQ(std::string::npos, out.find_first_of("\x1b\x07")) << "an escape sequence reached the terminal";
    EXPECT_EQ(std::string::npos, out.find("\xE2\x80\xAE"));
    const std::string prefix = "[" + board.path() + "] <<< ";
    std::vector<std::string> traces;
    for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at + 1)) {
        const size_t end = out.find('\n', at);
        ASSERT_NE(std::string::npos, end);
        traces.push_back(out.substr(at + prefix.size(), end - at - prefix.size()));
    }
    // Two reads brought it: 30000 bytes, then the rest.
    ASSERT_EQ(2u, traces.size()) << out.substr(0, 300);
    EXPECT_EQ(0u, traces[0].rfind(R"({"message":"\x1b[2J\x1b]0;owned\x07\u202e","pad":"zzz)", 0))
        << traces[0].substr(0, 60);
    EXPECT_EQ("\xE2\x80\xA6", traces[0].substr(traces[0].size() - 3));
    EXPECT_LE(traces[0].size(), t_common::BoardLimits::consoleTextBytes);
    EXPECT_EQ(std::string(traces[1].size() - 2, 'z') + R"("})", traces[1]);
}

TEST_F(UartClientTest, StaleBytesOnTheLineAreNotTheReply)
{
    client();
    const std::string stale = R"({"stale":1})";
    board.send(stale);
    // On the client's end of the line before the request goes.
    ASSERT_TRUE(lumidesk::test::eventually([&] { return board.inputPending() >= stale.size(); }));
    board.answerAdd(PtyAnswer::atOnce(R"({"fresh":1})"));
    Json::Value jResponse;

    client().request(parsed(R"({"id":1})"), jResponse, 2);

    EXPECT_EQ(parsed(R"({"fresh":1})"), jResponse);
}

TEST_F(UartClientTest, LateReplyNeverBecomesTheReplyOfTheNextRequest)
{
    timing = ShortBudget;
    board.answerAdd(PtyAnswer::never());
    board.answerAdd(PtyAnswer::late(50, R"({"second":2})"));
    Json::Value jFirst = "old";
    Json::Value jSecond;

    client().request(parsed(R"({"id":1})"), jFirst, 2);
    // The first request's reply arrives after it has given up.
    board.send(R"({"first":1})");
    client().request(parsed(R"({"id":2})"), jSecond, 2);

    EXPECT_TRUE(jFirst.isNull());
    EXPECT_EQ(parsed(R"({"second":2})"), jSecond);
}

// A board that answers the first request later than the read budget and
// then every request after `latencyMs`; the requests follow one another at
// once, as a page's refresh sends them. Replies carry no "id", as the
// board's do.
class UartLateReplyTest : public UartClientTest, public ::testing::WithParamInterface<int> {};

TEST_P(UartLateReplyTest, RequestsAtOnceAfterALateReplyEachGetTheirOwn)
{
    const int latencyMs = GetParam();
    timing = ShortBudget;
    board.answerAdd(PtyAnswer::never());
    for (int index = 1; index < 6; ++index) {
        board.answerAdd(PtyAnswer::late(latencyMs, R"({"n":)" + std::to_string(index) + "}"));
    }
    Json::Value jFirst = "old";

    client().request(parsed(R"({"id":1})"), jFirst, 2);
    // The first request's reply arrives after it has given up.
    board.send(R"({"n":0})");
    std::vector<int> replies;
    for (int index = 1; index < 6; ++index) {
        Json::Value jResponse;
        client().request(parsed(R"({"id":)" + std::to_string(index + 1) + "}"), jResponse, 2);
        replies.push_back(jResponse.isObject() ? jResponse.get("n", -1).asInt() : -1);
    }

    EXPECT_TRUE(jFirst.isNull());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), replies);
}

INSTANTIATE_TEST_SUITE_P(Latencies, UartLateReplyTest, ::testing::Values(15, 50));

TEST_F(UartClientTest, ReplyInTwoPiecesFurtherApartThanTheBudgetFailsAlone)
{
    timing = ShortBudget;
    board.answerAdd(PtyAnswer::atOnce(R"({"n":0,"text":)"));
    board.answerAdd(PtyAnswer::late(15, R"({"n":1})"));
    board.answerAdd(PtyAnswer::late(15, R"({"n":2})"));
    Json::Value jFirst = "old";
    Json::Value jSecond;
    Json::Value jThird;

    const auto [code, text] = failure([&] { client().request(parsed(R"({"id":1})"), jFirst, 2); });
    // The rest of the first reply arrives after the request has given up.
    board.send(R"("x"})");
    client().request(parsed(R"({"id":2})"), jSecond, 2);
    client().request(parsed(R"({"id":3})"), jThird, 2);

    // Cut off, not broken: how much of it came.
    EXPECT_EQ(1, code);
    EXPECT_EQ(board.path() + ": reply incomplete, 14 bytes read in " +
                  std::to_string(ShortBudget.readCount * ShortBudget.readTotalMs) + " ms\n",
              text);
    EXPECT_EQ("old", jFirst.asString());
    EXPECT_EQ(parsed(R"({"n":1})"), jSecond);
    EXPECT_EQ(parsed(R"({"n":2})"), jThird);
}

TEST_F(UartClientTest, ReplyBeyondALimitIsRefusedUnparsed)
{
    struct Case {
        const char* name;
        std::string reply;
        std::string limit;
    };
    timing.replyBytes = 64 * 1024;
    timing.replyValues = 1000;
    std::string values = "[0";
    for (int index = 1; index < 2000; ++index) {
        values += ",0";
    }
    values += "]";
    for (const Case& each : {Case{"bytes", R"({"map":")" + std::string(100000, 'A') + R"("})", "64 KiB"},
                             Case{"values", values, "1000 values"}}) {
        SCOPED_TRACE(each.name);
        board.answerAdd(PtyAnswer::atOnce(each.reply));
        Json::Value jResponse = "old";
        try {
            client().request(parsed(R"({"id":1})"), jResponse, 2);
            ADD_FAILURE() << "no refusal";
        } catch (const t_common::BoardLimits::Exceeded& refusal) {
            EXPECT_EQ(board.path() + ": " +
                          t_common::BoardLimits::refusal("the reply", each.limit, "nothing of it was used"),
                      refusal.what());
        }
        EXPECT_EQ("old", jResponse.asString());
    }
}

// A reply of more values than the limit is counted before anything parses
// it, on its way in too: refusing it costs about what its text takes.
// Parsed, its 1.5 million values would take some 150 MiB; its text is 3 MB.
TEST_F(UartClientTest, AReplyOfTooManyValuesCostsNoMoreThanItsText)
{
    const size_t count = t_common::BoardLimits::replyValues * 3 / 2;
    std::string values = "[0";
    values.reserve(2 * count + 1);
    for (size_t index = 1; index < count; ++index) {
        values += ",0";
    }
    values += "]";
    board.answerAdd(PtyAnswer::atOnce(values));
    Json::Value jResponse = "old";
    std::string refusal;
    const size_t rise = lumidesk::test::residentRiseOf([&] {
        try {
            client().request(parsed(Query), jResponse, 2);
        } catch (const t_common::BoardLimits::Exceeded& e) {
            refusal = e.what();
        }
    });
    EXPECT_EQ(board.path() + ": " +
                  t_common::BoardLimits::refusal(
                      "the reply", std::to_string(t_common::BoardLimits::replyValues) + " values",
                      "nothing of it was used"),
              refusal);
    EXPECT_EQ("old", jResponse.asString());
    if (lumidesk::test::isSanitized()) {
        GTEST_SKIP() << "the memory of a sanitized build says little";
    }
    EXPECT_LT(rise, size_t(48) << 20);
}

// The line is drained only after an exchange that ended without one whole
// reply, and only until it has been quiet for the drain time since that
// exchange ended.
struct DrainCase {
    const char* name;
    PtyAnswer first;
    int pauseMs;     // between the two requests
    int minimumMs;   // the second request, answered at once, takes at least
    int maximumMs;   // ... and less than
};

void PrintTo(const DrainCase& each, std::ostream* out)
{
    *out << each.name;
}

class UartDrainTest : public UartClientTest, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(UartDrainTest, NextRequestWaitsForAQuietLineOnlyAfterAFailedExchange)
{
    board.answerAdd(GetParam().first);
    board.answerAdd(PtyAnswer::atOnce(R"({"n":1})"));
    Json::Value jFirst;
    Json::Value jSecond;

    timing = SlowDrain;
    failure([&] { client().request(parsed(R"({"id":1})"), jFirst, 2); });
    std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().pauseMs));
    const auto start = Clock::now();
    client().request(parsed(R"({"id":2})"), jSecond, 2);
    const long long elapsedMs = millisecondsSince(start);

    EXPECT_EQ(parsed(R"({"n":1})"), jSecond);
    EXPECT_GE(elapsedMs, GetParam().minimumMs);
    EXPECT_LT(elapsedMs, GetParam().maximumMs);
}

INSTANTIATE_TEST_SUITE_P(
    Drains, UartDrainTest,
    ::testing::Values(
        DrainCase{"whole reply", PtyAnswer::atOnce(R"({"n":0})"), 0, 0, SlowDrain.drainQuietMs},
        DrainCase{"silent board", PtyAnswer::never(), 0, SlowDrain.drainQuietMs - 10, int(Hang.count())},
        DrainCase{"text that is not JSON", PtyAnswer::atOnce("ERROR: unknown command"), 0,
                  SlowDrain.drainQuietMs - 10, int(Hang.count())},
        DrainCase{"incomplete reply", PtyAnswer::atOnce(R"({"n":)"), 0, SlowDrain.drainQuietMs - 10,
                  int(Hang.count())},
        // The line was quiet all along: one empty read shows it still is.
        DrainCase{"silent board, then a pause", PtyAnswer::never(), SlowDrain.drainQuietMs + 100,
                  SlowDrain.readTotalMs - 10, SlowDrain.drainQuietMs}),
    [](const ::testing::TestParamInfo<DrainCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(UartClientTest, DrainOfALineThatNeverFallsQuietEnds)
{
    // Bytes every 25 ms for 60 s (twice the hang bound), in answer to the
    // first request.
    PtyAnswer babble;
    for (int index = 0; index < 2400; ++index) {
        babble.pieces.emplace_back(25, "x");
    }
    board.answerAdd(babble);
    timing = Quick;
    Json::Value jResponse = "old";

    const auto [firstCode, firstText] = failure([&] { client().request(parsed(R"({"id":1})"), jResponse, 2); });
    const auto start = Clock::now();
    const auto [code, text] = failure([&] { client().request(parsed(R"({"id":2})"), jResponse, 2); });
    const long long elapsedMs = millisecondsSince(start);

    // The drain gives up after one read budget; the request then reads the
    // babble and fails on it.
    EXPECT_EQ(-1, firstCode);
    EXPECT_EQ(-1, code);
    EXPECT_EQ("old", jResponse.asString());
    EXPECT_GE(elapsedMs, BudgetMs - 10);
    // Long before the line falls quiet.
    EXPECT_LT(elapsedMs, Hang.count());
    // Given one read budget at the most, however long it took.
    EXPECT_EQ(std::chrono::milliseconds(BudgetMs), client().drainBudgetLast());
}

TEST_F(UartClientTest, ReplyThatIsNotJsonRaisesTheParseError)
{
    board.answerAdd(PtyAnswer::atOnce("ERROR: unknown command"));
    Json::Value jResponse = "old";

    const auto start = Clock::now();
    const auto [code, text] = failure([&] { client().request(parsed(R"({"id":1})"), jResponse, 2); });

    EXPECT_EQ(-1, code);
    EXPECT_EQ(0u, text.find("Parse JSON failed: errors(")) << text;
    EXPECT_EQ("old", jResponse.asString());
    // At once, not after the read budget.
    EXPECT_LT(Clock::now() - start, Hang);
}

TEST_F(UartClientTest, ReplyNestedTooDeeplyRaisesTheParseError)
{
    // Whole and balanced, yet deeper than the parser goes: the same failure
    // as any other reply that is not JSON text, not the parser's own.
    board.answerAdd(PtyAnswer::atOnce(std::string(5000, '[') + std::string(5000, ']')));
    Json::Value jResponse = "old";

    const auto [code, text] = failure([&] { client().request(parsed(R"({"id":1})"), jResponse, 2); });

    EXPECT_EQ(-1, code);
    EXPECT_EQ(0u, text.find("Parse JSON failed: errors(")) << text;
    EXPECT_EQ("old", jResponse.asString());
}

TEST_F(UartClientTest, HangUpWhileWaitingIsAReadError)
{
    // The hang-up comes once the request is on the line, while the client
    // reads (for up to its budget of 60 s: time enough on a busy machine).
    board.answerAdd(PtyAnswer::never());
    Client& waiting = client();
    std::thread hangUp([this] {
        board.requestsWait(1, 60000);
        board.hangUp();
    });
    Json::Value jResponse = "old";

    const auto [code, text] = failure([&] { waiting.request(parsed(R"({"id":1})"), jResponse, 2); });
    hangUp.join();

    EXPECT_EQ(1, code);
    EXPECT_EQ(board.path() + ": read failed, 0 bytes read\n", text);
    EXPECT_EQ("old", jResponse.asString());
}

TEST_F(UartClientTest, WriteToAHungUpLineIsAWriteError)
{
    client();
    board.hangUp();
    Json::Value jResponse = "old";

    const auto [code, text] = failure([&] { client().request(parsed(R"({"id":1})"), jResponse, 2); });

    EXPECT_EQ(1, code);
    EXPECT_EQ(board.path() + ": write failed, 0 bytes written\n", text);
    EXPECT_EQ("old", jResponse.asString());
}

TEST_F(UartClientTest, LineSettingsAre115200RawWithoutFlowControl)
{
    client();
    const termios line = board.settings();

    EXPECT_EQ(B115200, cfgetispeed(&line));
    EXPECT_EQ(B115200, cfgetospeed(&line));
    EXPECT_EQ(static_cast<tcflag_t>(CS8), line.c_cflag & CSIZE);
    EXPECT_EQ(0u, line.c_cflag & (PARENB | CSTOPB | CRTSCTS));
    EXPECT_NE(0u, line.c_cflag & CLOCAL);
    EXPECT_NE(0u, line.c_cflag & CREAD);
    EXPECT_EQ(0u, line.c_iflag & (IXON | IXOFF | ICRNL | INLCR | ISTRIP | INPCK));
    EXPECT_EQ(0u, line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
    EXPECT_EQ(0u, line.c_oflag & OPOST);
}

TEST(UartWriteTest, WriteThatMakesNoProgressFailsAfterABoundedWait)
{
    PtyBoard board(false);  // never reads: the line fills up
    Json::Value configuration;
    configuration["port"] = board.path();
    Client client(configuration, Quick);
    Json::Value jQuery;
    jQuery["map"] = std::string(2000000, 'A');
    Json::Value jResponse = "old";

    const auto start = Clock::now();
    try {
        client.request(jQuery, jResponse, 2);
        ADD_FAILURE() << "no failure";
    } catch (const t_common::LogicError& error) {
        EXPECT_EQ(1, error.error);
        const std::string text = error.what();
        EXPECT_EQ(0u, text.find(board.path() + ": write failed, ")) << text;
        EXPECT_EQ(text.size() - std::string(" bytes written\n").size(), text.find(" bytes written\n")) << text;
    }
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(Quick.writeStallMs - 10));
    EXPECT_LT(Clock::now() - start, Hang);
    EXPECT_EQ("old", jResponse.asString());
}

TEST(UartOpenTest, PortsThatCannotBeOpenedFail)
{
    PtyBoard board;
    Posix first(board.path(), Quick);

    // Missing, not a terminal, and already open.
    for (const std::string& name : {std::string("ttyLUMIDESK_NONE"), std::string("/dev/null"), board.path()}) {
        try {
            Posix port(name, Quick);
            ADD_FAILURE() << name << " opened";
        } catch (const t_common::LogicError& error) {
            EXPECT_EQ(1, error.error);
            EXPECT_EQ("Open UART [" + name + "] failed\n", std::string(error.what()));
        }
    }
}

TEST(UartOpenTest, DevicePathOfPortName)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"ttyUSB0", "/dev/ttyUSB0"},
        {"ttyS1", "/dev/ttyS1"},
        {"/dev/pts/3", "/dev/pts/3"},
        {"/dev/serial/by-id/usb-board", "/dev/serial/by-id/usb-board"},
    };
    for (const auto& [name, path] : cases) {
        EXPECT_EQ(path, Posix::devicePath(name)) << name;
    }
}

TEST(UartHolderDriverTest, HolderTracesOnlyNonEmptyTexts)
{
    PtyBoard board;
    t_transfer::uart::UartHolder holder(board.path(), Quick);
    std::string text = "old";

    testing::internal::CaptureStdout();
    holder.textWrite("");
    holder.textRead(text);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ("", text);
    EXPECT_EQ("", out);
    EXPECT_EQ(board.path(), holder.abstract().name);
}

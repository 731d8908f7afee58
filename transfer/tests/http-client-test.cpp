/*
 * Google Test suite for the HTTP transfer client, run against a test server in the same process
 * that records each request and plays back queued or handler-made replies. Each fixture builds the
 * server first, then a Client on the server's configuration, so member order matters. Tests cover
 * how requests are sent, how replies, statuses and transport failures end, downloads and uploads,
 * reuse of kept-alive connections, and the guards on what a board sends: byte, value and document
 * limits, size.max, time.max, stalls and low speed. Timings are scaled down through injected
 * Timing values.
 */
#include "http/http-client.h"

#include "board-limits.h"
#include "exception.h"
#include "http-test-server.h"
#include "json-app.h"
#include "process-sockets.h"
#include "test-environment.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

using lumidesk::test::HttpReply;
using lumidesk::test::HttpTestServer;
using t_transfer::http::Client;

namespace fs = std::filesystem;

namespace {

// Uses the same JsonApp reader as the client, so expected values compare equal to what the client
// produced from a reply.
Json::Value parsed(const std::string& text)
{
    return t_common::JsonApp::fromString(text);
}

std::string fileRead(const std::string& name)
{
    // Binary mode keeps zero bytes, CR and 0xFF unchanged; a missing file leaves the stream failed
    // and gives an empty string.
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void fileWrite(const std::string& name, const std::string& content)
{
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // whole before the test goes on.
    std::ofstream(name, std::ios::binary) << content;
}

// Any std::exception becomes its what() text, and success becomes "no failure"; tests then look
// for pieces such as "failed" or "status 500" instead of checking the type.
std::string failureText(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no failure";
}

// The text of the limit refusal `operation` raises (BoardLimits::Exceeded,
// which callers tell from a failed exchange); "no failure", or the text of
// any other failure marked as such.
std::string refusalText(const std::function<void()>& operation)
{
    // Exceeded is caught before std::exception, so a limit refusal is told apart from a plain
    // failed exchange, whose text gets the marking prefix.
    try {
        operation();
    } catch (const t_common::BoardLimits::Exceeded& refusal) {
        return refusal.what();
    } catch (const std::exception& error) {
        return std::string("not a limit refusal: ") + error.what();
    }
    return "no failure";
}

// A port on loopback where nothing listens.
int closedPort()
{
    // The server closes when the function returns, so the port was just in use and now has nothing
    // listening on it.
    HttpTestServer server;
    return server.port();
}

// Arrays nested far beyond the JSON reader's limit.
std::string deeplyNested()
{
    // 200000 bytes of well-formed brackets: only the reader's nesting limit can make this fail to
    // parse.
    return std::string(100000, '[') + std::string(100000, ']');
}

// Timings short enough for tests.
const t_transfer::http::Timing Quick{1000, 300};

// A bound on how long an operation may take that only catches a hang: many
// times any time-out or guard here, however busy the machine. Whether the
// time-out or guard fired is told by the failure's text; a reply that a
// test holds back to see it fire comes after NeverMs, beyond this bound.
const std::chrono::milliseconds Hang{30000};
const int NeverMs = 60000;

// A stall limit far beyond the pauses of trickling(), however busy the
// machine.
const t_transfer::http::Timing Patient{1000, 2000};

// A reply that keeps moving, a byte every 100 ms, for longer than twice
// the stall limit of Patient (its body, 41 bytes or more).
HttpReply trickling(const std::string& body)
{
    // One piece per byte, 100 ms apart. The 41-byte body used below thus takes about 4.1 s, over
    // twice Patient's 2000 ms stall limit, while no single pause comes near it.
    std::vector<std::pair<int, std::string>> pieces;
    for (const char c : body) {
        pieces.emplace_back(100, std::string(1, c));
    }
    return HttpReply::inPieces(pieces);
}

// Members are built in declaration order: server, then the configuration it hands out, then a
// Client with Quick timings on it. Reordering them would build the client before the server
// exists.
class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() : configuration(server.configuration()), client(configuration, Quick) {}

    // The origin as the client writes it in its trace lines, for comparing with captured standard
    // output.
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(server.port()); }

    HttpTestServer server;
    Json::Value configuration;
    Client client;
};

}  // namespace

// Request: URL path and body.

struct PathCase {
    // The JSON query sent, as text.
    const char* query;
    // The request target as it arrives at the server, still percent-encoded.
    const char* target;
    // The path after the server has decoded the target.
    const char* decoded;
};

// Lets Google Test name a failing case by its query instead of dumping the struct's bytes.
void PrintTo(const PathCase& each, std::ostream* out)
{
    *out << each.query;
}

class RequestPathTest : public HttpClientTest, public ::testing::WithParamInterface<PathCase> {};

// The whole query, serialised without indentation, must be the POST body; the URL path comes from
// its "path" member, and neither the Expect header nor a second request may appear.
TEST_P(RequestPathTest, PostsTheWholeDocumentToItsPath)
{
    const Json::Value jQuery = parsed(GetParam().query);
    Json::Value jResponse;

    client.request(jQuery, jResponse, 2);

    const auto requests = server.requests();
    // Exactly one recorded request: the client neither retries nor sends anything before the POST.
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("POST", requests[0].method);
    EXPECT_EQ(GetParam().target, requests[0].target);
    EXPECT_EQ(GetParam().decoded, requests[0].path);
    EXPECT_EQ(t_common::JsonApp::toString(jQuery, ""), requests[0].body);
    EXPECT_EQ("application/json", requests[0].header("Content-Type"));
    EXPECT_FALSE(requests[0].hasHeader("Expect"));
}

// A query without "path", or with an empty one, goes to "/". Reserved characters are escaped and
// '/' is not: "x?y#z%" goes as "/x%3Fy%23z%25" and decodes back to "/x?y#z%", so characters that
// would start a query or fragment stay inside the path.
INSTANTIATE_TEST_SUITE_P(
    Paths, RequestPathTest,
    ::testing::Values(PathCase{R"({"id":1})", "/", "/"},
                      PathCase{R"({"id":1,"path":""})", "/", "/"},
                      PathCase{R"({"id":50001,"path":"images"})", "/images", "/images"},
                      PathCase{R"({"id":50002,"path":"images/a b&c.pgm"})", "/images/a%20b%26c.pgm",
                               "/images/a b&c.pgm"},
                      PathCase{R"({"id":50002,"path":"x?y#z%"})", "/x%3Fy%23z%25", "/x?y#z%"}));

TEST_F(HttpClientTest, LargeRequestBodyGoesWithoutExpectContinue)
{
    Json::Value jQuery;
    // Over 1 MiB: from there on libcurl would ask for "100-continue".
    jQuery["map"] = std::string(1200000, 'A');
    Json::Value jResponse;

    // A time-out of 5 s leaves room for the larger body.
    client.request(jQuery, jResponse, 5);

    const auto requests = server.requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(t_common::JsonApp::toString(jQuery, ""), requests[0].body);
    EXPECT_FALSE(requests[0].hasHeader("Expect"));
}

// Request: what the reply turns into.

TEST_F(HttpClientTest, JsonReplyIsParsedAndTraced)
{
    server.replyAdd(HttpReply::json(R"({"error":0,"value":[1,2]})"));
    const Json::Value jQuery = parsed(R"({"id":7})");
    Json::Value jResponse;

    testing::internal::CaptureStdout();
    // Standard output is captured to check the trace the request writes.
    client.request(jQuery, jResponse, 2);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(2, jResponse["value"][1].asInt());
    // The sent query is traced with "<<<" and the reply with ">>>", each after the origin and path
    // in brackets, one line each.
    EXPECT_EQ("[" + origin() + "/] <<< {\"id\":7}\n[" + origin() + "/] >>> {\"error\":0,\"value\":[1,2]}\n", out);
}

TEST_F(HttpClientTest, EmptyReplyIsNull)
{
    server.replyAdd(HttpReply::empty());
    // "old" is overwritten: an empty body becomes a null response rather than a failure.
    Json::Value jResponse = "old";

    client.request(parsed(R"({"id":7})"), jResponse, 2);

    EXPECT_TRUE(jResponse.isNull());
}

TEST_F(HttpClientTest, HtmlReplyRaisesTheParseErrorAndKeepsTheResponse)
{
    server.replyAdd(HttpReply::html("<html><body>busy</body></html>"));
    Json::Value jResponse = "old";

    // An HTML body must raise the reader's parse failure, a LogicError with code -1, and leave the
    // caller's response as it was.
    try {
        client.request(parsed(R"({"id":7})"), jResponse, 2);
        ADD_FAILURE() << "no failure";
    } catch (const t_common::LogicError& error) {
        EXPECT_EQ(-1, error.error);
        EXPECT_EQ(0u, std::string(error.what()).find("Parse JSON failed: errors("));
    }
    EXPECT_EQ("old", jResponse.asString());
}

struct StatusCase {
    int status;
    HttpReply reply;
    bool isFailure;
};

void PrintTo(const StatusCase& each, std::ostream* out)
{
    *out << each.status << " " << each.reply.body.substr(0, 40);
}

class RequestStatusTest : public HttpClientTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(RequestStatusTest, StatusDecidesBetweenReplyAndFailure)
{
    // The same reply is queued twice, once for the blocking form and once for the callback form
    // below.
    HttpReply reply = GetParam().reply;
    reply.status = GetParam().status;
    server.replyAdd(reply);
    server.replyAdd(reply);
    Json::Value jResponse = "old";
    const Json::Value jQuery = parsed(R"({"id":7})");
    std::vector<Json::Value> replies;

    const std::string blocking = failureText([&] { client.request(jQuery, jResponse, 2); });
    const std::string callback =
        failureText([&] { client.request(jQuery, [&](Json::Value jReply) { replies.push_back(jReply); }, 2); });

    const std::string status = "status " + std::to_string(GetParam().status);
    // A failure must name the status and leave both the blocking response and the callback's list
    // untouched; a success must give the same parsed body in both forms, the callback called
    // exactly once.
    if (GetParam().isFailure) {
        EXPECT_NE(std::string::npos, blocking.find(status)) << blocking;
        EXPECT_NE(std::string::npos, blocking.find("failed")) << blocking;
        EXPECT_NE(std::string::npos, callback.find(status)) << callback;
        EXPECT_EQ("old", jResponse.asString());
        EXPECT_TRUE(replies.empty());
    } else {
        EXPECT_EQ("no failure", blocking);
        EXPECT_EQ("no failure", callback);
        EXPECT_EQ(jResponse, parsed(reply.body));
        ASSERT_EQ(1u, replies.size());
        EXPECT_EQ(replies[0], parsed(reply.body));
    }
}

// A status outside 2xx is taken as a reply only when its body parses to a JSON object: an empty,
// HTML, blank, "null" or too deeply nested body with an error status fails and names the status,
// while {"error":...} under 503 or 404 is an ordinary reply.
INSTANTIATE_TEST_SUITE_P(
    Statuses, RequestStatusTest,
    ::testing::Values(StatusCase{500, HttpReply::empty(), true},
                      StatusCase{404, HttpReply::html("<html>Not Found</html>"), true},
                      StatusCase{400, HttpReply::html("   "), true},
                      StatusCase{500, HttpReply::json("null"), true},
                      StatusCase{502, HttpReply::json(deeplyNested()), true},
                      StatusCase{503, HttpReply::json(R"({"error":-1,"message":"busy"})"), false},
                      StatusCase{404, HttpReply::json(R"({"error":2})"), false},
                      StatusCase{201, HttpReply::json(R"({"error":0})"), false}));

TEST_F(HttpClientTest, NestingBeyondTheReadersLimitIsAParseErrorInBothForms)
{
    server.replyAdd(HttpReply::json(deeplyNested()));
    server.replyAdd(HttpReply::json(deeplyNested()));
    const Json::Value jQuery = parsed(R"({"id":7})");
    Json::Value jResponse = "old";
    bool isCalled = false;
    // The two forms run in turn, each taking one of the two queued replies.
    for (const auto& operation : std::vector<std::function<void()>>{
             [&] { client.request(jQuery, jResponse, 2); },
             [&] { client.request(jQuery, [&isCalled](Json::Value) { isCalled = true; }, 2); }}) {
        try {
            operation();
            ADD_FAILURE() << "no failure";
        } catch (const t_common::LogicError& e) {
            EXPECT_EQ(-1, e.error);
            // rfind with position 0 only matches at the start, so the text must begin with the
            // parse failure.
            EXPECT_EQ(0u, std::string(e.what()).rfind("Parse JSON failed: errors(", 0)) << e.what();
        } catch (const std::exception& e) {
            // Any other exception type, a std::exception that is not a LogicError, counts as a
            // failure of the test.
            ADD_FAILURE() << "not a LogicError: " << e.what();
        }
    }
    EXPECT_EQ("old", jResponse.asString());
    EXPECT_FALSE(isCalled);
}

TEST_F(HttpClientTest, RequestTimesOutAfterItsLimit)
{
    // The reply is held back for NeverMs, far past the 1 s time-out used here.
    server.replyAdd(HttpReply::delayed(NeverMs, "{}"));
    Json::Value jResponse;

    const auto start = std::chrono::steady_clock::now();
    const std::string text = failureText([&] { client.request(parsed(R"({"id":7})"), jResponse, 1); });
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_NE(std::string::npos, text.find("failed")) << text;
    EXPECT_NE(std::string::npos, text.find("Timeout")) << text;
    // At least 900 ms of the 1 s time-out must have passed, with room for timer rounding; the Hang
    // bound only catches a hang.
    EXPECT_GE(elapsed, std::chrono::milliseconds(900));
    EXPECT_LT(elapsed, Hang);
}

TEST_F(HttpClientTest, RequestWithoutTimeLimitStillEndsWhenNothingMoves)
{
    const Json::Value jQuery = parsed(R"({"id":7})");
    Json::Value jResponse = "old";
    bool isCalled = false;
    // No time-out (0) in one form, a negative one in the other.
    const std::vector<std::function<void()>> operations{
        [&] { client.request(jQuery, jResponse, 0); },
        [&] { client.request(jQuery, [&isCalled](Json::Value) { isCalled = true; }, -1); },
    };
    for (const auto& operation : operations) {
        // One delayed reply is queued per operation, inside the loop, so each form meets its own
        // silent server.
        server.replyAdd(HttpReply::delayed(NeverMs, "{}"));
        const auto start = std::chrono::steady_clock::now();
        const std::string text = failureText(operation);
        // The stall guard ends it, long before the reply would come.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(Quick.stallMs - 10));
        EXPECT_LT(std::chrono::steady_clock::now() - start, Hang);
        // "no data moved" in the text shows the stall guard, not a time-out, ended the request.
        EXPECT_NE(std::string::npos, text.find("no data moved")) << text;
    }
    EXPECT_EQ("old", jResponse.asString());
    EXPECT_FALSE(isCalled);
}

// The guard measures from the last byte that moved, not from the start: a
// slow transfer that never stands still finishes, however long it takes.
TEST_F(HttpClientTest, TransferStillMovingPastTheStallLimitCompletes)
{
    const std::string body = R"({"error":0,"values":[0,1,2,3,4,5,6,7,8,9]})";
    fileWrite("test.pgm", "data");
    Json::Value jResponse;
    std::vector<Json::Value> replies;
    Json::Value jDownload;
    jDownload["path"] = "capture.raw";
    Json::Value jUpload;
    jUpload["path"] = "test.pgm";

    // Patient's 2000 ms stall limit is far longer than any 100 ms gap of trickling(), though the
    // whole reply takes over twice as long.
    Client patient(configuration, Patient);

    const std::vector<std::pair<std::string, std::function<void()>>> operations{
        {"request", [&] { patient.request(parsed(R"({"id":7})"), jResponse, 0); }},
        {"callback request",
         [&] { patient.request(parsed(R"({"id":7})"), [&](Json::Value jReply) { replies.push_back(jReply); }, 0); }},
        {"download", [&] { patient.fileDownload(jDownload); }},
        // The upload goes at once; its reply trickles.
        {"upload", [&] { patient.fileUpload(jUpload); }},
    };
    // Each operation gets its own trickling reply, queued just before it runs.
    for (const auto& [name, operation] : operations) {
        server.replyAdd(trickling(body));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ("no failure", failureText(operation)) << name;
        const auto elapsed = std::chrono::steady_clock::now() - start;
        // Over 4000 ms shows the transfer ran past twice the stall limit without being cut.
        EXPECT_GT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 2 * Patient.stallMs) << name;
    }

    EXPECT_EQ(parsed(body), jResponse);
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(parsed(body), replies[0]);
    // The download of "capture.raw" went to the current folder, holding the trickled body byte for
    // byte.
    EXPECT_EQ(body, fileRead("capture.raw"));
    const auto requests = server.requests();
    ASSERT_EQ(4u, requests.size());
    // The upload is the fourth operation, so requests[3] is its POST, whose body is the local
    // file's bytes.
    EXPECT_EQ("data", requests[3].body);
}

TEST_F(HttpClientTest, TransportFailuresRaiseFromBothRequestForms)
{
    const Json::Value jQuery = parsed(R"({"id":7})");
    Json::Value jResponse = "old";
    bool isCalled = false;
    const auto complete = [&isCalled](Json::Value) { isCalled = true; };

    // Broken transfer, twice.
    server.replyAdd(HttpReply::broken(R"({"error":0)"));
    server.replyAdd(HttpReply::broken(R"({"error":0)"));
    // A transfer broken off mid-body fails in both forms, each taking one of the two queued broken
    // replies.
    EXPECT_NE(std::string::npos, failureText([&] { client.request(jQuery, jResponse, 2); }).find("failed"));
    EXPECT_NE(std::string::npos, failureText([&] { client.request(jQuery, complete, 2); }).find("failed"));

    // Nobody listening.
    Json::Value jClosed = configuration;
    // closedPort gives a port with no listener, so the following connects are refused.
    jClosed["port"] = closedPort();
    client.configSet(jClosed);
    EXPECT_NE(std::string::npos, failureText([&] { client.request(jQuery, jResponse, 2); }).find("failed"));
    EXPECT_NE(std::string::npos, failureText([&] { client.request(jQuery, complete, 2); }).find("failed"));

    // None of the four failures touched the response or called the callback.
    EXPECT_EQ("old", jResponse.asString());
    EXPECT_FALSE(isCalled);
}

TEST_F(HttpClientTest, ProxyOfTheEnvironmentAndRedirectsAreIgnored)
{
    // All three proxy variables point at port 1 on loopback; the request still succeeds, so the
    // client must not use them.
    setenv("http_proxy", "http://127.0.0.1:1", 1);
    setenv("HTTP_PROXY", "http://127.0.0.1:1", 1);
    setenv("ALL_PROXY", "http://127.0.0.1:1", 1);
    HttpReply redirect = HttpReply::empty(302);
    redirect.headers.emplace("Location", "/moved");
    // The handler answers "/moved" differently from any other path, so a followed redirect would
    // show in the response.
    server.handlerSet([](const lumidesk::test::HttpRecord& record) {
        return record.path == "/moved" ? HttpReply::json(R"({"moved":true})") : HttpReply::json("{}");
    });
    // The queued 302 comes first; its empty body gives a null response, and one recorded request
    // shows the redirect was not followed.
    server.replyAdd(redirect);
    Json::Value jResponse = "old";

    const std::string text = failureText([&] { client.request(parsed(R"({"id":7})"), jResponse, 2); });
    // failureText catches any std::exception, so these lines run even when the request fails, and
    // later tests see no proxy.
    unsetenv("http_proxy");
    unsetenv("HTTP_PROXY");
    unsetenv("ALL_PROXY");

    EXPECT_EQ("no failure", text);
    EXPECT_TRUE(jResponse.isNull());
    EXPECT_EQ(1u, server.requests().size());
}

// Callback request.

TEST_F(HttpClientTest, CallbackGetsEachWholeDocumentInOrderOnTheCallingThread)
{
    // The body comes in three pieces, 100 ms apart, cut inside the first document. Its strings
    // hold braces, an escaped quote and a backslash, so only a splitter that skips strings finds
    // the two documents.
    server.replyAdd(
        HttpReply::inPieces({{0, R"({"a":)"}, {100, R"(1, "s":"}{", "q":"\"}{\\")"}, {100, R"(}  {"b":2})"}}));
    const auto caller = std::this_thread::get_id();
    std::vector<Json::Value> replies;

    client.request(
        parsed(R"({"id":7})"),
        [&](Json::Value jReply) {
            // The callback must run on the thread that called request, not on a transfer thread.
            EXPECT_EQ(caller, std::this_thread::get_id());
            replies.push_back(jReply);
        },
        2);

    // Two whole documents, two calls, in the order they were sent.
    ASSERT_EQ(2u, replies.size());
    EXPECT_EQ(1, replies[0]["a"].asInt());
    EXPECT_EQ("}{", replies[0]["s"].asString());
    EXPECT_EQ(R"("}{\)", replies[0]["q"].asString());
    EXPECT_EQ(2, replies[1]["b"].asInt());
}

TEST_F(HttpClientTest, CallbackOfEmptyReplyIsNotCalled)
{
    server.replyAdd(HttpReply::empty());
    int calls = 0;

    client.request(parsed(R"({"id":7})"), [&calls](Json::Value) { ++calls; }, 2);

    // An empty body hands nothing on, where the blocking form gives null.
    EXPECT_EQ(0, calls);
}

TEST_F(HttpClientTest, BodyOfBlanksOnlyIsAParseErrorInBothForms)
{
    // Unlike an empty body, a body of blanks only is a parse error, code -1, in both forms.
    for (const char* body : {" ", "\n", " \r\n\t "}) {
        server.replyAdd(HttpReply::json(body));
        server.replyAdd(HttpReply::json(body));
        Json::Value jResponse = "old";
        int calls = 0;

        int blocking = 0;
        int callback = 0;
        try {
            client.request(parsed(R"({"id":7})"), jResponse, 2);
        } catch (const t_common::LogicError& error) {
            blocking = error.error;
        }
        try {
            client.request(parsed(R"({"id":7})"), [&calls](Json::Value) { ++calls; }, 2);
        } catch (const t_common::LogicError& error) {
            callback = error.error;
        }

        EXPECT_EQ(-1, blocking) << "[" << body << "]";
        EXPECT_EQ(-1, callback) << "[" << body << "]";
        EXPECT_EQ(0, calls);
        EXPECT_EQ("old", jResponse.asString());
    }
}

TEST_F(HttpClientTest, CallbackStopsAtADocumentThatIsNotJson)
{
    // The second document is not JSON, so the callback stops there.
    server.replyAdd(HttpReply::json(R"({"a":1} <html> {"b":2})"));
    std::vector<Json::Value> replies;

    try {
        client.request(parsed(R"({"id":7})"), [&](Json::Value jReply) { replies.push_back(jReply); }, 2);
        ADD_FAILURE() << "no failure";
    } catch (const t_common::LogicError& error) {
        EXPECT_EQ(-1, error.error);
    }
    // The first document was handed on before the parse error was raised.
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(1, replies[0]["a"].asInt());
}

TEST_F(HttpClientTest, CallbackReplyCutShortRaises)
{
    server.replyAdd(HttpReply::json(R"({"a":1} {"b":)"));
    std::vector<Json::Value> replies;

    // A reply cut inside its second document raises, after the whole first document has been
    // handed on.
    EXPECT_THROW(client.request(parsed(R"({"id":7})"), [&](Json::Value jReply) { replies.push_back(jReply); }, 2),
                 t_common::LogicError);
    EXPECT_EQ(1u, replies.size());
}

// Configuration of the server.

TEST_F(HttpClientTest, ConfigurationIsReadAsText)
{
    Json::Value jConfig;
    // configGet reports ip and port, the port as a JSON string, not a number.
    client.configGet(jConfig);
    EXPECT_EQ("127.0.0.1", jConfig["ip"].asString());
    EXPECT_EQ(std::to_string(server.port()), jConfig["port"].asString());
    EXPECT_TRUE(jConfig["port"].isString());

    // A configuration without "port" clears the port to an empty string rather than keeping the
    // old one.
    client.configSet(parsed(R"({"ip":"board.local"})"));
    EXPECT_EQ("board.local", client.ip);
    EXPECT_EQ("", client.port);
}

struct ServerCase {
    const char* ip;
    const char* port;
};

void PrintTo(const ServerCase& each, std::ostream* out)
{
    *out << "[" << each.ip << "]:[" << each.port << "]";
}

class BadServerTest : public HttpClientTest, public ::testing::WithParamInterface<ServerCase> {};

// Each operation must throw std::invalid_argument starting with "Server address" or "Server port",
// before any request reaches the server.
TEST_P(BadServerTest, IsRefusedBeforeAnythingIsSent)
{
    Json::Value jConfig;
    jConfig["ip"] = GetParam().ip;
    jConfig["port"] = GetParam().port;
    client.configSet(jConfig);
    fileWrite("local.bin", "x");
    Json::Value jResponse;
    Json::Value jFile;
    jFile["path"] = "local.bin";

    const std::vector<std::function<void()>> operations{
        [&] { client.request(parsed(R"({"id":7})"), jResponse, 2); },
        [&] { client.request(parsed(R"({"id":7})"), [](Json::Value) {}, 2); },
        [&] { client.fileDownload(jFile); },
        [&] { client.fileUpload(jFile); },
    };
    for (const auto& operation : operations) {
        try {
            operation();
            ADD_FAILURE() << "no failure";
        } catch (const std::invalid_argument& error) {
            const std::string text = error.what();
            EXPECT_TRUE(text.find("Server address") == 0 || text.find("Server port") == 0) << text;
        }
    }
    EXPECT_TRUE(server.requests().empty());
    // The download, which would write local.bin, never ran: the file still holds "x".
    EXPECT_EQ("x", fileRead("local.bin"));
}

// Hosts with '/', '?', '#', '@' or a space, and ports that are empty, 0, above 65535, not all
// digits or signed, are all refused.
INSTANTIATE_TEST_SUITE_P(Servers, BadServerTest,
                         ::testing::Values(ServerCase{"", "80"}, ServerCase{"127.0.0.1/x", "80"},
                                           ServerCase{"127.0.0.1?x", "80"}, ServerCase{"127.0.0.1#x", "80"},
                                           ServerCase{"user@127.0.0.1", "80"}, ServerCase{"127.0.0.1 x", "80"},
                                           ServerCase{"127.0.0.1", ""}, ServerCase{"127.0.0.1", "0"},
                                           ServerCase{"127.0.0.1", "65536"}, ServerCase{"127.0.0.1", "80a"},
                                           ServerCase{"127.0.0.1", "-1"}, ServerCase{"127.0.0.1", "80/x"}));

TEST_F(HttpClientTest, LineBreaksAndZeroBytesInPathsAreRefused)
{
    Json::Value jResponse;
    // The three-argument string keeps the zero byte inside it; a C string would end before it.
    for (const std::string& bad : {std::string("a\rb"), std::string("a\nb"), std::string("a\0b", 3)}) {
        Json::Value jQuery;
        jQuery["path"] = bad;
        EXPECT_THROW(client.request(jQuery, jResponse, 2), std::invalid_argument);
        EXPECT_THROW(client.fileDownload(jQuery), std::invalid_argument);
        Json::Value jUpload;
        jUpload["path"] = "local.bin";
        // An upload takes its board-side folder from "path.remote", so the bad text goes there.
        jUpload["path.remote"] = bad;
        EXPECT_THROW(client.fileUpload(jUpload), std::invalid_argument);
    }
    // Every refusal happened before sending.
    EXPECT_TRUE(server.requests().empty());
}

// Download.

struct DownloadCase {
    const char* path;       // "path" of the query
    const char* served;     // decoded path the server serves
    const char* target;     // target as sent
    const char* local;      // "path.local", nullptr for none
    const char* written;    // file the download writes
};

void PrintTo(const DownloadCase& each, std::ostream* out)
{
    *out << each.path << " into " << each.written;
}

class DownloadTest : public HttpClientTest, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadTest, WritesExactlyTheBody)
{
    // 14 bytes with a zero byte, LF, CR and 0xFF, so text-mode or C-string handling anywhere would
    // change the file.
    const std::string content("binary\0\n\r\xff end", 14);
    server.fileSet(GetParam().served, content);
    fs::create_directories("folder");
    Json::Value jQuery;
    jQuery["path"] = GetParam().path;
    if (GetParam().local != nullptr) {
        jQuery["path.local"] = GetParam().local;
    }

    testing::internal::CaptureStdout();
    client.fileDownload(jQuery);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(content, fileRead(GetParam().written));
    const auto requests = server.requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("GET", requests[0].method);
    EXPECT_EQ(GetParam().target, requests[0].target);
    // The trace gives the URL, then the file written, on standard output.
    EXPECT_EQ(origin() + GetParam().target + "\nSaving to: " + GetParam().written + "\n", out);
    // Nothing else is left behind.
    const std::string local = GetParam().local != nullptr ? GetParam().local : "";
    const std::string folder = local.empty() ? "." : local;
    const auto names = lumidesk::test::folderNames(folder);
    // Only the downloaded file is left; in the current folder the "folder" directory made above is
    // one more name, so no temporary file stays.
    EXPECT_EQ(1u + (folder == "." ? 1u : 0u), names.size());
}

// The file is saved under the last segment of the board path, in "path.local" when given and
// non-empty, else in the current folder; a name with space, &, # and % is escaped in the target
// and saved as it is.
INSTANTIATE_TEST_SUITE_P(
    Downloads, DownloadTest,
    ::testing::Values(
        DownloadCase{"tmp/3aconfig.json", "/tmp/3aconfig.json", "/tmp/3aconfig.json", "folder",
                     "folder/3aconfig.json"},
        DownloadCase{"tmp/3aconfig.json", "/tmp/3aconfig.json", "/tmp/3aconfig.json", nullptr, "3aconfig.json"},
        DownloadCase{"tmp/3aconfig.json", "/tmp/3aconfig.json", "/tmp/3aconfig.json", "", "3aconfig.json"},
        DownloadCase{"RAW08_1.raw", "/RAW08_1.raw", "/RAW08_1.raw", nullptr, "RAW08_1.raw"},
        DownloadCase{"cal/my file&x#1%.xml", "/cal/my file&x#1%.xml", "/cal/my%20file%26x%231%25.xml", "folder",
                     "folder/my file&x#1%.xml"}));

TEST_F(HttpClientTest, DownloadOfAPathWithoutFileNameIsRefused)
{
    // An empty path, a trailing '/', "." and ".." leave no file name, so nothing is requested or
    // written.
    for (const char* path : {"", "tmp/", "tmp/.", "tmp/..", ".."}) {
        Json::Value jQuery;
        jQuery["path"] = path;
        const std::string text = failureText([&] { client.fileDownload(jQuery); });
        EXPECT_NE(std::string::npos, text.find("failed")) << path << ": " << text;
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(lumidesk::test::folderNames(".").empty());
}

TEST_F(HttpClientTest, FailedDownloadLeavesNoFileAndKeepsAnOldOne)
{
    fs::create_directories("folder");
    fileWrite("folder/kept.bin", "old content");
    server.fileSet("/broken.bin", "x");
    server.fileSet("/stalled.bin", "x");

    struct Case {
        std::string path;
        std::function<void()> prepare;
    };
    // Five ways to fail: a file the server does not have, one that shares the old local file's
    // name, a broken transfer, a transfer that stalls after a first piece and an error status.
    const std::vector<Case> cases{
        {"missing.bin", [] {}},
        {"kept.bin", [] {}},
        {"broken.bin", [&] { server.replyAdd(HttpReply::broken("partial")); }},
        {"stalled.bin", [&] { server.replyAdd(HttpReply::inPieces({{0, "partial"}, {NeverMs, "rest"}})); }},
        {"status.bin", [&] { server.replyAdd(HttpReply::json(R"({"error":1})", 500)); }},
    };
    for (const auto& each : cases) {
        each.prepare();
        Json::Value jQuery;
        jQuery["path"] = each.path;
        jQuery["path.local"] = "folder";
        const auto start = std::chrono::steady_clock::now();
        const std::string text = failureText([&] { client.fileDownload(jQuery); });
        EXPECT_LT(std::chrono::steady_clock::now() - start, Hang) << each.path;
        EXPECT_NE(std::string::npos, text.find("failed")) << each.path << ": " << text;
        // After each failure the folder holds just the old file: no partial or temporary file is
        // left beside it.
        EXPECT_EQ(std::vector<std::string>{"kept.bin"}, lumidesk::test::folderNames("folder")) << each.path;
    }
    // The failed download of kept.bin did not overwrite the existing local copy.
    EXPECT_EQ("old content", fileRead("folder/kept.bin"));
}

TEST_F(HttpClientTest, DownloadIntoAFolderThatCannotTakeTheFileFails)
{
    server.fileSet("/file.bin", "content");
    fs::create_directories("file.bin");  // a folder where the file should go
    Json::Value jQuery;
    jQuery["path"] = "file.bin";

    jQuery["path.local"] = "no-such-folder";
    // A missing target folder is found before anything is sent.
    EXPECT_NE(std::string::npos, failureText([&] { client.fileDownload(jQuery); }).find("failed"));
    EXPECT_TRUE(server.requests().empty());

    // An empty "path.local" means the current folder, where file.bin is a directory, so saving
    // fails and the directory stays.
    jQuery["path.local"] = "";
    EXPECT_NE(std::string::npos, failureText([&] { client.fileDownload(jQuery); }).find("failed"));
    EXPECT_EQ(std::vector<std::string>{"file.bin"}, lumidesk::test::folderNames("."));
    EXPECT_TRUE(fs::is_directory("file.bin"));
}

TEST_F(HttpClientTest, DownloadWithNobodyListeningFails)
{
    Json::Value jClosed = configuration;
    jClosed["port"] = closedPort();
    client.configSet(jClosed);
    Json::Value jQuery;
    jQuery["path"] = "file.bin";

    EXPECT_NE(std::string::npos, failureText([&] { client.fileDownload(jQuery); }).find("failed"));
    // Nothing was written after the failed connect.
    EXPECT_TRUE(lumidesk::test::folderNames(".").empty());
}

// Upload.

struct UploadCase {
    const char* local;
    const char* remote;  // nullptr for none
    // The request target as sent, with its query.
    const char* target;
    // The folder the server records from the query's "path".
    const char* storedPath;
    // The file name the server records from the query's "filename".
    const char* storedName;
};

void PrintTo(const UploadCase& each, std::ostream* out)
{
    *out << each.local << " to " << each.target;
}

class UploadTest : public HttpClientTest, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(UploadTest, PostsTheFileBytesWithFolderAndNameInTheQuery)
{
    // 11 bytes with a zero byte, LF and 0xFF, so only a binary upload arrives unchanged.
    const std::string content("pgm\0\n\xff data", 11);
    fs::create_directories("images");
    fileWrite(GetParam().local, content);
    Json::Value jQuery;
    jQuery["path"] = GetParam().local;
    if (GetParam().remote != nullptr) {
        jQuery["path.remote"] = GetParam().remote;
    }

    testing::internal::CaptureStdout();
    client.fileUpload(jQuery);
    const std::string out = testing::internal::GetCapturedStdout();

    const auto requests = server.requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("POST", requests[0].method);
    EXPECT_EQ(GetParam().target, requests[0].target);
    // The content type, exactly as the client sends it.
    EXPECT_EQ("x-application/octet-stream", requests[0].header("Content-Type"));
    EXPECT_FALSE(requests[0].hasHeader("Expect"));
    // uploads() is keyed by folder and file name from the query; the stored bytes must be the
    // file's, unchanged.
    EXPECT_EQ(content, (server.uploads()[{GetParam().storedPath, GetParam().storedName}]));
    EXPECT_EQ(origin() + GetParam().target + "\nLoading from: " + GetParam().local + "\n", out);
}

// Without "path.remote" the path parameter is empty; the file name is the local file's last
// segment. Both are percent-encoded with '/' kept, so "/opt/images" goes as it is and "a
// b&c=d#e.pgm" as "a%20b%26c%3Dd%23e.pgm".
INSTANTIATE_TEST_SUITE_P(
    Uploads, UploadTest,
    ::testing::Values(UploadCase{"images/test.pgm", nullptr, "/upload?path=&filename=test.pgm", "", "test.pgm"},
                      UploadCase{"test.pgm", "/opt/images", "/upload?path=/opt/images&filename=test.pgm",
                                 "/opt/images", "test.pgm"},
                      UploadCase{"images/a b&c=d#e.pgm", "dir x&y", "/upload?path=dir%20x%26y&filename=a%20b%26c%3Dd%23e.pgm",
                                 "dir x&y", "a b&c=d#e.pgm"}));

TEST_F(HttpClientTest, UploadOfAFileThatCannotBeReadSendsNothing)
{
    fs::create_directories("folder");
    // A missing file and a folder both fail to be read, before anything is sent.
    for (const char* path : {"missing.pgm", "folder"}) {
        Json::Value jQuery;
        jQuery["path"] = path;
        const std::string text = failureText([&] { client.fileUpload(jQuery); });
        EXPECT_NE(std::string::npos, text.find("failed")) << path << ": " << text;
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpClientTest, UploadFailuresOfTheExchangeRaise)
{
    fileWrite("test.pgm", "data");
    Json::Value jQuery;
    jQuery["path"] = "test.pgm";

    // A 507 status fails and names its status.
    server.replyAdd(HttpReply::html("<html>disk full</html>", 507));
    EXPECT_NE(std::string::npos, failureText([&] { client.fileUpload(jQuery); }).find("status 507"));

    // A reply that never comes ends through the stall guard, not by waiting for it.
    server.replyAdd(HttpReply::delayed(NeverMs, ""));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(std::string::npos, failureText([&] { client.fileUpload(jQuery); }).find("no data moved"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, Hang);

    Json::Value jClosed = configuration;
    jClosed["port"] = closedPort();
    // No listener at all: a connect failure.
    client.configSet(jClosed);
    EXPECT_NE(std::string::npos, failureText([&] { client.fileUpload(jQuery); }).find("failed"));
}

// Connections kept open between operations.

namespace {

Json::Value numbered(int n)
{
    Json::Value jQuery;
    jQuery["id"] = n;
    return jQuery;
}

// Answers every request with its own "id", so a reply cannot be taken for
// another request's.
HttpReply echoId(const lumidesk::test::HttpRecord& record)
{
    // The echoed id keeps its type, so a reply with another id stands out.
    return HttpReply::json(R"({"id":)" + parsed(record.body)["id"].toStyledString() + "}");
}

// Each TCP connection has its own client port, so distinct remote ports count connections.
std::set<int> connectionsOf(const HttpTestServer& server)
{
    std::set<int> ports;
    for (const auto& record : server.requests()) {
        ports.insert(record.remotePort);
    }
    return ports;
}

}  // namespace

TEST_F(HttpClientTest, OperationsShareOneConnection)
{
    server.replyAdd(HttpReply::json(R"({"id":1})"));
    server.replyAdd(HttpReply::json(R"({"id":2})"));
    server.fileSet("/board.bin", "bytes");
    fileWrite("local.bin", "data");
    Json::Value jResponse;
    client.request(numbered(1), jResponse, 2);
    EXPECT_EQ(1, jResponse["id"].asInt());
    client.request(numbered(2), [&jResponse](Json::Value jReply) { jResponse = jReply; }, 2);
    EXPECT_EQ(2, jResponse["id"].asInt());
    Json::Value jDownload;
    jDownload["path"] = "board.bin";
    client.fileDownload(jDownload);
    Json::Value jUpload;
    jUpload["path"] = "local.bin";
    client.fileUpload(jUpload);

    // Four requests of all kinds over one remote port: the connection is kept between operations.
    ASSERT_EQ(4u, server.requests().size());
    EXPECT_EQ(1u, connectionsOf(server).size());
    EXPECT_EQ("bytes", fileRead("board.bin"));
}

TEST(HttpKeepAliveTest, AConnectionTheServerClosedIsReplaced)
{
    HttpTestServer::Options options;
    // The server closes idle connections after one second.
    options.keepAliveSeconds = 1;
    HttpTestServer server(options);
    server.handlerSet(echoId);
    Json::Value configuration = server.configuration();
    Client client(configuration, Quick);

    Json::Value jResponse;
    client.request(numbered(1), jResponse, 2);
    // The server closes the idle connection after a second.
    ASSERT_EQ(1u, connectionsOf(server).size());
    // The first connection must be closed before the next request, which must then open a new one.
    ASSERT_TRUE(lumidesk::test::tcpSocketClosed(server.port(), *connectionsOf(server).begin()));
    client.request(numbered(2), jResponse, 2);
    EXPECT_EQ(2, jResponse["id"].asInt());
    client.request(numbered(3), [&jResponse](Json::Value jReply) { jResponse = jReply; }, 2);
    EXPECT_EQ(3, jResponse["id"].asInt());
    // Two connections: the closed one was replaced once, and the third request reused the
    // replacement.
    EXPECT_EQ(2u, connectionsOf(server).size());
}

TEST(HttpKeepAliveTest, AServerRestartedOnTheSamePortAnswersTheNextRequest)
{
    HttpTestServer::Options options;
    options.keepAliveSeconds = 1;
    auto server = std::make_unique<HttpTestServer>(options);
    server->handlerSet(echoId);
    Json::Value configuration = server->configuration();
    Client client(configuration, Quick);

    Json::Value jResponse;
    client.request(numbered(1), jResponse, 2);
    EXPECT_EQ(1, jResponse["id"].asInt());

    // The connection the client holds dies with the server.
    options.port = server->port();
    server.reset();
    server = std::make_unique<HttpTestServer>(options);
    server->handlerSet(echoId);

    client.request(numbered(2), jResponse, 2);
    EXPECT_EQ(2, jResponse["id"].asInt());
    client.request(numbered(3), [&jResponse](Json::Value jReply) { jResponse = jReply; }, 2);
    EXPECT_EQ(3, jResponse["id"].asInt());
    // The new server saw both later requests: none was lost on the connection that died.
    EXPECT_EQ(2u, server->requests().size());
}

TEST_F(HttpClientTest, AFailedExchangeLeavesNothingForTheNextRequest)
{
    // A reply that comes after the time-out, one that stalls and one that
    // breaks off: the next request gets its own reply.
    Json::Value jResponse;
    // 1500 ms is past the 1 s time-out, so the late reply could still arrive on a connection the
    // next request would reuse.
    server.replyAdd(HttpReply::delayed(1500, R"({"late":1})"));
    EXPECT_NE(std::string::npos, failureText([&] { client.request(numbered(1), jResponse, 1); }).find("failed"));
    server.handlerSet(echoId);
    client.request(numbered(2), jResponse, 2);
    // The reply must be the second request's own, not the late one.
    EXPECT_EQ(parsed(R"({"id":2})"), jResponse);

    // The 4000 ms gap between pieces is far over Quick's 300 ms stall limit; with time-out 0 only
    // the stall guard ends it.
    server.replyAdd(HttpReply::inPieces({{0, R"({"id":)"}, {4000, "3}"}}));
    const std::string stalled = failureText([&] { client.request(numbered(3), jResponse, 0); });
    EXPECT_NE(std::string::npos, stalled.find("no data moved")) << stalled;
    client.request(numbered(4), jResponse, 2);
    EXPECT_EQ(parsed(R"({"id":4})"), jResponse);

    // A transfer broken off mid-body must not leave its part for request 6.
    server.replyAdd(HttpReply::broken(R"({"error":0)"));
    EXPECT_NE(std::string::npos, failureText([&] { client.request(numbered(5), jResponse, 2); }).find("failed"));
    client.request(numbered(6), jResponse, 2);
    EXPECT_EQ(parsed(R"({"id":6})"), jResponse);
}

TEST_F(HttpClientTest, ThreadsShareAClientEachOnAConnectionOfItsOwn)
{
    server.handlerSet([](const lumidesk::test::HttpRecord& record) {
        // A 2 ms pause per request keeps the threads' requests overlapping.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return echoId(record);
    });
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Four threads of 25 requests share one client: 100 requests, each id unique, so a reply
        // that reached the wrong caller shows.
        threads.emplace_back([this, t, &wrong] {
            for (int i = 0; i < 25; ++i) {
                const int id = t * 100 + i;
                Json::Value jResponse;
                try {
                    client.request(numbered(id), jResponse, 2);
                } catch (const std::exception&) {
                    // A thrown exception counts as a wrong result too.
                    ++wrong;
                    continue;
                }
                if (jResponse["id"].asInt() != id) {
                    ++wrong;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(0, wrong.load());
    EXPECT_EQ(100u, server.requests().size());
    // Connections are reused, not opened anew for every request.
    EXPECT_LT(connectionsOf(server).size(), 50u);
}

// Limits of what a board may send.

namespace {

using t_common::BoardLimits;
using t_transfer::http::Timing;

long msOf(std::chrono::steady_clock::duration duration)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

// A JSON reply of exactly `size` bytes.
std::string replyOfSize(size_t size)
{
    // The head is 18 bytes and the tail 2, so size must be at least 20; that is the 20 the test of
    // the program's limit subtracts from the pad.
    const std::string head = R"({"error":0,"pad":")";
    const std::string tail = R"("})";
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

// `body` as the board sends it: with its length announced, or chunked
// without one. A chunked body beyond a limit is followed, after a long
// pause, by more: a transfer that stops at once never waits for it.
HttpReply sent(const std::string& body, bool isAnnounced, bool isBeyond)
{
    if (isAnnounced) {
        return HttpReply::json(body);
    }
    // 16 KiB chunks with no pause; a body of 65537 bytes thus ends in a one-byte chunk, the "more"
    // coming NeverMs later.
    const size_t step = 16384;
    std::vector<std::pair<int, std::string>> chunks;
    for (size_t at = 0; at < body.size(); at += step) {
        chunks.emplace_back(0, body.substr(at, step));
    }
    if (isBeyond) {
        chunks.emplace_back(NeverMs, "more");
    }
    return HttpReply::inPieces(chunks);
}

// Quick, with a reply limit small enough for tests.
const size_t SmallLimit = 65536;

Timing smallReplyLimit()
{
    Timing timing = Quick;
    timing.replyBytes = SmallLimit;
    return timing;
}

// A low-speed limit of 1 KiB/s for 1 s, and a stall limit that a board
// sending a few bytes every 200 ms never reaches.
Timing lowSpeedGuard()
{
    // Fields not set here keep the Timing defaults.
    Timing timing;
    timing.connectMs = 1000;
    timing.stallMs = 2000;
    timing.lowSpeedBytesPerSecond = 1024;
    timing.lowSpeedSeconds = 1;
    return timing;
}

// A board that keeps sending, 3 bytes every 200 ms (15 bytes/s), for
// `seconds`.
HttpReply trickle(int seconds)
{
    // Five pieces of 3 blanks a second, then "{}": leading blanks keep the reply valid JSON, so
    // only its speed can end it.
    std::vector<std::pair<int, std::string>> chunks;
    for (int i = 0; i < seconds * 5; ++i) {
        chunks.emplace_back(200, "   ");
    }
    chunks.emplace_back(0, "{}");
    return HttpReply::inPieces(chunks);
}

// A port on loopback that takes no connection: its listening socket's
// queue is full, so a connect there waits until the client gives up.
class FullPort {
public:
    FullPort()
    {
        // Bound to port 0 on loopback, so the kernel picks a free port, which getsockname reads
        // back.
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener, 0) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("no listening socket");
        }
        port = ntohs(address.sin_port);
        // The queue takes one connection; the rest wait.
        for (int i = 0; i < 3; ++i) {
            // Non-blocking, so connect returns at once while the attempt waits in the queue.
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(fd, reinterpret_cast<sockaddr*>(&address), length);
            waiting.push_back(fd);
        }
        // Gives the connects time to fill the queue before a test connects.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ~FullPort()
    {
        for (const int fd : waiting) {
            close(fd);
        }
        close(listener);
    }

    // Copying would close the same descriptors twice.
    FullPort(const FullPort&) = delete;
    FullPort& operator=(const FullPort&) = delete;

    int port = 0;

private:
    int listener = -1;
    std::vector<int> waiting;
};

}  // namespace

// Reply size: the reply limit is injected small here; the program's own
// is checked below.

struct ReplyLimitCase {
    const char* name;
    // Body sent with its length announced, or chunked without one.
    bool isAnnounced;
    // Callback form of the request rather than the blocking one.
    bool isCallback;
    // Body one byte over the limit instead of exactly at it.
    bool isBeyond;
};

void PrintTo(const ReplyLimitCase& each, std::ostream* out)
{
    *out << each.name;
}

class ReplyLimitTest : public ::testing::TestWithParam<ReplyLimitCase> {
protected:
    // Like HttpClientTest, but with a reply limit of 64 KiB.
    ReplyLimitTest() : configuration(server.configuration()), client(configuration, smallReplyLimit()) {}

    HttpTestServer server;
    Json::Value configuration;
    Client client;
};

TEST_P(ReplyLimitTest, IsTakenUpToTheLimitAndStoppedAtOnceBeyondIt)
{
    const ReplyLimitCase& each = GetParam();
    // Exactly 65536 bytes, the limit, or 65537.
    const std::string body = replyOfSize(SmallLimit + (each.isBeyond ? 1 : 0));
    server.replyAdd(sent(body, each.isAnnounced, each.isBeyond));
    Json::Value jResponse = "old";
    std::vector<Json::Value> replies;

    testing::internal::CaptureStdout();
    const auto start = std::chrono::steady_clock::now();
    const std::string text = refusalText([&] {
        if (each.isCallback) {
            client.request(parsed(R"({"id":7})"), [&](Json::Value jReply) { replies.push_back(jReply); }, 5);
        } else {
            client.request(parsed(R"({"id":7})"), jResponse, 5);
        }
    });
    const long elapsedMs = msOf(std::chrono::steady_clock::now() - start);
    const std::string out = testing::internal::GetCapturedStdout();

    // The reply as the chosen form delivered it, null if the callback never ran.
    const Json::Value jReply = each.isCallback ? (replies.empty() ? Json::Value() : replies[0]) : jResponse;
    if (!each.isBeyond) {
        EXPECT_EQ("no failure", text);
        EXPECT_EQ(parsed(body), jReply);
        return;
    }
    // The refusal names method and URL, the limit and that nothing of the reply was used.
    const std::string limit = "HTTP POST [http://127.0.0.1:" + std::to_string(server.port()) +
                              "/] failed: the reply exceeds 64 KiB, the most that lumidesk accepts from a board; nothing of it was used";
    EXPECT_EQ(limit, text);
    // In the chunked case the rest comes 60 s later; ending within Hang shows the client stopped
    // at the byte beyond the limit.
    EXPECT_LT(elapsedMs, Hang.count()) << "the rest of the reply was waited for";
    EXPECT_EQ("old", jResponse.asString());
    EXPECT_TRUE(replies.empty());
    // No ">>>" line: a refused reply is never traced.
    EXPECT_EQ(std::string::npos, out.find(" >>> ")) << "a refused reply was traced";

    // The connection of the refused reply is not taken for the next one.
    server.replyAdd(HttpReply::json(R"({"next":1})"));
    client.request(parsed(R"({"id":8})"), jResponse, 2);
    EXPECT_EQ(parsed(R"({"next":1})"), jResponse);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyLimitTest,
    ::testing::Values(ReplyLimitCase{"AnnouncedWithin", true, false, false},
                      ReplyLimitCase{"AnnouncedBeyond", true, false, true},
                      ReplyLimitCase{"ChunkedWithin", false, false, false},
                      ReplyLimitCase{"ChunkedBeyond", false, false, true},
                      ReplyLimitCase{"CallbackAnnouncedWithin", true, true, false},
                      ReplyLimitCase{"CallbackAnnouncedBeyond", true, true, true},
                      ReplyLimitCase{"CallbackChunkedWithin", false, true, false},
                      ReplyLimitCase{"CallbackChunkedBeyond", false, true, true}),
    [](const ::testing::TestParamInfo<ReplyLimitCase>& info) { return std::string(info.param.name); });

// The program's own limit, with bodies of its size.
TEST_F(HttpClientTest, ReplyOfTheProgramsLimitIsTakenAndOneByteMoreIsNot)
{
    // 32 MiB, shifted by 20 bits.
    ASSERT_EQ(size_t(32) << 20, BoardLimits::replyBytes);
    Client program(configuration);
    const std::string body = replyOfSize(BoardLimits::replyBytes);
    server.replyAdd(HttpReply::json(body));
    Json::Value jResponse;
    // 32 MiB through loopback, both ends in this process: a time-out of a
    // minute, which no busy machine reaches (this is no test of it).
    testing::internal::CaptureStdout();
    const std::string taken = failureText([&] { program.request(parsed(R"({"id":7})"), jResponse, 60); });
    testing::internal::GetCapturedStdout();
    ASSERT_EQ("no failure", taken);
    // The pad is the whole body less its 20 framing bytes.
    EXPECT_EQ(body.size() - 20, jResponse["pad"].asString().size());

    // One blank more makes 32 MiB and one byte, chunked and followed by the late "more".
    server.replyAdd(sent(body + " ", false, true));
    jResponse = "old";
    const std::string text = failureText([&] { program.request(parsed(R"({"id":7})"), jResponse, 60); });
    EXPECT_NE(std::string::npos, text.find("failed: the reply exceeds 32 MiB, the most that lumidesk accepts from a "
                                           "board"))
        << text;
    EXPECT_EQ("old", jResponse.asString());
}

TEST_F(HttpClientTest, UploadWhoseReplyExceedsTheReplyLimitFails)
{
    Client limited(configuration, smallReplyLimit());
    fileWrite("test.pgm", "data");
    Json::Value jQuery;
    jQuery["path"] = "test.pgm";
    // The upload itself goes through; only its reply exceeds the limit.
    server.replyAdd(sent(std::string(SmallLimit + 1, 'x'), false, true));

    const auto start = std::chrono::steady_clock::now();
    const std::string text = failureText([&] { limited.fileUpload(jQuery); });

    EXPECT_NE(std::string::npos, text.find("failed: the reply exceeds 64 KiB")) << text;
    EXPECT_LT(msOf(std::chrono::steady_clock::now() - start), Hang.count());
    // The board did get the file, although the reply was refused.
    EXPECT_EQ("data", server.requests()[0].body);
}

// Reply values: counted before the reply is parsed. The limit is injected
// small here (10 values); the program's own is checked below.

struct ValueLimitCase {
    const char* name;
    const char* body;
    bool isRefused;
};

void PrintTo(const ValueLimitCase& each, std::ostream* out)
{
    *out << each.name;
}

namespace {

// Ten values, the value limit of these cases.
const size_t SmallValues = 10;

Timing smallValueLimit()
{
    Timing timing = Quick;
    timing.replyValues = SmallValues;
    return timing;
}

}  // namespace

class ValueLimitTest : public ::testing::TestWithParam<std::tuple<ValueLimitCase, bool>> {
protected:
    // Like HttpClientTest, but with a limit of 10 values.
    ValueLimitTest() : configuration(server.configuration()), client(configuration, smallValueLimit()) {}

    std::string origin() const { return "http://127.0.0.1:" + std::to_string(server.port()); }

    HttpTestServer server;
    Json::Value configuration;
    Client client;
};

TEST_P(ValueLimitTest, IsCountedAsTheReaderReadsTheReply)
{
    const auto& [each, isCallback] = GetParam();
    server.replyAdd(HttpReply::json(each.body));
    Json::Value jResponse = "old";
    std::vector<Json::Value> replies;

    testing::internal::CaptureStdout();
    const std::string text = refusalText([&] {
        if (isCallback) {
            client.request(parsed(R"({"id":7})"), [&](Json::Value jReply) { replies.push_back(jReply); }, 5);
        } else {
            client.request(parsed(R"({"id":7})"), jResponse, 5);
        }
    });
    const std::string out = testing::internal::GetCapturedStdout();

    if (!each.isRefused) {
        EXPECT_EQ("no failure", text);
        // at(0) fails the test cleanly if the callback never ran.
        EXPECT_EQ(parsed(each.body), isCallback ? replies.at(0) : jResponse);
        return;
    }
    // The text names the limit, 10 values, and that nothing was used.
    EXPECT_EQ("HTTP POST [" + origin() + "/] failed: the reply exceeds 10 values, the most that lumidesk accepts "
              "from a board; nothing of it was used",
              text);
    EXPECT_EQ("old", jResponse.asString());
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(std::string::npos, out.find(" >>> ")) << "a refused reply was traced";
}

// Every value counts, the outer array or object included, keys excluded. "[0,0,0,0,0,0,0,0,0]" is
// 1 + 9 = 10 values and is taken; one more zero makes 11 and is refused. Two documents of a body,
// 2 + 10 = 12 values, count together. Each case runs blocking and as a callback.
INSTANTIATE_TEST_SUITE_P(
    Replies, ValueLimitTest,
    ::testing::Combine(
        ::testing::Values(
            ValueLimitCase{"TenNumbers", "[0,0,0,0,0,0,0,0,0]", false},
            ValueLimitCase{"ElevenNumbers", "[0,0,0,0,0,0,0,0,0,0]", true},
            ValueLimitCase{"ElevenEmptyObjects", "[{},{},{},{},{},{},{},{},{},{}]", true},
            ValueLimitCase{"ElevenEmptyArrays", "[[],[],[],[],[],[],[],[],[],[]]", true},
            ValueLimitCase{"ElevenOthers", "[true, false, null, -1.5e3, 2, 3, 4, 5, 6, 7]", true},
            ValueLimitCase{"KeysAreNoValues", R"({"a":0,"b":1,"c":2,"d":3,"e":"4","f":5,"g":6,"h":7,"i":8})", false},
            ValueLimitCase{"ElevenTexts", R"(["a","b","c","d","e","f","g","h","i","j"])", true},
            // What looks like values, keys or comments inside a text is text.
            ValueLimitCase{"BracketsQuotesAndColonsInATextAreText",
                           R"({"k":"[0,0,0,0,0,0,0,0,0,0]\":{},\\","l":[1,2],"m":"/*"})", false},
            ValueLimitCase{"ACommentOpenerInATextHidesNothing", R"(["/*",0,0,0,0,0,0,0,0,"*/"])", true},
            // Comments, which the reader takes, hold no values ...
            ValueLimitCase{"ValuesInCommentsAreNone",
                           "[0 /* ,0,0,0,0,0,0,0,0,0,0,0 */, 1 // 2,2,2,2,2,2,2,2,2,2\n]", false},
            // ... and hide none either.
            ValueLimitCase{"AQuoteInABlockCommentHidesNothing", R"([/*"*/0,0,0,0,0,0,0,0,0,0/*"*/])", true},
            ValueLimitCase{"AQuoteInALineCommentHidesNothing", "[0,0,0,0,0 // \"\n,0,0,0,0,0]", true},
            ValueLimitCase{"ANumberRightBeforeACommentHidesNothing", R"([0/*"*/,0,0,0,0,0,0,0,0,0/*"*/])", true},
            // A colon takes back only the text just before it, a key.
            ValueLimitCase{"ColonsAfterNoTextTakeNoneBack", "[0,0,0,0,0,0,0,0,0]:::: [0]", true},
            ValueLimitCase{"DocumentsOfABodyCountTogether", "[0,0,0,0,0] [0,0,0,0,0]", true}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<ValueLimitCase, bool>>& info) {
        // Case name plus form, so each of the two runs of a case is told apart.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Callback" : "Blocking");
    });

namespace {

// A register list as a board sends it: `count` registers of 7 fields, and
// `padding` zeros more, in a reply of 8 * `count` + `padding` + 4 values.
std::string registerReply(size_t count, size_t padding)
{
    std::string text = R"({"error":0,"registers":[)";
    char entry[256];
    for (size_t i = 0; i < count; ++i) {
        // Each register is an object of 7 members, 8 values; addresses start at 0x10000 and step
        // by 4. The leading comma is left out for the first entry.
        std::snprintf(entry, sizeof entry,
                      R"(%s{"permission":1,"address":"0x%08zX","name":"reg_%zu","value.default":"0x00000000",)"
                      R"("value":"0x%08zX","description":"register %zu","width":32})",
                      i ? "," : "", 0x10000 + 4 * i, i, i, i);
        text += entry;
    }
    text += R"(],"pad":[)";
    for (size_t i = 0; i < padding; ++i) {
        text += i ? ",0" : "0";
    }
    return text + "]}";
}

}  // namespace

// The program's own limit: a list of as many registers as lumidesk takes,
// filled up to the value limit, is taken; one value more is refused.
TEST_F(HttpClientTest, ReplyOfTheProgramsValueLimitIsTakenAndOneValueMoreIsNot)
{
    // The count is 8 values per register, plus the outer object, "error", the registers array and
    // the pad array, 4 values; padding fills the rest, so the reply is exactly at the limit.
    ASSERT_EQ(size_t(1000000), BoardLimits::replyValues);
    const size_t registers = size_t(BoardLimits::registerEntries);
    const size_t padding = BoardLimits::replyValues - 8 * registers - 4;
    Client program(configuration);

    server.replyAdd(HttpReply::json(registerReply(registers, padding)));
    Json::Value jResponse;
    testing::internal::CaptureStdout();
    program.request(parsed(R"({"id":7})"), jResponse, 30);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(registers, jResponse["registers"].size());
    // The last register's name shows the whole list was taken.
    EXPECT_EQ("reg_99999", jResponse["registers"][Json::ArrayIndex(registers - 1)]["name"].asString());
    EXPECT_EQ(padding, jResponse["pad"].size());

    // One zero more, one value past the limit.
    server.replyAdd(HttpReply::json(registerReply(registers, padding + 1)));
    jResponse = "old";
    EXPECT_EQ("HTTP POST [" + origin() + "/] failed: the reply exceeds 1000000 values, the most that lumidesk "
              "accepts from a board; nothing of it was used",
              refusalText([&] { program.request(parsed(R"({"id":7})"), jResponse, 30); }));
    EXPECT_EQ("old", jResponse.asString());
}

// Reply documents: a reply to a callback request hands each of its
// documents on by itself, so their number is limited too, before any is
// handed on. The limit is injected small here (3); the program's own is
// checked below.
TEST_F(HttpClientTest, CallbackReplyOfMoreDocumentsThanTheLimitIsRefusedWhole)
{
    Timing timing = Quick;
    // A callback reply may hold at most 3 documents here.
    timing.replyDocuments = 3;
    Client limited(configuration, timing);
    const struct {
        const char* body;
        size_t handedOn;  // 0: refused
    } cases[] = {
        {"{}{}{}", 3},
        {R"({"a":1} [2] "three")", 3},
        {"{}{}{}{}", 0},
        {R"([0] 1 "x" {})", 0},
        // A document cut short counts too: nothing is handed on before the
        // refusal.
        {R"({"a":1} {"b":2} {"c":3} {"d":)", 0},
    };
    // Each case gets its own reply and its own list of handed-on documents.
    for (const auto& each : cases) {
        server.replyAdd(HttpReply::json(each.body));
        std::vector<Json::Value> replies;
        testing::internal::CaptureStdout();
        const std::string text = refusalText(
            [&] { limited.request(parsed(R"({"id":7})"), [&](Json::Value jReply) { replies.push_back(jReply); }, 5); });
        const std::string out = testing::internal::GetCapturedStdout();
        // A reply within the limit hands on every document.
        if (each.handedOn > 0) {
            EXPECT_EQ("no failure", text) << each.body;
            EXPECT_EQ(each.handedOn, replies.size()) << each.body;
            continue;
        }
        EXPECT_EQ("HTTP POST [" + origin() + "/] failed: the reply exceeds 3 documents, the most that lumidesk "
                  "accepts from a board; nothing of it was used",
                  text)
            << each.body;
        // Nothing is handed on before a refusal: the documents are counted first.
        EXPECT_TRUE(replies.empty()) << each.body;
        EXPECT_EQ(std::string::npos, out.find(" >>> ")) << "a refused reply was traced";
    }
}

TEST_F(HttpClientTest, CallbackReplyOfTheProgramsDocumentLimitIsHandedOnAndOneMoreIsNot)
{
    ASSERT_EQ(size_t(1000), BoardLimits::replyDocuments);
    Client program(configuration);
    // 1000 documents are taken; 1001 are refused before any is handed on.
    for (const size_t count : {BoardLimits::replyDocuments, BoardLimits::replyDocuments + 1}) {
        std::string body;
        for (size_t i = 0; i < count; ++i) {
            body += R"({"error":0,"n":)" + std::to_string(i) + "}";
        }
        server.replyAdd(HttpReply::json(body));
        size_t handedOn = 0;
        testing::internal::CaptureStdout();
        const std::string text =
            refusalText([&] { program.request(parsed(R"({"id":7})"), [&](Json::Value) { ++handedOn; }, 5); });
        testing::internal::GetCapturedStdout();
        if (count == BoardLimits::replyDocuments) {
            EXPECT_EQ("no failure", text);
            EXPECT_EQ(count, handedOn);
        } else {
            EXPECT_NE(std::string::npos, text.find("failed: the reply exceeds 1000 documents, the most that "
                                                   "lumidesk accepts from a board; nothing of it was used"))
                << text;
            EXPECT_EQ(0u, handedOn);
        }
    }
}

// A reply is traced on standard output as the Transfer console would
// show it: cut, never whole.
TEST_F(HttpClientTest, TraceOfALongReplyIsCut)
{
    // A body eight times the console's limit, so the trace must be cut.
    const std::string body = replyOfSize(BoardLimits::consoleTextBytes * 8);
    server.replyAdd(HttpReply::json(body));
    server.replyAdd(HttpReply::json(body));
    Json::Value jResponse;

    testing::internal::CaptureStdout();
    client.request(parsed(R"({"id":7})"), jResponse, 2);
    client.request(parsed(R"({"id":7})"), [](Json::Value) {}, 2);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(parsed(body), jResponse);
    // Prefix of each reply trace line; there is one per request form.
    const std::string prefix = "[" + origin() + "/] >>> ";
    size_t traces = 0;
    for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at + 1)) {
        const size_t end = out.find('\n', at);
        ASSERT_NE(std::string::npos, end);
        const std::string shown = out.substr(at + prefix.size(), end - at - prefix.size());
        // The shown text, ellipsis included, stays within the console's limit.
        EXPECT_LE(shown.size(), BoardLimits::consoleTextBytes);
        EXPECT_EQ(0u, shown.rfind(body.substr(0, 100), 0));
        // Each trace line ends with the three-byte ellipsis of the cut.
        EXPECT_EQ(std::string("\xE2\x80\xA6"), shown.substr(shown.size() - 3));
        ++traces;
    }
    EXPECT_EQ(2u, traces) << out.substr(0, 300);
}

// Download size: "size.max".

struct DownloadLimitCase {
    const char* name;
    bool isAnnounced;
    bool isBeyond;
};

void PrintTo(const DownloadLimitCase& each, std::ostream* out)
{
    *out << each.name;
}

class DownloadLimitTest : public HttpClientTest, public ::testing::WithParamInterface<DownloadLimitCase> {};

TEST_P(DownloadLimitTest, FileBeyondSizeMaxLeavesNoFileAndKeepsTheOldOne)
{
    const DownloadLimitCase& each = GetParam();
    // 64 KiB exactly, or one byte more.
    const std::string content(SmallLimit + (each.isBeyond ? 1 : 0), 'c');
    if (each.isAnnounced) {
        server.fileSet("/cal/board.xml", content);
    } else {
        // The chunked body is queued as the next reply, not served as a file, so it has no length.
        server.replyAdd(sent(content, false, each.isBeyond));
    }
    fs::create_directories("folder");
    fileWrite("folder/board.xml", "old content");
    Json::Value jQuery;
    jQuery["path"] = "cal/board.xml";
    jQuery["path.local"] = "folder";
    // size.max as an unsigned JSON number, at the 64 KiB limit.
    jQuery["size.max"] = Json::UInt64(SmallLimit);

    const auto start = std::chrono::steady_clock::now();
    const std::string text = refusalText([&] { client.fileDownload(jQuery); });
    const long elapsedMs = msOf(std::chrono::steady_clock::now() - start);

    // In both cases the folder holds only board.xml: nothing beside it is left.
    EXPECT_EQ(std::vector<std::string>{"board.xml"}, lumidesk::test::folderNames("folder"));
    if (!each.isBeyond) {
        EXPECT_EQ("no failure", text);
        EXPECT_EQ(content, fileRead("folder/board.xml"));
        return;
    }
    EXPECT_EQ("HTTP GET [" + origin() + "/cal/board.xml] failed: the file exceeds 64 KiB, the most that lumidesk accepts from a board; nothing was saved",
              text);
    EXPECT_LT(elapsedMs, Hang.count()) << "the rest of the file was waited for";
    // A refused file never replaces the old one.
    EXPECT_EQ("old content", fileRead("folder/board.xml"));
}

INSTANTIATE_TEST_SUITE_P(Downloads, DownloadLimitTest,
                         ::testing::Values(DownloadLimitCase{"AnnouncedWithin", true, false},
                                           DownloadLimitCase{"AnnouncedBeyond", true, true},
                                           DownloadLimitCase{"ChunkedWithin", false, false},
                                           DownloadLimitCase{"ChunkedBeyond", false, true}),
                         [](const ::testing::TestParamInfo<DownloadLimitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(HttpClientTest, DownloadWithoutSizeMaxTakesAFileBeyondTheReplyLimit)
{
    // The reply limit is 64 KiB here, yet a file four times that is saved whole, since downloads
    // are held only to size.max.
    Client limited(configuration, smallReplyLimit());
    const std::string content(SmallLimit * 4, 'c');
    server.fileSet("/big.raw", content);
    Json::Value jQuery;
    jQuery["path"] = "big.raw";

    limited.fileDownload(jQuery);

    EXPECT_EQ(content, fileRead("big.raw"));
}

// A download of a board file whose `key` is each of `values` in turn fails
// with "Download of [board.xml] failed: <failure>" before anything is sent,
// and writes no file.
void expectRefusedBeforeSending(HttpTestServer& server, Client& client, const char* key,
                                const std::vector<Json::Value>& values, const std::string& failure)
{
    // The file is served, so a refusal is not a missing file.
    server.fileSet("/board.xml", "content");
    for (const Json::Value& jValue : values) {
        Json::Value jQuery;
        jQuery["path"] = "board.xml";
        jQuery[key] = jValue;
        const std::string text = failureText([&] { client.fileDownload(jQuery); });
        // The text names the file, then the failure.
        EXPECT_EQ("Download of [board.xml] failed: " + failure, text) << jValue.toStyledString();
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(lumidesk::test::folderNames(".").empty());
}

TEST_F(HttpClientTest, SizeMaxThatIsNoNumberOfBytesIsRefusedBeforeAnythingIsSent)
{
    // A negative number, a numeric string, a fraction, a boolean and an array are all refused.
    expectRefusedBeforeSending(
        server, client, "size.max",
        {Json::Value(-1), Json::Value("65536"), Json::Value(1.5), Json::Value(true), Json::Value(Json::arrayValue)},
        "\"size.max\" is no number of bytes");
}

// A client with the low-speed guard, on a server of its own.
class GuardedClientTest : public ::testing::Test {
protected:
    // Each test gets its own server and a client with the low-speed guard.
    GuardedClientTest() : configuration(server.configuration()), client(configuration, lowSpeedGuard()) {}

    HttpTestServer server;
    Json::Value configuration;
    Client client;
};

// Download time: "time.max".

// A board that sends a file fast enough for the low-speed guard but takes
// 20 s over it: 200 bytes every 100 ms.
HttpReply slowFile()
{
    // 200 pieces of 200 bytes 100 ms apart: about 2000 bytes a second, above the guard's 1 KiB/s,
    // and about 20 s in all.
    std::vector<std::pair<int, std::string>> pieces;
    for (int i = 0; i < 200; ++i) {
        pieces.emplace_back(100, std::string(200, 'c'));
    }
    return HttpReply::inPieces(pieces);
}

class HttpDownloadTimeTest : public GuardedClientTest {};

TEST_F(HttpDownloadTimeTest, ADownloadBeyondTimeMaxStopsAndLeavesTheOldFile)
{
    server.replyAdd(slowFile());
    fs::create_directories("folder");
    fileWrite("folder/board.xml", "old content");
    Json::Value jQuery;
    jQuery["path"] = "board.xml";
    jQuery["path.local"] = "folder";
    // 500 ms, far below the file's 20 s.
    jQuery["time.max"] = 500;

    bool isTimeRefusal = false;
    const std::string text = refusalText([&] {
        try {
            client.fileDownload(jQuery);
        } catch (const t_common::BoardLimits::TimeExceeded&) {
            isTimeRefusal = true;
            throw;
        }
    });

    EXPECT_EQ("HTTP GET [http://" + server.host() + ":" + std::to_string(server.port()) +
                  "/board.xml] failed: the download exceeds 500 ms, the most that lumidesk accepts from a board; "
                  "nothing was saved",
              text);
    EXPECT_TRUE(isTimeRefusal);
    EXPECT_EQ(std::vector<std::string>{"board.xml"}, lumidesk::test::folderNames("folder"));
    EXPECT_EQ("old content", fileRead("folder/board.xml"));
}

TEST_F(HttpDownloadTimeTest, ADownloadWithinTimeMaxIsSaved)
{
    server.fileSet("/board.xml", "content");
    Json::Value jQuery;
    jQuery["path"] = "board.xml";
    // Far more than a loopback download takes, on any machine.
    jQuery["time.max"] = 60000;
    client.fileDownload(jQuery);
    EXPECT_EQ("content", fileRead("board.xml"));
}

TEST_F(HttpDownloadTimeTest, TimeMaxThatIsNoNumberOfMsIsRefusedBeforeAnythingIsSent)
{
    // 0, a negative number, a string, a fraction and 2 to the 63rd are all refused.
    expectRefusedBeforeSending(server, client, "time.max",
                               {Json::Value(0), Json::Value(-1), Json::Value("500"), Json::Value(1.5),
                                Json::Value(Json::UInt64(1) << 63)},
                               "\"time.max\" is no number of ms");
}

// Low speed.

class HttpLowSpeedTest : public GuardedClientTest {};

TEST_F(HttpLowSpeedTest, ABoardThatTricklesIsStoppedAsTooSlow)
{
    fs::create_directories("folder");
    fileWrite("folder/board.bin", "old content");
    fileWrite("test.pgm", "data");
    Json::Value jResponse = "old";
    bool isCalled = false;
    Json::Value jDownload;
    jDownload["path"] = "board.bin";
    jDownload["path.local"] = "folder";
    Json::Value jUpload;
    jUpload["path"] = "test.pgm";

    const std::vector<std::pair<std::string, std::function<void()>>> operations{
        {"download", [&] { client.fileDownload(jDownload); }},
        {"request without time-out", [&] { client.request(parsed(R"({"id":7})"), jResponse, 0); }},
        {"callback request without time-out",
         [&] { client.request(parsed(R"({"id":7})"), [&isCalled](Json::Value) { isCalled = true; }, 0); }},
        // The upload goes at once; its reply trickles.
        {"upload", [&] { client.fileUpload(jUpload); }},
    };
    for (const auto& [name, operation] : operations) {
        // Each operation meets ten seconds of trickle; the guard must stop it after about one.
        server.replyAdd(trickle(10));
        const auto start = std::chrono::steady_clock::now();
        const std::string text = failureText(operation);
        const long elapsedMs = msOf(std::chrono::steady_clock::now() - start);
        EXPECT_NE(std::string::npos, text.find("] failed: the board is too slow: less than 1 KiB/s for 1 s"))
            << name << ": " << text;
        // At least 900 ms: the guard waits out its 1 s window, with room for timer rounding.
        EXPECT_GE(elapsedMs, 900) << name;
        EXPECT_LT(elapsedMs, Hang.count()) << name;
    }
    // The old file survived the stopped download.
    EXPECT_EQ(std::vector<std::string>{"board.bin"}, lumidesk::test::folderNames("folder"));
    EXPECT_EQ("old content", fileRead("folder/board.bin"));
    EXPECT_EQ("old", jResponse.asString());
    EXPECT_FALSE(isCalled);
}

TEST_F(HttpLowSpeedTest, ADownloadAtAHealthySpeedIsNotStopped)
{
    // The guard's low-speed limit, kept over 5 s instead of 1 s, and a
    // stall limit of 10 s: a busy machine that holds the board back for a
    // second or two stops nothing.
    Timing timing = lowSpeedGuard();
    timing.lowSpeedSeconds = 5;
    timing.stallMs = 10000;
    Client guarded(configuration, timing);
    // 4 KiB every 100 ms for 11 s: 40 KiB/s, for more than twice the
    // low-speed time.
    std::string content;
    std::vector<std::pair<int, std::string>> chunks;
    // 110 chunks of 4096 bytes, 100 ms apart: 450560 bytes over about 11 s.
    for (int i = 0; i < 110; ++i) {
        const std::string chunk(4096, static_cast<char>('a' + i % 26));
        chunks.emplace_back(100, chunk);
        content += chunk;
    }
    server.replyAdd(HttpReply::inPieces(chunks));
    Json::Value jQuery;
    jQuery["path"] = "capture.raw";

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ("no failure", failureText([&] { guarded.fileDownload(jQuery); }));

    // At least 10 s shows the download ran past twice the 5 s low-speed window.
    EXPECT_GE(msOf(std::chrono::steady_clock::now() - start), 2 * 5000);
    EXPECT_EQ(content, fileRead("capture.raw"));
}

// A connect that takes too long is no slow board, though libcurl ends both
// with one time-out code.
TEST_F(HttpLowSpeedTest, AConnectTimeOutIsNotTakenForASlowBoard)
{
    FullPort port;
    Json::Value jFull = configuration;
    jFull["port"] = port.port;
    Timing timing = lowSpeedGuard();
    // 1500 ms to connect; the full queue never lets the connect finish.
    timing.connectMs = 1500;
    Client connecting(jFull, timing);
    Json::Value jQuery;
    jQuery["path"] = "board.bin";
    Json::Value jResponse;

    for (const auto& operation :
         std::vector<std::function<void()>>{[&] { connecting.fileDownload(jQuery); },
                                            [&] { connecting.request(parsed(R"({"id":7})"), jResponse, 0); }}) {
        const auto start = std::chrono::steady_clock::now();
        const std::string text = failureText(operation);
        const long elapsedMs = msOf(std::chrono::steady_clock::now() - start);
        // The text names the time-out, and not the slow board.
        EXPECT_NE(std::string::npos, text.find("failed: Timeout")) << text;
        EXPECT_EQ(std::string::npos, text.find("too slow")) << text;
        // At least 1400 ms: the connect time-out, with room for timer rounding, was waited out.
        EXPECT_GE(elapsedMs, 1400);
        EXPECT_LT(elapsedMs, Hang.count());
    }
    EXPECT_TRUE(lumidesk::test::folderNames(".").empty());
}

// Names.

TEST(HttpClientNameTest, FilenameOfUrl)
{
    // The last segment of the URL's path, with the query ignored; a path ending in '/' or no path
    // at all gives "index.html".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"http://127.0.0.1:8080/tmp/a.json", "a.json"},
        {"http://127.0.0.1:8080/tmp/", "index.html"},
        {"http://127.0.0.1:8080", "index.html"},
        {"http://127.0.0.1:8080/a.json?x=1/2", "a.json"},
        {"/dir/file.bin", "file.bin"},
    };
    for (const auto& [url, name] : cases) {
        EXPECT_EQ(name, Client::filenameGetFromUrl(url)) << url;
    }
}

TEST(HttpClientNameTest, LocalFileNames)
{
    // A file name is non-empty, not "." or "..", and holds no '/' and no zero byte; names of dots
    // only, spaces, & and # pass.
    const std::vector<std::pair<std::string, bool>> cases{
        {"sensor.txt", true},
        {"dump_sensor_register.txt", true},
        {".hidden", true},
        {"...", true},
        {"a b&c#1%.xml", true},
        {"", false},
        {".", false},
        {"..", false},
        {"dir/file", false},
        {"file/", false},
        {"/", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& [name, isFilename] : cases) {
        EXPECT_EQ(isFilename, Client::isFilename(name)) << "[" << name << "]";
    }
}

/*
 * Checks how ClientHolder wraps a transfer client and logs its exchanges. Each query or document
 * goes to the report function as three texts: a "[Client] >>> " or "[Client] <<< " prefix, the
 * indented document and a newline. With no report function, the same log goes to standard output.
 * The HTTP cases run against an HttpTestServer whose queued replies, files and uploads the tests
 * set and inspect. The UART cases use a pseudo-terminal from PtyBoard that answers as the board
 * would, while large documents are checked against the console cut in both logged text and peak
 * memory, and USB and unknown types are checked to refuse use.
 */
#include "transfer-client.h"

#include "abstract/abstract-client.h"
#include "http-test-server.h"
#include "http/http-client.h"
#include "board-limits.h"
#include "json-app.h"
#include "pty-board.h"
#include "shown-text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using lumidesk::test::HttpReply;
using lumidesk::test::HttpTestServer;
using lumidesk::test::PtyAnswer;
using lumidesk::test::PtyBoard;
using t_transfer::ClientHolder;

namespace {

// The console's byte limit; every cut log text must fit within it.
const size_t ConsoleBytes = t_common::BoardLimits::consoleTextBytes;
// The three-byte UTF-8 ellipsis that ends each cut text; its size is subtracted when predicting a
// cut of plain bytes.
const std::string Cut = "\xE2\x80\xA6";

// How far the resident memory rises above where it stands, at its highest,
// while `action` runs.
size_t peakRiseOf(const std::function<void()>& action)
{
    // Scans /proc/self/status for the line starting with `key`; stol skips the spaces after the
    // key and stops at " kB", so the value is in kilobytes, and a missing key gives 0.
    const auto kilobytes = [](const std::string& key) {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            // rfind from position 0 can only match at the start, so this is a prefix test.
            if (line.rfind(key, 0) == 0) {
                return std::stol(line.substr(key.size()));
            }
        }
        return 0L;
    };
    // The highest mark starts again from here.
    std::ofstream("/proc/self/clear_refs") << "5";
    // Read after the reset, so the peak read later is measured against the size the process has
    // now, not against what earlier tests left resident.
    const long before = kilobytes("VmRSS:");
    action();
    // Kilobytes turned to bytes and clamped at zero; a resident size of 100000 kB before and a
    // peak of 101024 kB gives 1024 × 1024 bytes.
    return static_cast<size_t>(std::max(0L, kilobytes("VmHWM:") - before)) * 1024;
}

// GCC defines __SANITIZE_ADDRESS__, while Clang reports the sanitizer through __has_feature;
// memory figures are skipped wherever this returns true.
bool isSanitized()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// Two-space indented text, the exact form the holder logs, so expected logs can be built from the
// same document.
std::string indented(const Json::Value& jValue)
{
    return t_common::JsonApp::toString(jValue, "  ");
}

Json::Value parsed(const std::string& text)
{
    return t_common::JsonApp::fromString(text);
}

bool isFile(const std::string& name)
{
    // True when the file opens for reading in the working directory, where a download lands.
    return std::ifstream(name).good();
}

// A holder over the test server whose exchange log goes into `log`, one
// entry per text the report function receives.
class HolderTest : public ::testing::Test {
protected:
    // The holder reports into `log`. Fields are declared server first and pHolder last, so the
    // holder is destroyed before the log its lambda writes to and before the server it talks to.
    HolderTest()
    {
        configuration = server.configuration();
        pHolder = std::make_unique<ClientHolder>(
            ClientHolder::Http, [this](const std::string& text) { log.push_back(text); }, configuration);
    }

    HttpTestServer server;
    Json::Value configuration;
    std::vector<std::string> log;
    std::unique_ptr<ClientHolder> pHolder;
};

}  // namespace

// One blocking request logs six texts: three for the query before sending and three for the reply
// once it has arrived.
TEST_F(HolderTest, BlockingRequestLogsQueryThenReplyAsThreeTextsEach)
{
    server.replyAdd(HttpReply::json(R"({"error":0,"value":7})"));
    const Json::Value jQuery = parsed(R"json({"function":"rest::Ae::configGet(...)","id":4000101})json");
    Json::Value jResponse;

    pHolder->request(jQuery, jResponse, 2);

    EXPECT_EQ(7, jResponse["value"].asInt());
    const std::vector<std::string> expected{"[Client] >>> ", indented(jQuery), "\n",
                                            "[Client] <<< ", indented(jResponse), "\n"};
    EXPECT_EQ(expected, log);
}

// An HTML body is not a JSON reply, so request throws; the reply is never logged and jResponse
// keeps its old value.
TEST_F(HolderTest, FailedRequestLogsOnlyTheQueryAndPassesTheError)
{
    server.replyAdd(HttpReply::html("<html>oops</html>"));
    const Json::Value jQuery = parsed(R"({"id":1})");
    Json::Value jResponse = "untouched";

    EXPECT_THROW(pHolder->request(jQuery, jResponse, 2), std::exception);

    EXPECT_EQ("untouched", jResponse.asString());
    const std::vector<std::string> expected{"[Client] >>> ", indented(jQuery), "\n"};
    EXPECT_EQ(expected, log);
}

TEST_F(HolderTest, CallbackRequestLogsEachReplyBeforeHandingItOn)
{
    // One body holding two JSON documents back to back; the callback form hands on each one
    // separately.
    server.replyAdd(HttpReply::json(R"({"a":1}{"b":2})"));
    const Json::Value jQuery = parsed(R"({"id":2})");
    std::vector<std::pair<size_t, Json::Value>> calls;  // log size at the call, reply
    const auto caller = std::this_thread::get_id();

    pHolder->request(
        jQuery,
        [&](Json::Value jReply) {
            // The callback must run on the thread that called request.
            EXPECT_EQ(caller, std::this_thread::get_id());
            calls.emplace_back(log.size(), jReply);
        },
        2);

    ASSERT_EQ(2u, calls.size());
    // Six texts at the first call are the query's three plus the first reply's three, so each
    // reply is logged before the callback sees it; nine at the second call follows the same way.
    EXPECT_EQ(6u, calls[0].first);
    EXPECT_EQ(1, calls[0].second["a"].asInt());
    EXPECT_EQ(9u, calls[1].first);
    EXPECT_EQ(2, calls[1].second["b"].asInt());
    const std::vector<std::string> expected{"[Client] >>> ", indented(jQuery), "\n",
                                            "[Client] <<< ", indented(calls[0].second), "\n",
                                            "[Client] <<< ", indented(calls[1].second), "\n"};
    EXPECT_EQ(expected, log);
}

TEST_F(HolderTest, FileTransfersLogTheQueryFirst)
{
    server.fileSet("/board/file.bin", "content");
    std::ofstream("local.bin") << "upload";

    Json::Value jDownload;
    jDownload["path"] = "board/file.bin";
    Json::Value jUpload;
    jUpload["path"] = "local.bin";
    // The query is logged before the exchange: the server has seen nothing yet.
    size_t requestsAtLog = 99;
    pHolder->abstract().reportSet([&](const std::string& text) {
        if (requestsAtLog == 99) {
            requestsAtLog = server.requests().size();
        }
        log.push_back(text);
    });

    pHolder->fileDownload(jDownload);
    EXPECT_EQ(0u, requestsAtLog);
    requestsAtLog = 99;
    pHolder->fileUpload(jUpload);
    // One rather than zero, because the download before it is the only request the server has
    // seen; the upload's query was also logged before its own exchange.
    EXPECT_EQ(1u, requestsAtLog);

    const std::vector<std::string> expected{"[Client] >>> ", indented(jDownload), "\n",
                                            "[Client] >>> ", indented(jUpload), "\n"};
    EXPECT_EQ(expected, log);
    EXPECT_TRUE(isFile("file.bin"));
    // Uploads are keyed by a pair whose second part is the local file name.
    EXPECT_EQ("upload", (server.uploads()[{"", "local.bin"}]));
}

TEST_F(HolderTest, ConfigGetLogsAfterTheClientFilledTheDocument)
{
    Json::Value jConfig;
    pHolder->configGet(jConfig);

    // configGet logs the document with ">>>" only after the client has filled it, so the logged
    // text carries the server's host.
    EXPECT_EQ(server.host(), jConfig["ip"].asString());
    const std::vector<std::string> expected{"[Client] >>> ", indented(jConfig), "\n"};
    EXPECT_EQ(expected, log);
}

TEST_F(HolderTest, ConfigSetLogsBeforeTheClientTakesTheDocument)
{
    std::string ipAtLog;
    pHolder->abstract().reportSet([&](const std::string& text) {
        if (ipAtLog.empty()) {
            ipAtLog = dynamic_cast<t_transfer::http::Client&>(pHolder->abstract()).ip;
        }
        log.push_back(text);
    });
    const Json::Value jConfig = parsed(R"({"ip":"10.0.0.9","port":"8080"})");

    pHolder->configSet(jConfig);

    // The first report text captured the client's ip while it was still the server's host, so the
    // document was logged with "<<<" before configSet applied it.
    EXPECT_EQ(server.host(), ipAtLog);
    EXPECT_EQ("10.0.0.9", dynamic_cast<t_transfer::http::Client&>(pHolder->abstract()).ip);
    const std::vector<std::string> expected{"[Client] <<< ", indented(jConfig), "\n"};
    EXPECT_EQ(expected, log);
}

TEST_F(HolderTest, TextOperationsLogAroundTheUnavailableDefaults)
{
    testing::internal::CaptureStdout();
    pHolder->textWrite("hello");
    std::string text = "kept?";
    pHolder->textRead(text);
    pHolder->info();
    const std::string out = testing::internal::GetCapturedStdout();

    // The HTTP client has no text or info operations and prints its own message for each. The
    // holder still logs the text written and, for textRead, the unchanged "kept?", while info logs
    // nothing.
    EXPECT_EQ("textWriteis not available\n\ntextReadis not available\n\ninfois not available\n\n", out);
    const std::vector<std::string> expected{"[Client] >>> ", "hello", "\n", "[Client] <<< ", "kept?", "\n"};
    EXPECT_EQ(expected, log);
}

// The exchange log shows a document as the Transfer console does: cut at
// its limit, ending in "…".
TEST_F(HolderTest, AReplyOfMegabytesIsLoggedCutInBothForms)
{
    // 30 << 20 is 31457280 bytes of padding; two copies are queued, one for the blocking request
    // and one for the callback form.
    const std::string body = R"({"error":0,"pad":")" + std::string(30 << 20, 'x') + R"("})";
    server.replyAdd(HttpReply::json(body));
    server.replyAdd(HttpReply::json(body));
    const Json::Value jQuery = parsed(R"({"id":4})");
    Json::Value jResponse;
    std::vector<Json::Value> replies;

    pHolder->request(jQuery, jResponse, 10);
    pHolder->request(jQuery, [&](Json::Value jReply) { replies.push_back(jReply); }, 10);

    ASSERT_EQ(30u << 20, jResponse["pad"].asString().size());
    ASSERT_EQ(1u, replies.size());
    const std::string shown = t_common::ShownText::lines(indented(jResponse), ConsoleBytes);
    // Each request logs six texts, so the reply documents sit at 4 and 10, each after its prefix
    // and before its newline.
    ASSERT_EQ(12u, log.size());
    for (const size_t at : {4, 10}) {
        EXPECT_EQ("[Client] <<< ", log[at - 1]);
        EXPECT_EQ(shown, log[at]);
        // The cut keeps the start of the indented text, so the logged text opens with the first
        // keys.
        EXPECT_EQ(0u, log[at].rfind("{\n  \"error\" : 0,\n  \"pad\" : \"xxxx", 0)) << log[at].substr(0, 40);
        EXPECT_EQ(Cut, log[at].substr(log[at].size() - Cut.size()));
        EXPECT_LE(log[at].size(), ConsoleBytes);
        EXPECT_EQ("\n", log[at + 1]);
    }
}

// Writing the text of a document of megabytes for the log stops where the
// cut does: what the log line costs is what it shows.
TEST_F(HolderTest, ALogLineOfADocumentOfMegabytesCostsWhatItShows)
{
    Json::Value jConfig = configuration;
    jConfig["pad"] = std::string(30 << 20, 'x');
    Json::Value jLarge = configuration;
    Json::Value& jRegisters = jLarge["registers"];
    // 400000 small objects make a document whose indented text runs to many megabytes, spread over
    // values rather than one string.
    for (int i = 0; i < 400000; ++i) {
        jRegisters.append(Json::Value(Json::objectValue))["name"] = "register " + std::to_string(i);
    }
    // A comment makes jsoncpp's own writer write it.
    jRegisters[0].setComment(std::string("// the first"), Json::commentBefore);

    const size_t rise = peakRiseOf([&] {
        pHolder->configSet(jConfig);
        pHolder->configSet(jLarge);
    });

    // Three texts per configSet; log[1] and log[4] are the two documents as the console would show
    // them.
    ASSERT_EQ(6u, log.size());
    EXPECT_EQ(t_common::ShownText::lines(indented(jConfig), ConsoleBytes), log[1]);
    EXPECT_EQ(t_common::ShownText::lines(indented(jLarge), ConsoleBytes), log[4]);
    // The comment on the first register survives into the cut text, so the writer that handles
    // comments is also held to the cut.
    EXPECT_NE(std::string::npos, log[4].find("// the first")) << log[4].substr(0, 40);
    if (isSanitized()) {
        GTEST_SKIP() << "the memory of a sanitized build says little";
    }
    // Either text written whole takes more than 15 MB.
    EXPECT_LT(rise, size_t(4) << 20);
}

// Texts are logged as the console shows them too: control characters
// written out, cut at the limit.
TEST_F(HolderTest, TextsAreLoggedWrittenOutAndCut)
{
    testing::internal::CaptureStdout();
    pHolder->textWrite("\x1b[2J\x1b]0;title\x07 and \xE2\x80\xAE" "evil");
    std::string long_text(3 << 20, 'y');
    pHolder->textRead(long_text);
    testing::internal::GetCapturedStdout();

    ASSERT_EQ(6u, log.size());
    EXPECT_EQ("\\x1b[2J\\x1b]0;title\\x07 and \\u202eevil", log[1]);
    // 3 MiB of 'y' is cut so that the bytes kept plus the three-byte ellipsis fill the limit
    // exactly.
    EXPECT_EQ(std::string(ConsoleBytes - Cut.size(), 'y') + Cut, log[4]);
}

TEST(ClientHolderTest, WithoutReportFunctionTheLogGoesToStandardOutput)
{
    HttpTestServer server;
    server.replyAdd(HttpReply::json(R"({"error":0})"));
    Json::Value configuration = server.configuration();
    // A null report function sends the log to standard output, with the query before the reply.
    ClientHolder holder(ClientHolder::Http, nullptr, configuration);
    const Json::Value jQuery = parsed(R"({"id":3})");
    Json::Value jResponse;

    testing::internal::CaptureStdout();
    holder.request(jQuery, jResponse, 2);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_NE(std::string::npos, out.find("[Client] >>> " + indented(jQuery) + "\n"));
    EXPECT_NE(std::string::npos, out.find("[Client] <<< " + indented(jResponse) + "\n"));
    EXPECT_LT(out.find("[Client] >>> "), out.find("[Client] <<< "));
}

TEST(ClientHolderTest, ReportTakesTextsAndCharacters)
{
    t_transfer::abstract::Report report;
    testing::internal::CaptureStdout();
    // Without fReport a Report prints what it is given; with one, each << makes one call, and a
    // char arrives as a one-character text.
    report << std::string("ab") << 'c';
    EXPECT_EQ("abc", testing::internal::GetCapturedStdout());

    std::vector<std::string> texts;
    report.fReport = [&texts](const std::string& text) { texts.push_back(text); };
    report << std::string("ab") << 'c';
    EXPECT_EQ((std::vector<std::string>{"ab", "c"}), texts);
}

TEST(ClientHolderTest, UsbHasNoClientAndEveryOperationSaysSo)
{
    Json::Value configuration;
    bool isReported = false;
    ClientHolder holder(ClientHolder::Usb, [&](const std::string&) { isReported = true; }, configuration);
    Json::Value jValue = parsed(R"({"path":"x"})");
    std::string text;

    // Ten operations, abstract() among them, each expected to throw the same logic_error.
    const std::vector<std::function<void()>> operations{
        [&] { holder.abstract(); },
        [&] { holder.request(jValue, jValue, 2); },
        [&] { holder.request(jValue, [](Json::Value) {}, 2); },
        [&] { holder.fileDownload(jValue); },
        [&] { holder.fileUpload(jValue); },
        [&] { holder.configGet(jValue); },
        [&] { holder.configSet(jValue); },
        [&] { holder.info(); },
        [&] { holder.textRead(text); },
        [&] { holder.textWrite(text); },
    };
    for (size_t index = 0; index < operations.size(); ++index) {
        try {
            operations[index]();
            ADD_FAILURE() << "operation " << index << " did not raise";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ("Abstract is never initialized", error.what()) << "operation " << index;
        }
    }
    // Nothing is logged for any of them, so each throws before the holder writes its log.
    EXPECT_FALSE(isReported);
}

TEST(ClientHolderTest, UnknownTypeIsRefused)
{
    Json::Value configuration;
    // Values outside the holder's types; the constructor throws with the number in its message,
    // which ends in a newline.
    for (const uint32_t type : {3u, 7u}) {
        try {
            ClientHolder holder(static_cast<ClientHolder::Type>(type), nullptr, configuration);
            ADD_FAILURE() << "type " << type << " made a holder";
        } catch (const std::logic_error& error) {
            EXPECT_EQ("Unknow transfer type: type(" + std::to_string(type) + ")\n", error.what());
        }
    }
}

TEST(ClientHolderTest, HoldersOfTheSameServerAreIndependent)
{
    HttpTestServer server;
    Json::Value configuration = server.configuration();
    ClientHolder first(ClientHolder::Http, nullptr, configuration);
    ClientHolder second(ClientHolder::Http, nullptr, configuration);

    // Setting the first holder's client leaves the second one reporting the server's host and
    // port.
    first.abstract().configSet(parsed(R"({"ip":"10.1.1.1","port":"1"})"));

    Json::Value jConfig;
    second.abstract().configGet(jConfig);
    EXPECT_EQ(server.host(), jConfig["ip"].asString());
    EXPECT_EQ(std::to_string(server.port()), jConfig["port"].asString());
}

namespace {

class UartHolderTest : public ::testing::Test {
protected:
    UartHolderTest()
    {
        // The pseudo-terminal's path serves as the port name.
        configuration["type"] = "uart";
        configuration["port"] = board.path();
    }

    PtyBoard board;
    Json::Value configuration;
};

}  // namespace

TEST_F(UartHolderTest, BlockingRequestGoesOverTheLineAndIsLogged)
{
    board.answerAdd(PtyAnswer::atOnce(R"({"error":0,"x":5})"));
    std::vector<std::string> log;
    ClientHolder holder(ClientHolder::Uart, [&](const std::string& text) { log.push_back(text); }, configuration);
    const Json::Value jQuery = parsed(R"({"id":9})");
    Json::Value jResponse;

    holder.request(jQuery, jResponse, 2);

    EXPECT_EQ(5, jResponse["x"].asInt());
    // The board receives the query as compact text, while the log holds the indented form.
    EXPECT_EQ((std::vector<std::string>{R"({"id":9})"}), board.requests());
    const std::vector<std::string> expected{"[Client] >>> ", indented(jQuery), "\n",
                                            "[Client] <<< ", indented(jResponse), "\n"};
    EXPECT_EQ(expected, log);
}

TEST_F(UartHolderTest, CallbackAndFileTransfersAreNotAvailable)
{
    std::ofstream("local.bin") << "upload";
    ClientHolder holder(ClientHolder::Uart, nullptr, configuration);
    Json::Value jQuery;
    jQuery["path"] = "board/file.bin";
    Json::Value jUpload;
    jUpload["path"] = "local.bin";
    bool isCalled = false;

    struct Case {
        std::function<void()> operation;
        std::string message;
    };
    // Each operation the UART client lacks, paired with the message it prints after the holder has
    // logged the query.
    const std::vector<Case> cases{
        {[&] { holder.request(jQuery, [&](Json::Value) { isCalled = true; }, 2); }, "requestis not available\n\n"},
        {[&] { holder.fileDownload(jQuery); }, "fileDownloadis not available\n\n"},
        {[&] { holder.fileUpload(jUpload); }, "fileUploadis not available\n\n"},
    };
    for (const auto& each : cases) {
        testing::internal::CaptureStdout();
        each.operation();
        const std::string out = testing::internal::GetCapturedStdout();
        // The exchange log comes first (on standard output, no report
        // function), then the client's message.
        EXPECT_EQ(0u, out.find("[Client] >>> "));
        // The message must close the output, after the "[Client] >>> " log that opens it.
        EXPECT_EQ(out.size() - each.message.size(), out.rfind(each.message)) << out;
    }
    EXPECT_FALSE(isCalled);
    EXPECT_FALSE(isFile("file.bin"));
    // None of these operations called the callback, wrote a local file or sent anything to the
    // board.
    EXPECT_TRUE(board.requests().empty());
}

TEST_F(UartHolderTest, DeletingTheHolderReleasesThePort)
{
    auto pHolder = std::make_unique<ClientHolder>(ClientHolder::Uart, nullptr, configuration);
    // While the first holder keeps the port open, opening it again throws.
    EXPECT_THROW(ClientHolder(ClientHolder::Uart, nullptr, configuration), std::exception);

    pHolder.reset();

    // Once the holder is destroyed, the port opens again.
    EXPECT_NO_THROW(ClientHolder(ClientHolder::Uart, nullptr, configuration));
}

TEST(ClientHolderTest, MissingSerialPortFailsTheConstruction)
{
    Json::Value configuration;
    configuration["type"] = "uart";
    // No such device exists, so construction throws with the port name in its message.
    configuration["port"] = "ttyLUMIDESK_NONE";
    try {
        ClientHolder holder(ClientHolder::Uart, nullptr, configuration);
        ADD_FAILURE() << "made a holder";
    } catch (const std::exception& error) {
        EXPECT_STREQ("Open UART [ttyLUMIDESK_NONE] failed\n", error.what());
    }
}

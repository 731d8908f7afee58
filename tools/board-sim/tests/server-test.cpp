/*
 * Tests the board simulator's HTTP server against a live instance on a loopback port that the
 * system picks. The fixture starts one server per test, with its root inside a fresh temporary
 * folder. It gathers the server's log lines under a mutex and talks to the server through an
 * httplib client. Each test posts protocol documents or fetches and uploads files, then checks
 * both the reply and what the server recorded in its exchange list. The ServerLife tests build
 * servers of their own to cover the root folder's lifetime, restarting after a stop, and a port
 * already in use.
 */
#include "board-sim/server.h"

#include "json-app.h"
#include "test-environment.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace board_sim {
namespace {

namespace fs = std::filesystem;

// Turns each "/" into "%2F" and copies every other byte, so "/tmp/x" becomes "%2Ftmp%2Fx"; an
// absolute path then travels as a single URL segment.
std::string slashesEncoded(const std::string& text)
{
    std::string encoded;
    for (const char c : text) {
        encoded += c == '/' ? std::string("%2F") : std::string(1, c);
    }
    return encoded;
}

class ServerTest : public ::testing::Test {
protected:
    // Port 0 lets the system choose a free port; the client is built only after start(), once
    // server->port() holds the real one.
    ServerTest()
    {
        Server::Options options;
        options.port = 0;
        // Inside a folder of the test's own: whatever a fault lets out of
        // the root lands next to it, where the test looks and no other run
        // ever does.
        options.root = (outside / "board").string();
        // The server calls this as it serves, so the list is guarded by the same mutex that
        // logLines takes.
        options.log = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
        };
        server = std::make_unique<Server>(options);
        server->start();
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    }

    // Records a test failure when no response arrives or it is not labelled JSON; returns a null
    // value in the first case, so callers' lookups yield 0 or empty text instead of crashing.
    Json::Value post(const std::string& path, const std::string& body)
    {
        const auto result = client->Post(path.c_str(), body, "application/json");
        EXPECT_TRUE(result);
        if (!result) {
            return Json::Value();
        }
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
        return t_common::JsonApp::fromString(result->body);
    }

    // Returns a copy taken under the lock, so the test can read it while the server may still be
    // logging.
    std::vector<std::string> logLines()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }

    // Declared first, so it already holds the test's folder when the constructor body builds the
    // root inside it.
    const fs::path outside = lumidesk::test::temporaryDir();
    std::mutex mutex;
    std::vector<std::string> lines;
    std::unique_ptr<Server> server;
    std::unique_ptr<httplib::Client> client;
};

// Command 10004 answers with "count" 2 whatever the path, so both posts count as protocol
// exchanges.
TEST_F(ServerTest, ListensOnLoopbackAndAnswersTheProtocolOnAnyPath)
{
    EXPECT_EQ(server->configuration()["ip"].asString(), "127.0.0.1");
    EXPECT_GT(server->port(), 0);
    EXPECT_EQ(post("/", R"({"function": "f", "id": 10004})")["count"].asInt(), 2);
    EXPECT_EQ(post("/some/folder", R"({"id": 10004})")["error"].asInt(), 0);
    const auto exchanges = server->exchanges();
    ASSERT_EQ(exchanges.size(), 2u);
    EXPECT_EQ(exchanges[0].path, "/");
    EXPECT_EQ(exchanges[0].request["function"].asString(), "f");
    EXPECT_EQ(exchanges[1].path, "/some/folder");
    EXPECT_EQ(server->lastExchange().reply["count"].asInt(), 2);
}

TEST_F(ServerTest, ExchangesAreNumberedInTheOrderServed)
{
    for (int i = 0; i < 3; ++i) {
        post("/", R"({"id": 10004})");
    }
    const auto exchanges = server->exchanges();
    ASSERT_EQ(exchanges.size(), 3u);
    EXPECT_EQ(exchanges[0].sequence, 1u);
    EXPECT_EQ(exchanges[2].sequence, 3u);
}

// A replacement holds until replyRestore; an empty replacement makes the server answer 200 with no
// body at all.
TEST_F(ServerTest, AReplacedReplyIsSentForItsCommandOnlyUntilRestored)
{
    server->replyReplace(10004, R"({"error": 1, "message": "camera busy"})");
    EXPECT_EQ(post("/", R"({"id": 10004})")["message"].asString(), "camera busy");
    EXPECT_EQ(server->lastExchange().request["id"].asInt(), 10004) << "the request is still recorded";
    EXPECT_EQ(post("/", R"({"id": 10006, "preview": true})")["error"].asInt(), 0) << "other commands are served";

    server->replyReplace(10004, "");
    const auto result = client->Post("/", R"({"id": 10004})", "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_TRUE(result->body.empty()) << "no reply at all";

    server->replyRestore(10004);
    EXPECT_EQ(post("/", R"({"id": 10004})")["count"].asInt(), 2);
    // Replacement text must parse as JSON, or replyReplace throws.
    EXPECT_THROW(server->replyReplace(10004, "not a document"), std::exception);
}

// An edit changes every reply the board gives, as it is sent and as it is
// recorded; a replaced command goes out as its text, untouched by the edit.
TEST_F(ServerTest, AnEditedReplyIsSentAndRecordedAndAReplacementGoesOutAsItIs)
{
    // The hook sees the parsed request and may change the reply before it is both sent and
    // recorded.
    server->replyEditSet([](const Json::Value& jRequest, Json::Value& jReply) {
        jReply["edited"] = jRequest["id"];
    });
    EXPECT_EQ(post("/", R"({"id": 10004})")["edited"].asInt(), 10004);
    EXPECT_EQ(server->lastExchange().reply["edited"].asInt(), 10004);

    const std::string text = R"({ "message" : "busy",  "error" : 1 })";
    server->replyReplace(10006, text);
    const auto result = client->Post("/", R"({"id": 10006, "preview": true})", "application/json");
    ASSERT_TRUE(result);
    // The body matches the replacement byte for byte, spacing included, while the recorded reply
    // is its parsed form.
    EXPECT_EQ(result->body, text);
    EXPECT_EQ(server->lastExchange().reply["message"].asString(), "busy");
    EXPECT_FALSE(server->lastExchange().reply.isMember("edited"));
    server->replyRestore(10006);

    server->replyEditSet(nullptr);
    const Json::Value jReply = post("/", R"({"id": 10004})");
    EXPECT_EQ(jReply["count"].asInt(), 2);
    EXPECT_FALSE(jReply.isMember("edited"));
}

TEST_F(ServerTest, MalformedOrUnknownRequestsAreAnsweredWithAnError)
{
    const Json::Value jReply = post("/", R"({"id": 12345})");
    EXPECT_EQ(jReply["error"].asInt(), 1);
    EXPECT_EQ(jReply["message"].asString(), "unknown command 12345");
    EXPECT_EQ(post("/", "not json at all")["error"].asInt(), 1);
    // Ten bytes with a NUL inside the document: the parser must not accept the text before the NUL
    // as a request.
    EXPECT_EQ(post("/", std::string("{\"id\": 1\0}", 10))["error"].asInt(), 1);
    // Still serving.
    EXPECT_EQ(post("/", R"({"id": 10004})")["error"].asInt(), 0);
}

TEST_F(ServerTest, LogsOneLinePerRequest)
{
    // The "j" delimiter is needed because the text contains `)"`, which would end a plain raw
    // string.
    post("/", R"j({"function": "rest::Camera::inputInfo(...)", "id": 10004})j");
    // A document cut after a newline must still give a single log line, which the loop below
    // checks.
    post("/", "{\n");
    client->Get("/missing.txt");
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "POST / 10004 rest::Camera::inputInfo(...) -> error 0");
    // rfind(prefix, 0) == 0 tests that the line starts with the prefix, leaving the error detail
    // free.
    EXPECT_EQ(lines[1].rfind("POST / -> error 1: malformed request", 0), 0u);
    EXPECT_EQ(lines[2].rfind("GET /missing.txt -> 404", 0), 0u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
}

TEST_F(ServerTest, ServesBoardFilesAndNothingOutsideThem)
{
    // The temporary stream is flushed and closed at the end of this statement, before the GET
    // reads the file.
    std::ofstream(server->root() / "calib.xml") << "<calib/>";
    const fs::path secret = outside / "secret.txt";
    std::ofstream(secret) << "secret";

    auto result = client->Get("/calib.xml");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "<calib/>");

    EXPECT_EQ(client->Get("/nothing.xml")->status, 404);
    // Next to the root by "..", and by its absolute name.
    for (const std::string& target :
         {std::string("/%2e%2e/secret.txt"), "/" + slashesEncoded(secret.string()), std::string("/a%00b"),
          std::string("/")}) {
        result = client->Get(target.c_str());
        ASSERT_TRUE(result) << target;
        EXPECT_EQ(result->status, 403) << target;
    }
}

TEST_F(ServerTest, UploadsLandInsideTheBoardFiles)
{
    // The explicit length keeps the NUL byte, so the stored file must come back byte for byte.
    auto result = client->Post("/upload?path=&filename=test.pgm", std::string("P5\0", 3), "x-application/octet-stream");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    std::ifstream stored(server->root() / "test.pgm", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), std::string("P5\0", 3));

    result = client->Post("/upload?path=images&filename=b.pgm", "b", "x-application/octet-stream");
    EXPECT_EQ(result->status, 200);
    EXPECT_TRUE(fs::exists(server->root() / "images" / "b.pgm"));

    // Out of the root by "..", and to an absolute folder (of this test's).
    fs::create_directories(outside / "elsewhere");
    // The absolute folder goes into the query unencoded, so its slashes reach the server as they
    // are.
    const std::string absolute = "/upload?path=" + (outside / "elsewhere").string() + "&filename=x.bin";
    for (const std::string& target : {std::string("/upload?path=..&filename=x.bin"),
                                      std::string("/upload?path=&filename=.."),
                                      std::string("/upload?path=&filename=a%2F..%2F..%2Fx.bin"), absolute,
                                      std::string("/upload?path=&filename=")}) {
        result = client->Post(target.c_str(), "x", "x-application/octet-stream");
        ASSERT_TRUE(result) << target;
        EXPECT_EQ(result->status, 400) << target;
        EXPECT_EQ(t_common::JsonApp::fromString(result->body)["error"].asInt(), 1) << target;
    }
    // Only "board" and "elsewhere" may exist next to the root, and "elsewhere" must stay empty, so
    // none of the refused uploads wrote anywhere.
    EXPECT_EQ(lumidesk::test::folderNames(outside), (std::vector<std::string>{"board", "elsewhere"}));
    EXPECT_TRUE(fs::is_empty(outside / "elsewhere"));
}

TEST_F(ServerTest, ARequestWhosePathIsUploadIsStillARequest)
{
    // A JSON POST to "/upload" is still answered as a protocol request, here with command 50001's
    // folder error.
    EXPECT_EQ(post("/upload", R"({"id": 50001, "path": "upload", "file.extension": ""})")["message"].asString(),
              "no such folder: upload");
}

TEST_F(ServerTest, ServesRequestsSideBySide)
{
    std::vector<std::thread> threads;
    // Counts replies with error 0 across threads; four threads of 20 posts each must reach 80.
    std::atomic<int> good{0};
    // Four clients at once: the listening queue holds five connections.
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([this, &good] {
            httplib::Client own("127.0.0.1", server->port());
            for (int n = 0; n < 20; ++n) {
                // Each thread uses its own client, so every thread runs on a connection of its
                // own.
                const auto result = own.Post("/", R"({"id": 4000103, "generation": 0})", "application/json");
                if (result && t_common::JsonApp::fromString(result->body)["error"].asInt() == 0) {
                    ++good;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(good, 80);
    EXPECT_EQ(server->exchanges().size(), 80u);
}

TEST(ServerLife, TemporaryRootIsRemovedWithTheServer)
{
    fs::path root;
    {
        Server::Options options;
        options.port = 0;
        options.log = [](const std::string&) {};
        // Without options.root the server makes a temporary root, fills it with driver files and
        // deletes it when destroyed.
        Server server(options);
        server.start();
        root = server.root();
        EXPECT_TRUE(fs::is_directory(root));
        // In the test's own temporary folder, not the shared one.
        EXPECT_EQ(root.parent_path(), fs::path(lumidesk::test::temporaryDir()));
        EXPECT_TRUE(fs::exists(root / "sim-sensor-1080p.drv"));
    }
    EXPECT_FALSE(fs::exists(root));
}

TEST(ServerLife, GivenRootIsCreatedAndKept)
{
    const fs::path root = fs::path(lumidesk::test::sandboxDir()) / "given" / "root";
    {
        Server::Options options;
        options.port = 0;
        options.root = root.string();
        options.log = [](const std::string&) {};
        Server server(options);
        server.start();
        // A second stop must not throw or fail, and the given root must survive both the stops and
        // the server.
        server.stop();
        server.stop();
    }
    EXPECT_TRUE(fs::exists(root / "sim-sensor-720p.drv"));
}

TEST(ServerLife, ServesAgainAfterAStop)
{
    Server::Options options;
    options.port = 0;
    options.log = [](const std::string&) {};
    Server server(options);
    // The same object is started twice; exchanges from both rounds add up to 2, so stop does not
    // clear the record.
    for (int round = 0; round < 2; ++round) {
        server.start();
        httplib::Client client("127.0.0.1", server.port());
        const auto result = client.Post("/", R"({"id": 10004})", "application/json");
        ASSERT_TRUE(result) << "round " << round;
        EXPECT_EQ(result->status, 200);
        server.stop();
    }
    EXPECT_EQ(server.exchanges().size(), 2u);
}

TEST(ServerLife, ABusyPortIsReported)
{
    Server::Options options;
    options.port = 0;
    options.log = [](const std::string&) {};
    Server first(options);
    first.start();
    // Building the second server on the taken port succeeds; only start() raises
    // std::runtime_error.
    options.port = first.port();
    Server second(options);
    EXPECT_THROW(second.start(), std::runtime_error);
}

}  // namespace
}  // namespace board_sim

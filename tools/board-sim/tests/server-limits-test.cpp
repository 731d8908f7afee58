#include "board-sim/server.h"

#include "eventually.h"
#include "json-app.h"
#include "process-sockets.h"
#include "raw-client.h"
#include "test-environment.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace board_sim::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const size_t RequestMax = 1024 * 1024;
const size_t UploadMax = 2 * 1024 * 1024;
// A deadline or wait that no test reaches.
const std::chrono::milliseconds Never = std::chrono::hours(1);
// The one limit that limitedTo() leaves short.
const std::chrono::milliseconds Short = 300ms;

// `data` compressed in the gzip format, or the zlib one that "deflate" means.
std::string compressed(const std::string& data, bool isGzip)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, isGzip ? 31 : 15, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string chunked(const std::string& data, size_t piece)
{
    std::string text;
    for (size_t at = 0; at < data.size(); at += piece) {
        const std::string part = data.substr(at, piece);
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", part.size());
        text += size + part + "\r\n";
    }
    return text + "0\r\n\r\n";
}

// A document of the protocol with a text member `pad` of `size` bytes.
std::string padded(int id, size_t size)
{
    return R"({"function": "f", "id": )" + std::to_string(id) + R"(, "pad": ")" + std::string(size, 'x') + "\"}";
}

const char* nameOf(Server::CutOff reason)
{
    switch (reason) {
    case Server::CutOff::Head:
        return "head";
    case Server::CutOff::Body:
        return "body";
    case Server::CutOff::Reply:
        return "reply";
    case Server::CutOff::Idle:
        return "idle";
    case Server::CutOff::Stop:
        return "stop";
    }
    return "?";
}

class ServerLimitsTest : public ::testing::Test {
protected:
    // Small limits and short deadlines, so that the tests stay quick.
    static Server::Options limited()
    {
        Server::Options options;
        options.requestMax = RequestMax;
        options.uploadMax = UploadMax;
        options.headDeadline = 400ms;
        options.bodyDeadline = 400ms;
        options.replyDeadline = 2000ms;
        options.idleMax = 250ms;
        options.keepAlive = 500ms;
        return options;
    }

    // Deadlines and waits of an hour, which no test reaches however busy
    // the machine: only what a test does ends a connection.
    static Server::Options untimed()
    {
        Server::Options options;
        options.headDeadline = Never;
        options.bodyDeadline = Never;
        options.replyDeadline = Never;
        options.idleMax = Never;
        options.keepAlive = Never;
        return options;
    }

    // untimed(), but for the limit of `reason`, which is short: only it
    // can cut a connection off.
    static Server::Options limitedTo(Server::CutOff reason)
    {
        Server::Options options = untimed();
        const std::map<Server::CutOff, std::chrono::milliseconds*> limits = {
            {Server::CutOff::Head, &options.headDeadline},
            {Server::CutOff::Body, &options.bodyDeadline},
            {Server::CutOff::Reply, &options.replyDeadline},
            {Server::CutOff::Idle, &options.idleMax},
        };
        *limits.at(reason) = Short;
        return options;
    }

    // The size limits of limited(), with deadlines that no busy machine
    // reaches by itself, for the tests of sizes: only a client that stops
    // sending meets them (after the idle limit of 5 s).
    static Server::Options sizeLimited()
    {
        Server::Options options;
        options.requestMax = RequestMax;
        options.uploadMax = UploadMax;
        options.bodyDeadline = 30s;
        return options;
    }

    void start(Server::Options options)
    {
        server.reset();
        cutOffLines.clear();
        options.port = 0;
        options.root = root().string();
        options.log = [this](const std::string& line) {
            if (line.rfind("connection ", 0) == 0) {
                std::lock_guard<std::mutex> lock(mutex);
                cutOffLines.insert(line);
            }
        };
        server = std::make_unique<Server>(options);
        server->start();
    }

    // The board's file area of every server that start() starts.
    static fs::path root() { return fs::path(lumidesk::test::sandboxDir()) / "board"; }

    // The line that the server logs for the client at `port`, cut off for
    // `why`.
    static std::string cutOffLine(int port, const std::string& why)
    {
        return "connection 127.0.0.1:" + std::to_string(port) + " cut off: " + why;
    }

    std::set<std::string> cutOffLinesLogged()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return cutOffLines;
    }

    // The error of a protocol reply over a fresh connection.
    int errorOf(const std::string& body)
    {
        RawClient client(server->port());
        client.send(RawClient::post("/", body));
        const std::string reply = client.reply(30s);
        EXPECT_EQ(RawClient::statusOf(reply), 200) << reply.substr(0, 200);
        const size_t bodyAt = reply.find("\r\n\r\n");
        return bodyAt == std::string::npos ? -1
                                            : t_common::JsonApp::fromString(reply.substr(bodyAt + 4))["error"].asInt();
    }

    // The connections that the server has cut off, counted by the names of
    // their reasons (a reason it has cut none off for is left out).
    std::map<std::string, uint64_t> cutOffs() const
    {
        std::map<std::string, uint64_t> counts;
        for (const Server::CutOff reason : {Server::CutOff::Head, Server::CutOff::Body, Server::CutOff::Reply,
                                            Server::CutOff::Idle, Server::CutOff::Stop}) {
            if (const uint64_t count = server->cutOffCount(reason)) {
                counts[nameOf(reason)] = count;
            }
        }
        return counts;
    }

    std::vector<std::string> partFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(server->root())) {
            if (entry.path().filename().string().rfind(".part-", 0) == 0) {
                names.push_back(entry.path().string());
            }
        }
        return names;
    }

    std::mutex mutex;
    // What the server logged of the connections it cut off.
    std::set<std::string> cutOffLines;
    std::unique_ptr<Server> server;
};

TEST_F(ServerLimitsTest, BodiesAreLimitedAfterTheirDecoding)
{
    start(sizeLimited());
    const std::string document = R"({"function": "f", "id": 10004})";
    const std::string zeros(4 * RequestMax, '\0');
    const std::string multipart = "--b\r\nContent-Disposition: form-data; name=\"f\"\r\n\r\nx\r\n--b--\r\n";
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"plain document", RawClient::post("/", document), 200},
        {"gzip document", RawClient::post("/", compressed(document, true), "Content-Encoding: gzip\r\n"), 200},
        {"deflate document", RawClient::post("/", compressed(document, false), "Content-Encoding: deflate\r\n"), 200},
        {"declared length over the limit",
         "POST / HTTP/1.1\r\nHost: board\r\nContent-Length: " + std::to_string(RequestMax + 1) + "\r\n\r\n{", 413},
        {"chunked over the limit",
         "POST / HTTP/1.1\r\nHost: board\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked(padded(1, RequestMax), 65536),
         413},
        {"gzip over the limit once inflated",
         RawClient::post("/", compressed(zeros, true), "Content-Encoding: gzip\r\n"), 413},
        {"deflate upload over the limit once inflated",
         RawClient::post("/upload?path=&filename=bomb.bin", compressed(zeros, false), "Content-Encoding: deflate\r\n"),
         413},
        {"upload over the limit",
         "POST /upload?path=&filename=big.bin HTTP/1.1\r\nHost: board\r\nContent-Length: " +
             std::to_string(UploadMax + 1) + "\r\nExpect: 100-continue\r\n\r\n",
         413},
        {"unknown coding", RawClient::post("/", document, "Content-Encoding: compress\r\n"), 415},
        {"multipart upload",
         RawClient::post("/upload?path=&filename=form.bin", multipart,
                         "Content-Type: multipart/form-data; boundary=b\r\n"),
         415},
    };
    ASSERT_LT(compressed(zeros, true).size(), RequestMax / 100) << "the bomb is small on the wire";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient client(server->port());
        client.send(c.request);
        const std::string reply = client.reply(30s);
        EXPECT_EQ(RawClient::statusOf(reply), c.status) << reply.substr(0, 300);
        if (c.status == 200) {
            EXPECT_NE(reply.find(R"("count":2)"), std::string::npos) << reply;
        } else {
            EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply;
            EXPECT_NE(reply.find(R"("error":1)"), std::string::npos) << reply;
            EXPECT_TRUE(client.isClosed(30s));
        }
    }
    EXPECT_FALSE(fs::exists(server->root() / "bomb.bin"));
    EXPECT_FALSE(fs::exists(server->root() / "big.bin"));
    EXPECT_FALSE(fs::exists(server->root() / "form.bin"));
    EXPECT_TRUE(partFiles().empty());
    EXPECT_EQ(errorOf(document), 0);
}

TEST_F(ServerLimitsTest, UploadsAreWrittenAsTheyArriveAndNeverHalfStored)
{
    start(sizeLimited());
    std::string content(UploadMax, '\0');
    for (size_t i = 0; i < content.size(); ++i) {
        content[i] = static_cast<char>(i * 131 % 251);
    }
    {
        RawClient client(server->port());
        client.send("POST /upload?path=up&filename=whole.bin HTTP/1.1\r\nHost: board\r\n"
                    "Transfer-Encoding: chunked\r\n\r\n" +
                    chunked(content, 100000));
        EXPECT_EQ(RawClient::statusOf(client.reply(30s)), 200);
    }
    std::ifstream stored(server->root() / "up" / "whole.bin", std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(stored), {}) == content);

    // A client that stops in the middle of its body.
    {
        RawClient client(server->port());
        client.send("POST /upload?path=up&filename=half.bin HTTP/1.1\r\nHost: board\r\nContent-Length: 1000\r\n\r\n" +
                    content.substr(0, 500));
    }
    // One that sends too slowly.
    RawClient slow(server->port());
    slow.send("POST /upload?path=up&filename=slow.bin HTTP/1.1\r\nHost: board\r\nContent-Length: 1000\r\n\r\nab");
    const std::string reply = slow.readAll(30s);
    EXPECT_EQ(RawClient::statusOf(reply), 400) << reply;

    EXPECT_EQ(errorOf(R"({"id": 10004})"), 0);
    EXPECT_FALSE(fs::exists(server->root() / "up" / "half.bin"));
    EXPECT_FALSE(fs::exists(server->root() / "up" / "slow.bin"));
    EXPECT_TRUE(partFiles().empty());
}

// Each deadline the server is given is the one its guard holds the
// connections to, none taken for another; the table of slow clients below
// shows that the guard cuts them off at it.
TEST_F(ServerLimitsTest, EachDeadlineReachesTheGuardAsGiven)
{
    using CutOff = Server::CutOff;
    Server::Options options = untimed();
    options.headDeadline = 1100ms;
    options.bodyDeadline = 2200ms;
    options.replyDeadline = 3300ms;
    options.idleMax = 4400ms;
    start(options);
    EXPECT_EQ(server->limitApplied(CutOff::Head), 1100ms);
    EXPECT_EQ(server->limitApplied(CutOff::Body), 2200ms);
    EXPECT_EQ(server->limitApplied(CutOff::Reply), 3300ms);
    EXPECT_EQ(server->limitApplied(CutOff::Idle), 4400ms);
    EXPECT_EQ(server->limitApplied(CutOff::Stop), std::nullopt);
}

TEST_F(ServerLimitsTest, SlowClientsAreCutOffAtTheirDeadlines)
{
    using CutOff = Server::CutOff;
    fs::create_directories(root());
    std::ofstream(root() / "big.bin", std::ios::binary) << std::string(32 * 1024 * 1024, 'z');
    struct Case {
        const char* what;
        std::string opening;
        std::string trickle;  // sent again and again
        // Each limit that cuts the client off when it alone is short.
        std::vector<CutOff> reasons;
    };
    const Case cases[] = {
        {"silent after connecting", "", "", {CutOff::Idle}},
        {"silent after a part of its head", "POST / HTTP/1.1\r\nHost: b", "", {CutOff::Head, CutOff::Idle}},
        {"trickling header lines", "POST / HTTP/1.1\r\n", "X-Slow: 1\r\n", {CutOff::Head}},
        {"trickling a request line", "GET /", "a", {CutOff::Head}},
        {"silent after a part of its body", "POST / HTTP/1.1\r\nHost: board\r\nContent-Length: 100000\r\n\r\nx", "",
         {CutOff::Body, CutOff::Idle}},
        {"trickling a body", "POST / HTTP/1.1\r\nHost: board\r\nContent-Length: 100000\r\n\r\n", "x", {CutOff::Body}},
        {"trickling chunks", "POST / HTTP/1.1\r\nHost: board\r\nTransfer-Encoding: chunked\r\n\r\n", "1\r\nx\r\n",
         {CutOff::Body}},
        {"never reading its reply", "GET /big.bin HTTP/1.1\r\nHost: board\r\n\r\n", "", {CutOff::Reply, CutOff::Idle}},
    };
    // What the log says of each reason: the limit that cut the client off,
    // which is the short one that the server was given (a server that
    // applied another one names that).
    const std::string limit = std::to_string(Short.count()) + " ms";
    const std::map<CutOff, std::string> whys = {
        {CutOff::Head, "its line and headers took over " + limit},
        {CutOff::Body, "its body took over " + limit},
        {CutOff::Reply, "its reply took over " + limit},
        {CutOff::Idle, "nothing moved for " + limit},
    };
    for (const Case& c : cases) {
        for (const CutOff reason : c.reasons) {
            SCOPED_TRACE(std::string(c.what) + ", where only the limit of \"" + nameOf(reason) + "\" is short");
            start(limitedTo(reason));
            RawClient client(server->port());
            client.send(c.opening);
            // The other limits are out of reach: a server that does not keep
            // this one never cuts the client off (a hang, which the bound
            // catches).
            ASSERT_TRUE(lumidesk::test::eventually([&] {
                if (!c.trickle.empty()) {
                    client.send(c.trickle);
                }
                return !cutOffs().empty();
            })) << "never cut off";
            EXPECT_EQ(cutOffs(), (std::map<std::string, uint64_t>{{nameOf(reason), 1}}));
            EXPECT_EQ(cutOffLinesLogged(), std::set<std::string>{cutOffLine(client.localPort(), whys.at(reason))});
            EXPECT_TRUE(client.isClosed(30s));
        }
    }
}

TEST_F(ServerLimitsTest, AReaderThatStallsIsCutOff)
{
    start(limited());
    const size_t size = 32 * 1024 * 1024;
    std::ofstream(server->root() / "big.bin", std::ios::binary) << std::string(size, 'z');
    RawClient client(server->port());
    client.send("GET /big.bin HTTP/1.1\r\nHost: board\r\n\r\n");
    EXPECT_EQ(RawClient::statusOf(client.read(64, 30s)), 200);
    // Nothing read for longer than the idle limit: the server gives up and
    // closes its end, and what was on its way is all that arrives.
    ASSERT_TRUE(lumidesk::test::tcpSocketClosed(server->port(), client.localPort()));
    EXPECT_LT(client.readAll(30s).size(), size);
    EXPECT_EQ(errorOf(R"({"id": 10004})"), 0);
}

TEST_F(ServerLimitsTest, HeadsHaveASizeLimitAndOnlyGetHeadAndPostAreServed)
{
    start(sizeLimited());
    {
        RawClient client(server->port());
        client.send("GET /x HTTP/1.1\r\n");
        for (int i = 0; i < 1000; ++i) {
            client.send("X-Filler: " + std::string(100, 'f') + "\r\n");
        }
        EXPECT_EQ(RawClient::statusOf(client.reply(30s)), 400);
        EXPECT_TRUE(client.isClosed(30s));
    }
    for (const char* method : {"PUT", "DELETE", "PATCH", "OPTIONS"}) {
        SCOPED_TRACE(method);
        RawClient client(server->port());
        client.send(std::string(method) + " / HTTP/1.1\r\nHost: board\r\nContent-Length: 5\r\n\r\nhello");
        const std::string reply = client.reply(30s);
        EXPECT_EQ(RawClient::statusOf(reply), 405);
        EXPECT_NE(reply.find("Allow: GET, HEAD, POST"), std::string::npos);
        EXPECT_TRUE(client.isClosed(30s));
    }
}

TEST_F(ServerLimitsTest, FilesAreServedWholeOrByRangesInsideThem)
{
    start(sizeLimited());
    std::ofstream(server->root() / "ten.txt") << "0123456789";
    std::ofstream(server->root() / "empty.txt");
    struct Case {
        const char* what;
        std::string request;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"whole", "GET /ten.txt HTTP/1.1\r\n\r\n", 200, "0123456789"},
        {"empty", "GET /empty.txt HTTP/1.1\r\n\r\n", 200, ""},
        {"head", "HEAD /ten.txt HTTP/1.1\r\n\r\n", 200, ""},
        {"range", "GET /ten.txt HTTP/1.1\r\nRange: bytes=2-4\r\n\r\n", 206, "234"},
        {"open range", "GET /ten.txt HTTP/1.1\r\nRange: bytes=7-\r\n\r\n", 206, "789"},
        {"suffix", "GET /ten.txt HTTP/1.1\r\nRange: bytes=-2\r\n\r\n", 206, "89"},
        {"range past the end", "GET /ten.txt HTTP/1.1\r\nRange: bytes=5-10\r\n\r\n", 416, ""},
        {"range after the end", "GET /ten.txt HTTP/1.1\r\nRange: bytes=10-\r\n\r\n", 416, ""},
        {"range of an empty file", "GET /empty.txt HTTP/1.1\r\nRange: bytes=0-0\r\n\r\n", 416, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient client(server->port());
        client.send(c.request);
        const std::string reply = client.reply(30s);
        EXPECT_EQ(RawClient::statusOf(reply), c.status) << reply;
        const size_t bodyAt = reply.find("\r\n\r\n");
        ASSERT_NE(bodyAt, std::string::npos);
        EXPECT_EQ(reply.substr(bodyAt + 4), c.body);
    }
}

TEST_F(ServerLimitsTest, RepliesOnAKeptAliveConnectionAreNotHeldBack)
{
    start(Server::Options());
    RawClient client(server->port());
    const std::string request = RawClient::post("/", R"({"function": "f", "id": 10004})");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(client.send(request));
        ASSERT_EQ(RawClient::statusOf(client.reply(30s)), 200) << "request " << i;
    }
    // A reply written in pieces on a connection whose last reply the client
    // has not yet acknowledged waits for the client's delayed acknowledgement
    // (40 ms on Linux) unless the server's end has TCP_NODELAY. Load could
    // lengthen the exchanges just as much, so the setting itself is checked,
    // on the server's end of this very connection (the server runs in this
    // process).
    const int serverEnd = lumidesk::test::tcpSocketBetween(server->port(), client.localPort());
    ASSERT_GE(serverEnd, 0) << "the server's end of the connection";
    int isNoDelay = 0;
    socklen_t size = sizeof isNoDelay;
    ASSERT_EQ(getsockopt(serverEnd, IPPROTO_TCP, TCP_NODELAY, &isNoDelay, &size), 0);
    EXPECT_NE(isNoDelay, 0);
}

TEST_F(ServerLimitsTest, StopEndsEveryConnectionAtOnce)
{
    // No limit of the server ends any of these connections while the test
    // runs: only the stop can.
    start(untimed());
    std::ofstream(server->root() / "big.bin", std::ios::binary) << std::string(32 * 1024 * 1024, 'z');
    std::vector<std::unique_ptr<RawClient>> clients;
    for (const std::string& opening :
         {std::string(), std::string("POST / HTTP/1.1\r\nX-Slow: 1\r\n"),
          std::string("POST / HTTP/1.1\r\nContent-Length: 1000000\r\n\r\n{\"id\":"),
          std::string("POST /upload?path=&filename=u.bin HTTP/1.1\r\nContent-Length: 1000000\r\n\r\nabc"),
          std::string("GET /big.bin HTTP/1.1\r\n\r\n")}) {
        for (int i = 0; i < 4; ++i) {
            clients.push_back(std::make_unique<RawClient>(server->port()));
            clients.back()->send(opening);
        }
    }
    std::vector<int> ports;
    for (const auto& client : clients) {
        ports.push_back(client->localPort());
    }
    const auto serverEndsOpen = [&] {
        return std::count_if(ports.begin(), ports.end(), [&](int port) {
            return lumidesk::test::tcpSocketBetween(server->port(), port) >= 0;
        });
    };
    // Every connection is being served, and the uploads are being written,
    // when the stop comes.
    ASSERT_TRUE(lumidesk::test::eventually([&] { return serverEndsOpen() == long(clients.size()); }))
        << serverEndsOpen();
    ASSERT_TRUE(lumidesk::test::eventually([&] { return partFiles().size() == 4; })) << partFiles().size();

    // The server runs in this process: when stop() returns, its ends of the
    // connections are no longer among the process's descriptors.
    std::atomic<bool> isStopped{false};
    long openAfterStop = -1;
    std::thread stopping([&] {
        server->stop();
        openAfterStop = serverEndsOpen();
        isStopped = true;
    });
    // A stop that waited for the clients would never end: they are let go
    // then, so that it can, and the test fails.
    const bool isStopOver = lumidesk::test::eventually([&] { return isStopped.load(); });
    if (!isStopOver) {
        clients.clear();
    }
    stopping.join();
    ASSERT_TRUE(isStopOver) << "the stop waited for the clients";
    EXPECT_EQ(openAfterStop, 0);
    EXPECT_EQ(cutOffs(), (std::map<std::string, uint64_t>{{"stop", clients.size()}}));
    std::set<std::string> lines;
    for (const int port : ports) {
        lines.insert(cutOffLine(port, "the server stops"));
    }
    EXPECT_EQ(cutOffLinesLogged(), lines);
    for (auto& client : clients) {
        EXPECT_TRUE(client->isClosed(30s));
    }
    EXPECT_FALSE(fs::exists(server->root() / "u.bin"));
    EXPECT_TRUE(partFiles().empty());
}

class ServerHistoryTest : public ServerLimitsTest {
protected:
    void startWith(size_t countMax, size_t bytesMax)
    {
        Server::Options options;
        options.historyMax = countMax;
        options.historyBytesMax = bytesMax;
        start(options);
    }

    std::vector<int> ids() const
    {
        std::vector<int> list;
        for (const Server::Exchange& exchange : server->exchanges()) {
            list.push_back(exchange.request["id"].asInt());
        }
        return list;
    }
};

TEST_F(ServerHistoryTest, KeepsTheLatestExchanges)
{
    startWith(3, 1024 * 1024);
    for (int id = 1; id <= 5; ++id) {
        errorOf(R"({"function": "f", "id": )" + std::to_string(id) + "}");
    }
    EXPECT_EQ(ids(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(server->lastExchange().reply["message"].asString(), "unknown command 5");
}

TEST_F(ServerHistoryTest, KeepsNoMoreThanItsMemoryAllows)
{
    startWith(1000, 256 * 1024);
    for (int id = 1; id <= 4; ++id) {
        errorOf(padded(id, 100 * 1024));
    }
    EXPECT_EQ(ids(), (std::vector<int>{3, 4}));
    EXPECT_EQ(server->lastExchange().request["pad"].asString().size(), 100u * 1024u);

    // Heavier than all it may keep: only what names it.
    errorOf(padded(5, 300 * 1024));
    const Server::Exchange last = server->lastExchange();
    EXPECT_EQ(last.request.getMemberNames(), (std::vector<std::string>{"function", "id"}));
    EXPECT_EQ(last.request["id"].asInt(), 5);
    EXPECT_EQ(last.reply.getMemberNames(), (std::vector<std::string>{"error", "message"}));
    EXPECT_EQ(ids(), (std::vector<int>{3, 4, 5}));
}

TEST_F(ServerHistoryTest, CanKeepNothing)
{
    startWith(0, 1024 * 1024);
    EXPECT_EQ(errorOf(R"({"id": 10004})"), 0);
    EXPECT_TRUE(server->exchanges().empty());
    EXPECT_THROW(server->lastExchange(), std::logic_error);
}

}  // namespace
}  // namespace board_sim::test

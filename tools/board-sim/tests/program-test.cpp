#include "eventually.h"
#include "raw-client.h"
#include "test-environment.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace board_sim::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program, started with `arguments`, its standard output on a pipe.
class Program {
public:
    // A program whose memory a test measures runs without the quarantine
    // of AddressSanitizer (in which freed memory waits before it is used
    // again), when the tests run under it.
    enum class Memory { AsUsual, Measured };

    explicit Program(std::vector<std::string> arguments, Memory memory = Memory::AsUsual)
    {
        // Everything the child needs is made before the fork.
        std::string program = BOARD_SIM_PROGRAM;
        std::vector<char*> argv{program.data()};
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> environment;
        std::string sanitizer = "ASAN_OPTIONS=";
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string text = *variable;
            if (text.rfind(sanitizer, 0) == 0) {
                sanitizer = text + ":";
            } else {
                environment.push_back(text);
            }
        }
        if (memory == Memory::Measured) {
            sanitizer += "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
        }
        if (sanitizer.back() == ':') {
            sanitizer.pop_back();
        }
        if (sanitizer.back() != '=') {
            environment.push_back(sanitizer);
        }
        std::vector<char*> envp;
        for (std::string& variable : environment) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);

        int fds[2];
        if (pipe(fds) != 0) {
            throw std::runtime_error("pipe");
        }
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execve(program.c_str(), argv.data(), envp.data());
            _exit(127);
        }
        close(fds[1]);
        out = fdopen(fds[0], "r");
    }

    ~Program()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (drainer.joinable()) {
            drainer.join();
        }
        if (out) {
            fclose(out);
        }
    }

    std::string line()
    {
        char buffer[1024];
        return fgets(buffer, sizeof buffer, out) ? std::string(buffer) : std::string();
    }

    // The port of the banner line, which it reads.
    int port()
    {
        const std::string banner = line();
        std::smatch match;
        if (!std::regex_search(banner, match, std::regex(R"(:(\d+)/)"))) {
            throw std::runtime_error("no port in: " + banner);
        }
        return std::stoi(match[1]);
    }

    // From now on every line of its output is read and dropped, so that it
    // never waits for a full pipe.
    void drain()
    {
        drainer = std::thread([this] {
            char buffer[4096];
            while (fgets(buffer, sizeof buffer, out)) {
            }
        });
    }

    // Sends `signal` and returns the exit status; after `patience` the
    // program is killed and the status is -1.
    int stop(int signal, std::chrono::milliseconds patience = std::chrono::seconds(10))
    {
        kill(pid, signal);
        const auto deadline = std::chrono::steady_clock::now() + patience;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                status = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        pid = -1;
        return status;
    }

    pid_t pid = -1;
    FILE* out = nullptr;
    std::thread drainer;
};

// A field of a file under /proc/<pid>, such as "VmRSS:" of "status" (in kB)
// or "rchar:" of "io" (bytes read from files and sockets).
uint64_t procField(pid_t pid, const char* file, const std::string& key)
{
    std::ifstream stream("/proc/" + std::to_string(pid) + "/" + file);
    std::string word;
    while (stream >> word) {
        if (word == key) {
            uint64_t value = 0;
            stream >> value;
            return value;
        }
    }
    throw std::runtime_error("no " + key + " in /proc/" + std::to_string(pid) + "/" + file);
}

int64_t residentBytes(pid_t pid)
{
    return static_cast<int64_t>(procField(pid, "status", "VmRSS:") * 1024);
}

int64_t readBytes(pid_t pid)
{
    return static_cast<int64_t>(procField(pid, "io", "rchar:"));
}

const int64_t MiB = 1024 * 1024;


TEST(Program, ServesUntilSigtermAndStopsCleanly)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        Program program({"--port", "0"});
        const std::string banner = program.line();
        std::smatch match;
        ASSERT_TRUE(std::regex_search(banner, match, std::regex(R"(http://127\.0\.0\.1:(\d+)/ with the files in (\S+))")))
            << banner;
        const int port = std::stoi(match[1]);
        const fs::path root = match[2].str();
        EXPECT_TRUE(fs::is_directory(root));
        // The program's temporary folder is the test's own.
        EXPECT_EQ(root.parent_path(), fs::path(lumidesk::test::temporaryDir()));

        httplib::Client client("127.0.0.1", port);
        const auto result = client.Post("/", R"({"function": "f", "id": 20002})", "application/json");
        ASSERT_TRUE(result);
        EXPECT_NE(result->body.find("versions"), std::string::npos);
        EXPECT_EQ(program.line(), "POST / 20002 f -> error 0\n");

        const int status = program.stop(signal);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_FALSE(fs::exists(root));
    }
}

TEST(Program, RootAndSimulateOptions)
{
    const fs::path root = fs::path(lumidesk::test::sandboxDir()) / "board";
    Program program({"--port", "0", "--root", root.string(), "--simulate"});
    const std::string banner = program.line();
    std::smatch match;
    ASSERT_TRUE(std::regex_search(banner, match, std::regex(R"(:(\d+)/)"))) << banner;
    httplib::Client client("127.0.0.1", std::stoi(match[1]));
    const auto result = client.Post("/", R"({"id": 1})", "application/json");
    ASSERT_TRUE(result);
    EXPECT_NE(result->body.find("REST SIMULATE ON"), std::string::npos);
    EXPECT_EQ(WEXITSTATUS(program.stop(SIGTERM)), 0);
    EXPECT_TRUE(fs::exists(root / "sim-sensor-1080p.drv"));
}

TEST(Program, BadArgumentsAreRefused)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--port", "70000"}, std::vector<std::string>{"--port", "x"},
          std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--root"},
          std::vector<std::string>{"--history", "-1"}, std::vector<std::string>{"--history", "many"},
          std::vector<std::string>{"--history"}}) {
        Program program(arguments);
        int status = 0;
        waitpid(program.pid, &status, 0);
        program.pid = -1;
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
    }
}

TEST(Program, SlowClientsNeitherStarveOthersNorDelayTheStop)
{
    const fs::path root = fs::path(lumidesk::test::sandboxDir()) / "board";
    fs::create_directories(root);
    std::ofstream(root / "big.bin", std::ios::binary) << std::string(32 * MiB, 'z');
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        Program program({"--port", "0", "--root", root.string()});
        const int port = program.port();
        program.drain();

        // More slow clients than the server once had threads (8): some
        // trickle header lines, some a body, one asks for a file and never
        // reads. The bodies alone outnumber those threads, and the server
        // cuts a body off only after a minute (its header lines after 10 s).
        std::atomic<bool> isOver{false};
        std::atomic<int> connected{0};
        std::vector<std::thread> clients;
        const auto trickle = [port, &isOver, &connected](std::string opening, std::string piece) {
            try {
                RawClient client(port);
                client.send(opening);
                ++connected;
                while (!isOver && client.send(piece)) {
                    std::this_thread::sleep_for(200ms);
                }
            } catch (const std::exception&) {
                ++connected;
            }
        };
        for (int i = 0; i < 12; ++i) {
            clients.emplace_back(trickle, "POST / HTTP/1.1\r\n", "X-Slow: 1\r\n");
        }
        for (int i = 0; i < 12; ++i) {
            clients.emplace_back(trickle, "POST / HTTP/1.1\r\nContent-Length: 100000\r\n\r\n", "x");
        }
        RawClient reader(port);
        reader.send("GET /big.bin HTTP/1.1\r\n\r\n");
        // Every slow client is connected before the request below.
        EXPECT_TRUE(lumidesk::test::eventually([&] { return connected == int(clients.size()); })) << connected;

        // A request beside the slow clients is served, and the program
        // stops: the slow clients never end by themselves, so a server
        // that waited for them would answer or end only at the deadlines
        // (a minute for the bodies), which the bounds here (30 s) are there
        // to catch, not to time anything. Whether the stop ends them at
        // once or only the idle limit (5 s here) does is a matter of time
        // with the program's fixed limits: ServerLimitsTest's
        // StopEndsEveryConnectionAtOnce checks that of the same stop, in
        // a server whose limits no test reaches.
        RawClient client(port);
        client.send(RawClient::post("/", R"({"function": "f", "id": 10004})"));
        EXPECT_EQ(RawClient::statusOf(client.reply(30s)), 200) << "a request beside the slow clients";

        const int status = program.stop(signal, 30s);
        EXPECT_TRUE(status != -1 && WIFEXITED(status)) << "the stop";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        isOver = true;
        for (std::thread& thread : clients) {
            thread.join();
        }
    }
}

TEST(Program, MemoryStaysFlatOverManyRequests)
{
    Program program({"--port", "0", "--history", "100"}, Program::Memory::Measured);
    const int port = program.port();
    program.drain();
    auto client = std::make_unique<RawClient>(port);
    const std::string request =
        RawClient::post("/", R"j({"function": "rest::Camera::inputInfo(...)", "id": 10004})j");
    const auto serve = [&](int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(client->send(request));
            const std::string reply = client->reply(30s);
            ASSERT_EQ(RawClient::statusOf(reply), 200);
            // The server closes a connection after many requests.
            if (reply.find("Connection: close") != std::string::npos) {
                client = std::make_unique<RawClient>(port);
            }
        }
    };
    serve(2000);
    const int64_t before = residentBytes(program.pid);
    serve(10000);
    // Keeping every exchange took about 1 KiB per request.
    EXPECT_LT(residentBytes(program.pid) - before, 2 * MiB);
}

TEST(Program, MemoryStaysBoundedUnderLargeBodies)
{
    Program program({"--port", "0", "--history", "2"}, Program::Memory::Measured);
    const int port = program.port();
    program.drain();
    {
        RawClient client(port);
        client.send(RawClient::post("/", R"({"id": 10004})"));
        ASSERT_EQ(RawClient::statusOf(client.reply(60s)), 200);
    }
    const int64_t before = residentBytes(program.pid);
    const std::string request =
        RawClient::post("/", R"({"function": "f", "id": 10004, "pad": ")" + std::string(8 * MiB, 'x') + "\"}");
    // A connection each: a kept-alive one is closed after a second without
    // a request, which a busy machine may let pass between two.
    for (int i = 0; i < 8; ++i) {
        RawClient client(port);
        ASSERT_TRUE(client.send(request));
        ASSERT_EQ(RawClient::statusOf(client.reply(60s)), 200);
    }
    // The two exchanges kept (8 MiB each) and room for the allocator; all
    // eight bodies with their documents took hundreds of MiB.
    EXPECT_LT(residentBytes(program.pid) - before, 48 * MiB);
}

TEST(Program, LargeFilesGoOutAtOnceWithoutBeingReadWhole)
{
    const fs::path root = fs::path(lumidesk::test::sandboxDir()) / "board";
    fs::create_directories(root);
    std::string content(64 * MiB, '\0');
    for (size_t i = 0; i < content.size(); ++i) {
        content[i] = static_cast<char>(i % 251);
    }
    std::ofstream(root / "big.bin", std::ios::binary) << content;
    Program program({"--port", "0", "--root", root.string()}, Program::Memory::Measured);
    const int port = program.port();
    program.drain();

    const int64_t residentBefore = residentBytes(program.pid);
    const int64_t readBefore = readBytes(program.pid);
    RawClient client(port);
    client.send("GET /big.bin HTTP/1.1\r\nHost: board\r\n\r\n");
    const std::string first = client.read(1, 60s);
    ASSERT_EQ(first, "H");

    // While the client does not read, the server holds no more than what
    // fits in the connection: it has neither read the file whole nor kept
    // it in memory.
    std::this_thread::sleep_for(300ms);
    EXPECT_LT(readBytes(program.pid) - readBefore, 24 * MiB);
    EXPECT_LT(residentBytes(program.pid) - residentBefore, 24 * MiB);

    const std::string reply = first + client.reply(60s);
    EXPECT_EQ(RawClient::statusOf(reply), 200);
    const size_t bodyAt = reply.find("\r\n\r\n");
    ASSERT_NE(bodyAt, std::string::npos);
    EXPECT_EQ(reply.size() - bodyAt - 4, content.size());
    EXPECT_TRUE(reply.compare(bodyAt + 4, std::string::npos, content) == 0);
}

}  // namespace
}  // namespace board_sim::test

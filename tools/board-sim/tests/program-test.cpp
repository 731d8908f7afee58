#include "test-environment.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The program, started with `arguments`, its standard output on a pipe.
class Program {
public:
    explicit Program(std::vector<std::string> arguments)
    {
        int fds[2];
        if (pipe(fds) != 0) {
            throw std::runtime_error("pipe");
        }
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            std::vector<char*> argv;
            std::string program = BOARD_SIM_PROGRAM;
            argv.push_back(program.data());
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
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
        if (out) {
            fclose(out);
        }
    }

    std::string line()
    {
        char buffer[1024];
        return fgets(buffer, sizeof buffer, out) ? std::string(buffer) : std::string();
    }

    // Sends `signal` and returns the exit status.
    int stop(int signal)
    {
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }

    pid_t pid = -1;
    FILE* out = nullptr;
};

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
          std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--root"}}) {
        Program program(arguments);
        int status = 0;
        waitpid(program.pid, &status, 0);
        program.pid = -1;
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
    }
}

}  // namespace

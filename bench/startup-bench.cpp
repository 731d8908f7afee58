// Start-up: lumidesk from process start to the first request of its first
// page, with the shipped chip (every page it knows) and with a chip of one
// page, against an empty Qt main window of the same size, shown, with one
// turn of the event loop (lumidesk-bench-empty-window).
//
// Both programs are started the same way, by fork and exec, on the
// offscreen platform, each in a fresh HOME, in the same working folder, and
// in turn within one benchmark (which goes first alternates), so that both
// see the machine as it is at that moment. Each is killed where its
// measure ends: lumidesk when its first request reaches the simulated
// board (whose reply is held back until then: lumidesk waits for it doing
// nothing), the window when it has said it is up. CPU time is the child's
// own, all its threads, as wait4 reports it; wall time runs from the fork
// to the moment the request arrives or the window's word does.

#include "comparison.h"

#include "board-sim/server.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// lumidesk's window when it reads its first page: its minimum size.
const int WindowWidth = 1150;
const int WindowHeight = 740;
// How long a program may take to come up before the launch counts as failed.
const auto ReadyMax = 60s;

// One start of a program, up to where its measure ends.
struct Launch {
    double wall = 0.0;  // seconds
    double cpu = 0.0;   // seconds, user and system
    std::string failure;
};

double seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// The simulated board lumidesk starts against. It notes when the first
// request of a launch arrives and holds the reply to it until the launch is
// over.
class StartupBoard {
public:
    StartupBoard()
        : server([] {
              board_sim::Server::Options options;
              options.port = 0;
              options.log = [](const std::string&) {};
              options.historyMax = 0;
              return options;
          }())
    {
        server.start();
        server.replyEditSet([this](const Json::Value&, Json::Value&) { arrived(); });
    }

    int port() const { return server.port(); }

    // A launch begins: the next request is its first.
    void arm()
    {
        std::lock_guard<std::mutex> lock(mutex);
        isArrived = false;
        isReleased = false;
    }
    // When the first request arrived; false when none did within ReadyMax
    // or `isGone` says the program has ended first.
    bool arrival(Clock::time_point& at, const std::function<bool()>& isGone)
    {
        const auto end = Clock::now() + ReadyMax;
        std::unique_lock<std::mutex> lock(mutex);
        while (!isArrived && Clock::now() < end) {
            if (condition.wait_for(lock, 20ms, [this] { return isArrived; })) {
                break;
            }
            lock.unlock();
            const bool gone = isGone();
            lock.lock();
            if (gone && !isArrived) {
                return false;
            }
        }
        at = arrivedAt;
        return isArrived;
    }
    // The launch is over: the held reply may go (to nobody).
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        isReleased = true;
        condition.notify_all();
    }

private:
    void arrived()
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!isArrived) {
            arrivedAt = Clock::now();
            isArrived = true;
            condition.notify_all();
        }
        condition.wait_for(lock, ReadyMax, [this] { return isReleased; });
    }

    board_sim::Server server;
    std::mutex mutex;
    std::condition_variable condition;
    bool isArrived = false;
    bool isReleased = true;
    Clock::time_point arrivedAt;
};

// What the launches share: the board, a working folder per chip, a count
// for fresh HOME folders.
class Startup {
public:
    static Startup& instance()
    {
        static Startup startup;
        return startup;
    }

    // lumidesk with the chip of `pages` pages (0: the shipped chip).
    Launch lumidesk(int pages)
    {
        board.arm();
        const fs::path home = freshHome(true);
        Launch launch = run({LUMIDESK_PROGRAM}, workFolder(pages), home, -1, [&](pid_t pid, Clock::time_point& at) {
            return board.arrival(at, [pid] { return isEnded(pid); });
        });
        board.release();
        fs::remove_all(home);
        return launch;
    }

    // The empty main window, started the same way.
    Launch emptyWindow()
    {
        const fs::path home = freshHome(false);
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return {0.0, 0.0, std::string("pipe: ") + std::strerror(errno)};
        }
        Launch launch = run({EMPTY_WINDOW_PROGRAM, "3", std::to_string(WindowWidth), std::to_string(WindowHeight)},
                            workFolder(0), home, fds[1], [&](pid_t, Clock::time_point& at) {
                                ::close(fds[1]);
                                fds[1] = -1;
                                pollfd ready{fds[0], POLLIN, 0};
                                const int timeoutMs = static_cast<int>(std::chrono::milliseconds(ReadyMax).count());
                                char byte = 0;
                                const bool isReady = ::poll(&ready, 1, timeoutMs) == 1 && ::read(fds[0], &byte, 1) == 1;
                                at = Clock::now();
                                return isReady;
                            });
        if (fds[1] >= 0) {
            ::close(fds[1]);
        }
        ::close(fds[0]);
        fs::remove_all(home);
        return launch;
    }

private:
    Startup()
    {
        const char* tmp = std::getenv("TMPDIR");
        root = fs::path(tmp && *tmp ? tmp : "/tmp") / ("lumidesk-startup-" + std::to_string(::getpid()));
        fs::create_directories(root);
        // Once each before any measure: the files in the page cache.
        lumidesk(0);
        emptyWindow();
    }
    ~Startup() { fs::remove_all(root); }

    static bool isEnded(pid_t pid)
    {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
    }

    // The working folder holding the folder "chip": the shipped chip, or
    // one of its first `pages` pages.
    fs::path workFolder(int pages)
    {
        const fs::path folder = root / ("work-" + std::to_string(pages));
        const fs::path chip = folder / "chip" / "simulated.xml";
        if (!fs::exists(chip)) {
            fs::create_directories(chip.parent_path());
            const fs::path shipped = fs::path(LUMIDESK_CHIP_FOLDER) / "simulated.xml";
            if (pages == 0) {
                fs::copy_file(shipped, chip);
            } else {
                std::ifstream in(shipped);
                std::ofstream out(chip);
                int kept = 0;
                for (std::string line; std::getline(in, line);) {
                    if (line.find("<Page ") != std::string::npos && kept++ >= pages) {
                        continue;
                    }
                    out << line << '\n';
                }
            }
        }
        return folder;
    }

    // A HOME of its own for one launch; lumidesk's preferences point at the
    // board.
    fs::path freshHome(bool isBoardSet)
    {
        const fs::path home = root / ("home-" + std::to_string(++launches));
        fs::create_directories(home / "run");
        fs::permissions(home / "run", fs::perms::owner_all);
        if (isBoardSet) {
            fs::create_directories(home / ".lumidesk");
            std::ofstream(home / ".lumidesk" / "preferences.json")
                << R"({"server": {"type": "http", "index": 0, "hosts": [{"ip": "127.0.0.1", "port": )" << board.port()
                << "}]}}\n";
        }
        return home;
    }

    // Starts `arguments` in `folder` with `home`, `readyFd` as descriptor 3
    // (-1: none), waits for `ready` to say it is up (and when), then kills
    // it and takes its CPU time.
    Launch run(const std::vector<std::string>& arguments, const fs::path& folder, const fs::path& home, int readyFd,
               const std::function<bool(pid_t, Clock::time_point&)>& ready)
    {
        // Everything the child needs is made before the fork.
        // The user's folders all come from the fresh HOME.
        const std::vector<std::string> replaced{"HOME",          "QT_QPA_PLATFORM", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                                "XDG_DATA_HOME", "XDG_STATE_HOME",  "XDG_RUNTIME_DIR"};
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text(*entry);
            if (std::find(replaced.begin(), replaced.end(), text.substr(0, text.find('='))) == replaced.end()) {
                environment.push_back(text);
            }
        }
        environment.push_back("HOME=" + home.string());
        environment.push_back("QT_QPA_PLATFORM=offscreen");
        environment.push_back("XDG_RUNTIME_DIR=" + (home / "run").string());
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        const std::string folderText = folder.string();
        const int nullFd = ::open("/dev/null", O_RDWR | O_CLOEXEC);

        Launch launch;
        const Clock::time_point start = Clock::now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(folderText.c_str()) != 0) {
                ::_exit(126);
            }
            ::dup2(nullFd, 0);
            ::dup2(nullFd, 1);
            ::dup2(nullFd, 2);
            if (readyFd == 3) {
                ::fcntl(3, F_SETFD, 0);
            } else if (readyFd >= 0) {
                ::dup2(readyFd, 3);
            }
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(nullFd);
        if (pid < 0) {
            launch.failure = std::string("fork: ") + std::strerror(errno);
            return launch;
        }
        Clock::time_point at;
        const bool isReady = ready(pid, at);
        ::kill(pid, SIGKILL);
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        if (!isReady) {
            launch.failure = arguments[0] + " did not come up (exit status " +
                             std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
            return launch;
        }
        launch.wall = std::chrono::duration<double>(at - start).count();
        launch.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
        return launch;
    }

    StartupBoard board;
    fs::path root;
    int launches = 0;
};

// lumidesk with the chip of `pages` pages (0: the shipped chip) and the
// empty window in turn.
void paired(benchmark::State& state, int pages)
{
    Startup& startup = Startup::instance();
    PairedTimes times;
    bool isOursFirst = true;
    for (auto _ : state) {
        Launch a;
        Launch b;
        if (isOursFirst) {
            a = startup.lumidesk(pages);
            b = startup.emptyWindow();
        } else {
            b = startup.emptyWindow();
            a = startup.lumidesk(pages);
        }
        isOursFirst = !isOursFirst;
        if (!a.failure.empty() || !b.failure.empty()) {
            state.SkipWithError((a.failure.empty() ? b.failure : a.failure).c_str());
            break;
        }
        times.ours += a.wall;
        times.oursCpu += a.cpu;
        times.peer += b.wall;
        times.peerCpu += b.cpu;
    }
    times.countersSet(state);
}

const int registered = [] {
    benchmark::RegisterBenchmark("startup/all-pages/paired", paired, 0)
        ->UseRealTime()
        ->Iterations(4)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("startup/one-page/paired", paired, 1)
        ->UseRealTime()
        ->Iterations(4)
        ->Unit(benchmark::kMillisecond);
    // Judged on CPU time, which the machine's load moves least; wall time
    // is shown beside it.
    Comparison all{"start-up to the first request, all pages", "startup/all-pages/paired", "", "empty Qt main window",
                   3.0, true};
    all.isPaired = true;
    all.isWallJudged = false;
    Comparison::add(all);
    // For the record: what the pages after the first cost.
    Comparison one{"start-up to the first request, one page", "startup/one-page/paired", "", "empty Qt main window"};
    one.isPaired = true;
    Comparison::add(one);
    return 0;
}();

}  // namespace
}  // namespace bench

// The benchmark of the hostile-board table's rows (hostile-board-bench.cpp):
// a Qt application on the offscreen platform, with the ratio table at the
// end (bench/comparison.h). scripts/bench runs it after the main suite;
// flags of Google Benchmark pass through.
//
// The program's globals (the settings `config`, the chip catalogue `chips`)
// read the home folder and the working directory before main() and write
// their files after it: the benchmark therefore runs as a child of itself,
// in a temporary folder that is its HOME and working directory, and the
// parent removes that folder when the child has ended.

#include "bench-arguments.h"
#include "ratio-reporter.h"

#include "control/cached-text-engine.h"
#include "images.h"

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench {
void hostileBoardRegister();
}

namespace {

const char* const SandboxVariable = "LUMIDESK_BENCH_SANDBOX";

// Runs this program again in a fresh temporary folder (HOME, XDG folders,
// working directory) and returns its exit status.
int runSandboxed(char** argv)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lumidesk-hostile-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string folder = pattern;
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        return 1;
    }
    if (child == 0) {
        const std::string runtime = folder + "/runtime";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        ::setenv("HOME", folder.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (folder + "/.cache").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
        ::setenv(SandboxVariable, folder.c_str(), 1);
        if (::chdir(folder.c_str()) == 0) {
            ::execv("/proc/self/exe", argv);
        }
        std::perror("execv");
        ::_exit(127);
    }
    int status = 0;
    pid_t waited = -1;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return waited == child && WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (std::getenv(SandboxVariable) == nullptr) {
        return runSandboxed(argv);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Each repetition builds two windows and their boards: three
    // repetitions by default.
    std::vector<std::string> arguments = bench::argumentsWithDefaults(argc, argv, 3);
    std::vector<char*> pointers = bench::pointersOf(arguments);
    int count = static_cast<int>(pointers.size());
    QApplication application(count, pointers.data());
    lumidesk::initImages();
    // As the program does: plots measure their labels through it.
    CachedTextEngine::install();
    benchmark::Initialize(&count, pointers.data());
    if (benchmark::ReportUnrecognizedArguments(count, pointers.data())) {
        return 2;
    }
    bench::hostileBoardRegister();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

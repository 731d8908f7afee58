// Test main of the GUI test executables.
//
// The program's globals (the settings object `config` and the chip catalogue
// `chips`) are built before main() and read the home folder and the working
// directory then; the settings object writes its files after main() returns.
// So before any of them is built, the process moves into a temporary folder
// of its own, as HOME and as working directory, and removes it after the
// last of them is gone. Each test then runs in a fresh folder on top of that
// (the sandbox listener shared with the other test executables).

#include "animation-watch.h"
#include "control/cached-text-engine.h"
#include "images.h"
#include "process-sandbox.h"
#include "test-environment.h"

#include <QApplication>
#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

class ProcessSandbox {
public:
    ProcessSandbox()
        : folder(lumidesk::test::makeTemporaryFolder("gui"))
    {
        const std::string runtime = folder + "/runtime";
        ::mkdir(runtime.c_str(), 0700);
        ::setenv("HOME", folder.c_str(), 1);
        // Qt keeps sockets and caches here; never in the shared /tmp.
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (folder + "/.cache").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
        std::filesystem::current_path(folder);
    }

    ~ProcessSandbox()
    {
        std::error_code error;
        std::filesystem::current_path(std::filesystem::temp_directory_path(error), error);
        lumidesk::test::removeFolder(folder);
    }

    ProcessSandbox(const ProcessSandbox&) = delete;
    ProcessSandbox& operator=(const ProcessSandbox&) = delete;

    const std::string folder;
};

// Built before every other global of the executable (a lower priority runs
// first) and so destroyed after all of them.
ProcessSandbox processSandbox __attribute__((init_priority(101)));

}  // namespace

namespace lumidesk::test {

const std::string& processSandboxDir()
{
    return processSandbox.folder;
}

}  // namespace lumidesk::test

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    const lumidesk::test::AnimationWatch animations;
    lumidesk::initImages();
    // As the program does: plots measure their labels through it.
    CachedTextEngine::install();
    ::testing::UnitTest::GetInstance()->listeners().Append(new lumidesk::test::SandboxListener());
    return RUN_ALL_TESTS();
}

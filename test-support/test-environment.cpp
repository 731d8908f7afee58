/*
 * A googletest listener gives each test its own sandbox. OnTestStart makes a fresh folder holding
 * "home" and "tmp", saves the working directory, HOME and TMPDIR, then points all three into it;
 * OnTestEnd puts them back and deletes the folder. sandboxDir() and temporaryDir() read the shared
 * paths, which are empty outside a test. The helpers list folders, make temporary folders and
 * remove trees that tests may have made read-only.
 */
#include "test-environment.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace lumidesk::test {

namespace {

const char* const TemporaryVariable = "TMPDIR";

// The folder that holds both of the running test's folders.
std::string currentFolder;
// The "home" folder: the test's HOME and working directory.
std::string currentSandbox;
std::string currentTemporary;

}  // namespace

const std::string& sandboxDir()
{
    return currentSandbox;
}

const std::string& temporaryDir()
{
    return currentTemporary;
}

std::vector<std::string> folderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Sorted because directory order is unspecified; without an error code the listing throws when
    // the folder cannot be read.
    std::sort(names.begin(), names.end());
    return names;
}

std::string makeTemporaryFolder(const std::string& purpose)
{
    // temp_directory_path follows TMPDIR, so a folder made during a test lands in the test's own
    // tmp folder and goes with it; mkdtemp fills in the six X in place.
    std::string pattern = (std::filesystem::temp_directory_path() / ("lumidesk-" + purpose + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary folder for " + purpose);
    }
    return pattern;
}

void removeFolder(const std::string& folder)
{
    std::error_code error;
    // Tests may leave read-only folders behind; make them removable first.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
    }
    // Errors are swallowed: a removal that fails leaves the folder behind instead of failing the
    // test.
    std::filesystem::remove_all(folder, error);
}

void SandboxListener::OnTestStart(const ::testing::TestInfo&)
{
    // Made before TMPDIR is changed, so it sits in the parent's temporary folder; create_directory
    // and current_path below throw on failure.
    currentFolder = makeTemporaryFolder("test");
    currentSandbox = (std::filesystem::path(currentFolder) / "home").string();
    currentTemporary = (std::filesystem::path(currentFolder) / "tmp").string();
    std::filesystem::create_directory(currentSandbox);
    std::filesystem::create_directory(currentTemporary);

    std::error_code error;
    previousDir = std::filesystem::current_path(error).string();
    const char* home = std::getenv("HOME");
    // An unset HOME and an empty one are both saved as empty and so both restored as unset.
    previousHome = home ? home : "";
    const char* temporary = std::getenv(TemporaryVariable);
    // Kept apart from the value so an unset TMPDIR is unset again rather than set empty.
    hadTemporary = temporary != nullptr;
    previousTemporary = temporary ? temporary : "";

    ::setenv("HOME", currentSandbox.c_str(), 1);
    ::setenv(TemporaryVariable, currentTemporary.c_str(), 1);
    std::filesystem::current_path(currentSandbox);
}

void SandboxListener::OnTestEnd(const ::testing::TestInfo&)
{
    std::error_code error;
    if (!previousDir.empty()) {
        // The working directory lies inside the folder removed below, so it goes back first.
        std::filesystem::current_path(previousDir, error);
    }
    if (previousHome.empty()) {
        ::unsetenv("HOME");
    } else {
        ::setenv("HOME", previousHome.c_str(), 1);
    }
    if (hadTemporary) {
        ::setenv(TemporaryVariable, previousTemporary.c_str(), 1);
    } else {
        ::unsetenv(TemporaryVariable);
    }
    if (!currentFolder.empty()) {
        removeFolder(currentFolder);
    }
    // Cleared so sandboxDir() and temporaryDir() are empty between tests.
    currentFolder.clear();
    currentSandbox.clear();
    currentTemporary.clear();
}

}  // namespace lumidesk::test

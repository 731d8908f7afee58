#include "test-environment.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace lumidesk::test {

namespace {
std::string currentSandbox;
}

const std::string& sandboxDir()
{
    return currentSandbox;
}

std::string makeTemporaryFolder(const std::string& purpose)
{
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
    std::filesystem::remove_all(folder, error);
}

void SandboxListener::OnTestStart(const ::testing::TestInfo&)
{
    currentSandbox = makeTemporaryFolder("test");

    std::error_code error;
    previousDir = std::filesystem::current_path(error).string();
    const char* home = std::getenv("HOME");
    previousHome = home ? home : "";

    ::setenv("HOME", currentSandbox.c_str(), 1);
    std::filesystem::current_path(currentSandbox);
}

void SandboxListener::OnTestEnd(const ::testing::TestInfo&)
{
    std::error_code error;
    if (!previousDir.empty()) {
        std::filesystem::current_path(previousDir, error);
    }
    if (previousHome.empty()) {
        ::unsetenv("HOME");
    } else {
        ::setenv("HOME", previousHome.c_str(), 1);
    }
    if (!currentSandbox.empty()) {
        removeFolder(currentSandbox);
    }
    currentSandbox.clear();
}

}  // namespace lumidesk::test

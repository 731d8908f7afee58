#pragma once

#include <gtest/gtest.h>

#include <string>

namespace lumidesk::test {

// Gives every test a fresh temporary folder as HOME and working directory,
// and removes it (with everything the test left in it) afterwards.
class SandboxListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& info) override;
    void OnTestEnd(const ::testing::TestInfo& info) override;

private:
    std::string previousDir;
    std::string previousHome;
};

// The folder of the running test (empty outside a test).
const std::string& sandboxDir();

// A new, empty folder "lumidesk-<purpose>-XXXXXX" in the system's temporary
// folder; std::runtime_error when it cannot be made.
std::string makeTemporaryFolder(const std::string& purpose);

// Removes `folder` with everything in it, read-only entries included;
// failures are ignored.
void removeFolder(const std::string& folder);

}  // namespace lumidesk::test

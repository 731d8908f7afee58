#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumidesk::test {

// Gives every test a fresh temporary folder of its own and removes it (with
// everything the test left in it) afterwards. Inside it, "home" is the
// test's HOME and working directory and "tmp" its TMPDIR, so that whatever
// the test, the code under test or a program it starts puts into "the
// temporary folder" stays the test's own and never meets another run.
class SandboxListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& info) override;
    void OnTestEnd(const ::testing::TestInfo& info) override;

private:
    std::string previousDir;
    std::string previousHome;
    std::string previousTemporary;
    bool hadTemporary = false;
};

// The running test's HOME and working directory (empty outside a test).
const std::string& sandboxDir();

// The running test's temporary folder, its TMPDIR (empty outside a test):
// next to sandboxDir(), not inside it, so that files kept there are not
// seen in the working directory. Files that a test puts "outside" a folder
// under test go here or into sandboxDir(), never into the shared /tmp.
const std::string& temporaryDir();

// A new, empty folder "lumidesk-<purpose>-XXXXXX" in the system's temporary
// folder; std::runtime_error when it cannot be made.
std::string makeTemporaryFolder(const std::string& purpose);

// Removes `folder` with everything in it, read-only entries included;
// failures are ignored.
void removeFolder(const std::string& folder);

// The names in a folder, sorted: what a test sees to tell that nothing was
// left behind or let out.
std::vector<std::string> folderNames(const std::string& folder);

}  // namespace lumidesk::test

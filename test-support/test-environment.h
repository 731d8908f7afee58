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

}  // namespace lumidesk::test

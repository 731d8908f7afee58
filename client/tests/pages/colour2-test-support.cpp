/*
 * Helpers for the colour-stage page tests that inspect what a BoardWindow recorded. onlyReads
 * walks the recorded function names and fails on the first one that is not a read, naming it in
 * the message. requestsOf returns, in recorded order, every recorded request whose "function"
 * field equals the given name exactly.
 */
#include "colour2-test-support.h"

namespace lumidesk::test {

namespace {

// What a request of the tuning protocol is, from its function's name.
bool isRead(const std::string& function)
{
    // A name counts as a read if either marker appears anywhere in it.
    for (const char* verb : {"Get(", "enabelGet("}) {
        if (function.find(verb) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

::testing::AssertionResult onlyReads(const BoardWindow& board)
{
    for (const std::string& function : board.functions()) {
        if (!isRead(function)) {
            return ::testing::AssertionFailure() << "the page sent " << function;
        }
    }
    return ::testing::AssertionSuccess();
}

std::vector<Json::Value> requestsOf(const BoardWindow& board, const std::string& function)
{
    std::vector<Json::Value> found;
    for (const Json::Value& jRequest : board.requests()) {
        if (jRequest["function"].asString() == function) {
            found.push_back(jRequest);
        }
    }
    return found;
}

}  // namespace lumidesk::test

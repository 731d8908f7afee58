#pragma once

#include "board-sim/server.h"
#include "http-test-server.h"
#include "transfer-client.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <memory>
#include <string>

namespace rest::test {

// A transport holder over HTTP to `configuration`, made the request layer's
// transport.
std::unique_ptr<t_transfer::ClientHolder> transportSet(const Json::Value& configuration);

// The tests that talk to the simulated board over loopback HTTP.
class BoardTest : public ::testing::Test {
protected:
    explicit BoardTest(bool isSimulate = false);

    // The latest request the board received, and the bytes of one of its
    // Base64 keys.
    Json::Value lastRequest() const;
    std::string lastBytes(const char* key) const;
    std::string lastPath() const;

    // The content of a file in the board's file area, and writing one there
    // (with the folders on the way to it).
    std::string boardFile(const std::string& name) const;
    void boardFileWrite(const std::string& name, const std::string& content) const;

    std::unique_ptr<board_sim::Server> board;
    std::unique_ptr<t_transfer::ClientHolder> holder;
};

// The tests that need replies no sound board gives: a server that answers
// with scripted replies.
class ScriptedTest : public ::testing::Test {
protected:
    ScriptedTest();

    // Queues a JSON reply body.
    void reply(const std::string& body);
    Json::Value lastRequest() const;
    size_t requestCount() const;

    lumidesk::test::HttpTestServer server;
    std::unique_ptr<t_transfer::ClientHolder> holder;
};

// The Base64 text of raw bytes, and the bytes of a Base64 text.
std::string base64(const std::string& bytes);
std::string bytesOf(const std::string& text);

}  // namespace rest::test

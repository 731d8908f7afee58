/*
 * Provides two fixtures. BoardTest starts the simulated board server on loopback; ScriptedTest
 * runs an HTTP test server that answers from queued replies. Each fixture installs an HTTP
 * ClientHolder as the request layer's transport and keeps it in its holder member. Helpers read
 * back the last request the server received and convert between raw bytes and Base64.
 */
#include "board-fixture.h"

#include "base64.h"
#include "board-sim/board-files.h"
#include "json-app.h"
#include "rest/abstract.h"
#include "test-environment.h"

#include <filesystem>

namespace rest::test {

std::unique_ptr<t_transfer::ClientHolder> transportSet(const Json::Value& configuration)
{
    Json::Value jConfiguration = configuration;
    auto holder = std::make_unique<t_transfer::ClientHolder>(
        t_transfer::ClientHolder::Http, [](const std::string&) {}, jConfiguration);
    // The returned pointer is stored in the fixture's holder member for the life of the test.
    rest::Abstract::clientHolderSet(*holder);
    return holder;
}

BoardTest::BoardTest(bool isSimulate)
{
    board_sim::Server::Options options;
    // Port 0, with the address the client uses taken afterwards from board->configuration().
    options.port = 0;
    // In the test's own temporary folder, next to its working directory:
    // what a fault lets out of the root lands where only this test looks.
    options.root = (std::filesystem::path(lumidesk::test::temporaryDir()) / "board").string();
    options.isSimulate = isSimulate;
    options.log = [](const std::string&) {};
    board = std::make_unique<board_sim::Server>(options);
    // The server is started before its configuration is read for the transport.
    board->start();
    holder = transportSet(board->configuration());
}

Json::Value BoardTest::lastRequest() const
{
    return board->lastExchange().request;
}

std::string BoardTest::lastBytes(const char* key) const
{
    return bytesOf(lastRequest()[key].asString());
}

std::string BoardTest::lastPath() const
{
    return board->lastExchange().path;
}

std::string BoardTest::boardFile(const std::string& name) const
{
    return board_sim::BoardFiles(board->root()).read(name);
}

void BoardTest::boardFileWrite(const std::string& name, const std::string& content) const
{
    board_sim::BoardFiles(board->root()).write(name, content);
}

// server is declared before holder, so it is constructed first and its configuration can be read
// in this initializer.
ScriptedTest::ScriptedTest() : holder(transportSet(server.configuration())) {}

void ScriptedTest::reply(const std::string& body)
{
    server.replyAdd(lumidesk::test::HttpReply::json(body));
}

Json::Value ScriptedTest::lastRequest() const
{
    const auto requests = server.requests();
    if (requests.empty()) {
        // With no request yet, the test is marked failed and a null value is returned, so the
        // caller can go on.
        ADD_FAILURE() << "no request arrived";
        return Json::Value();
    }
    // The body of the most recent request is parsed as JSON.
    return t_common::JsonApp::fromString(requests.back().body);
}

size_t ScriptedTest::requestCount() const
{
    return server.requests().size();
}

std::string base64(const std::string& bytes)
{
    // The length is cast to unsigned int to match encode's parameter.
    return t_common::Base64::encode(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

std::string bytesOf(const std::string& text)
{
    return t_common::Base64::decode(text);
}

}  // namespace rest::test

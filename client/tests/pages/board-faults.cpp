/*
 * Stands in for the tuning server in page tests: an HTTP test server whose handler parses each
 * request body, records it, and replies with a reply a test has set for that request's "function",
 * or else with the simulated board's own answer. The replies map and the received list are shared
 * between the test thread and the server's handler, so every access holds the mutex. connect()
 * must come before the window sends anything for its requests to arrive here.
 */
#include "board-faults.h"

#include "base64.h"
#include "json-app.h"
#include "main-window.h"

#include <QDir>

namespace lumidesk::test {

BoardFaults::BoardFaults()
    : board((QDir::currentPath() + "/faulty-board").toStdString())
{
    // Connections closed at once when idle, so that the server ends at once.
    HttpTestServer::Options options;
    // With no idle keep-alive the server's connections close at once, so resetting it in the
    // destructor does not wait on an open connection.
    options.keepAliveSeconds = 0;
    pServer = std::make_unique<HttpTestServer>(options);
    pServer->handlerSet([this](const HttpRecord& record) {
        Json::Value jRequest;
        try {
            // A body that is not JSON leaves jRequest null; it is still recorded and then goes to
            // the simulated board as it came.
            jRequest = t_common::JsonApp::fromString(record.body);
        } catch (const std::exception&) {
        }
        Json::Value jReply;
        {
            std::lock_guard<std::mutex> lock(mutex);
            received.push_back(jRequest);
            const auto found = replies.find(jRequest["function"].asString());
            if (found != replies.end()) {
                jReply = found->second;
            }
        }
        // A null reply means no set reply matched, so the simulated board answers from the raw
        // body.
        if (jReply.isNull()) {
            jReply = board.handle(record.body);
        }
        return HttpReply::json(t_common::JsonApp::toString(jReply, ""));
    });
}

BoardFaults::~BoardFaults()
{
    // The handler uses the board, the mutex and the maps, so the server is stopped before any of
    // them is destroyed.
    pServer.reset();
}

void BoardFaults::answer(const std::string& function, const Json::Value& jReply)
{
    std::lock_guard<std::mutex> lock(mutex);
    replies[function] = jReply;
}

void BoardFaults::error(const std::string& function, const std::string& message)
{
    Json::Value jReply;
    jReply["error"] = 1;
    jReply["message"] = message;
    answer(function, jReply);
}

void BoardFaults::recordSize(const std::string& function, const std::string& key, unsigned int size)
{
    // Only the length matters here: `size` bytes are Base64-encoded into `key`, so a test can hand
    // the page a record longer or shorter than it expects.
    const std::string bytes(size, '\0');
    Json::Value jReply;
    jReply["error"] = 0;
    jReply["message"] = "";
    jReply[key] = t_common::Base64::encode(bytes.data(), size);
    answer(function, jReply);
}

void BoardFaults::connect(MainWindow& window)
{
    // The window's transport takes the server's configuration, so its later requests come here
    // instead of going to the shared simulated board.
    Json::Value jConfiguration = pServer->configuration();
    window.clientHolderSet(jConfiguration);
}

std::vector<Json::Value> BoardFaults::requests() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}

}  // namespace lumidesk::test

#pragma once

// A scripted board for the tests of the auto-control pages.

#include "http-test-server.h"
#include "json-app.h"
#include "main-window.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <map>

namespace lumidesk::test {

// A board that answers as a test says, for what the simulated board never
// does (no auto focus, error replies, odd file names). It serves the main
// window from attach() on: each request "id" gets its scripted reply, or
// success with no keys.
class ScriptedBoard {
public:
    ScriptedBoard()
        : server(HttpTestServer::Options{0, 0})
    {
        server.handlerSet([this](const HttpRecord& record) {
            if (record.method == "GET") {
                const auto file = files.find(record.path);
                if (file == files.end()) {
                    return HttpReply::empty(404);
                }
                HttpReply reply;
                reply.contentType = "x-application/octet-stream";
                reply.body = file->second;
                return reply;
            }
            const Json::Value jRequest = t_common::JsonApp::fromString(record.body);
            Json::Value jReply(Json::objectValue);
            const auto reply = replies.find(jRequest["id"].asInt());
            if (reply != replies.end()) {
                jReply = reply->second;
            }
            if (!jReply.isMember("error")) {
                jReply["error"] = 0;
                jReply["message"] = "";
            }
            return HttpReply::json(t_common::JsonApp::toString(jReply, ""));
        });
    }

    void attach(MainWindow& window)
    {
        Json::Value jConfig = server.configuration();
        window.clientHolderSet(jConfig);
    }

    // Replies to the request of that id (set before the request is made).
    std::map<int, Json::Value> replies;
    // Board files served for GET, by path ("/name").
    std::map<std::string, std::string> files;
    // No idle connections kept open, so the server ends at once.
    HttpTestServer server;
};

}  // namespace lumidesk::test

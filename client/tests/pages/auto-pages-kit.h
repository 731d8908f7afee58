#pragma once

// What the tests of the auto-control pages share: finding a page's controls
// by what a user reads on them, and the record a request carried.

#include "control/slider-spin-widget.h"

#include "base64.h"
#include "http-test-server.h"
#include "json-app.h"
#include "main-window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <json/value.h>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace lumidesk::test {

// The control of type T on `page` whose text is `text`.
template <typename T>
T* control(QWidget& page, const QString& text)
{
    for (T* pControl : page.findChildren<T*>()) {
        if (pControl->text() == text) {
            return pControl;
        }
    }
    throw std::logic_error("no control " + text.toStdString());
}

// The slider row captioned `caption`.
inline SliderSpinWidget* row(QWidget& page, const QString& caption)
{
    for (SliderSpinWidget* pRow : page.findChildren<SliderSpinWidget*>()) {
        const QLabel* pLabel = pRow->findChild<QLabel*>();
        if (pLabel && pLabel->text() == caption) {
            return pRow;
        }
    }
    throw std::logic_error("no slider row " + caption.toStdString());
}

// The record a request carried Base64-encoded under `key`.
template <typename Record>
Record recordOf(const Json::Value& jRequest, const char* key = "config")
{
    Record record{};
    t_common::Base64::decode(jRequest[key].asString(), record);
    return record;
}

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

#pragma once

#include "board-window.h"
#include "http-test-server.h"
#include "widget-shot.h"

#include "base64.h"

#include <json/value.h>

#include <QGroupBox>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

class QAbstractButton;
class SliderSpinWidget;

namespace lumidesk::test {

// The child of `page` of type T showing `text` (a group box: its title);
// fails the test when there is none.
template <typename T>
T* childNamed(QWidget& page, const QString& text)
{
    for (T* pWidget : page.findChildren<T*>()) {
        if constexpr (std::is_base_of_v<QGroupBox, T>) {
            if (pWidget->title() == text) {
                return pWidget;
            }
        } else if (pWidget->text() == text) {
            return pWidget;
        }
    }
    ADD_FAILURE() << "no " << T::staticMetaObject.className() << " " << text.toStdString();
    return nullptr;
}

// The slider row of `page` captioned `text`; fails the test when none is.
SliderSpinWidget* rowNamed(QWidget& page, const QString& text);
// The check box, radio button or push button of `page` showing `text`.
QAbstractButton* buttonNamed(QWidget& page, const QString& text);

// The record a request carried Base64-encoded under `key`.
template <typename Record>
Record recordOf(const Json::Value& jRequest, const char* key = "config")
{
    Record record{};
    t_common::Base64::decode(jRequest[key].asString(), record);
    return record;
}

// The main window at its smallest size with its page shown, rendered
// (kept as <name>.png where LUMIDESK_SHOTS says).
QImage shootWindow(BoardWindow& board, const QString& name);

// The Base64 text of `count` bytes of zeros: a record of the wrong size.
std::string zeroBytes(unsigned int count);

// Whether every request since the last requestsClear() only read.
::testing::AssertionResult onlyReads(const BoardWindow& board);

// The requests since the last requestsClear() whose "function" is `function`.
std::vector<Json::Value> requestsOf(const BoardWindow& board, const std::string& function);

// A board that answers from a script, for replies the simulated board never
// gives (error replies, records of the wrong size). Built on a window, it
// becomes that window's transport: each request is answered with the reply
// scripted for its "function" ("error" 0 added unless the reply has one),
// any other request with error 1 and the message "not scripted".
class ScriptedBoard {
public:
    explicit ScriptedBoard(BoardWindow& board);

    void answer(const std::string& function, const Json::Value& jReply);
    // An error reply with that message.
    void fail(const std::string& function, const std::string& message);

    // The "function" texts received, oldest first.
    std::vector<std::string> functions() const;

private:
    mutable std::mutex mutex;
    std::map<std::string, Json::Value> replies;
    HttpTestServer server;
};

}  // namespace lumidesk::test

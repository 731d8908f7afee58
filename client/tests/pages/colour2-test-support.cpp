#include "colour2-test-support.h"

#include "control/slider-spin-widget.h"
#include "main-window.h"
#include "widget-shot.h"

#include <QAbstractButton>
#include <QLabel>

#include <json/reader.h>
#include <json/writer.h>

#include <gtest/gtest.h>

#include <mutex>
#include <sstream>

namespace lumidesk::test {

namespace {

// What a request of the tuning protocol is, from its function's name.
bool isRead(const std::string& function)
{
    for (const char* verb : {"Get(", "enabelGet("}) {
        if (function.find(verb) != std::string::npos) {
            return true;
        }
    }
    return false;
}

Json::Value parsed(const std::string& text)
{
    Json::Value jValue;
    std::istringstream stream(text);
    Json::CharReaderBuilder builder;
    std::string errors;
    Json::parseFromStream(builder, stream, &jValue, &errors);
    return jValue;
}

std::string written(const Json::Value& jValue)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, jValue);
}

}  // namespace

SliderSpinWidget* rowNamed(QWidget& page, const QString& text)
{
    for (auto* pRow : page.findChildren<SliderSpinWidget*>()) {
        auto* pLabel = pRow->findChild<QLabel*>();
        if (pLabel && pLabel->text() == text) {
            return pRow;
        }
    }
    ADD_FAILURE() << "no slider row " << text.toStdString();
    return nullptr;
}

QAbstractButton* buttonNamed(QWidget& page, const QString& text)
{
    return childNamed<QAbstractButton>(page, text);
}

QImage shootWindow(BoardWindow& board, const QString& name)
{
    MainWindow& window = board.window();
    window.resize(window.minimumSizeHint().expandedTo(window.minimumSize()));
    return shoot(window, name);
}

std::string zeroBytes(unsigned int count)
{
    const std::string bytes(count, '\0');
    return t_common::Base64::encode(bytes.data(), count);
}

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

ScriptedBoard::ScriptedBoard(BoardWindow& board)
{
    server.handlerSet([this](const HttpRecord& request) {
        const std::string function = parsed(request.body)["function"].asString();
        const std::lock_guard<std::mutex> lock(mutex);
        const auto found = replies.find(function);
        if (found == replies.end()) {
            Json::Value jReply;
            jReply["error"] = 1;
            jReply["message"] = "not scripted";
            return HttpReply::json(written(jReply));
        }
        Json::Value jReply = found->second;
        if (!jReply.isMember("error")) {
            jReply["error"] = 0;
        }
        return HttpReply::json(written(jReply));
    });
    Json::Value jConfig = server.configuration();
    board.window().clientHolderSet(jConfig);
}

void ScriptedBoard::answer(const std::string& function, const Json::Value& jReply)
{
    const std::lock_guard<std::mutex> lock(mutex);
    replies[function] = jReply;
}

void ScriptedBoard::fail(const std::string& function, const std::string& message)
{
    Json::Value jReply;
    jReply["error"] = 1;
    jReply["message"] = message;
    answer(function, jReply);
}

std::vector<std::string> ScriptedBoard::functions() const
{
    std::vector<std::string> texts;
    for (const HttpRecord& request : server.requests()) {
        texts.push_back(parsed(request.body)["function"].asString());
    }
    return texts;
}

}  // namespace lumidesk::test

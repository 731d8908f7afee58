#include "colour2-test-support.h"

#include "control/slider-spin-widget.h"
#include "main-window.h"
#include "widget-shot.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>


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

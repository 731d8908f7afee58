// Before any Qt header: the board's headers use the word "slots".
#include "board-window.h"

#include "page-probe.h"
#include "widget-shot.h"

#include "control/slider-spin-widget.h"
#include "main-window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace lumidesk::test {

SliderSpinWidget* rowOf(QWidget& page, const QString& text)
{
    for (SliderSpinWidget* pRow : page.findChildren<SliderSpinWidget*>()) {
        const QLabel* pLabel = pRow->findChild<QLabel*>();
        if (pLabel && pLabel->text() == text) {
            return pRow;
        }
    }
    ADD_FAILURE() << "no row " << text.toStdString();
    return nullptr;
}

QAbstractButton* buttonOf(QWidget& page, const QString& text)
{
    for (QAbstractButton* pButton : page.findChildren<QAbstractButton*>()) {
        if (QString(pButton->text()).remove('&') == text) {
            return pButton;
        }
    }
    // A check box without text to the right of its label in a grid.
    for (QLabel* pLabel : page.findChildren<QLabel*>()) {
        if (pLabel->text() != text || !pLabel->parentWidget()) {
            continue;
        }
        for (QGridLayout* pGrid : pLabel->parentWidget()->findChildren<QGridLayout*>()) {
            const int index = pGrid->indexOf(pLabel);
            if (index < 0) {
                continue;
            }
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            pGrid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            if (QLayoutItem* pItem = pGrid->itemAtPosition(row, column + 1)) {
                if (auto* pBox = qobject_cast<QCheckBox*>(pItem->widget())) {
                    return pBox;
                }
            }
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

QImage shootSmallest(BoardWindow& board, const QString& name)
{
    board.window().resize(board.window().minimumSizeHint());
    return shoot(board.window(), name);
}

QString ledTip(BoardWindow& board)
{
    const QLabel* pLed = board.window().statusBar()->findChild<QLabel*>("LED");
    return pLed ? pLed->toolTip() : QString("(no LED)");
}

std::vector<Json::Value> requestsOf(const std::vector<Json::Value>& requests, const std::string& function)
{
    std::vector<Json::Value> found;
    for (const Json::Value& jRequest : requests) {
        if (jRequest["function"].asString() == function) {
            found.push_back(jRequest);
        }
    }
    return found;
}

Json::Value onlyRequest(const std::vector<Json::Value>& requests, const std::string& function, int id)
{
    EXPECT_EQ(requests.size(), 1u);
    if (requests.size() != 1u) {
        return Json::Value();
    }
    EXPECT_EQ(requests[0]["function"].asString(), function);
    EXPECT_EQ(requests[0]["id"].asInt(), id);
    return requests[0];
}

Json::Value wrongSizeReply(const std::string& key)
{
    Json::Value jReply;
    jReply["error"] = 0;
    jReply[key] = "AAAA";
    return jReply;
}

bool anyWrite(const std::vector<Json::Value>& requests)
{
    for (const Json::Value& jRequest : requests) {
        const std::string function = jRequest["function"].asString();
        if (function.find("Get(") == std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace lumidesk::test

#include "page-probe.h"

#include "control/slider-spin-widget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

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

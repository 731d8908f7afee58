#pragma once

#include "board-window.h"
#include "widget-shot.h"

#include "base64.h"

#include <json/value.h>

#include <QGroupBox>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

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

// Whether every request since the last requestsClear() only read.
::testing::AssertionResult onlyReads(const BoardWindow& board);

// The requests since the last requestsClear() whose "function" is `function`.
std::vector<Json::Value> requestsOf(const BoardWindow& board, const std::string& function);

}  // namespace lumidesk::test

#pragma once

// What the tests of the auto-control pages share: finding a page's controls
// by what a user reads on them, and the record a request carried.

#include "control/slider-spin-widget.h"

#include "base64.h"

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <json/value.h>

#include <gtest/gtest.h>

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

}  // namespace lumidesk::test

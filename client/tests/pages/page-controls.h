#pragma once

#include "base64.h"

#include <QString>
#include <QWidget>

#include <json/value.h>

class QAbstractButton;
class QLabel;
class QTimer;
class SliderSpinWidget;

namespace lumidesk::test {

// Finds a page's controls as a user sees them: by their caption or by the
// label beside them. Each fails the test (and returns null) when there is
// no such control.

// The visible label showing `text`.
QLabel* labelOf(QWidget& root, const QString& text);
// The widget `columns` grid columns right of the label showing `text`.
QWidget* besideWidget(QWidget& root, const QString& text, int columns = 1);
template <typename T>
T* beside(QWidget& root, const QString& text, int columns = 1)
{
    return qobject_cast<T*>(besideWidget(root, text, columns));
}
// The check box or push button with that caption.
QAbstractButton* buttonOf(QWidget& root, const QString& text);
// The slider row with that caption.
SliderSpinWidget* sliderRow(QWidget& root, const QString& text);
// The page's own timer (a direct child).
QTimer* pageTimer(QWidget& page);
// One timeout of `timer`, as if its interval had passed.
void tick(QTimer* pTimer);

// The record that a request or reply carries Base64-encoded under `key`.
template <typename Record>
Record recordOf(const Json::Value& jDocument, const char* key = "config")
{
    Record record{};
    t_common::Base64::decode(jDocument[key].asString(), record);
    return record;
}

}  // namespace lumidesk::test

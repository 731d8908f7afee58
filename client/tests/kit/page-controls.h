#pragma once

#include "base64.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <json/value.h>

#include <cstring>
#include <stdexcept>

class QAbstractButton;
class QAction;
class QGroupBox;
class QLabel;
class QTimer;
class SliderSpinWidget;

namespace lumidesk::test {

// Finds the controls of a page or dialog as a user sees them: by their
// caption or by the label beside them, mnemonic ampersands ignored. Each
// fails the test with std::logic_error when there is no such control. A
// page not shown yet has its controls built first (a page builds them when
// it is first shown).

// `root`, its controls built when it is a page.
QWidget& builtRoot(QWidget& root);

// `text` without its mnemonic ampersands.
inline QString withoutMnemonics(QString text)
{
    return text.remove('&');
}

// The first control of type T under `root` showing `text` (a button, a
// label, a line edit...).
template <typename T>
T* controlOf(QWidget& root, const QString& text)
{
    for (T* pControl : builtRoot(root).template findChildren<T*>()) {
        if (withoutMnemonics(pControl->text()) == withoutMnemonics(text)) {
            return pControl;
        }
    }
    throw std::logic_error("no control " + text.toStdString());
}

// The visible label showing `text`.
QLabel* labelOf(QWidget& root, const QString& text);
// The widget `columns` grid columns right of the label showing `text`.
QWidget* besideWidget(QWidget& root, const QString& text, int columns = 1);
template <typename T>
T* beside(QWidget& root, const QString& text, int columns = 1)
{
    return qobject_cast<T*>(besideWidget(root, text, columns));
}
// The check box, radio button or push button with that caption, or the
// check box without a caption right of the label showing it.
QAbstractButton* buttonOf(QWidget& root, const QString& text);
// The group box with that title.
QGroupBox* groupOf(QWidget& root, const QString& title);
// The slider row with that caption.
SliderSpinWidget* sliderRow(QWidget& root, const QString& text);
// The action of that text among `actions`, or under `root`.
QAction* actionOf(const QList<QAction*>& actions, const QString& text);
QAction* actionOf(QWidget& root, const QString& text);
// The page's own timer (a direct child).
QTimer* pageTimer(QWidget& page);
// One timeout of `timer`, as if its interval had passed.
void tick(QTimer* pTimer);

// A record of zero bytes throughout: a union's bytes beyond its first
// member and the padding too.
template <typename Record>
Record zeroRecord()
{
    Record record;
    std::memset(static_cast<void*>(&record), 0, sizeof record);
    return record;
}

// Whether two records hold the same bytes, padding and union tails
// included.
template <typename Record>
bool sameBytes(const Record& a, const Record& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The record that a request or reply carries Base64-encoded under `key`.
template <typename Record>
Record recordOf(const Json::Value& jDocument, const char* key = "config")
{
    Record record{};
    t_common::Base64::decode(jDocument[key].asString(), record);
    return record;
}

}  // namespace lumidesk::test

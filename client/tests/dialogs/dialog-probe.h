#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

class QDialog;
class QLineEdit;
class QListWidget;

namespace lumidesk::test {

// The child button of `parent` showing `text` (mnemonics ignored).
template <typename Button>
Button* child(QWidget& parent, const QString& text)
{
    for (Button* pButton : parent.findChildren<Button*>()) {
        if (pButton->text().remove('&') == QString(text).remove('&')) {
            return pButton;
        }
    }
    throw std::logic_error("no button " + text.toStdString());
}

// The line edit of `parent` with that input mask ("" for none).
QLineEdit* lineEditMasked(QWidget& parent, const QString& mask);

// Replaces the text of a line edit as a user does: select everything,
// delete it, type the new text.
void userEdit(QLineEdit* pLineEdit, const QString& text);

// Clicks the list's item at `row`.
void userClickItem(QListWidget* pList, int row);

// An answer for a directory chooser (ModalWatcher): types `path` as the
// folder's name and chooses it.
std::function<void(QWidget*)> chooseFolder(const QString& path);

// Clicks the tool box item of `dialog` showing `text` and returns its page.
QWidget& sectionShow(QDialog& dialog, const QString& text);

}  // namespace lumidesk::test

#pragma once

#include "wait-until.h"

#include <QString>

class QAbstractButton;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;
class SliderSpinWidget;

namespace lumidesk::test {

// Edits a control as a user does: through its own input (keys, clicks), so
// that exactly the signals a user's edit gives are emitted, once.

// Types `text` into the row's spin box and presses Enter.
void userType(SliderSpinWidget* pRow, const QString& text);
void userType(QDoubleSpinBox* pBox, const QString& text);
void userType(QSpinBox* pBox, const QString& text);
// Moves the row's slider one page step to the right with the keyboard.
void userSlide(SliderSpinWidget* pRow);
// Clicks a check box, radio button or push button.
void userClick(QAbstractButton* pButton);
// Opens the combo box and picks the item showing `text`.
void userChoose(QComboBox* pBox, const QString& text);
// Clicks the tab titled `text` (mnemonic ampersands ignored).
void userChooseTab(QTabWidget* pTabs, const QString& text);
// Replaces the text of a line edit as a user does: select everything,
// delete it, type the new text.
void userEdit(QLineEdit* pLineEdit, const QString& text);
// Clicks the list's item at `row`.
void userClickItem(QListWidget* pList, int row);

}  // namespace lumidesk::test

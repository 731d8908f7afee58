/*
 * Helpers that find controls inside dialogs for the tests: a line edit by its input mask, and a
 * tool box page shown by clicking its item as a user would. Both throw std::logic_error when the
 * control is missing, so a test fails with a message instead of using a null pointer.
 */
#include "dialog-probe.h"

#include "page-controls.h"
#include "user-actions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QToolBox>

#include <stdexcept>

namespace lumidesk::test {

QLineEdit* lineEditMasked(QWidget& parent, const QString& mask)
{
    for (QLineEdit* pLineEdit : parent.findChildren<QLineEdit*>()) {
        if (pLineEdit->inputMask() == mask) {
            return pLineEdit;
        }
    }
    throw std::logic_error("no line edit with the mask " + mask.toStdString());
}

QWidget& sectionShow(QDialog& dialog, const QString& text)
{
    auto* pToolBox = dialog.findChild<QToolBox*>();
    if (!pToolBox) {
        throw std::logic_error("the dialog has no tool box");
    }
    for (int i = 0; i < pToolBox->count(); ++i) {
        if (pToolBox->itemText(i) == text) {
            if (pToolBox->currentIndex() != i) {
                userClick(controlOf<QAbstractButton>(*pToolBox, text));
            }
            // Events are processed before the index is checked, so the page switch from the click
            // has taken effect; a tool box that did not switch raises an error.
            QApplication::processEvents();
            if (pToolBox->currentIndex() != i) {
                throw std::logic_error("the tool box did not show " + text.toStdString());
            }
            return *pToolBox->widget(i);
        }
    }
    throw std::logic_error("the tool box has no item " + text.toStdString());
}

}  // namespace lumidesk::test

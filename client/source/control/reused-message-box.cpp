/*
 * Shows a modal message box with a fixed icon, title and buttons. The box is created on the first
 * exec and reused afterwards with new text, and exec returns the standard button that was clicked.
 */
#include "control/reused-message-box.h"

#include <utility>

ReusedMessageBox::ReusedMessageBox(QWidget* pParent, QMessageBox::Icon icon, QString title,
                                   QMessageBox::StandardButtons buttons)
    : pParent(pParent),
      icon(icon),
      title(std::move(title)),
      buttons(buttons)
{
}

QMessageBox::StandardButton ReusedMessageBox::exec(const QString& text)
{
    if (!pBox) {
        pBox = new QMessageBox(icon, title, QString(), buttons, pParent);
    }
    pBox->setText(text);
    pBox->exec();
    return pBox->standardButton(pBox->clickedButton());
}

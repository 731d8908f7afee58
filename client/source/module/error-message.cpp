#include "module/error-message.h"

#include <QErrorMessage>
#include <QTextEdit>

namespace shortcut {

QErrorMessage* errorMessageShow(QErrorMessage*& pBox, QWidget* pParent, const QString& text)
{
    if (!pBox) {
        pBox = new QErrorMessage(pParent);
    }
    // QErrorMessage queues every message it is given, also the one on
    // screen; a user who types fast would have to close it once per key.
    const QTextEdit* pShown = pBox->findChild<QTextEdit*>();
    if (pBox->isVisible() && pShown && pShown->toPlainText() == text) {
        return pBox;
    }
    pBox->showMessage(text);
    return pBox;
}

}  // namespace shortcut

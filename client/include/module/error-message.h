#pragma once

#include <QString>

class QErrorMessage;
class QWidget;

namespace shortcut {

// Shows `text` in the error dialog that `pBox` keeps for one kind of error,
// without blocking. The dialog is made on first use as a child of `pParent`
// (it goes with its page) and serves every later error of its kind; a text
// it shows already is not queued a second time. Returns the dialog.
//
//     QErrorMessage* pErrorMessageHexText = nullptr;       // a member
//     shortcut::errorMessageShow(pErrorMessageHexText, this, tr("HexText input error"));
QErrorMessage* errorMessageShow(QErrorMessage*& pBox, QWidget* pParent, const QString& text);

}  // namespace shortcut

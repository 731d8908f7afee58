#pragma once

#include <QString>
#include <QWidget>

class QDialog;
class QLineEdit;

namespace lumidesk::test {

// The line edit of `parent` with that input mask ("" for none).
QLineEdit* lineEditMasked(QWidget& parent, const QString& mask);

// Clicks the tool box item of `dialog` showing `text` and returns its page.
QWidget& sectionShow(QDialog& dialog, const QString& text);

}  // namespace lumidesk::test

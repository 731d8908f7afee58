#pragma once

#include <QDialog>

class QGridLayout;

// Base of the program's small dialogs: a QDialog whose content is a
// resizable scroll area with a grid, `pGridLayoutScrollArea`, into which the
// dialog puts its controls.
class AbstractDialog : public QDialog {
public:
    AbstractDialog(QWidget* pParent, Qt::WindowFlags flags, bool isSetupUi = false);

protected:
    // Null only when built with isSetupUi true.
    QGridLayout* pGridLayoutScrollArea = nullptr;
};

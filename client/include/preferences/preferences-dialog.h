#pragma once

#include <QDialog>

class QToolBox;

// Edit > Preferences: the calibration, capture and server preference
// pages in a tool box. The dialog deletes itself when it closes.
class PreferencesDialog : public QDialog {
public:
    explicit PreferencesDialog(QWidget* pParent);

private:
    QToolBox* pToolBox = nullptr;
};

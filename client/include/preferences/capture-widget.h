#pragma once

#include "preferences/settings-abstract-widget.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// Preference page "Capture Settings": where captured images go, which
// image type a capture asks for and which 3A routines the board holds
// still while it takes the snapshot. Every change is stored at once.
class CaptureWidget : public SettingsAbstractWidget {
public:
    explicit CaptureWidget(QWidget* pParent);

private:
    void folderBrowse();

    QCheckBox* pCheckBoxAe = nullptr;
    QCheckBox* pCheckBoxAf = nullptr;
    QCheckBox* pCheckBoxAwb = nullptr;
    QComboBox* pComboBoxImageType = nullptr;
    QLineEdit* pLineEditOutputDir = nullptr;
};

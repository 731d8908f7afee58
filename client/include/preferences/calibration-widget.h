#pragma once

#include "preferences/settings-abstract-widget.h"

class QLineEdit;

// Preference page "Calibration Settings": the folder that the calibration
// file dialogs start in ("calibration" / "save.path"), stored as soon as
// the user picks one.
class CalibrationWidget : public SettingsAbstractWidget {
public:
    explicit CalibrationWidget(QWidget* pParent);

private:
    QLineEdit* pLineEditOutputDir = nullptr;
};

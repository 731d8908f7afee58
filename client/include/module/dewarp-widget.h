#pragma once

#include "control/multi-widget.h"

class DewarpCalibrationWidget;
class DewarpTuningWidget;

// "Dewarp": the calibration page and the tuning page behind the "Module"
// box. Each calibration result goes straight to the tuning page, which
// shows it and sends it to the board, whichever page is in view; a failure
// of that send is reported by the calibration page.
class DewarpWidget : public MultiWidget {
public:
    explicit DewarpWidget(QWidget* pParent);

protected:
    void controlsBuild() override;

private:
    DewarpCalibrationWidget* pCalibrationWidget = nullptr;
    DewarpTuningWidget* pDewarpWidget = nullptr;
};

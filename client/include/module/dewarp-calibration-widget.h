#pragma once

#include "framework/abstract-widget.h"
#include "module/dewarp-library.h"

#include <QDateTime>

#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The "Calibration" page of "Dewarp": computes the lens model (camera
// matrix and distortion coefficients) from still images of a calibration
// target through the calibration library and publishes the result in
// calibrationDone(), upon which the tuning page sends it to the board. The
// page sends nothing to the board itself and reads nothing from it.
//
// The calibration runs on the GUI thread, under a wait cursor, once the
// user has chosen the images with "Select Images to Calibrate".
class DewarpCalibrationWidget : public AbstractWidget {
    Q_OBJECT

public:
    explicit DewarpCalibrationWidget(QWidget* pParent);

    // The clock that names a calibration's file by the second it starts in:
    // the local time unless set otherwise (tests set a clock of their own).
    void clockSet(std::function<QDateTime()> now);

signals:
    // Once per calibration the library completed, with its result.
    void calibrationDone(clb::Merrow::DewarpResult result);

protected:
    void controlsBuild() override;

private:
    // "Select Images to Calibrate": choose the images, build the library's
    // parameters from the controls, calibrate, publish the result.
    void calibrate();
    // The parameters for `images`, from the controls.
    clb::Merrow::DewarpParameters parametersGet(const QStringList& images) const;

    QCheckBox* pCheckBoxFisheyeCheckCond = nullptr;
    QCheckBox* pCheckBoxFisheyeFixSkew = nullptr;
    QCheckBox* pCheckBoxFisheyeRecomputeExtrinsic = nullptr;
    QCheckBox* pCheckBoxWideAngleFixAspectRatio = nullptr;
    QCheckBox* pCheckBoxWideAngleFixPrincipalPoint = nullptr;
    QCheckBox* pCheckBoxWideAngleZeroTangentDist = nullptr;
    QGroupBox* pGroupBoxFisheye = nullptr;
    QGroupBox* pGroupBoxWideAngle = nullptr;
    QPushButton* pPushButtonLoadImage = nullptr;
    QRadioButton* pRadioButtonAcircles = nullptr;
    QRadioButton* pRadioButtonChessboard = nullptr;
    QRadioButton* pRadioButtonCircles = nullptr;
    QRadioButton* pRadioButtonFisheye = nullptr;
    QRadioButton* pRadioButtonWideAngle = nullptr;
    QSpinBox* pSpinBoxCornerHorizontal = nullptr;
    QSpinBox* pSpinBoxCornerVertical = nullptr;

    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
};

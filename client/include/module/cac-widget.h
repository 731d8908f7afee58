#pragma once

#include "framework/abstract-widget.h"

class CacPlot;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QTimer;

// The "Chromatic Aberration Correction" page: switches the module on and
// off and, while it is on, shows once a second the correction the board
// applies (the red and blue lateral shift polynomials and the optical
// centre offsets) as numbers and as curves. Only the enable box is
// editable; the numbers are greyed out while they follow the board.
class CacWidget : public AbstractWidget {
    Q_OBJECT

public:
    explicit CacWidget(QWidget* pParent);

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

    void hideEvent(QHideEvent* pEvent) override;

private:
    void enableSet(bool isEnable);
    // Locks the numbers and polls the board while the module is on.
    void follow(bool isEnable);
    // One poll: the status into the numbers and the plot.
    void statusShow();
    // The width of the sensor's current resolution, for the plot's centre
    // shift; the last one known (1920 before any) when the board cannot say.
    void sensorWidthRead();

    CacPlot* pCacPlot = nullptr;
    QCheckBox* pCheckBoxEnable = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxRedLinearCoeff = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxRedSquareCoeff = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxRedCubicalCoeff = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxBlueLinearCoeff = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxBlueSquareCoeff = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxBlueCubicalCoeff = nullptr;
    QGroupBox* pGroupBox = nullptr;
    QGroupBox* pGroupBox2 = nullptr;
    QGroupBox* pGroupBox3 = nullptr;
    QLineEdit* pLineEditRatio = nullptr;
    QLineEdit* pLineEditHoriLimit = nullptr;
    QLineEdit* pLineEditVertLimit = nullptr;
    QSpinBox* pSpinBoxCenterHoriOffset = nullptr;
    QSpinBox* pSpinBoxCenterVertOffset = nullptr;
    QTimer* pTimer = nullptr;

    int sensorWidth = 1920;
};

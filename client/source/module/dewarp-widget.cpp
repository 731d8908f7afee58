#include "module/dewarp-widget.h"

#include "module/dewarp-calibration-widget.h"
#include "module/dewarp-tuning-widget.h"

#include <QLayout>

DewarpWidget::DewarpWidget(QWidget* pParent)
    : MultiWidget(pParent, "Dewarp")
{
}

void DewarpWidget::controlsBuild()
{
    MultiWidget::controlsBuild();
    pCalibrationWidget = new DewarpCalibrationWidget(nullptr);
    addWidget(pCalibrationWidget, tr("Calibration"));
    // Direct: a failed send travels back to the calibration page's handler.
    connect(
        pCalibrationWidget, &DewarpCalibrationWidget::calibrationDone, this,
        [this](clb::Merrow::DewarpResult result) {
            // The tuning page takes the result whether or not it was shown.
            pDewarpWidget->ensureBuilt();
            pDewarpWidget->configSet(result);
        },
        Qt::DirectConnection);
    pDewarpWidget = new DewarpTuningWidget(nullptr);
    addWidget(pDewarpWidget, tr("Tuning"));

    // The pages sit in this page's frame without a margin of their own.
    for (AbstractWidget* pPage : {static_cast<AbstractWidget*>(pCalibrationWidget),
                                  static_cast<AbstractWidget*>(pDewarpWidget)}) {
        pPage->layout()->setContentsMargins(0, 0, 0, 0);
    }
}

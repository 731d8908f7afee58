#pragma once

#include "framework/enable-slider-abstract-widget.h"

#include "rest/ae.h"

class ExposurePlot;
class HistPlot;
class QComboBox;
class QTabWidget;
class QTimer;
class Scene;

// "Auto Exposure": the settings of the auto-exposure algorithm (generation
// V1) and its live statistics: the luminance histogram, the 5 x 5 zone grid
// and a strip chart of the sensor's gain and integration time.
//
// While the board reports AE on, the statistics timer samples the board at
// the chosen interval and every control but the enable box and the plots
// is locked. The page keeps the board's record as last read and changes
// only the fields its controls show (`isBypass` travels back untouched).
//
// The auto exposure 2 page derives from this one and passes its own name
// and generation.
class AeWidget : public EnableSliderAbstractWidget {
public:
    explicit AeWidget(QWidget* pParent);

    void configSet() override;
    using EnableSliderAbstractWidget::configSet;
    void enableSet(bool isEnable) override;
    void reset() override;
    void updateStatus() override;

    // One sample of the statistics: the AE status, then the sensor's exposure.
    virtual void updateStatusPlot();

protected:
    AeWidget(QWidget* pParent, const QString& name, rest::Ae::Generation generation);

    void controlsBuild() override;

    void hideEvent(QHideEvent* pEvent) override;

    // Shows one status: `count` histogram bins, the zone grid, and the
    // sensor's long exposure (read from the board) on the strip chart.
    void plotsShow(const rest::Ae::Status& status, unsigned int count, const unsigned int* bins);
    // The status of this page's generation, read from the board.
    rest::Ae::Status statusRead();

    QCheckBox* pCheckBoxAfps = nullptr;
    QComboBox* pComboBoxMode = nullptr;
    QComboBox* pComboBoxFlickerPeriod = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSampleInterval = nullptr;
    QTabWidget* pTabWidget = nullptr;
    // Samples the statistics while AE is on; stopped while the page is hidden.
    QTimer* pTimer = nullptr;
    // The board's AE configuration as last read (zero before the first read).
    rest::Ae::Config config{};
    HistPlot* pHistPlot = nullptr;
    Scene* pScene = nullptr;
    ExposurePlot* pExposurePlot = nullptr;
    // The hardware generation every request of the page names.
    const rest::Ae::Generation generation;

private:
    // Applies the lock: every control but the enable box and the plots is
    // disabled while AE is on.
    void lockSet(bool isEnable);
};

#pragma once

#include "framework/abstract-widget.h"
#include "module/record-controls.h"

#include <rest/roi.h>

#include <QVector>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class SliderSpinWidget;

// "Region Of Interested": the up to 16 weighted windows of the auto
// exposure (generation V2) on the sensor's image. The "WindowNum" row
// shows rows 1 to n of the window table; "Apply" checks every window
// against the sensor's resolution and sends them all. The page is enabled
// only while the board reports the auto exposure on.
//
// The page keeps the record as last read: every window, shown or hidden,
// holds the board's values until the user edits it, so Apply never sends
// rounded weights or stale hidden rows in place of the board's.
class RoiWidget : public AbstractWidget {
    Q_OBJECT

public:
    explicit RoiWidget(QWidget* pParent);

    void updateStatus() override;
    // Checks the windows and sends them; a window beyond the sensor stops it.
    void configSet();
    using AbstractWidget::configSet;

protected:
    void controlsBuild() override;

private:
    static constexpr int WindowMax = 16;

    // Rows 1 to `count` shown, the others hidden.
    void rowsShow(int count);
    // The bottom of the status bar in red: `text`, for 2 s.
    void refusalShow(const QString& text);

    QComboBox* pComboBoxResolution = nullptr;
    QGroupBox* pGroupBoxRegionOfInterested = nullptr;
    SliderSpinWidget* pSliderSpinWidgetWindownum = nullptr;
    QVector<QLabel*> Labelnums;
    QVector<QSpinBox*> SpinBoxRoixStarts;
    QVector<QSpinBox*> SpinBoxRoiyStarts;
    QVector<QSpinBox*> SpinBoxRoiWidths;
    QVector<QSpinBox*> SpinBoxRoiHeights;
    QVector<QDoubleSpinBox*> SpinBoxRoiWeights;

    RecordControls<rest::Roi::Config> controls;
    rest::Roi::Config config{};
};

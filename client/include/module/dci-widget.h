#pragma once

#include "framework/enable-auto-slider-abstract-widget.h"
#include "module/kept-record.h"

#include "rest/dci.h"

class MarkerPicker;
class QRadioButton;
class QwtPlot;
class QwtPlotCurve;
struct Marker;

// The "Dynamic Contrast Improvement" page, also the contrast panel of the
// "Color Adjustment" page: a tone curve of two or three sections whose
// corner points the user drags on the plot and whose sections three
// exponents bend, in manual or automatic mode. The module is switched on
// and off by the colour adjustment page only; here its state shows in the
// LED, and the base's enable box and Reset stay hidden.
//
// Every edit (a slider row, the working mode, the section mode, a marker
// released after a drag) sends the kept record with the edited fields
// changed; what the panel has no control for (the histogram block, a mode
// other than the two section modes) goes back as the board gave it.
class DciWidget : public EnableAutoSliderAbstractWidget {
    Q_OBJECT

public:
    explicit DciWidget(QWidget* pParent);

    using EnableSliderAbstractWidget::configSet;

public slots:
    void configSet() override;
    void editTable() override;
    void updateStatus() override;

    // Shows the middle exponent and the second inflection point in
    // three-section mode only. The argument is not used.
    void modeSet(QRadioButton* pRadioButton);

protected:
    void controlsBuild() override;

private:
    // Draws the curve of the checked mode from the markers and the rows.
    void replot();
    Marker* markerAdd(Qt::GlobalColor fill, const QPointF& value, const QRectF& constrain);

    MarkerPicker* pMarkerPicker = nullptr;
    QwtPlot* pQwtPlot = nullptr;
    QwtPlotCurve* pQwtPlotCurve = nullptr;
    Marker* pMarkerEnd = nullptr;
    Marker* pMarkerInflection = nullptr;
    Marker* pMarkerInflection2 = nullptr;
    Marker* pMarkerStart = nullptr;
    QRadioButton* pRadioButton2Sections = nullptr;
    QRadioButton* pRadioButton3Sections = nullptr;

    // The module's record as last read, bound to the controls.
    KeptRecord<rest::Dci> kept;
    int modeField = -1;
};

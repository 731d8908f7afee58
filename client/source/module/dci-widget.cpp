/*
 * Builds the Dynamic Contrast Improvement page. It has a mode choice, three exponent sliders, a
 * work-mode combo and a plot with four draggable markers, and each of these is bound through
 * `kept` to a field of rest::Dci::Config. When the user changes a mode, moves a marker or sends a
 * change through the guarded handlers, the page calls configSet, which redraws the curve from the
 * current controls and then sends the record. updateStatus reads the record back, updates the LED
 * and the visibility of controls, and redraws. controlsBuild must run before modeSet, replot or
 * updateStatus, because those dereference the widgets and markers it creates.
 */
#include "module/dci-widget.h"

#include "control/dci-plot.h"
#include "control/marker-picker.h"
#include "control/marker.h"
#include "control/slider-spin-widget.h"
#include "module/auto-table-edit.h"
#include "module/curve-plot-setup.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Config = rest::Dci::Config;
using Fields = RecordControls<Config>;

// These are indexes into sliderSpinWidgets, in the same order that bindRows receives the three
// exponent rows. RowCount, which is 3, is passed to the base constructor.
enum Row { RowLow, RowMiddle, RowHigh, RowCount };

}  // namespace

DciWidget::DciWidget(QWidget* pParent)
    : EnableAutoSliderAbstractWidget(pParent, "Dynamic Contrast Improvement", RowCount)
{
}

void DciWidget::controlsBuild()
{
    EnableAutoSliderAbstractWidget::controlsBuild();
    // The colour adjustment page switches the module.
    pCheckBoxEnable->hide();
    pPushButtonRest->hide();

    auto* pGroupBoxMode = new QGroupBox(tr("Mode"));
    auto* pLayoutMode = new QHBoxLayout(pGroupBoxMode);
    pRadioButton2Sections = new QRadioButton(tr("2 Sections"));
    pRadioButton3Sections = new QRadioButton(tr("3 Sections"));
    pLayoutMode->addWidget(pRadioButton2Sections);
    pLayoutMode->addWidget(pRadioButton3Sections);
    // The mode box goes on the next free row of the reserved grid and spans two columns.
    pGridLayoutReserved->addWidget(pGroupBoxMode, pGridLayoutReserved->rowCount(), 0, 1, 2);

    pQwtPlot = new QwtPlot();
    pQwtPlot->setMinimumHeight(260);
    pQwtPlotCurve = curvePlotSetup(pQwtPlot);
    const int plotRow = pGridLayoutScrollArea->rowCount();
    pGridLayoutScrollArea->addWidget(pQwtPlot, plotRow, 0, 1, 2);
    // Stretch 1 gives the plot all the spare height of the scroll area.
    pGridLayoutScrollArea->setRowStretch(plotRow, 1);

    // The start marker's constraint rectangle has zero width at x 0, and the end marker's has zero
    // width at x 64, so those two can only move vertically. The two inflection markers may move
    // anywhere in the 64 by 1024 area.
    pMarkerStart = markerAdd(Qt::gray, QPointF(0, 0), QRectF(0, 0, 0, 1024));
    pMarkerInflection = markerAdd(Qt::yellow, QPointF(20, 100), QRectF(0, 0, 64, 1024));
    pMarkerInflection2 = markerAdd(Qt::green, QPointF(40, 300), QRectF(0, 0, 64, 1024));
    pMarkerEnd = markerAdd(Qt::gray, QPointF(64, 500), QRectF(64, 0, 0, 1024));
    // The picker emits markerMoved, which is connected at the end of this method to send the
    // record.
    pMarkerPicker = new MarkerPicker(pQwtPlot);

    // The controls and the record fields they show.
    kept.bindRows(sliderSpinWidgets, {
        {tr("Low Exponent"), 0, 2, 1, recordField<Config>([](auto& c) -> auto& { return c.exponent.low; })},
        {tr("Middle Exponent"), 0, 2, 1, recordField<Config>([](auto& c) -> auto& { return c.exponent.middle; })},
        {tr("High Exponent"), 0, 2, 1, recordField<Config>([](auto& c) -> auto& { return c.exponent.high; })},
    });
    // Combo index 0 is stored as 0.0 and any other index as 1.0. On the way back, a nonzero isAuto
    // selects index 1 with signals blocked, so filling the controls does not trigger a send.
    kept.bind([this] { return pComboBoxWorkMode->currentIndex() != 0 ? 1.0 : 0.0; },
              [this](double isAuto) { shortcut::NoSignals::setCurrentIndex(pComboBoxWorkMode, isAuto != 0.0); },
              recordField<Config>([](auto& c) -> auto& { return c.isAuto; }));
    // A histogram mode shows as no mode at all and stays as it is.
    modeField = kept.bindRadios({pRadioButton2Sections, pRadioButton3Sections},
                                recordField<Config>([](auto& c) -> auto& { return c.mode; }),
                                Fields::Other::CheckNone);
    // The entries alternate x then y for each marker, because the loop below picks the getter by
    // parity. For example, i = 3 is odd, so it binds pMarkerInflection's y value to
    // c.inflection.y.
    const std::pair<Marker*, Fields::Field> points[] = {
        {pMarkerStart, recordField<Config>([](auto& c) -> auto& { return c.start.x; })},
        {pMarkerStart, recordField<Config>([](auto& c) -> auto& { return c.start.y; })},
        {pMarkerInflection, recordField<Config>([](auto& c) -> auto& { return c.inflection.x; })},
        {pMarkerInflection, recordField<Config>([](auto& c) -> auto& { return c.inflection.y; })},
        {pMarkerInflection2, recordField<Config>([](auto& c) -> auto& { return c.inflection2.x; })},
        {pMarkerInflection2, recordField<Config>([](auto& c) -> auto& { return c.inflection2.y; })},
        {pMarkerEnd, recordField<Config>([](auto& c) -> auto& { return c.end.x; })},
        {pMarkerEnd, recordField<Config>([](auto& c) -> auto& { return c.end.y; })},
    };
    for (size_t i = 0; i < std::size(points); ++i) {
        Marker* pMarker = points[i].first;
        if (i % 2 == 0) {
            kept.bind([pMarker] { return pMarker->xValue(); }, [pMarker](double x) { pMarker->setXValue(x); },
                      points[i].second);
        } else {
            kept.bind([pMarker] { return pMarker->yValue(); }, [pMarker](double y) { pMarker->setYValue(y); },
                      points[i].second);
        }
    }

    // A change between the two modes toggles both buttons; the record goes
    // once, from the "2 Sections" handler. A choice made while the board
    // runs another mode (no button checked) toggles "3 Sections" alone.
    connect(pRadioButton2Sections, &QRadioButton::toggled, this, guarded([this] {
                // This runs on both check and uncheck of "2 Sections". It refreshes visibility and
                // sends whatever the record now holds.
                modeSet(pRadioButton2Sections);
                configSet();
            }));
    connect(pRadioButton3Sections, &QRadioButton::toggled, this, guarded([this](bool isChecked) {
                modeSet(pRadioButton3Sections);
                // This handler sends only when "3 Sections" became checked and the bound mode
                // differs from what `kept` last held.
                if (isChecked && kept.isChanged(modeField)) {
                    configSet();
                }
            }));
    connect(pMarkerPicker, &MarkerPicker::markerMoved, this, guarded([this] { configSet(); }));
}

Marker* DciWidget::markerAdd(Qt::GlobalColor fill, const QPointF& value, const QRectF& constrain)
{
    // Each marker is drawn as a 16 pixel ellipse in its fill colour with a white outline. The
    // constraint rectangle is stored on the marker itself.
    auto* pMarker = new Marker();
    pMarker->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(fill), QPen(Qt::white), QSize(16, 16)));
    pMarker->setValue(value);
    pMarker->constrain = constrain;
    pMarker->attach(pQwtPlot);
    return pMarker;
}

// The argument is ignored, and the state is read from the "3 Sections" button alone. When neither
// button is checked, the page looks like two sections: the middle exponent slider and the second
// inflection marker are hidden.
void DciWidget::modeSet(QRadioButton*)
{
    const bool is3Sections = pRadioButton3Sections->isChecked();
    sliderSpinWidgets[RowLow]->setVisible(true);
    sliderSpinWidgets[RowHigh]->setVisible(true);
    sliderSpinWidgets[RowMiddle]->setVisible(is3Sections);
    pMarkerStart->setVisible(true);
    pMarkerInflection->setVisible(true);
    pMarkerEnd->setVisible(true);
    pMarkerInflection2->setVisible(is3Sections);
}

void DciWidget::configSet()
{
    // The curve is redrawn from the controls before `kept` sends the record.
    replot();
    kept.send();
}

void DciWidget::editTable()
{
    autoTableEdit<rest::Dci>(this);
}

void DciWidget::updateStatus()
{
    const bool isEnable = kept.readEnabled();
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    workModeChanged(kept.record().isAuto);
    statusBarLabelLed(isEnable, isEnable ? "DCI ON" : "DCI OFF");
    // This takes the visibility from whichever mode button is now checked after the record was
    // read.
    modeSet(nullptr);

    EnableAutoSliderAbstractWidget::updateStatus();
    // The redraw runs last, after the base class update, so the curve uses the controls as they
    // stand at the end.
    replot();
}

void DciWidget::replot()
{
    const double low = sliderSpinWidgets[RowLow]->value();
    const double middle = sliderSpinWidgets[RowMiddle]->value();
    const double high = sliderSpinWidgets[RowHigh]->value();
    // The curve takes its end heights from the start and end markers and its bend from the
    // inflection markers. If neither mode is checked, the curve keeps its previous data and is
    // only repainted.
    if (pRadioButton2Sections->isChecked()) {
        pQwtPlotCurve->setData(new DciCurve2SectionData(low, high, pMarkerInflection->xValue(),
                                                        pMarkerInflection->yValue(), pMarkerStart->yValue(),
                                                        pMarkerEnd->yValue()));
    } else if (pRadioButton3Sections->isChecked()) {
        pQwtPlotCurve->setData(new DciCurve3SectionData(
            low, middle, high, pMarkerInflection->xValue(), pMarkerInflection->yValue(), pMarkerStart->yValue(),
            pMarkerEnd->yValue(), pMarkerInflection2->xValue(), pMarkerInflection2->yValue()));
    }
    pQwtPlot->replot();
}

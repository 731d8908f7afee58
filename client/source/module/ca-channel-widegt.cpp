/*
 * Builds the colour adjustment panel that CaWidget embeds: the base slider page with its enable
 * box and reset button hidden, mode and curve radio groups, three curve sliders and a curve plot.
 * The kept binder ties the sliders, the work-mode list and both radio groups to fields of a config
 * record. configSet replots and has the binder send. updateStatus has it read before the base
 * class refreshes and the curve is redrawn. A curve choice switches which sliders apply and
 * replots, but sends nothing by itself.
 */
#include "module/ca-channel-widegt.h"

#include "control/ca-plot.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using Config = rest::Ca::Config;
using Fields = RecordControls<Config>;

// Slider indices in bindRows order; RowCount sizes the base page.
enum Row { RowInflection, RowExponent, RowFactor, RowCount };

}  // namespace

CaChannelWidegt::CaChannelWidegt(QWidget* pParent)
    : EnableAutoSliderAbstractWidget(pParent, QString(), RowCount)
{
}

void CaChannelWidegt::controlsBuild()
{
    EnableAutoSliderAbstractWidget::controlsBuild();
    // The page switches the module; the panel only tunes it.
    pCheckBoxEnable->setText(tr("Enable Color Adjustment"));
    pCheckBoxEnable->hide();
    pPushButtonRest->hide();

    auto* pGroupBoxMode = new QGroupBox(tr("Mode"));
    auto* pLayoutMode = new QVBoxLayout(pGroupBoxMode);
    pRadioButtonBrightness = new QRadioButton(tr("Brightness"));
    pRadioButtonSaturation = new QRadioButton(tr("Saturation"));
    pRadioButtonBrightnessAndSaturation = new QRadioButton(tr("Brightness && Saturation"));
    pLayoutMode->addWidget(pRadioButtonBrightness);
    pLayoutMode->addWidget(pRadioButtonSaturation);
    pLayoutMode->addWidget(pRadioButtonBrightnessAndSaturation);

    auto* pGroupBoxCurve = new QGroupBox(tr("Curve"));
    auto* pLayoutCurve = new QVBoxLayout(pGroupBoxCurve);
    pRadioButtonCurveS = new QRadioButton(tr("S Curve"));
    pRadioButtonCurveParabolic = new QRadioButton(tr("Parabolic Curve"));
    pLayoutCurve->addWidget(pRadioButtonCurveS);
    pLayoutCurve->addWidget(pRadioButtonCurveParabolic);

    const int row = pGridLayoutReserved->rowCount();
    pGridLayoutReserved->addWidget(pGroupBoxMode, row, 0);
    pGridLayoutReserved->addWidget(pGroupBoxCurve, row, 1);

    pQwtPlot = new QwtPlot();
    pQwtPlot->setMinimumHeight(220);
    pQwtPlotCurve = curvePlotSetup(pQwtPlot);
    pQwtPlotCurve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::gray), QPen(Qt::white), QSize(8, 8)));
    pGridLayoutScrollArea->addWidget(pQwtPlot, pGridLayoutScrollArea->rowCount(), 0, 1, 2);

    // The controls and the record fields they show.
    kept.bindRows(sliderSpinWidgets, {
        {tr("S Curve Inflection"), 0, 64, 0, recordField<Config>([](auto& c) -> auto& { return c.curveSInflection; })},
        {tr("S Curve Exponent"), 1, 30, 0, recordField<Config>([](auto& c) -> auto& { return c.curveSExponent; })},
        {tr("Parabolic Factor"), 0, 2, 1, recordField<Config>([](auto& c) -> auto& { return c.curveParabolicFactor; })},
    });
    // isAuto maps onto the work-mode list: any index other than 0 reads as 1.0, and a nonzero
    // field selects index 1.
    kept.bind([this] { return pComboBoxWorkMode->currentIndex() != 0 ? 1.0 : 0.0; },
              [this](double isAuto) { shortcut::NoSignals::setCurrentIndex(pComboBoxWorkMode, isAuto != 0.0); },
              recordField<Config>([](auto& c) -> auto& { return c.isAuto; }));
    // Each radio group stands for one field, set by which of its buttons is checked.
    kept.bindRadios({pRadioButtonBrightness, pRadioButtonSaturation, pRadioButtonBrightnessAndSaturation},
                    recordField<Config>([](auto& c) -> auto& { return c.mode; }));
    kept.bindRadios({pRadioButtonCurveS, pRadioButtonCurveParabolic},
                    recordField<Config>([](auto& c) -> auto& { return c.curve; }));

    // A change of mode toggles two buttons, so it sends twice.
    for (QRadioButton* pButton :
         {pRadioButtonBrightness, pRadioButtonSaturation, pRadioButtonBrightnessAndSaturation}) {
        connect(pButton, &QRadioButton::toggled, this, guarded([this] { configSet(); }));
    }
    // The shape goes to the board with the next edit.
    connect(pRadioButtonCurveS, &QRadioButton::toggled, this, [this] {
        // The S curve uses inflection and exponent; the parabolic factor does not apply.
        sliderSpinWidgets[RowInflection]->setEnabled(true);
        sliderSpinWidgets[RowExponent]->setEnabled(true);
        sliderSpinWidgets[RowFactor]->setEnabled(false);
        replot();
    });
    connect(pRadioButtonCurveParabolic, &QRadioButton::toggled, this, [this] {
        // The parabolic curve uses only the factor.
        sliderSpinWidgets[RowInflection]->setEnabled(false);
        sliderSpinWidgets[RowExponent]->setEnabled(false);
        sliderSpinWidgets[RowFactor]->setEnabled(true);
        replot();
    });
}

void CaChannelWidegt::configSet()
{
    replot();
    kept.send();
}

void CaChannelWidegt::editTable()
{
    // Table editing is left to autoTableEdit for the colour adjustment module.
    autoTableEdit<rest::Ca>(this);
}

void CaChannelWidegt::updateStatus()
{
    // readEnabled gives the state shown by the hidden box and the status bar.
    const bool isEnable = kept.readEnabled();
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    // The work mode shown follows the record's isAuto.
    workModeChanged(kept.record().isAuto);
    statusBarLabelLed(isEnable, isEnable ? "CA ON" : "CA OFF");

    EnableAutoSliderAbstractWidget::updateStatus();
    replot();
}

void CaChannelWidegt::replot()
{
    if (pRadioButtonCurveS->isChecked()) {
        // The slider values go in as integers; the curve takes the new data object.
        pQwtPlotCurve->setData(new CaCurveSData(recordValue<int>(sliderSpinWidgets[RowInflection]->value()),
                                                recordValue<int>(sliderSpinWidgets[RowExponent]->value())));
    } else if (pRadioButtonCurveParabolic->isChecked()) {
        pQwtPlotCurve->setData(new CaCurveParabolicData(sliderSpinWidgets[RowFactor]->value()));
    }
    // With neither curve button checked, the old curve data stays and is only redrawn.
    pQwtPlot->replot();
}

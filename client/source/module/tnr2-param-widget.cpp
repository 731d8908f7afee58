/*
 * Builds the generation-3.2 TNR panel: sixteen slider rows, four extra switches and the base's
 * enable switch. Each is bound through kept to one field of the record's v3_2.tnr part.
 * updateStatus reads the record and always shows the work mode as Manual. configSet and enableSet
 * send the record back, and reset and editTable act on the V3_2 generation.
 */
#include "module/tnr2-param-widget.h"

#include "control/slider-spin-widget.h"
#include "module/auto-table-edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

#include <utility>

namespace {

using Config = rest::Dnr3::Config;
using Tnr = Config::V3_2::Tnr;
using Fields = RecordControls<Config>;

// A field of the generation-3.2 TNR record.
template <typename T>
Fields::Field tnrField(T Tnr::*member)
{
    // One helper serves every field: the lambda captures the member pointer and reaches
    // c.v3_2.tnr.*member for each record c.
    return recordField<Config>([member](auto& c) -> auto& { return c.v3_2.tnr.*member; });
}

// Must equal the number of initialisers in rows. Fewer would leave trailing rows
// value-initialised, and more would not compile. The binding loop walks sliderSpinWidgets up to
// this count.
constexpr int RowCount = 16;

}  // namespace

Tnr2ParamWidget::Tnr2ParamWidget(QWidget* pParent)
    : EnableAutoLevelSliderAbstractWidget(pParent, "TNR2 Param", RowCount)
{
}

void Tnr2ParamWidget::controlsBuild()
{
    EnableAutoLevelSliderAbstractWidget::controlsBuild();
    pCheckBoxEnable->setText(tr("Enable TNR2"));
    pSliderSpinWidgetLevel->setRange(1.0, 3.0);
    pSliderSpinWidgetLevel->setDecimals(1);

    // The slider rows and the fields of the TNR2 record they show.
    const Fields::Row rows[RowCount] = {
        {tr("Noise Level"), 0, 1024, 0, tnrField(&Tnr::noiseLevel)},
        {tr("Motion Slope"), 1, 1023, 0, tnrField(&Tnr::thrMotionSlope)},
        {tr("Sad Weight"), 0, 16, 0, tnrField(&Tnr::sadWeight)},
        {tr("Filter Length"), 0, 1024, 0, tnrField(&Tnr::filterLen)},
        {tr("Filter Length 2"), 0, 1024, 0, tnrField(&Tnr::filterLen2)},
        {tr("Noise Level a"), 0, 1000, 0, tnrField(&Tnr::noiselevelA)},
        {tr("Noise Level b"), 0, 10000, 0, tnrField(&Tnr::noiselevelB)},
        {tr("Strength"), 0, 128, 0, tnrField(&Tnr::strength)},
        {tr("Range h"), 3, 7, 0, tnrField(&Tnr::rangeH)},
        {tr("Range v"), 3, 7, 0, tnrField(&Tnr::rangeV)},
        {tr("Dilate h"), 3, 7, 0, tnrField(&Tnr::dilateH)},
        {tr("Preweight"), 0, 32, 0, tnrField(&Tnr::preweight)},
        {tr("Luma Pixel Slope"), 0, 255, 0, tnrField(&Tnr::lumaPixelSlop)},
        {tr("Luma Pixel Slope Shift"), 0, 15, 0, tnrField(&Tnr::lumaPixelSlopShift)},
        {tr("Luma Pixel Slope Min"), 0, 128, 0, tnrField(&Tnr::lumaPixelSlopMin)},
        {tr("Luma Pixel Val Shift"), 0, 255, 0, tnrField(&Tnr::lumaPixelValShift)},
    };
    for (int i = 0; i < RowCount; ++i) {
        kept.bind(sliderSpinWidgets[i], rows[i]);
    }
    kept.bind(pCheckBoxEnable, tnrField(&Tnr::tnrEn));

    // The switches, one per row below the slider rows.
    const std::pair<QCheckBox**, std::pair<QString, Fields::Field>> boxes[] = {
        {&pCheckBoxMotionDilate, {tr("Enable Motion Dilation"), tnrField(&Tnr::motionDilateEn)}},
        {&pCheckBoxMotionErode, {tr("Enable Motion Erosion"), tnrField(&Tnr::motionErodeEn)}},
        {&pCheckBoxPregamma, {tr("Enable Noise Model"), tnrField(&Tnr::pregammaEn)}},
        {&pCheckBoxLumaComp, {tr("Enable Luma Compensation"), tnrField(&Tnr::lumaCompEn)}},
    };
    // ppBox points at the widget's own member, so each box created here is stored where the rest
    // of the class finds it.
    for (const auto& [ppBox, box] : boxes) {
        *ppBox = new QCheckBox(box.first);
        // rowCount() grows with each add, so each box lands on a fresh row below the sliders.
        pGridLayoutSliderSpinWidgetCollection->addWidget(*ppBox, pGridLayoutSliderSpinWidgetCollection->rowCount(), 0);
        kept.bind(*ppBox, box.second);
        // Each switch sends the record on toggle, like the sliders do.
        connect(*ppBox, &QCheckBox::toggled, this, guarded([this] { configSet(); }));
    }
    pGridLayoutScrollArea->setRowStretch(pGridLayoutScrollArea->rowCount(), 1);
}

void Tnr2ParamWidget::updateStatus()
{
    kept.read();
    // The work mode is set to Manual without signals and the auto controls follow it. Only the
    // enable flag is taken from the record here.
    shortcut::NoSignals::setCurrentText(pComboBoxWorkMode, tr("Manual"));
    workModeChanged(false);
    childrenWidgetsEnableSet(!kept.record().v3_2.tnr.tnrEn);
}

// The working mode and the level are not the panel's: they go back as the
// board gave them.
void Tnr2ParamWidget::configSet()
{
    kept.send();
}

// TNR2 travels inside the record.
void Tnr2ParamWidget::enableSet(bool isEnable)
{
    configSet();
    // Sliders and switches are locked while TNR2 is on.
    childrenWidgetsEnableSet(!isEnable);
}

void Tnr2ParamWidget::reset()
{
    // Resets the V3_2 generation on the board and rereads it.
    rest::Dnr3().reset(rest::Dnr3::V3_2);
    updateStatus();
}

void Tnr2ParamWidget::editTable()
{
    autoTableEdit<rest::Dnr3>(this, rest::Dnr3::V3_2);
}

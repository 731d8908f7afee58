/*
 * The page for generation 5 of 2D noise reduction. Four slider rows and the work-mode combo are
 * bound through kept to fields of the record's v5 part, and kept reads, tracks and sends them.
 * configSet first makes the static blending opacity no larger than the moving one, then sends.
 * Enabling locks the rows; reset returns generation 5 on the board to its defaults as the board
 * defines them, then rereads the page.
 */
#include "module/dnr2-v5-widget.h"

#include "control/slider-spin-widget.h"
#include "module/auto-table-edit.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

namespace {

using Config = rest::Dnr2::Config;
using Fields = RecordControls<Config>;

// Passed to each rest::Dnr2 call, so they all address generation 5.
constexpr rest::Dnr2::Generation Generation = rest::Dnr2::V5;

}  // namespace

Dnr2V5Widget::Dnr2V5Widget(QWidget* pParent, QString name)
    : EnableAutoSliderAbstractWidget(pParent, name, RowCount)
{
}

void Dnr2V5Widget::controlsBuild()
{
    EnableAutoSliderAbstractWidget::controlsBuild();
    pCheckBoxEnable->setText(tr("Enable 2D Noise Reduction 5"));

    // The rows and the fields of generation 5 they show.
    const Fields::Row rows[RowCount] = {
        {tr("Blending Opacity Static"), 0, 100, 0,
         recordField<Config>([](auto& c) -> auto& { return c.v5.blendOpacity._static; })},
        {tr("Blending Opacity Moving"), 0, 100, 0,
         recordField<Config>([](auto& c) -> auto& { return c.v5.blendOpacity.moving; })},
        {tr("Blending Slope"), 0.1, 32, 1, recordField<Config>([](auto& c) -> auto& { return c.v5.denoiseStrength; })},
        {tr("Sigma"), 0.01, 100, 2, recordField<Config>([](auto& c) -> auto& { return c.v5.sigma; })},
    };
    for (int i = 0; i < RowCount; ++i) {
        // bind returns the index that isChanged takes later. The two opacity rows keep theirs for
        // opacityRule.
        const int index = kept.bind(sliderSpinWidgets[i], rows[i]);
        if (i == RowOpacityStatic) {
            opacityStatic = index;
        } else if (i == RowOpacityMoving) {
            opacityMoving = index;
        }
    }
    kept.bindIndex(pComboBoxWorkMode, recordField<Config>([](auto& c) -> auto& { return c.v5.isAuto; }));

    pGridLayoutScrollArea->setRowStretch(pGridLayoutScrollArea->rowCount(), 1);
}

void Dnr2V5Widget::updateStatus()
{
    const bool isEnable = kept.readEnabled();

    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    workModeChanged(kept.record().v5.isAuto);
    statusBarLabelLed(isEnable, isEnable ? "2DNR v5 ON" : "2DNR v5 OFF");
    // Last: in Auto mode an idle module leaves the rows open too.
    childrenWidgetsEnableSet(!isEnable);
}

void Dnr2V5Widget::opacityRule()
{
    SliderSpinWidget* pStatic = sliderSpinWidgets[RowOpacityStatic];
    SliderSpinWidget* pMoving = sliderSpinWidgets[RowOpacityMoving];
    // Example: static 70 and moving 50. If static was the one changed it drops to 50; if moving
    // was changed it rises to 70; if neither was changed, both stay.
    if (pStatic->value() <= pMoving->value()) {
        return;
    }
    if (kept.isChanged(opacityStatic)) {
        shortcut::NoSignals::setValue(pStatic, pMoving->value());
    } else if (kept.isChanged(opacityMoving)) {
        shortcut::NoSignals::setValue(pMoving, pStatic->value());
    }
}

void Dnr2V5Widget::configSet()
{
    opacityRule();
    kept.send();
}

void Dnr2V5Widget::enableSet(bool isEnable)
{
    rest::Dnr2().enableSet(isEnable, Generation);
    // While the module is on the rows are locked; they open again when it is switched off.
    childrenWidgetsEnableSet(!isEnable);
}

void Dnr2V5Widget::reset()
{
    rest::Dnr2().reset(Generation);
    updateStatus();
}

void Dnr2V5Widget::editTable()
{
    autoTableEdit<rest::Dnr2>(this, Generation);
}

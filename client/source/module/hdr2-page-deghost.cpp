/*
 * Page of the HDR v2 editor for the deghost part of the record. A Motion group holds enables,
 * weights, three sliders and four per-channel threshold rows, and a Dark group holds four more
 * threshold rows; all are bound to Deghost fields. The page does not own the record. Each change
 * is written into *pDeghost and valueChanged is emitted, and updateStatus fills from *pDeghost;
 * both leave the record alone while pDeghost is null.
 */
#include "module/hdr2-page-deghost.h"

#include "control/slider-spin-widget.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

using Deghost = rest::Hdr::Config::V2::Deghost;

// A row of four threshold boxes, one per colour channel.
struct ThresholdRow {
    // Points at one of the page's four-box arrays; rowsAdd resolves it with this->*, just as
    // values is resolved on the record with r.*.
    QDoubleSpinBox* (Hdr2PageDeghost::*boxes)[4];
    const char* label;
    uint32_t (Deghost::*values)[4];
};

// The order here is the grid order: Motion rows 7 to 10.
const ThresholdRow motionRows[] = {
    {&Hdr2PageDeghost::pDoubleSpinMotionLtLs, QT_TRANSLATE_NOOP("Hdr2PageDeghost", "Motion Lower Threshold ls[4]"),
     &Deghost::motion_lower_threshold_ls},
    {&Hdr2PageDeghost::pDoubleSpinMotionUtLs, QT_TRANSLATE_NOOP("Hdr2PageDeghost", "Motion Upper Threshold ls[4]"),
     &Deghost::motion_upper_threshold_ls},
    {&Hdr2PageDeghost::pDoubleSpinMotionLtLsvs, QT_TRANSLATE_NOOP("Hdr2PageDeghost", "Motion Lower Threshold lsvs[4]"),
     &Deghost::motion_lower_threshold_lsvs},
    {&Hdr2PageDeghost::pDoubleSpinMotionUtLsvs, QT_TRANSLATE_NOOP("Hdr2PageDeghost", "Motion Upper Threshold lsvs[4]"),
     &Deghost::motion_upper_threshold_lsvs},
};

// Dark rows go on grid rows 1 to 4.
const ThresholdRow darkRows[] = {
    {&Hdr2PageDeghost::pDoubleSpinDarkLtLs, QT_TRANSLATE_NOOP("Hdr2PageDeghost", "Dark Lower Threshold ls[4]"),
     &Deghost::dark_lower_threshold_ls},
    {&Hdr2PageDeghost::pDoubleSpinDarkUtLs, QT_TRANSLATE_NOOP("Hdr2PageDeghost", "Dark Upper Threshold ls[4]"),
     &Deghost::dark_upper_threshold_ls},
    {&Hdr2PageDeghost::pDoubleSpinDarkLtLsvs, QT_TRANSLATE_NOOP("Hdr2PageDeghost", "Dark Lower Threshold lsvs[4]"),
     &Deghost::dark_lower_threshold_lsvs},
    {&Hdr2PageDeghost::pDoubleSpinDarkUtLsvs, QT_TRANSLATE_NOOP("Hdr2PageDeghost", "Dark Upper Threshold lsvs[4]"),
     &Deghost::dark_upper_threshold_lsvs},
};

// Header labels from column 1 on.
void headerAdd(QGridLayout* pGrid, int row, const QStringList& texts)
{
    // Column 0 holds the row labels, so the channels r, gr, gb and b land in columns 1 to 4.
    for (int i = 0; i < texts.size(); ++i) {
        pGrid->addWidget(new QLabel(texts[i]), row, i + 1);
    }
}

}  // namespace

Hdr2PageDeghost::Hdr2PageDeghost(QWidget* pParent)
    : Hdr2Page(pParent)
    , controls([this] {
        if (pDeghost) {
            controls.take(*pDeghost);
        }
        emit valueChanged();
    })
{
}

void Hdr2PageDeghost::controlsBuild()
{
    Hdr2Page::controlsBuild();
    const QStringList channels = {tr("r"), tr("gr"), tr("gb"), tr("b")};
    const auto rowsAdd = [this](QGridLayout* pGrid, int row, const ThresholdRow& thresholds) {
        // Each box gets a field lambda capturing values and i; every threshold runs from 0 to 4095
        // in whole steps.
        QDoubleSpinBox** boxes = this->*thresholds.boxes;
        uint32_t(Deghost::*values)[4] = thresholds.values;
        std::vector<RecordControls<Deghost>::Box> row4;
        for (int i = 0; i < 4; ++i) {
            row4.push_back(
                {&boxes[i], recordField<Deghost>([values, i](Deghost& r) -> auto& { return (r.*values)[i]; })});
        }
        // tr works on these labels because they were marked with QT_TRANSLATE_NOOP under this
        // class's context.
        controls.spinBoxRow(pGrid, row, tr(thresholds.label), 0, 4095, 0, 1, row4);
    };

    pGroupBoxMotion = new QGroupBox(tr("Motion"));
    auto* pGridMotion = new QGridLayout(pGroupBoxMotion);
    // The two-element rows use columns 1 and 2, under the ls and lsvs headers.
    headerAdd(pGridMotion, 0, {tr("ls"), tr("lsvs")});
    // The false item stores 0 and the true item stores 1, for both enable boxes.
    const std::vector<std::pair<QString, unsigned>> flags = {{tr("false"), 0}, {tr("true"), 1}};
    pComboBoxMotionEnableLs =
        controls.comboBox(flags, recordField<Deghost>([](Deghost& r) -> auto& { return r.motion_enable[0]; }));
    pComboBoxMotionEnableLsvs =
        controls.comboBox(flags, recordField<Deghost>([](Deghost& r) -> auto& { return r.motion_enable[1]; }));
    recordRowAdd(pGridMotion, 1, tr("Motion Enable[2]"), {pComboBoxMotionEnableLs, pComboBoxMotionEnableLsvs});
    controls.spinBoxRow(
        pGridMotion, 2, tr("Motion Weight[2]"), 0, 1024, 0, 1,
        {{&pDoubleSpinMotionWeight0, recordField<Deghost>([](Deghost& r) -> auto& { return r.motion_weight[0]; })},
         {&pDoubleSpinMotionWeight1, recordField<Deghost>([](Deghost& r) -> auto& { return r.motion_weight[1]; })}});
    pSliderSpinWidgetMotionWeightShort =
        controls.sliderRow(tr("Motion Weight Short"), 0, 1023, 0,
                           recordField<Deghost>([](Deghost& r) -> auto& { return r.motion_weight_short; }));
    pSliderSpinWidgetMotionSatThreshold =
        controls.sliderRow(tr("Motion Sat Threshold"), 0, 4096, 0,
                           recordField<Deghost>([](Deghost& r) -> auto& { return r.motion_sat_threshold; }));
    pSliderSpinWidgetMotionWeightUpdateThreshold =
        controls.sliderRow(tr("Motion Weight Update Threshold"), 0, 1024, 0,
                           recordField<Deghost>([](Deghost& r) -> auto& { return r.motion_weight_update_threshold; }));
    // sliderRow only creates each slider; it is placed here on rows 3 to 5, spanning all five
    // columns.
    pGridMotion->addWidget(pSliderSpinWidgetMotionWeightShort, 3, 0, 1, 5);
    pGridMotion->addWidget(pSliderSpinWidgetMotionSatThreshold, 4, 0, 1, 5);
    pGridMotion->addWidget(pSliderSpinWidgetMotionWeightUpdateThreshold, 5, 0, 1, 5);
    // The channel header sits on row 6, directly above the first threshold row.
    headerAdd(pGridMotion, 6, channels);
    int row = 7;
    for (const ThresholdRow& thresholds : motionRows) {
        rowsAdd(pGridMotion, row++, thresholds);
    }
    pGridMotion->setRowStretch(row, 1);

    pGroupBoxDark = new QGroupBox(tr("Dark"));
    auto* pGridDark = new QGridLayout(pGroupBoxDark);
    headerAdd(pGridDark, 0, channels);
    row = 1;
    for (const ThresholdRow& thresholds : darkRows) {
        rowsAdd(pGridDark, row++, thresholds);
    }
    pGridDark->setRowStretch(row, 1);

    pGridLayoutScrollArea->addWidget(pGroupBoxMotion, 0, 0);
    pGridLayoutScrollArea->addWidget(pGroupBoxDark, 1, 0);
}

void Hdr2PageDeghost::updateStatus()
{
    if (pDeghost) {
        controls.fill(*pDeghost);
    }
}

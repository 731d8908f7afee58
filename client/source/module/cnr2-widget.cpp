/*
 * Edits the board's second noise reduction config through `kept`, which binds each control to a
 * field of a rest::Cnr2::Config record: two enable boxes, seven sigma boxes for
 * c_sigma_layer[0..3] and c_sigma_merge[0..2], and seven slider rows. updateStatus fills the
 * controls with kept.read. Any value change calls configSet, which sends the record with kept.send
 * inside guarded. The enable boxes refuse a state in which both filters are off, and after a read
 * the value controls are enabled only while neither filter is on.
 */
#include "module/cnr2-widget.h"

#include "control/slider-spin-widget.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

using Config = rest::Cnr2::Config;
using Fields = RecordControls<Config>;

// Span of each slider row: the label column plus the four columns of the layer sigma boxes.
constexpr int Columns = 5;

// A sigma box: 1 to 48 in steps of 1, two decimals.
QDoubleSpinBox* sigmaBox()
{
    auto* pBox = new QDoubleSpinBox();
    pBox->setRange(1.0, 48.0);
    pBox->setDecimals(2);
    pBox->setSingleStep(1.0);
    // A typed value goes to the board once, when the user is done.
    pBox->setKeyboardTracking(false);
    return pBox;
}

}  // namespace

Cnr2Widget::Cnr2Widget(QWidget* pParent)
    : AbstractWidget(pParent, "Color Noise Reduction 2")
{
}

void Cnr2Widget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pGroupBoxCnr2 = new QGroupBox();
    auto* pGrid = new QGridLayout(pGroupBoxCnr2);
    pGridLayoutScrollArea->addWidget(pGroupBoxCnr2, 0, 0);
    pGridLayoutScrollArea->setRowStretch(1, 1);

    pCheckBoxYnrEnable = new QCheckBox(tr("Enable YNR"));
    pCheckBoxCnrEnable = new QCheckBox(tr("Enable CNR"));
    pGrid->addWidget(pCheckBoxYnrEnable, 0, 0);
    pGrid->addWidget(pCheckBoxCnrEnable, 0, 1);
    kept.bind(pCheckBoxYnrEnable, recordField<Config>([](auto& c) -> auto& { return c.ynr_enable; }));
    kept.bind(pCheckBoxCnrEnable, recordField<Config>([](auto& c) -> auto& { return c.cnr_enable; }));

    pDoubleSpinBoxLayer1 = sigmaBox();
    pDoubleSpinBoxLayer2 = sigmaBox();
    pDoubleSpinBoxLayer3 = sigmaBox();
    pDoubleSpinBoxLayer4 = sigmaBox();
    pDoubleSpinBoxMerge1 = sigmaBox();
    pDoubleSpinBoxMerge2 = sigmaBox();
    pDoubleSpinBoxMerge3 = sigmaBox();
    const QVector<QDoubleSpinBox*> layers = {pDoubleSpinBoxLayer1, pDoubleSpinBoxLayer2, pDoubleSpinBoxLayer3,
                                             pDoubleSpinBoxLayer4};
    const QVector<QDoubleSpinBox*> merges = {pDoubleSpinBoxMerge1, pDoubleSpinBoxMerge2, pDoubleSpinBoxMerge3};
    pGrid->addWidget(new QLabel(tr("C Sigma Layer[4]")), 1, 0);
    for (int i = 0; i < layers.size(); ++i) {
        pGrid->addWidget(layers[i], 1, 1 + i);
        // The lambda captures i by value, so each binding reaches its own element of the array.
        kept.bind(layers[i], recordField<Config>([i](auto& c) -> auto& { return c.c_sigma_layer[i]; }));
    }
    pGrid->addWidget(new QLabel(tr("C Sigma Merge[3]")), 2, 0);
    for (int i = 0; i < merges.size(); ++i) {
        pGrid->addWidget(merges[i], 2, 1 + i);
        kept.bind(merges[i], recordField<Config>([i](auto& c) -> auto& { return c.c_sigma_merge[i]; }));
    }
    // The enable boxes stay out of valueControls, so a filter can still be switched while the
    // values are locked.
    for (QDoubleSpinBox* pBox : layers + merges) {
        valueControls.append(pBox);
        // No guarded wrapper is needed here, because configSet already wraps the send.
        connect(pBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { configSet(); });
    }

    // The slider rows and the record fields they show.
    const std::pair<SliderSpinWidget**, Fields::Row> rows[] = {
        {&pSliderSpinWidgetYSigma,
         {tr("Y Sigma Layer"), 0, 128, 2, recordField<Config>([](auto& c) -> auto& { return c.y_sigma; })}},
        {&pSliderSpinWidgetBit, {tr("Bit"), 0, 32, 0, recordField<Config>([](auto& c) -> auto& { return c.bit; })}},
        {&pSliderSpinWidgetCnrStrength1,
         {tr("CNR Strength 1"), 0, 128, 0, recordField<Config>([](auto& c) -> auto& { return c.cnr_strength1; })}},
        {&pSliderSpinWidgetCnrStrength2,
         {tr("CNR Strength 2"), 0, 128, 0, recordField<Config>([](auto& c) -> auto& { return c.cnr_strength2; })}},
        {&pSliderSpinWidgetTexture,
         {tr("Texture Mask Select"), 0, 8, 0,
          recordField<Config>([](auto& c) -> auto& { return c.texture_mask_select; })}},
        {&pSliderSpinWidgetYnrStrength1,
         {tr("YNR Strength 1"), 0, 128, 0, recordField<Config>([](auto& c) -> auto& { return c.ynr_strength1; })}},
        {&pSliderSpinWidgetYnrStrength2,
         {tr("YNR Strength 2"), 0, 128, 0, recordField<Config>([](auto& c) -> auto& { return c.ynr_strength2; })}},
    };
    // Writing through each SliderSpinWidget** fills the named member, so it and valueControls
    // point to the same row; pGrid->rowCount() puts each row below the last one.
    for (const auto& [ppRow, row] : rows) {
        *ppRow = new SliderSpinWidget(row.text);
        kept.bind(*ppRow, row);
        pGrid->addWidget(*ppRow, pGrid->rowCount(), 0, 1, Columns);
        valueControls.append(*ppRow);
        connect(*ppRow, &SliderSpinWidget::valueChanged, this, [this] { configSet(); });
    }

    connect(pCheckBoxYnrEnable, &QCheckBox::toggled, this,
            guarded([this](bool isChecked) { filterToggle(pCheckBoxYnrEnable, isChecked); }));
    connect(pCheckBoxCnrEnable, &QCheckBox::toggled, this,
            guarded([this](bool isChecked) { filterToggle(pCheckBoxCnrEnable, isChecked); }));
}

void Cnr2Widget::filterToggle(QCheckBox* pCheckBox, bool isChecked)
{
    // The box has already changed when this runs. Example: with CNR off, unchecking YNR makes both
    // off, so YNR is checked again without signals, a message shows for 3000 ms, and nothing is
    // sent.
    if (!pCheckBoxYnrEnable->isChecked() && !pCheckBoxCnrEnable->isChecked()) {
        shortcut::NoSignals::setChecked(pCheckBox, true);
        statusMessage(tr("Cannot disable YNR and CNR both!"), 3000);
        return;
    }
    configSet();
    // The value controls take the opposite of the box just toggled.
    valueControlsEnableSet(!isChecked);
}

void Cnr2Widget::valueControlsEnableSet(bool isEnable)
{
    for (QWidget* pControl : valueControls) {
        pControl->setEnabled(isEnable);
    }
}

void Cnr2Widget::configSet()
{
    // The guarded wrapper is built and called at once, so a failed send gets the same handling as
    // the toggles.
    guarded([this] { kept.send(); })();
}

void Cnr2Widget::updateStatus()
{
    // read fills every bound control from the board, and then the lock follows both enable flags
    // of the fresh record.
    kept.read();
    valueControlsEnableSet(!kept.record().ynr_enable && !kept.record().cnr_enable);
}

/*
 * Drives the image effects module. The form offers an enable box, one of four effect modes and a
 * chroma clipping range. It also has sepia tint sliders and a colour-selection group of three
 * colour boxes plus a threshold. While the module is on, the form is locked. enableSet sends the
 * form through configSet before switching on. updateStatus reads the state and config back into
 * the form without firing the change handlers. The Selections table maps each colour-selection
 * value to the colours it keeps, in both directions.
 */
#include "module/img-effects-widget.h"

#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace {

using Config = VistrelIeConfig_t;

// The colour selections by the colours they keep.
struct Selection {
    VistrelIeColorSelection_t value;
    bool isRed;
    bool isGreen;
    bool isBlue;
};

// Seven entries, one for each non-empty mix of red, green and blue; the empty mix is absent and so
// maps to INVALID.
const std::array<Selection, 7> Selections = {{
    {VISTREL_IE_COLOR_SELECTION_RGB, true, true, true},
    {VISTREL_IE_COLOR_SELECTION_B, false, false, true},
    {VISTREL_IE_COLOR_SELECTION_G, false, true, false},
    {VISTREL_IE_COLOR_SELECTION_GB, false, true, true},
    {VISTREL_IE_COLOR_SELECTION_R, true, false, false},
    {VISTREL_IE_COLOR_SELECTION_RB, true, false, true},
    {VISTREL_IE_COLOR_SELECTION_RG, true, true, false},
}};

// The selection of that value; one of no colour for a value not listed.
Selection selectionOf(VistrelIeColorSelection_t value)
{
    for (const Selection& selection : Selections) {
        if (selection.value == value) {
            return selection;
        }
    }
    return {VISTREL_IE_COLOR_SELECTION_INVALID, false, false, false};
}

// The value of keeping those colours; INVALID for none.
VistrelIeColorSelection_t selectionOf(bool isRed, bool isGreen, bool isBlue)
{
    for (const Selection& selection : Selections) {
        if (selection.isRed == isRed && selection.isGreen == isGreen && selection.isBlue == isBlue) {
            return selection.value;
        }
    }
    // Only all three boxes clear reaches here, since the table holds every other combination.
    return VISTREL_IE_COLOR_SELECTION_INVALID;
}

}  // namespace

ImgEffectsWidget::ImgEffectsWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Image Effects")
{
}

void ImgEffectsWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    // The order of these rows fixes the indices used by put and fill: 0 is Tint Cb, 1 is Tint Cr,
    // 2 is the threshold.
    rows = sliders.sliderRows(
        {{tr("Tint Cb"), 0, 255, 0, recordField<Config>([](auto& c) -> auto& { return c.ModeConfig.Sepia.TintCb; })},
         {tr("Tint Cr"), 0, 255, 0, recordField<Config>([](auto& c) -> auto& { return c.ModeConfig.Sepia.TintCr; })},
         {tr("Threshold"), 0, 255, 0,
          recordField<Config>([](auto& c) -> auto& { return c.ModeConfig.ColorSelection.col_threshold; })}},
        {});
    pSliderSpinWidgetTintCb = rows[0];
    pSliderSpinWidgetTintCr = rows[1];
    pSliderSpinWidgetColorThreshold = rows[2];

    pCheckBoxEnable = new QCheckBox(tr("Enable Image Effects"));
    pGridLayoutScrollArea->addWidget(pCheckBoxEnable, 0, 0, 1, 2);
    connect(pCheckBoxEnable, &QCheckBox::toggled, this, guarded([this](bool isChecked) { enableSet(isChecked); }));

    pGroupBoxMode = new QGroupBox(tr("Image Effects Mode"));
    auto* pModeLayout = new QVBoxLayout(pGroupBoxMode);
    pRadioButtonGrayScale = new QRadioButton(tr("Gray Scale"));
    pRadioButtonNegative = new QRadioButton(tr("Negative"));
    pRadioButtonSepia = new QRadioButton(tr("Sepia"));
    pRadioButtonColorSelection = new QRadioButton(tr("Color Selection"));
    for (QRadioButton* pRadio :
         {pRadioButtonGrayScale, pRadioButtonNegative, pRadioButtonSepia, pRadioButtonColorSelection}) {
        pModeLayout->addWidget(pRadio);
    }
    pGridLayoutScrollArea->addWidget(pGroupBoxMode, 1, 0);

    pGroupBoxRange = new QGroupBox(tr("Chrominance Clipping Range"));
    auto* pRangeLayout = new QVBoxLayout(pGroupBoxRange);
    pRadioButtonRangeBt601 = new QRadioButton(tr("BT.601 (16..240)"));
    pRadioButtonRangeFull = new QRadioButton(tr("Full Range (0..255)"));
    pRangeLayout->addWidget(pRadioButtonRangeBt601);
    pRangeLayout->addWidget(pRadioButtonRangeFull);
    pRangeLayout->addStretch(1);
    pGridLayoutScrollArea->addWidget(pGroupBoxRange, 1, 1);

    pGroupBoxSepia = new QGroupBox(tr("Sepia"));
    auto* pSepiaLayout = new QVBoxLayout(pGroupBoxSepia);
    pSepiaLayout->addWidget(pSliderSpinWidgetTintCb);
    pSepiaLayout->addWidget(pSliderSpinWidgetTintCr);
    pGridLayoutScrollArea->addWidget(pGroupBoxSepia, 2, 0, 1, 2);

    pGroupBoxColorSelection = new QGroupBox(tr("Color Selection"));
    auto* pColourLayout = new QVBoxLayout(pGroupBoxColorSelection);
    auto* pBoxesLayout = new QHBoxLayout();
    pCheckBoxRed = new QCheckBox(tr("Red"));
    pCheckBoxGreen = new QCheckBox(tr("Green"));
    pCheckBoxBlue = new QCheckBox(tr("Blue"));
    for (QCheckBox* pBox : {pCheckBoxRed, pCheckBoxGreen, pCheckBoxBlue}) {
        pBoxesLayout->addWidget(pBox);
    }
    pColourLayout->addLayout(pBoxesLayout);
    pColourLayout->addWidget(pSliderSpinWidgetColorThreshold);
    pGridLayoutScrollArea->addWidget(pGroupBoxColorSelection, 3, 0, 1, 2);
    pGridLayoutScrollArea->setRowStretch(4, 1);

    // The defaults before any read are sepia, BT.601 and red kept, set through NoSignals as
    // updateStatus sets them.
    shortcut::NoSignals::setChecked(pRadioButtonSepia, true);
    shortcut::NoSignals::setChecked(pRadioButtonRangeBt601, true);
    shortcut::NoSignals::setChecked(pCheckBoxRed, true);
    // Sepia starts checked, so its group stays shown while the colour group is hidden; the toggled
    // connections below keep the groups in step only for later changes.
    pGroupBoxColorSelection->hide();

    // The parameters of the chosen effect only.
    connect(pRadioButtonSepia, &QRadioButton::toggled, pGroupBoxSepia, &QWidget::setVisible);
    // When a radio turns off, its toggled(false) hides its group, so moving from sepia to colour
    // selection hides one group and shows the other.
    connect(pRadioButtonColorSelection, &QRadioButton::toggled, pGroupBoxColorSelection, &QWidget::setVisible);
}

void ImgEffectsWidget::controlsEnable(bool isEnable)
{
    // The enable box is not in this list, so locking the form leaves the module switchable off.
    for (QWidget* pWidget : {pGroupBoxMode, pGroupBoxRange, pGroupBoxSepia, pGroupBoxColorSelection}) {
        pWidget->setEnabled(isEnable);
    }
}

bool ImgEffectsWidget::configSet()
{
    // Value-initialised, so the parameters of modes other than the chosen one go out as zero.
    rest::Ie::Config record{};
    Config& config = record.config;
    // Anything but Full Range checked sends BT.601.
    config.range = pRadioButtonRangeFull->isChecked() ? VISTREL_IE_RANGE_FULL_RANGE : VISTREL_IE_RANGE_BT601;
    if (pRadioButtonGrayScale->isChecked()) {
        config.mode = VISTREL_IE_MODE_GRAYSCALE;
    } else if (pRadioButtonNegative->isChecked()) {
        config.mode = VISTREL_IE_MODE_NEGATIVE;
    } else if (pRadioButtonSepia->isChecked()) {
        config.mode = VISTREL_IE_MODE_SEPIA;
        // The tint sliders 0 and 1 are copied in only for sepia; the threshold, slider 2, only for
        // colour selection.
        sliders.put(0, config);
        sliders.put(1, config);
    } else if (pRadioButtonColorSelection->isChecked()) {
        config.mode = VISTREL_IE_MODE_COLOR;
        config.ModeConfig.ColorSelection.col_selection =
            selectionOf(pCheckBoxRed->isChecked(), pCheckBoxGreen->isChecked(), pCheckBoxBlue->isChecked());
        // No colour box is checked: nothing is sent, and false tells enableSet not to switch on.
        if (config.ModeConfig.ColorSelection.col_selection == VISTREL_IE_COLOR_SELECTION_INVALID) {
            QMessageBox::information(this, tr("Image Effects"), tr("Please select a color!"));
            // Its handler switches the module off and unlocks the form.
            pCheckBoxEnable->setChecked(false);
            return false;
        }
        sliders.put(2, config);
    }

    guarded([&record] { rest::Ie().configSet(record); })();
    return true;
}

void ImgEffectsWidget::enableSet(bool isEnable)
{
    // Switching on sends the form first, and a refused colour choice stops here. Switching off
    // sends no config.
    if (isEnable && !configSet()) {
        return;
    }
    rest::Ie().enableSet(isEnable);
    // The form is editable exactly when the module is off.
    controlsEnable(!isEnable);
}

void ImgEffectsWidget::updateStatus()
{
    bool isEnable = false;
    rest::Ie::Config record{};
    // Both reads finish before any control changes, so a throw from either leaves the form as it
    // was.
    rest::Ie().enableGet(isEnable).configGet(record);
    const Config& config = record.config;

    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    controlsEnable(!isEnable);
    // Both groups are hidden first and only the read mode's group is shown, since with the radios
    // set silently the toggled connections do not run.
    pGroupBoxSepia->hide();
    pGroupBoxColorSelection->hide();
    switch (config.mode) {
    case VISTREL_IE_MODE_GRAYSCALE:
        shortcut::NoSignals::setChecked(pRadioButtonGrayScale, true);
        break;
    case VISTREL_IE_MODE_NEGATIVE:
        shortcut::NoSignals::setChecked(pRadioButtonNegative, true);
        break;
    case VISTREL_IE_MODE_SEPIA:
        shortcut::NoSignals::setChecked(pRadioButtonSepia, true);
        pGroupBoxSepia->show();
        sliders.fill(0, config);
        sliders.fill(1, config);
        break;
    case VISTREL_IE_MODE_COLOR: {
        shortcut::NoSignals::setChecked(pRadioButtonColorSelection, true);
        pGroupBoxColorSelection->show();
        // An unknown selection value leaves all three colour boxes unchecked.
        const Selection shown = selectionOf(config.ModeConfig.ColorSelection.col_selection);
        shortcut::NoSignals::setChecked(pCheckBoxRed, shown.isRed);
        shortcut::NoSignals::setChecked(pCheckBoxGreen, shown.isGreen);
        shortcut::NoSignals::setChecked(pCheckBoxBlue, shown.isBlue);
        sliders.fill(2, config);
        break;
    }
    default:
        // Effects the page does not offer: no radio changes.
        break;
    }
}

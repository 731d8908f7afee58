/*
 * Edits the first AHDR generation: slider rows bound by the Rows table to fields of a kept config
 * record, plus two set-point auto boxes that show only in auto mode. updateStatus reads enable
 * state and config, keeps the record and fills the controls. configSet overlays the controls on
 * that kept record, keeps the ratio bounds ordered and sends it. Reset and table edits go straight
 * to the board and leave the page to its next read.
 */
#include "module/ahdr-widget.h"

#include "framework/table-editor-dialog.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

#include <vector>

namespace {

using Config = rest::Ahdr::Config;
// Every request on this page names this generation.
const rest::Ahdr::Generation Generation = rest::Ahdr::V1;

// The rows, in page order: caption, range, decimals and the field of the
// record each shows.
const std::vector<RecordControls<Config>::Row> Rows = {
    {"C", 0, 255, 1, recordField(&Config::v1, &Config::V1::c)},
    {"C2", 0, 255, 1, recordField(&Config::v1, &Config::V1::c2)},
    {"Ceil", 0, 1, 1, recordField(&Config::v1, &Config::V1::ceil)},
    {"Set Point 2", 0, 255, 1, recordField(&Config::v1, &Config::V1::setPoint2)},
    {"Tolerance", 0, 255, 0, recordField(&Config::v1, &Config::V1::tolerance)},
    {"Object Factor", 0, 1, 1, recordField(&Config::v1, &Config::V1::objectFector)},
    {"Ratio Max", 1, 256, 1, recordField<Config>([](auto& c) -> auto& { return c.v1.ratio.max; })},
    {"Ratio Min", 1, 256, 1, recordField<Config>([](auto& c) -> auto& { return c.v1.ratio.min; })},
};

}  // namespace

AhdrWidget::AhdrWidget(QWidget* pParent)
    : EnableAutoSliderAbstractWidget(pParent, "Auto High Dynamic Range", Sum)
{
}

void AhdrWidget::controlsBuild()
{
    EnableAutoSliderAbstractWidget::controlsBuild();
    rows.bindRows(sliderSpinWidgets, Rows);

    pCheckBoxSetPointAuto = new QCheckBox(tr("Set Point Auto"));
    pCheckBoxSetPoint2Auto = new QCheckBox(tr("Set Point 2 Auto"));
    // Both boxes take one new row below whatever the base class already placed in the reserved
    // grid.
    const int row = pGridLayoutReserved->rowCount();
    pGridLayoutReserved->addWidget(pCheckBoxSetPointAuto, row, 0);
    pGridLayoutReserved->addWidget(pCheckBoxSetPoint2Auto, row, 1);
    for (QCheckBox* pBox : {pCheckBoxSetPointAuto, pCheckBoxSetPoint2Auto}) {
        connect(pBox, &QCheckBox::toggled, this, guarded([this, pBox] {
                    // Only a visible box sends; workModeChanged hides both in manual mode.
                    if (!pBox->isHidden()) {
                        configSet();
                    }
                }));
    }
    workModeChanged(isAuto());
}

void AhdrWidget::configSet()
{
    // The kept record must come from a read that filled the rows, since the fields without a
    // control are sent back as read.
    recordReadRequire(rows.hasFilled());
    // Which bound moved decides, below, which one yields.
    const bool isMinMoved = rows.isChanged(RatioMin);
    const bool isMaxMoved = rows.isChanged(RatioMax);
    config.v1.isAuto = isAuto();
    config.v1.isAutoSetPoint = pCheckBoxSetPointAuto->isChecked();
    config.v1.isAutoSetPoint2 = pCheckBoxSetPoint2Auto->isChecked();
    rows.take(config);

    // Keep the ratio bounds ordered: the bound just moved past the other
    // takes the other's value (the board's own, not its rounded view).
    auto& ratio = config.v1.ratio;
    // Example: with min 200 and max 100 after moving min, min becomes 100; after moving max, max
    // becomes 200. Crossed bounds that neither row moved are sent as they are.
    if (ratio.min > ratio.max && (isMinMoved || isMaxMoved)) {
        if (isMinMoved) {
            ratio.min = ratio.max;
        } else {
            ratio.max = ratio.min;
        }
        // Refilled so the sliders show the adjusted bound.
        rows.fill(config);
    }
    rest::Ahdr().configSet(config, Generation);
}

void AhdrWidget::workModeChanged(bool isAuto)
{
    pCheckBoxSetPointAuto->setVisible(isAuto);
    pCheckBoxSetPoint2Auto->setVisible(isAuto);
    EnableAutoSliderAbstractWidget::workModeChanged(isAuto);
}

void AhdrWidget::enableSet(bool isEnable)
{
    rest::Ahdr().enableSet(isEnable, Generation);
    EnableAutoSliderAbstractWidget::enableSet(isEnable);
}

void AhdrWidget::reset()
{
    // The page shows the board's values after its next read.
    rest::Ahdr().reset(Generation);
}

void AhdrWidget::editTable()
{
    Json::Value jTable;
    rest::Ahdr().tableGet(jTable, Generation);
    TableEditorDialog dialog(jTable, this);
    // A cancelled dialog sends nothing.
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    Json::Value jNewTable;
    dialog.tableGet(jNewTable);
    rest::Ahdr().tableSet(jNewTable, Generation);
}

void AhdrWidget::updateStatus()
{
    bool isEnable = false;
    Config read{};
    // Read into a local and then copied, so the kept record is replaced as a whole.
    rest::Ahdr().enableGet(isEnable, Generation).configGet(read, Generation);
    config = read;

    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    shortcut::NoSignals::setCurrentText(pComboBoxWorkMode, config.v1.isAuto ? "Auto" : "Manual");
    // Box visibility follows the board's work mode.
    workModeChanged(config.v1.isAuto);
    shortcut::NoSignals::setChecked(pCheckBoxSetPointAuto, bool(config.v1.isAutoSetPoint));
    shortcut::NoSignals::setChecked(pCheckBoxSetPoint2Auto, bool(config.v1.isAutoSetPoint2));
    rows.fill(config);
    EnableAutoSliderAbstractWidget::updateStatus();
}

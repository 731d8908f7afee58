/*
 * Page for the denoising prefilter: four strength rows and two weight boxes are bound through
 * controls to fields of a rest::Dpf::Config, and a check box switches the module. updateStatus
 * reads the enable state and config from the board into record, then fills the controls. configSet
 * takes the controls' values over record and sends the whole record, so fields without a control
 * keep the values last read. Both parameter groups are locked while the module is on.
 */
#include "module/dpf-widget.h"

#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

namespace {

using Config = rest::Dpf::Config;

// A weight box, 1 to 255, bound to its field.
QSpinBox* weightBox(RecordControls<Config>& controls, RecordField<Config> field)
{
    auto* pBox = new QSpinBox();
    // With keyboard tracking off, a typed number counts once, when the entry is finished, rather
    // than once per key.
    pBox->setKeyboardTracking(false);
    pBox->setRange(1, 255);
    // The controls exchange values as doubles: the box's int is widened when read, and a value
    // written in is cast to unsigned before it reaches the box.
    controls.bind([pBox] { return double(pBox->value()); },
                  [pBox](double value) { shortcut::NoSignals::setValue(pBox, static_cast<unsigned int>(value)); },
                  std::move(field));
    return pBox;
}

}  // namespace

DpfWidget::DpfWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Denoising Prefilter", false)
{
}

void DpfWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pCheckBoxEnable = new QCheckBox(tr("Enable Denoising Prefilter"));

    pGroupBoxStrength = new QGroupBox(tr("Strength"));
    auto* pGridStrength = new QGridLayout(pGroupBoxStrength);
    // Each strength row shows two decimals and steps by 0.01; Offset is the only row that admits
    // negative values, down to -128.
    controls.spinBoxRow(pGridStrength, 0, tr("Gradient"), 0, 128, 2, 0.01,
                        {{&pDoubleSpinBoxGradient, recordField(&Config::gradient)}});
    controls.spinBoxRow(pGridStrength, 1, tr("Offset"), -128, 128, 2, 0.01,
                        {{&pDoubleSpinBoxOffset, recordField(&Config::offset)}});
    controls.spinBoxRow(pGridStrength, 2, tr("Minimum Bound"), 0, 128, 2, 0.01,
                        {{&pDoubleSpinBoxMin, recordField(&Config::minimumBound)}});
    controls.spinBoxRow(pGridStrength, 3, tr("Division Factor"), 0, 64, 2, 0.01,
                        {{&pDoubleSpinBoxDiv, recordField(&Config::divisionFactor)}});

    pGroupBoxWeight = new QGroupBox(tr("Weight"));
    auto* pGridWeight = new QGridLayout(pGroupBoxWeight);
    pSpinBoxGreen = weightBox(controls, recordField(&Config::sigmaGreen));
    pSpinBoxRedBlue = weightBox(controls, recordField(&Config::sigmaRedBlue));
    recordRowAdd(pGridWeight, 0, tr("Sigma Green"), {pSpinBoxGreen});
    recordRowAdd(pGridWeight, 1, tr("Sigma Red/Blue"), {pSpinBoxRedBlue});

    pGridLayoutScrollArea->addWidget(pCheckBoxEnable, 0, 0);
    pGridLayoutScrollArea->addWidget(pGroupBoxStrength, 1, 0);
    pGridLayoutScrollArea->addWidget(pGroupBoxWeight, 2, 0);
    pGridLayoutScrollArea->setRowStretch(3, 1);

    // Switching on sends the prepared parameters first; a failed send is
    // shown and the switch still goes to the board.
    connect(pCheckBoxEnable, &QCheckBox::toggled, this, guarded([this](bool isEnable) {
                if (isEnable) {
                    configSet();
                }
                rest::Dpf().enableSet(isEnable);
                pGroupBoxStrength->setEnabled(!isEnable);
                pGroupBoxWeight->setEnabled(!isEnable);
            }));
}

void DpfWidget::configSet()
{
    guarded([this] {
        recordReadRequire(controls.hasFilled());
        // take copies every bound control over record, so the fields it does not bind keep
        // whatever updateStatus last read.
        controls.take(record);
        // isAdaptive is forced off on every send, whatever the board reported.
        record.isAdaptive = false;
        rest::Dpf().configSet(record);
    })();
}

void DpfWidget::updateStatus()
{
    bool isEnable = false;
    Config board{};
    rest::Dpf().enableGet(isEnable).configGet(board);
    // Reading into a local first means record is left untouched if either board call throws.
    record = board;
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    pGroupBoxStrength->setEnabled(!isEnable);
    pGroupBoxWeight->setEnabled(!isEnable);
    controls.fill(record);
    statusBarLabelLed(isEnable, isEnable ? "DPF ON" : "DPF OFF");
}

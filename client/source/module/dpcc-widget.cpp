/*
 * Page for defect pixel cluster correction: a check box switches the module on the board and a
 * combo box picks one of six parameter sets. updateStatus reads both values from the board and
 * fills the controls with their signals blocked, so showing the state sends nothing back. User
 * changes go out through the toggled and currentTextChanged handlers. The set box is locked while
 * the module is on.
 */
#include "module/dpcc-widget.h"

#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

DpccWidget::DpccWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Defect Pixel Cluster Correction", false)
{
}

void DpccWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pCheckBoxEnable = new QCheckBox(tr("Enable Defect Pixel Cluster Correction"));
    pComboBoxSet = new QComboBox();
    pComboBoxSet->addItems({tr("set1"), tr("set2"), tr("set3"), tr("set4"), tr("set5"), tr("set6")});

    pGridLayoutScrollArea->addWidget(pCheckBoxEnable, 0, 0, 1, 2);
    pGridLayoutScrollArea->addWidget(new QLabel(tr("set")), 1, 0);
    pGridLayoutScrollArea->addWidget(pComboBoxSet, 1, 1);
    pGridLayoutScrollArea->setRowStretch(2, 1);

    // A failed switch still locks the set by the box's new state.
    connect(pCheckBoxEnable, &QCheckBox::toggled, this, [this](bool isEnable) {
        guarded([isEnable] { rest::Dpcc().enableSet(isEnable); })();
        pComboBoxSet->setEnabled(!isEnable);
    });
    // Each change of the selected text sends the config at once; updateStatus sets the box with
    // signals blocked, so only the user's changes reach here.
    connect(pComboBoxSet, &QComboBox::currentTextChanged, this, [this] { configSet(); });
}

void DpccWidget::configSet()
{
    guarded([this] {
        // The list stops at set5, so the text "set6", or any text not listed, gives index -1 and
        // falls back to 6. Likewise "set1" maps to 1 and "set3" to 3.
        static const QStringList names{"set1", "set2", "set3", "set4", "set5"};
        const int index = names.indexOf(pComboBoxSet->currentText());
        rest::Dpcc::Config config{};
        config.index_set = index < 0 ? 6u : uint32_t(index + 1);
        rest::Dpcc().configSet(config);
    })();
}

void DpccWidget::updateStatus()
{
    bool isEnable = false;
    rest::Dpcc::Config config{};
    rest::Dpcc().enableGet(isEnable).configGet(config);
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    pComboBoxSet->setEnabled(!isEnable);
    // A set the box has no item for leaves it without a current item.
    const int index = config.index_set >= 1 && config.index_set <= 6 ? int(config.index_set) - 1 : -1;
    shortcut::NoSignals::setCurrentIndex(pComboBoxSet, index);
    statusBarLabelLed(isEnable, isEnable ? "DPCC ON" : "DPCC OFF");
}

#include "module/ca-widget.h"

#include "module/ca-channel-widegt.h"
#include "module/dci-widget.h"
#include "shortcut/no-signals.h"

#include "rest/ca.h"
#include "rest/dci.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScrollArea>

#include <initializer_list>

CaWidget::CaWidget(QWidget* pParent, QString name)
    : AbstractWidget(pParent, name)
{
}

void CaWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pCheckBoxEnable = new QCheckBox(tr("Enable Color Adjustment && Dynamic Contrast Improvement"));
    pGridLayoutScrollArea->addWidget(pCheckBoxEnable, 0, 0);
    connect(pCheckBoxEnable, &QCheckBox::toggled, this, [this](bool isChecked) { enableSet(isChecked); });

    pGroupBox = new QGroupBox();
    auto* pLayout = new QHBoxLayout(pGroupBox);
    pRadioButtonCa = new QRadioButton(tr("Color Adjustment"));
    pRadioButtonDci = new QRadioButton(tr("Dynamic Contrast Improvement"));
    pLayout->addWidget(pRadioButtonCa);
    pLayout->addWidget(pRadioButtonDci);
    pGridLayoutScrollArea->addWidget(pGroupBox, 1, 0);

    // Panels are pages of their own: they read their module when shown.
    // They share one cell, as only one is ever in view, and the page
    // scrolls rather than each panel.
    pCaChannelWidget = new CaChannelWidegt(nullptr);
    pDciChannelWidget = new DciWidget(nullptr);
    for (AbstractWidget* pPanel : std::initializer_list<AbstractWidget*>{pCaChannelWidget, pDciChannelWidget}) {
        pGridLayoutScrollArea->addWidget(pPanel, 2, 0);
        // Its height is that of its controls.
        pPanel->ensureBuilt();
        if (auto* pArea = pPanel->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QMargins margins = pPanel->layout()->contentsMargins();
            pPanel->setMinimumHeight(pArea->widget()->sizeHint().height() + 2 * pArea->frameWidth() +
                                     margins.top() + margins.bottom());
        }
    }
    pGridLayoutScrollArea->setRowStretch(2, 1);

    connect(pRadioButtonCa, &QRadioButton::clicked, this, [this](bool isChecked) {
        pCaChannelWidget->setVisible(isChecked);
        pDciChannelWidget->setVisible(!isChecked);
    });
    connect(pRadioButtonDci, &QRadioButton::toggled, this, [this](bool isChecked) {
        pDciChannelWidget->setVisible(isChecked);
        pCaChannelWidget->setVisible(!isChecked);
    });

    pDciChannelWidget->hide();
}

void CaWidget::enableSet(bool isEnable)
{
    // The contrast module follows only when the colour adjustment module did.
    guarded([isEnable] {
        rest::Ca().enableSet(isEnable);
        rest::Dci().enableSet(isEnable);
    })();
    panelsEnableSet(!isEnable);
}

void CaWidget::panelsEnableSet(bool isEnable)
{
    pCaChannelWidget->setEnabled(isEnable);
    pDciChannelWidget->setEnabled(isEnable);
}

void CaWidget::updateStatus()
{
    bool isEnable = false;
    rest::Ca().enableGet(isEnable);
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    panelsEnableSet(!isEnable);
    // The first read checks "Color Adjustment", whose panel is in view.
    shortcut::NoSignals::setChecked(pRadioButtonDci->isChecked() ? pRadioButtonDci : pRadioButtonCa, true);
}

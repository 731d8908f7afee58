/*
 * Builds the auto focus page: an enable box, a oneshot box and a search algorithm list. Toggling
 * enable sends the new state and locks or unlocks the two config controls. A oneshot or algorithm
 * change sends a config record built from both controls. updateStatus reads availability, enable
 * state and config from the board and shows them through NoSignals setters, so showing a read
 * sends nothing back.
 */
#include "module/af-widget.h"

#include "rest/af.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

AfWidget::AfWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Auto Focus")
{
}

void AfWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pCheckBoxEnable = new QCheckBox(tr("Enable Auto Focus"));
    pGridLayoutScrollArea->addWidget(pCheckBoxEnable, 0, 0, 1, 2);

    pCheckBoxOneshot = new QCheckBox(tr("Oneshot"));
    pGridLayoutScrollArea->addWidget(pCheckBoxOneshot, 1, 0, 1, 2);

    pGridLayoutScrollArea->addWidget(new QLabel(tr("Search Algorithm")), 2, 0);
    pComboBoxSearchAlgorithm = new QComboBox();
    // Each item carries its enum value, which configSet sends and updateStatus looks up with
    // findData.
    pComboBoxSearchAlgorithm->addItem(tr("Full-Search"), int(FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_FULL_RANGE));
    pComboBoxSearchAlgorithm->addItem(tr("Adaptive Range-Search"), int(FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_ADAPTIVE_RANGE));
    pComboBoxSearchAlgorithm->addItem(tr("Hill-Climbing"), int(FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_HILL_CLIMBING));
    pGridLayoutScrollArea->addWidget(pComboBoxSearchAlgorithm, 2, 1);
    pGridLayoutScrollArea->setRowStretch(3, 1);

    // Not wrapped here, as enableSet wraps its own request.
    connect(pCheckBoxEnable, &QCheckBox::toggled, this, [this](bool isChecked) { enableSet(isChecked); });
    connect(pCheckBoxOneshot, &QCheckBox::toggled, this, [this] { configSet(); });
    connect(pComboBoxSearchAlgorithm, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { configSet(); });
}

// While auto focus runs, the algorithm and oneshot controls are disabled; the enable box stays
// usable.
void AfWidget::lock(bool isEnable)
{
    pComboBoxSearchAlgorithm->setEnabled(!isEnable);
    pCheckBoxOneshot->setEnabled(!isEnable);
}

void AfWidget::enableSet(bool isEnable)
{
    guarded([this, isEnable] { rest::Af().enableSet(isEnable); })();
    // As if the request succeeded; the next read corrects it.
    lock(isEnable);
}

void AfWidget::configSet()
{
    guarded([this] {
        // A board algorithm the page does not offer selects nothing; then
        // there is no algorithm to send, and never the invalid 0.
        if (pComboBoxSearchAlgorithm->currentIndex() < 0) {
            statusMessage(tr("Auto Focus: choose a search algorithm first; nothing was sent"));
            return;
        }
        rest::Af::Config config{};
        config.searchAlgorithm =
            static_cast<FotrixAfSearchAlgorithm_t>(pComboBoxSearchAlgorithm->currentData().toInt());
        config.isOneshort = pCheckBoxOneshot->isChecked();
        rest::Af().configSet(config);
    })();
}

void AfWidget::updateStatus()
{
    rest::Af request;
    bool isAvailable = false;
    request.availableGet(isAvailable);
    // An unavailable module greys the whole page, but the enable state and config are still read
    // and shown.
    setEnabled(isAvailable);

    bool isEnable = false;
    rest::Af::Config config{};
    request.enableGet(isEnable).configGet(config);
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    lock(isEnable);
    // findData gives -1 for a board value that is not in the list.
    shortcut::NoSignals::setCurrentIndex(pComboBoxSearchAlgorithm,
                                         pComboBoxSearchAlgorithm->findData(int(config.searchAlgorithm)));
    shortcut::NoSignals::setChecked(pCheckBoxOneshot, config.isOneshort);
    statusBarLabelLed(isEnable, isEnable ? "AF ON" : "AF OFF");
}

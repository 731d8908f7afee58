/*
 * Holds the whole rest::DeMosaic::Config for the second generation and splits it into tabs. Each
 * page gets pointers into config.v2, edits those fields in place, and emits valueChanged, which
 * makes configSet send the whole union with generation V2. updateStatus reads the enable flag and
 * the record into that same config and refreshes only the current tab. A send is made through
 * recordReadRequire with isConfigRead, a flag that only a successful read sets.
 */
#include "module/demosaic2-widget.h"

#include "module/demosaic2-page-demoire.h"
#include "module/demosaic2-page-depurple.h"
#include "module/demosaic2-page-global.h"
#include "module/demosaic2-page-sharpen.h"
#include "module/demosaic2-page-skin.h"
#include "module/record-controls.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QTabWidget>

#include <cstring>

namespace {

// Every enable, reset, read and write request made by this widget names this generation.
constexpr rest::DeMosaic::Generation Generation = rest::DeMosaic::V2;

}  // namespace

DeMosaic2Widget::DeMosaic2Widget(QWidget* pParent)
    : EnableSliderAbstractWidget(pParent, "Demosaicing 2", 0)
{
    // The whole union, not only its first member, starts as zeros.
    std::memset(&config, 0, sizeof config);
}

void DeMosaic2Widget::controlsBuild()
{
    EnableSliderAbstractWidget::controlsBuild();
    pCheckBoxEnable->setText(tr("Enable DeMosaic 2"));

    pTabWidget = new QTabWidget();
    pGridLayoutScrollArea->addWidget(pTabWidget, pGridLayoutScrollArea->rowCount(), 0, 1, 2);

    // This connects every page's valueChanged to a guarded configSet, so an edit on any tab sends
    // the whole record.
    const auto tabAdd = [this](DeMosaic2Page* pPage, const QString& title) {
        pTabWidget->addTab(pPage, title);
        connect(pPage, &DeMosaic2Page::valueChanged, this, guarded([this] { configSet(); }));
    };
    rest::DeMosaic::Config::V2& v2 = config.v2;
    // The pages are created without a parent. addTab makes the tab widget their parent, so their
    // lifetime follows it.
    pDeMosaic2PageGlobal = new DeMosaic2PageGlobal(nullptr);
    pDeMosaic2PageGlobal->pGlobal = &v2;
    tabAdd(pDeMosaic2PageGlobal, tr("Global"));
    pDeMosaic2PageDeMoire = new DeMosaic2PageDeMoire(nullptr);
    pDeMosaic2PageDeMoire->pDeMoire = &v2.deMoire;
    tabAdd(pDeMosaic2PageDeMoire, tr("DeMoire"));
    pDeMosaic2PageDePurple = new DeMosaic2PageDePurple(nullptr);
    pDeMosaic2PageDePurple->pDePurple = &v2.dePurple;
    tabAdd(pDeMosaic2PageDePurple, tr("DePurple"));
    // One page receives three pointers, one for each of the sharpen records it edits.
    pDeMosaic2PageSharppen = new DeMosaic2PageSharpen(nullptr);
    pDeMosaic2PageSharppen->pSharpen = &v2.sharpen;
    pDeMosaic2PageSharppen->pSharpenFilter = &v2.sharpenFilter;
    pDeMosaic2PageSharppen->pSharpenLine = &v2.sharpenLine;
    tabAdd(pDeMosaic2PageSharppen, tr("Sharppen"));
    pDeMosaic2PageSkin = new DeMosaic2PageSkin(nullptr);
    pDeMosaic2PageSkin->pSkin = &v2.skin;
    tabAdd(pDeMosaic2PageSkin, tr("Skin"));
}

// The whole union, with the fields of every tab as last read or edited.
void DeMosaic2Widget::configSet()
{
    // This is checked before sending, so a union that has never been read is not sent as the
    // board's configuration.
    recordReadRequire(isConfigRead);
    rest::DeMosaic().configSet(config, Generation);
}

void DeMosaic2Widget::enableSet(bool isEnable)
{
    rest::DeMosaic().enableSet(isEnable, Generation);
    childrenWidgetsEnableSet(!isEnable);
}

void DeMosaic2Widget::reset()
{
    rest::DeMosaic().reset(Generation);
    updateStatus();
}

// The current tab shows the new record at once; the others when they are
// next shown.
void DeMosaic2Widget::updateStatus()
{
    try {
        bool isEnable = false;
        // The enable flag and the record are read in one chain. If either read throws, the catch
        // block below handles it.
        rest::DeMosaic().enableGet(isEnable, Generation).configGet(config, Generation);
        // The flag is set only after both reads have returned without throwing.
        isConfigRead = true;
        shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
        childrenWidgetsEnableSet(!isEnable);
        // qobject_cast returns null if the current tab is not a page. In that case no tab is
        // refreshed.
        if (auto* pPage = qobject_cast<DeMosaic2Page*>(pTabWidget->currentWidget())) {
            pPage->updateStatus();
        }
    } catch (const std::exception& e) {
        // A failed read is shown as the exception's text through statusMessage. isConfigRead stays
        // as it was.
        statusMessage(QString::fromUtf8(e.what()));
    }
}

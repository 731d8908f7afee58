/*
 * Hosts the HDR V2 configuration as four tabs that all edit parts of one config member. Each page
 * points into config, at the whole V2 record or at its dpf or deghost part, and reports edits
 * through valueChanged. Any such edit sends the whole config through configSet. updateStatus first
 * reads config from the board and then has only the visible tab refresh from it. reset asks the
 * board to reset V2 and then reads again.
 */
#include "module/hdr2-widget.h"

#include "module/hdr2-page-deghost.h"
#include "module/hdr2-page-dpf.h"
#include "module/hdr2-page-hdr.h"
#include "module/hdr2-page-trans-range.h"
#include "module/record-controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QTabWidget>

Hdr2Widget::Hdr2Widget(QWidget* pParent)
    : EnableSliderAbstractWidget(pParent, "High Dynamic Range 2", 0)
{
}

void Hdr2Widget::controlsBuild()
{
    EnableSliderAbstractWidget::controlsBuild();
    pCheckBoxEnable->setText(tr("Native Hdr"));

    pTabWidget = new QTabWidget();
    pGridLayoutScrollArea->addWidget(pTabWidget, pGridLayoutScrollArea->rowCount(), 0, 1, 2);

    const auto tabAdd = [this](Hdr2Page* pPage, const QString& title) {
        pTabWidget->addTab(pPage, title);
        // Every page's edit goes through the same configSet, so one change sends all four pages'
        // fields together.
        connect(pPage, &Hdr2Page::valueChanged, this, guarded([this] { configSet(); }));
    };
    pHdr2PageHdr = new Hdr2PageHdr(nullptr);
    pHdr2PageHdr->pHdr = &config.v2;
    tabAdd(pHdr2PageHdr, tr("Hdr2"));
    pHdr2PageTransRange = new Hdr2PageTransRange(nullptr);
    pHdr2PageTransRange->pHdr = &config.v2;
    tabAdd(pHdr2PageTransRange, tr("Trans Range"));
    pHdr2PageDpf = new Hdr2PageDpf(nullptr);
    pHdr2PageDpf->pDpf = &config.v2.dpf;
    tabAdd(pHdr2PageDpf, tr("Dpf"));
    pHdr2PageDeghost = new Hdr2PageDeghost(nullptr);
    pHdr2PageDeghost->pDeghost = &config.v2.deghost;
    tabAdd(pHdr2PageDeghost, tr("Deghost"));
}

void Hdr2Widget::configSet()
{
    // isConfigRead is set only by a successful updateStatus, so this check is given whether the
    // record ever came from the board.
    recordReadRequire(isConfigRead);
    rest::Hdr().configSet(config, rest::Hdr::V2);
}

void Hdr2Widget::updateStatus()
{
    try {
        rest::Hdr().configGet(config, rest::Hdr::V2);
        isConfigRead = true;
        // Only the tab on show is filled from the new config; the other pages keep what they
        // showed until a later updateStatus finds them current.
        if (auto* pPage = qobject_cast<Hdr2Page*>(pTabWidget->currentWidget())) {
            pPage->updateStatus();
        }
    } catch (const std::exception& e) {
        // A failed read leaves isConfigRead as it was and shows the reason in the status bar.
        statusMessage(QString::fromUtf8(e.what()));
    }
}

void Hdr2Widget::enableSet(bool isChecked)
{
    childrenWidgetsEnableSet(isChecked);
}

void Hdr2Widget::reset()
{
    rest::Hdr().reset(rest::Hdr::V2);
    updateStatus();
}

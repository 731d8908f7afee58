/*
 * Builds the lens shading correction page: an enable box, an 8-row table of sector sizes and
 * gradients, and four 17 by 17 gain tables in tabs, all filled from one REST status read.
 * controlsBuild must run before the other methods, because it creates the models and group boxes
 * that tablesEnable and updateStatus dereference. Ticking the box sends the new state through
 * rest::Lsc and greys out both table groups while correction is on. updateStatus reads the state
 * back, sets the box without sending it again, and rewrites every cell.
 */
#include "module/lsc-widget.h"

#include "shortcut/no-signals.h"

#include <rest/lsc.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Rows of the sector table; each of the four grid arrays is read at indices 0 to 7.
const int Sectors = 8;
// Each gain table is GainSide by GainSide cells, read from a flat array of 289 entries.
const int GainSide = 17;

// A view over `pModel` tall enough for `rows` rows without scrolling.
QTableView* tableView(QStandardItemModel* pModel, int rows)
{
    auto* pView = new QTableView();
    pView->setModel(pModel);
    // The page never reads the cells back.
    pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The frame width counts twice, once for the top edge and once for the bottom.
    pView->setMinimumHeight(pView->horizontalHeader()->sizeHint().height() +
                            rows * pView->verticalHeader()->defaultSectionSize() + 2 * pView->frameWidth());
    return pView;
}

void cellSet(QStandardItemModel* pModel, int row, int column, uint16_t value)
{
    // setItem replaces whatever item the cell held and the model takes ownership, so repeated
    // refreshes do not pile up items.
    pModel->setItem(row, column, new QStandardItem(QString::number(value)));
}

}  // namespace

LscWidget::LscWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Lens Shading Correction")
{
}

void LscWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pCheckBoxEnable = new QCheckBox(tr("Enable Lens Shading Correction"));
    pGridLayoutScrollArea->addWidget(pCheckBoxEnable, 0, 0);
    connect(pCheckBoxEnable, &QCheckBox::toggled, this, [this](bool isChecked) { enableSet(isChecked); });

    pGroupBoxGridConfig = new QGroupBox(tr("Grid Configuration"));
    // Parented to the page, so the model lives as long as the widget does.
    pStandardItemModelSector = new QStandardItemModel(Sectors, 4, this);
    pStandardItemModelSector->setHorizontalHeaderLabels({tr("Size-X"), tr("Size-Y"), tr("Grad-X"), tr("Grad-Y")});
    auto* pGridLayout = new QVBoxLayout(pGroupBoxGridConfig);
    pGridLayout->addWidget(tableView(pStandardItemModelSector, Sectors));
    pGridLayoutScrollArea->addWidget(pGroupBoxGridConfig, 1, 0);

    pGroupBoxGainMatTab = new QGroupBox(tr("Gain Matrix Tables"));
    auto* pTabWidget = new QTabWidget();
    // Each pair holds the address of a member pointer, so the loop assigns the four gain models in
    // place.
    for (auto [ppModel, title] : {std::pair{&pStandardItemModelGainRed, tr("Red")},
                                  std::pair{&pStandardItemModelGainGreenRed, tr("Green-Red")},
                                  std::pair{&pStandardItemModelGainGreenBlue, tr("Green-Blue")},
                                  std::pair{&pStandardItemModelGainBlue, tr("Blue")}}) {
        *ppModel = new QStandardItemModel(GainSide, GainSide, this);
        // Only 9 of the 17 rows fit at the minimum height; the rest scroll.
        pTabWidget->addTab(tableView(*ppModel, 9), title);
    }
    auto* pGainLayout = new QVBoxLayout(pGroupBoxGainMatTab);
    pGainLayout->addWidget(pTabWidget);
    pGridLayoutScrollArea->addWidget(pGroupBoxGainMatTab, 2, 0);
    // Stretch on the empty row below the three groups keeps them packed at the top.
    pGridLayoutScrollArea->setRowStretch(3, 1);
}

void LscWidget::tablesEnable(bool isEnable)
{
    pGroupBoxGridConfig->setEnabled(isEnable);
    pGroupBoxGainMatTab->setEnabled(isEnable);
}

void LscWidget::enableSet(bool isEnable)
{
    guarded([isEnable] { rest::Lsc().enableSet(isEnable); })();
    // The table groups are greyed out while correction is on.
    tablesEnable(!isEnable);
}

void LscWidget::updateStatus()
{
    bool isEnable = false;
    // Value-initialised, so any field the read leaves untouched shows as 0.
    rest::Lsc::Status status{};
    rest::Lsc().enabelGet(isEnable).statusGet(status);

    // A plain setChecked would emit toggled and, through the connection made in controlsBuild,
    // send the state straight back.
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    tablesEnable(!isEnable);

    const auto& grid = status.config.grid;
    for (int i = 0; i < Sectors; ++i) {
        // Sizes before gradients, although the record stores gradients first.
        cellSet(pStandardItemModelSector, i, 0, grid.LscXSizeTbl[i]);
        cellSet(pStandardItemModelSector, i, 1, grid.LscYSizeTbl[i]);
        cellSet(pStandardItemModelSector, i, 2, grid.LscXGradTbl[i]);
        cellSet(pStandardItemModelSector, i, 3, grid.LscYGradTbl[i]);
    }
    const auto& gain = status.config.gain;
    for (auto [pModel, table] : {std::pair{pStandardItemModelGainRed, gain.LscRDataTbl},
                                 std::pair{pStandardItemModelGainGreenRed, gain.LscGRDataTbl},
                                 std::pair{pStandardItemModelGainGreenBlue, gain.LscGBDataTbl},
                                 std::pair{pStandardItemModelGainBlue, gain.LscBDataTbl}}) {
        for (int row = 0; row < GainSide; ++row) {
            for (int column = 0; column < GainSide; ++column) {
                // Row-major: row 2, column 3 reads index 17 * 2 + 3 = 37.
                cellSet(pModel, row, column, table[GainSide * row + column]);
            }
        }
    }
}

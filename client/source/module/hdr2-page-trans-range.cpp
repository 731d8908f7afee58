/*
 * Edits the V2 record's trans_range table, four rows by two columns, as a grid of labelled
 * spin-box rows. Each box is bound to one cell through transRange. When any box changes, the
 * controls callback copies the boxes into the record pHdr points to and emits valueChanged.
 * updateStatus copies the record back into the boxes. Both steps are skipped while pHdr is null,
 * so the owner must set it before values move.
 */
#include "module/hdr2-page-trans-range.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>

namespace {

using V2 = rest::Hdr::Config::V2;

// The lambda captures row and column by value, so each of the eight fields keeps its own cell
// after the loop moves on.
RecordControls<V2>::Field transRange(int row, int column)
{
    return recordField<V2>([row, column](V2& r) -> auto& { return r.trans_range[row][column]; });
}

}  // namespace

Hdr2PageTransRange::Hdr2PageTransRange(QWidget* pParent)
    : Hdr2Page(pParent)
    , controls([this] {
        if (pHdr) {
            controls.take(*pHdr);
        }
        emit valueChanged();
    })
{
}

void Hdr2PageTransRange::controlsBuild()
{
    Hdr2Page::controlsBuild();
    pGroupBoxTransRange = new QGroupBox(tr("Trans Range [4][2]"));
    auto* pGrid = new QGridLayout(pGroupBoxTransRange);
    const QString labels[4] = {tr("L:"), tr("S:"), tr("VS:"), tr("VS2:")};
    // Holds the addresses of the member pointers, handed with their cells to spinBoxRow row by
    // row.
    QDoubleSpinBox** boxes[4][2] = {{&pDoubleSpinBoxTr00, &pDoubleSpinBoxTr01},
                                    {&pDoubleSpinBoxTr10, &pDoubleSpinBoxTr11},
                                    {&pDoubleSpinBoxTr20, &pDoubleSpinBoxTr21},
                                    {&pDoubleSpinBoxTr30, &pDoubleSpinBoxTr31}};
    for (int row = 0; row < 4; ++row) {
        controls.spinBoxRow(pGrid, row, labels[row], 0, 1.1, 2, 0.1,
                            {{boxes[row][0], transRange(row, 0)}, {boxes[row][1], transRange(row, 1)}});
    }
    // Row 4, below the last band, takes the spare height so the four rows stay at the top.
    pGrid->setRowStretch(4, 1);
    pGridLayoutScrollArea->addWidget(pGroupBoxTransRange, 0, 0);
}

void Hdr2PageTransRange::updateStatus()
{
    if (pHdr) {
        controls.fill(*pHdr);
    }
}

/*
 * Builds the common page: an enable check box with a Reset button beside it, a reserved grid for
 * subclasses' extra controls, and `sliderCount` slider rows. A value change on any row calls
 * configSet, and toggling the check box calls enableSet. configSet, enableSet's follow-up and
 * reset are empty hooks here for subclasses to fill. A subclass calls sliderRowsSetup after
 * controlsBuild to give the rows their labels, ranges and decimals.
 */
#include "framework/enable-slider-abstract-widget.h"

#include "control/slider-spin-widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

#include <algorithm>

EnableSliderAbstractWidget::EnableSliderAbstractWidget(QWidget* pParent, QString name, int count)
    : AbstractWidget(pParent, name), sliderCount(count)
{
}

void EnableSliderAbstractWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pCheckBoxEnable = new QCheckBox(tr("Enable ") + objectName());
    pGridLayoutScrollArea->addWidget(pCheckBoxEnable);
    connect(pCheckBoxEnable, &QCheckBox::toggled, this, guarded([this](bool isChecked) { enableSet(isChecked); }));

    pPushButtonRest = new QPushButton(tr("Reset"));
    // Same row as the check box (the last row), column 1, one cell.
    pGridLayoutScrollArea->addWidget(pPushButtonRest, pGridLayoutScrollArea->rowCount() - 1, 1, 1, 1);
    connect(pPushButtonRest, &QPushButton::clicked, this, guarded([this] { reset(); }));

    pGridLayoutReserved = new QGridLayout();
    // Spans both columns of a new row, so subclasses can add label and control pairs in columns 0
    // and 1.
    pGridLayoutScrollArea->addLayout(pGridLayoutReserved, pGridLayoutScrollArea->rowCount(), 0, 1, 2);

    pGridLayoutSliderSpinWidgetCollection = new QGridLayout();
    // Placed at a fixed row 2, not after the last row, spanning both columns.
    pGridLayoutScrollArea->addLayout(pGridLayoutSliderSpinWidgetCollection, 2, 0, 1, 2);

    for (int i = 0; i < sliderCount; ++i) {
        // The placeholder label "SliderSpinWidget i" stays until sliderRowsSetup renames the row.
        auto* pRow = new SliderSpinWidget(tr("SliderSpinWidget ") + QString::number(i), nullptr);
        pGridLayoutSliderSpinWidgetCollection->addWidget(pRow, i, 0);
        connect(pRow, &SliderSpinWidget::valueChanged, this, guarded([this] { configSet(); }));
        sliderSpinWidgets.append(pRow);
    }
}

void EnableSliderAbstractWidget::sliderRowsSetup(std::initializer_list<SliderRow> rows)
{
    // Rows are set in order; extra entries beyond the row count are ignored, and rows left without
    // an entry keep their placeholder settings.
    int i = 0;
    for (const SliderRow& row : rows) {
        if (i >= sliderSpinWidgets.size()) {
            break;
        }
        SliderSpinWidget* pRow = sliderSpinWidgets[i++];
        pRow->setText(row.text);
        pRow->setRange(row.min, row.max);
        pRow->setDecimals(row.decimals);
    }
}

void EnableSliderAbstractWidget::childrenWidgetsEnableSet(bool isEnable)
{
    childrenWidgetsEnableSet(isEnable, {});
}

void EnableSliderAbstractWidget::childrenWidgetsEnableSet(bool isEnable, std::initializer_list<const QWidget*> spared)
{
    // Widgets in nested layouts, such as the reserved grid and the slider rows, are still direct
    // children of this widget, so they are switched too.
    QWidget* pInner = pGridLayoutScrollArea->parentWidget();
    for (QWidget* pChild : pInner->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The check box is never switched, so it can always be toggled back; widgets in `spared`
        // are left as they are.
        if (pChild == pCheckBoxEnable || std::find(spared.begin(), spared.end(), pChild) != spared.end()) {
            continue;
        }
        pChild->setEnabled(isEnable);
    }
}

void EnableSliderAbstractWidget::configSet()
{
}

void EnableSliderAbstractWidget::enableSet(bool isEnable)
{
    // Passes the inverse of the check state: checking the box disables the other controls, and
    // clearing it enables them.
    childrenWidgetsEnableSet(!isEnable);
}

void EnableSliderAbstractWidget::reset()
{
}

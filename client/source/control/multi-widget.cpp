/*
 * An AbstractWidget that shows one of several added widgets, picked from a Module combo box.
 * controlsBuild must run before addWidget, since it creates both the combo and the stack. Each
 * combo item carries its widget as data.
 */
#include "control/multi-widget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>

MultiWidget::MultiWidget(QWidget* pParent, QString name)
    : AbstractWidget(pParent, name)
{
}

void MultiWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pGridLayoutScrollArea->addWidget(new QLabel(tr("Module")));
    pComboBox = new QComboBox();
    // Same row as the label, which sits in the last row.
    pGridLayoutScrollArea->addWidget(pComboBox, pGridLayoutScrollArea->rowCount() - 1, 1);
    connect(pComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        auto* pWidget = pComboBox->itemData(index).value<QWidget*>();
        // Items whose widget is not in the stack are ignored.
        if (pWidget && pStackedWidget->indexOf(pWidget) >= 0) {
            pStackedWidget->setCurrentWidget(pWidget);
        }
    });
    pStackedWidget = new QStackedWidget();
    pGridLayoutScrollArea->addWidget(pStackedWidget, pGridLayoutScrollArea->rowCount(), 0, 1, 2);
}

void MultiWidget::addWidget(QWidget* pWidget, QString name)
{
    // Stacked first, because adding the first item makes the combo select it, and the handler
    // needs the widget already in the stack.
    pStackedWidget->addWidget(pWidget);
    pComboBox->addItem(name, QVariant::fromValue(pWidget));
}

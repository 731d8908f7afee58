#include "framework/abstract-dialog.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

AbstractDialog::AbstractDialog(QWidget* pParent, Qt::WindowFlags flags, bool isSetupUi)
    : QDialog(pParent, flags)
{
    if (isSetupUi) {
        return;
    }
    auto* pLayout = new QVBoxLayout(this);
    auto* pScrollArea = new QScrollArea();
    pLayout->addWidget(pScrollArea, 0);
    pScrollArea->setWidgetResizable(true);
    auto* pInner = new QWidget();
    pScrollArea->setWidget(pInner);
    pGridLayoutScrollArea = new QGridLayout(pInner);
}

#pragma once

#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
#include <QWidget>

namespace framework {

// The body of a page or dialog: a resizable scroll area added to `pLayout`,
// holding a widget whose grid is returned for the controls.
inline QGridLayout* scrollAreaGridAdd(QLayout* pLayout)
{
    auto* pScrollArea = new QScrollArea();
    pLayout->addWidget(pScrollArea);
    pScrollArea->setWidgetResizable(true);
    auto* pInner = new QWidget();
    pScrollArea->setWidget(pInner);
    return new QGridLayout(pInner);
}

}  // namespace framework

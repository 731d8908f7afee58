#pragma once

#include "framework/abstract-widget.h"

#include <QGridLayout>
#include <QLayout>
#include <QMargins>
#include <QScrollArea>

#include <initializer_list>

// A page shown as a panel inside another page keeps a scroll area of its
// own. Sized so that its controls fit whole (at least their smallest width
// and their preferred height), the panel never scrolls by itself: the page
// around it scrolls instead. The page's grid already sets the panel off
// from its edges, so the panel's frame takes no margin of its own.
inline void panelFit(AbstractWidget* pPanel)
{
    // Measured by its controls, which are built for it.
    pPanel->ensureBuilt();
    auto* pArea = pPanel->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    if (!pArea || !pArea->widget()) {
        return;
    }
    pPanel->layout()->setContentsMargins(QMargins());
    const QMargins margins = pPanel->layout()->contentsMargins();
    const int frame = 2 * pArea->frameWidth();
    pPanel->setMinimumSize(pArea->widget()->minimumSizeHint().width() + frame + margins.left() + margins.right(),
                           pArea->widget()->sizeHint().height() + frame + margins.top() + margins.bottom());
}

// Panels side by side in the first row of `pGrid`, left to right, each
// sized to fit; the grid's widget becomes their owner.
inline void panelsBeside(QGridLayout* pGrid, std::initializer_list<AbstractWidget*> panels)
{
    int column = 0;
    for (AbstractWidget* pPanel : panels) {
        pGrid->addWidget(pPanel, 0, column++);
        panelFit(pPanel);
    }
}

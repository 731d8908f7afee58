#pragma once

#include "framework/abstract-widget.h"

class QStackedWidget;

// The page area of the main window: one page for each "Page" element of the
// selected chip, in file order, one shown at a time. A page name that no
// page class is registered for (PageRegistry) gets a plain page saying so,
// so that the pages keep the positions of their "Page" elements.
class CentralWidget : public AbstractWidget {
public:
    explicit CentralWidget(QWidget* parent);

    // Shows the page at `index`; an index outside the stack changes nothing.
    void setCurrentIndex(int index);

    // The stack of pages.
    QStackedWidget* stack() const { return pStackedWidget; }

private:
    QStackedWidget* pStackedWidget = nullptr;
};

#include "module/demosaic2-page.h"

#include "main-window.h"

DeMosaic2Page::DeMosaic2Page(QWidget* pParent)
    : AbstractWidget(pParent, QString())
{
    // "Refresh Status" reaches the tab through its page, which reads the
    // board first and then refreshes the current tab; a read of the tab's
    // own would only put "Request update..." over the page's failure text.
    if (MainWindow* pMainWindow = mainWindow()) {
        disconnect(pMainWindow, &MainWindow::refresh, this, nullptr);
    }
}

void DeMosaic2Page::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pGridLayoutScrollArea->setColumnStretch(1, 1);
}

void DeMosaic2Page::lineAdd(QWidget* pWidget)
{
    pGridLayoutScrollArea->addWidget(pWidget, lineNext(), 0, 1, 2);
}

int DeMosaic2Page::lineNext() const
{
    return pGridLayoutScrollArea->count() == 0 ? 0 : pGridLayoutScrollArea->rowCount();
}

void DeMosaic2Page::linesEnd()
{
    pGridLayoutScrollArea->setRowStretch(lineNext(), 1);
}

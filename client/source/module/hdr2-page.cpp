#include "module/hdr2-page.h"

#include "main-window.h"

Hdr2Page::Hdr2Page(QWidget* pParent)
    : AbstractWidget(pParent, QString())
{
    // "Refresh Status" reaches the tab through its page, which reads the
    // board first and then refreshes the current tab. A read of the tab's
    // own would only put "Request update..." over the page's failure text.
    if (MainWindow* pMainWindow = mainWindow()) {
        disconnect(pMainWindow, &MainWindow::refresh, this, nullptr);
    }
}

#include "config/config.h"
#include "control/cached-text-engine.h"
#include "images.h"
#include "main-window.h"
#include "message-handler.h"
#include "signal-quit.h"
#include "module/pages.h"
#include "skin/font.h"
#include "skin/style.h"

#include <QApplication>

#include <cstdio>

// `config` (the settings files) and `chips` (the chip catalogue) are built
// before main() and destroyed after it; the settings are written then.
int main(int argc, char** argv)
{
    // The log reaches a pipe or a file line by line, as on a terminal.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qInstallMessageHandler(messageOutput);
    config.preferences.restore();

    QApplication application(argc, argv);
    SignalQuit signalQuit;
    lumidesk::initImages();
    CachedTextEngine::install();
    pagesRegister(PageRegistry::instance());
    skin::Font::Talvix();
    skin::Style::Talvix();

    MainWindow mainWindow;
    mainWindow.show();
    return application.exec();
}

#include "control/status-message.h"

#include "board-limits.h"
#include "control/board-text.h"

#include <QStatusBar>

QString StatusMessage::shown(const QString& text)
{
    // A line break that ends a message ("... failed\n") is no part of it.
    int length = text.size();
    while (length > 0 && text.at(length - 1).isSpace()) {
        --length;
    }
    return BoardText::line(text.left(length), t_common::BoardLimits::statusTextBytes);
}

void StatusMessage::show(QStatusBar* pStatusBar, const QString& text, int timeout)
{
    pStatusBar->showMessage(shown(text), timeout);
}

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
    // A message of several lines (a parser's report, a board's message)
    // reads on in one line, a space where a line ended, as the status bar
    // has always shown it; other control characters are written out.
    QString oneLine = text.left(length);
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return BoardText::line(oneLine, t_common::BoardLimits::statusTextBytes);
}

void StatusMessage::show(QStatusBar* pStatusBar, const QString& text, int timeout)
{
    pStatusBar->showMessage(shown(text), timeout);
}

/*
 * Writes each Qt message to standard output in an ANSI colour by kind: blue for debug, yellow for
 * warning, green for info, red otherwise. It adds no newline, then resets the colour.
 */
#include "message-handler.h"

#include <cstdio>

void messageOutput(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Q_UNUSED(context);
    const char* colour = "\033[31m";
    switch (type) {
    case QtDebugMsg:
        colour = "\033[34m";
        break;
    case QtWarningMsg:
        colour = "\033[33m";
        break;
    case QtInfoMsg:
        colour = "\033[32m";
        break;
    case QtCriticalMsg:
    case QtFatalMsg:
        colour = "\033[31m";
        break;
    }
    const QByteArray text = message.toUtf8();
    std::fputs(colour, stdout);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fputs("\033[0m", stdout);
}

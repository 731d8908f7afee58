#include "control/status-message.h"

#include "board-limits.h"
#include "shown-text.h"

#include <QStatusBar>

QString StatusMessage::shown(const QString& text)
{
    constexpr int limit = int(t_common::BoardLimits::statusTextBytes);
    // A line break that ends a message ("... failed\n") is no part of it.
    int length = text.size();
    while (length > 0 && text.at(length - 1).isSpace()) {
        --length;
    }
    // A character takes at least one byte: a text cut one character past
    // the limit is still cut where the whole text would be.
    const QByteArray bytes = text.left(qMin(length, limit + 1)).toUtf8();
    return QString::fromStdString(
        t_common::ShownText::line(std::string_view(bytes.constData(), size_t(bytes.size())), size_t(limit)));
}

void StatusMessage::show(QStatusBar* pStatusBar, const QString& text, int timeout)
{
    pStatusBar->showMessage(shown(text), timeout);
}

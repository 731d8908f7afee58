#include "control/board-text.h"

#include "board-limits.h"
#include "shown-text.h"

#include <QByteArray>

#include <string>
#include <string_view>

namespace {

// `text` through `form`, cut at `maxBytes`. A character takes at least one
// byte: a text cut one character past the limit is still cut where the
// whole text would be, so nothing beyond that is converted.
template <typename Form>
QString through(const QString& text, size_t maxBytes, Form form)
{
    const int kept = maxBytes < size_t(text.size()) ? int(maxBytes) + 1 : text.size();
    const QByteArray bytes = text.left(kept).toUtf8();
    return QString::fromStdString(form(std::string_view(bytes.constData(), size_t(bytes.size())), maxBytes));
}

}  // namespace

QString BoardText::line(const QString& text, size_t maxBytes)
{
    return through(text, maxBytes, &t_common::ShownText::line);
}

QString BoardText::lines(const QString& text, size_t maxBytes)
{
    return through(text, maxBytes, &t_common::ShownText::lines);
}

QString BoardText::cell(const QString& text)
{
    constexpr size_t limit = t_common::BoardLimits::cellTextBytes;
    if (size_t(text.size()) * 3 <= limit) {
        return text;
    }
    return through(text, limit, &t_common::ShownText::cut);
}

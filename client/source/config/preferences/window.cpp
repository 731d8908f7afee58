/*
 * Keeps the one window flag, automatic resizing, under "auto.resize"; a missing key reads as
 * false.
 */
#include "config/preferences/window.h"

#include "config/abstract.h"

#include <QJsonObject>

namespace cfg {

void Window::restore(QJsonValueRef settings)
{
    isAutoResize = settings.toObject().value("auto.resize").toBool();
}

void Window::store(QJsonValueRef settings) const
{
    sectionInsert(settings, {{"auto.resize", isAutoResize}});
}

}  // namespace cfg

/*
 * Keeps the calibration save folder under "save.path", starting from the working directory at
 * construction; a missing or empty stored path keeps that default.
 */
#include "config/preferences/calibration.h"

#include "config/abstract.h"

#include <QDir>

namespace cfg {

Calibration::Calibration()
    : path(QDir::currentPath())
{
}

void Calibration::restore(QJsonValueRef settings)
{
    const QString savePath = settings.toObject().value("save.path").toString();
    if (!savePath.isEmpty()) {
        path = savePath;
    }
}

void Calibration::store(QJsonValueRef settings) const
{
    sectionInsert(settings, {{"save.path", path}});
}

}  // namespace cfg

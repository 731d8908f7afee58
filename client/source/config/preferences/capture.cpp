/*
 * Keeps the capture flags, save folder and snapshot type in one section; the folder starts as the
 * home Pictures folder and keeps that when the stored path is missing or empty.
 */
#include "config/preferences/capture.h"

#include "config/abstract.h"

#include <QDir>
#include <QJsonObject>

namespace cfg {

Capture::Capture()
    : path(QDir::homePath() + "/Pictures")
{
}

void Capture::restore(QJsonValueRef settings)
{
    const QJsonObject section = settings.toObject();
    // Missing flags read as false.
    isAe = section.value("ae.enable").toBool();
    isAf = section.value("af.enable").toBool();
    isAwb = section.value("awb.enable").toBool();
    const QString savePath = section.value("save.path").toString();
    if (!savePath.isEmpty()) {
        path = savePath;
    }
    // A missing "image.type" reads as 0, and the stored integer is cast to the snapshot type as it
    // stands.
    snapshotType = static_cast<rest::Camera::SnapshotType>(section.value("image.type").toInt());
}

void Capture::store(QJsonValueRef settings) const
{
    sectionInsert(settings, {
        {"ae.enable", isAe},
        {"af.enable", isAf},
        {"awb.enable", isAwb},
        {"save.path", path},
        {"image.type", static_cast<int>(snapshotType)},
    });
}

}  // namespace cfg

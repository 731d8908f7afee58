#pragma once

#include "rest/camera.h"

#include <QJsonValueRef>
#include <QString>

namespace cfg {

// Section "capture" of "preferences.json": how the image capture of the
// main window takes and saves a snapshot.
class Capture {
public:
    // The folder defaults to the home folder + "/Pictures".
    Capture();

    void restore(QJsonValueRef settings);
    void store(QJsonValueRef settings) const;

    // Auto exposure, auto focus and auto white balance hold still while a
    // snapshot is taken.
    bool isAe = false;
    bool isAf = false;
    bool isAwb = false;
    // The folder that captured images go to.
    QString path;
    // Kept as read, even when it names no known type.
    rest::Camera::SnapshotType snapshotType = rest::Camera::Raw08;
};

}  // namespace cfg

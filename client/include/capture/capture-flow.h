#pragma once

#include "rest/camera.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>

#include <json/value.h>

#include <cstdint>

class MainWindow;
class QAction;

namespace cfg {
class Capture;
}

// The main window's "Capture Image": the board takes a snapshot in the
// type of the preferences, the file comes into the capture folder, a YUV
// snapshot is converted into a PPM image beside it, and an image viewer
// opens on the folder. Only one capture is under way at a time: the action
// stays disabled until the board's reply has been handled.
class CaptureFlow : public QObject {
    Q_OBJECT

public:
    // `pAction` is the window's "Capture Image", which runs capture().
    CaptureFlow(MainWindow& window, QAction* pAction);

    // The name the board gives the snapshot: the type's prefix ("RAW08_"
    // ... "YUV_") + "yyyyMMdd_hhmmss" of `when`; empty for an unknown type.
    static QString snapshotName(rest::Camera::SnapshotType type, const QDateTime& when);
    // The capture's "lock.type": 2 for AE, 1 for AF, 4 for AWB.
    static uint32_t lockMask(const cfg::Capture& capture);
    // Where the conversion of the YUV snapshot `fileName` goes: its name up
    // to the first ".", with "YUV" turned into "RGB", + ".ppm", beside it.
    static QString convertedName(const QString& fileName);

    // The action: checks the capture folder, then asks the board.
    void capture();
    // The main window's showImage: converts a YUV snapshot and opens the
    // viewer on the folder of `fileName`. Failures go to the status bar.
    void showImage(const QString& fileName);

private:
    void complete(const Json::Value& jReply);
    void status(const QString& text);
    // A new viewer on the folder of `fileName`, or on `image` made and
    // saved as `fileName`.
    void viewerOpen(const QString& fileName, QImage image = QImage());

    MainWindow& window;
    QAction* pAction;
};

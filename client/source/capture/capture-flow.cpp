/*
 * Runs Capture Image. It checks the capture folder, then asks the board for a snapshot named by
 * type and time, with the 3A locks chosen in the preferences. On the board's reply it downloads
 * the file into that folder and emits the window's captured signal. The action stays disabled from
 * the request until a reply or a failure. showImage opens the result in a new image viewer; a YUV
 * capture is first converted to a PPM image at the sensor's current resolution.
 */
#include "capture/capture-flow.h"

#include "capture/semiplanar-conversion.h"
#include "config/config.h"
#include "control/status-message.h"
#include "image-viewer/image-viewer-main-window.h"
#include "local-files.h"
#include "main-window.h"
#include "rest/sensor.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QStatusBar>

#include <exception>
#include <stdexcept>
#include <utility>

namespace {

QString textOf(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

}  // namespace

CaptureFlow::CaptureFlow(MainWindow& window, QAction* pAction)
    : QObject(&window)
    , window(window)
    , pAction(pAction)
{
    connect(pAction, &QAction::triggered, this, &CaptureFlow::capture);
}

QString CaptureFlow::snapshotName(rest::Camera::SnapshotType type, const QDateTime& when)
{
    // The type indexes this array directly. A capture taken at 14:05:09 gets a name ending in
    // "_140509", after the type prefix and the eight-digit date.
    static const char* const Prefixes[] = {"RAW08_", "RAW10_", "RAW12_", "RAW16_", "RGB_", "YUV_"};
    // An out-of-range type yields an empty name instead of reading past the array.
    if (type < rest::Camera::Raw08 || type > rest::Camera::Yuv) {
        return QString();
    }
    return Prefixes[type] + when.toString("yyyyMMdd") + "_" + when.toString("hhmmss");
}

uint32_t CaptureFlow::lockMask(const cfg::Capture& capture)
{
    // Each checked box adds its lock bit, so with no box checked the mask is 0.
    return (capture.isAe ? FOTRIX_LOCK_AEC : 0u) | (capture.isAf ? FOTRIX_LOCK_AF : 0u) |
           (capture.isAwb ? FOTRIX_LOCK_AWB : 0u);
}

QString CaptureFlow::convertedName(const QString& fileName)
{
    const QFileInfo file(fileName);
    QString name = file.fileName();
    // The name is cut at its first dot, and every "YUV" in it becomes "RGB". For example
    // "/cap/YUV_a.b.yuv" becomes "/cap/RGB_a.ppm", while a name with no dot is kept whole.
    name = name.left(name.indexOf('.')).replace("YUV", "RGB") + ".ppm";
    return file.path() + "/" + name;
}

void CaptureFlow::capture()
{
    const cfg::Capture& preferences = config.preferences.capture;
    if (!QDir(preferences.path).exists()) {
        QMessageBox::information(&window, tr("Select Directory"), tr("The directory does not exist."),
                                 QMessageBox::Ok);
        return;
    }
    if (LocalFiles::isSameFolder(preferences.path, QDir::currentPath())) {
        QMessageBox::information(&window, tr("Select Directory"),
                                 tr("The image cannot be saved to the same path as lumidesk. Select another path"),
                                 QMessageBox::Ok);
        return;
    }

    // The action is disabled so a second capture cannot start. It is enabled again in complete()
    // or on each failure path below.
    pAction->setEnabled(false);
    const QString name = snapshotName(preferences.snapshotType, QDateTime::currentDateTime());
    bool isCompleted = false;
    // One capture, one picture: a board that sends more replies to it gets
    // only its first one taken.
    int repliesIgnored = 0;
    try {
        rest::Camera().capture(name.toStdString(), preferences.snapshotType, lockMask(preferences),
                               [this, &isCompleted, &repliesIgnored](const Json::Value& jReply) {
                                   // Only the first reply is handled; any later one is just
                                   // counted.
                                   if (isCompleted) {
                                       ++repliesIgnored;
                                       return;
                                   }
                                   isCompleted = true;
                                   complete(jReply);
                               });
    } catch (const std::exception& e) {
        status(textOf(e));
        pAction->setEnabled(true);
        return;
    }
    if (repliesIgnored > 0) {
        // The note is appended to whatever message is showing, such as complete()'s result, so
        // that message is not lost.
        const QString shown = window.statusBar()->currentMessage();
        status((shown.isEmpty() ? QString() : shown + "; ") +
               tr("the board sent %n more replies to this capture, which were ignored", "", repliesIgnored));
    }
    // isCompleted stays false here only when the callback never ran during the capture call.
    if (!isCompleted) {
        // The serial transport has no callback request: no reply will come.
        pAction->setEnabled(true);
        status(tr("Capture Image needs the HTTP connection to the board"));
    }
}

void CaptureFlow::complete(const Json::Value& jReply)
{
    pAction->setEnabled(true);
    // A nonzero error shows the board's message; the action has already been enabled again.
    if (jReply["error"].asInt() != 0) {
        status(QString::fromStdString(jReply["message"].asString()));
        return;
    }
    QString fileName;
    try {
        const std::string boardPath = jReply["file.name"].asString();
        const QString folder = config.preferences.capture.path;
        const QString name = LocalFiles::boardName(boardPath);
        // The returned path is the file actually written, and it is passed on with the captured
        // signal.
        fileName = LocalFiles::download(window.clientHolder(), boardPath, folder, name, LocalFiles::FreeName);
    } catch (const std::exception& e) {
        status(textOf(e));
        return;
    }
    // The captured signal is emitted only while the capture folder still exists.
    if (QDir(config.preferences.capture.path).exists()) {
        emit window.captured(fileName);
    }
}

void CaptureFlow::showImage(const QString& fileName)
{
    // Capture types other than YUV go to the viewer as saved, with no conversion.
    if (config.preferences.capture.snapshotType != rest::Camera::Yuv) {
        viewerOpen(fileName);
        return;
    }
    QImage image;
    QString convertedFile;
    try {
        // The resolution comes from the sensor's status at this moment, and it sets both the size
        // to read and the image's dimensions.
        rest::Sensor::Status sensorStatus{};
        rest::Sensor().statusGet(sensorStatus);
        const auto& resolution = sensorStatus.resolutionCollection.resolution;

        // The resolution is checked before the file is read; of the file
        // only what the conversion uses is.
        const size_t needed = semiplanarBytes(resolution.width, resolution.height);
        QFile yuv(fileName);
        if (!yuv.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("Cannot read " + fileName.toStdString() + ": " + yuv.errorString().toStdString());
        }
        // At most the needed number of bytes are read, so a longer file's tail is never loaded.
        image = imageFromSemiplanar(yuv.read(qint64(needed)), resolution.width, resolution.height);
        const QFileInfo converted(convertedName(fileName));
        // The PPM is written beside the YUV file under convertedName, with FreeName.
        convertedFile = LocalFiles::write(ppmOf(image), converted.path(), converted.fileName(), LocalFiles::FreeName);
    } catch (const std::exception& e) {
        status(textOf(e));
        return;
    }
    // The viewer shows the picture just made as the file it was saved as,
    // without reading and decoding that file again.
    viewerOpen(convertedFile, std::move(image));
}

void CaptureFlow::viewerOpen(const QString& fileName, QImage image)
{
    // The viewer is a child of the main window and opens as its own window.
    auto* pViewer = new ImageViewerMainWindow(&window);
    // Closed viewers go, so that their images do not pile up.
    pViewer->setAttribute(Qt::WA_DeleteOnClose);
    pViewer->show();
    if (image.isNull()) {
        // Without an image, the viewer is given the folder holding the file, not the file itself.
        pViewer->open(QFileInfo(fileName).dir());
    } else {
        pViewer->open(fileName, std::move(image));
    }
}

void CaptureFlow::status(const QString& text)
{
    StatusMessage::show(window.statusBar(), text);
}

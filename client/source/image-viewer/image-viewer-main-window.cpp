/*
 * Shows one picture in a label inside a scroll area, with File (open, save as, exit) and View
 * (zoom, natural size, fit to window) menus. A picture comes from a file dialog, from the newest
 * file of a folder, or already decoded from the caller. load checks the size in the file's header
 * against PictureLimits before any pixel is decoded. display resets the scale to 1. scaleImage
 * multiplies scaleFactor and keeps the view centred, while fitToWindow lets the scroll area size
 * the label instead. saveAs copies the shown file's bytes through LocalFiles::write.
 */
#include "image-viewer/image-viewer-main-window.h"

#include "board-limits.h"
#include "local-files.h"
#include "picture-limits.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>

namespace {

// The Save As filter and extension by the end of the file name (letter case
// counts); empty for files that are not saved.
struct SaveType {
    // Compared with QString::endsWith against the image file name.
    const char* ending;
    const char* filter;
    // Appended to a chosen save name that lacks it.
    const char* extension;
};

// Only these three endings can be saved.
const SaveType SaveTypes[] = {
    {"ppm", "PPM Files(*.ppm)", ".ppm"},
    {"pgm", "PGM Files(*.pgm)", ".pgm"},
    {"jpg", "JPEG Files(*.jpg)", ".jpg"},
};

// Bytes per pixel of a picture decoded in `format`; 4 when the reader does
// not say.
int64_t bytesPerPixel(QImage::Format format)
{
    if (format == QImage::Format_Invalid) {
        return 4;
    }
    // Rounds down to whole bytes with a floor of 1: Format_RGB888 (24 bits) gives 3, Format_Mono
    // (1 bit) gives max(1, 0) = 1.
    return std::max(1, QImage::toPixelFormat(format).bitsPerPixel() / 8);
}

}  // namespace

ImageViewerMainWindow::ImageViewerMainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    imageLabel = new QLabel;
    imageLabel->setBackgroundRole(QPalette::Base);
    // The scroll area can then shrink the label below the picture's size in fit mode, and scaled
    // contents stretch the picture to whatever size the label has.
    imageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    imageLabel->setScaledContents(true);

    scrollArea = new QScrollArea;
    scrollArea->setBackgroundRole(QPalette::Dark);
    scrollArea->setWidget(imageLabel);
    setCentralWidget(scrollArea);

    createActions();
    createMenus();

    setWindowTitle(tr("Image Viewer"));
    resize(1000, 800);
}

void ImageViewerMainWindow::open(QDir dir)
{
    // QDir::Time sorts newest first, so first() is the most recently modified file; an empty
    // folder leaves the view unchanged.
    const QStringList files = dir.entryList(QDir::Files, QDir::Time);
    if (files.isEmpty()) {
        return;
    }
    imageFileName = dir.absolutePath() + "/" + files.first();
    load();
}

void ImageViewerMainWindow::slotOpen()
{
    // Cancelling returns an empty name, and the current picture stays.
    const QString fileName = QFileDialog::getOpenFileName(this, tr("Open File"), QDir::currentPath());
    if (fileName.isEmpty()) {
        return;
    }
    imageFileName = fileName;
    load();
}

void ImageViewerMainWindow::load()
{
    // The size comes from the file's header; no pixel is decoded before it
    // is known to be within the limits (a capture of a few megabytes may
    // claim 20000 x 20000 pixels).
    QImageReader reader(imageFileName);
    // Reading only the header; an invalid size (unreadable file or unknown format) skips both
    // decoding and the refusal, so the message is just "Cannot load".
    const QSize size = reader.size();
    QString refusal;
    QImage image;
    if (size.isValid()) {
        const std::string limit =
            PictureLimits::exceeded(size.width(), size.height(), bytesPerPixel(reader.imageFormat()));
        // An empty string means the picture is within every limit.
        if (limit.empty()) {
            // A failed decode leaves `image` null and falls into the message below.
            image = reader.read();
        } else {
            refusal = QString::fromStdString(t_common::BoardLimits::refusal(
                tr("The picture (%1 x %2 pixels)").arg(size.width()).arg(size.height()).toStdString(), limit,
                tr("nothing is shown").toStdString()));
        }
    }
    if (image.isNull()) {
        QString text = tr("Cannot load %1.").arg(imageFileName);
        if (!refusal.isEmpty()) {
            text += "\n" + refusal;
        }
        QMessageBox::information(this, tr("Image Viewer"), text);
        return;
    }
    display(std::move(image));
}

void ImageViewerMainWindow::open(const QString& fileName, QImage image)
{
    // The name is kept for Save As; the file is not read.
    imageFileName = fileName;
    display(std::move(image));
}

void ImageViewerMainWindow::display(QImage image)
{
    // A picture in the screen's format is taken as it is, not copied.
    imageLabel->setPixmap(QPixmap::fromImage(std::move(image)));
    scaleFactor = 1.0;
    // Fit to Window becomes available once a first picture is shown.
    fitToWindowAct->setEnabled(true);
    updateActions();
    // In fit mode the scroll area sizes the label, so natural size is applied only outside it.
    if (!fitToWindowAct->isChecked()) {
        imageLabel->adjustSize();
    }
}

void ImageViewerMainWindow::saveAs()
{
    const SaveType* pType = nullptr;
    for (const SaveType& type : SaveTypes) {
        // No break: the last matching entry wins. The match is case-sensitive, so "x.JPG" or
        // "x.jpeg" is not saved.
        if (imageFileName.endsWith(type.ending)) {
            pType = &type;
        }
    }
    if (!pType) {
        return;
    }
    // The overwrite question comes below, once the name has its extension.
    QString fileName = QFileDialog::getSaveFileName(this, tr("Save Snapshot File"), QDir::currentPath(),
                                                    tr(pType->filter), nullptr, QFileDialog::DontConfirmOverwrite);
    if (fileName.isEmpty()) {
        return;
    }
    // For example "shot" with a JPEG picture becomes "shot.jpg".
    if (!fileName.endsWith(pType->extension)) {
        fileName += pType->extension;
    }
    const QFileInfo target(fileName);
    // FreeName lets LocalFiles pick another name if a file appears under this one meanwhile;
    // Replace is used only after the user agreed.
    LocalFiles::Existing existing = LocalFiles::FreeName;
    if (target.exists()) {
        if (QMessageBox::question(this, tr("Image Viewer"),
                                  tr("%1 already exists.\nDo you want to replace it?").arg(target.fileName()),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
            return;
        }
        existing = LocalFiles::Replace;
    }
    try {
        QFile source(imageFileName);
        QByteArray content;
        if (source.open(QIODevice::ReadOnly)) {
            content = source.readAll();
        }
        // Covers a failed open as well as a failed read.
        if (source.error() != QFileDevice::NoError) {
            throw std::runtime_error("Cannot read " + imageFileName.toStdString() + ": " +
                                     source.errorString().toStdString());
        }
        const QString saved = LocalFiles::write(content, target.absolutePath(), target.fileName(), existing);
        // A differing path means a free name was taken instead of the chosen one.
        if (saved != target.absoluteFilePath()) {
            QMessageBox::information(this, tr("Image Viewer"),
                                     tr("%1 appeared meanwhile; the image was saved as %2.")
                                         .arg(target.absoluteFilePath(), saved));
        }
    } catch (const std::exception& e) {
        QMessageBox::warning(this, tr("Image Viewer"), QString::fromUtf8(e.what()));
    }
}

void ImageViewerMainWindow::exit()
{
    close();
}

void ImageViewerMainWindow::zoomIn()
{
    // 1.25 and 0.8 are reciprocals, so one zoom in followed by one zoom out returns to the same
    // scale.
    scaleImage(1.25);
}

void ImageViewerMainWindow::zoomOut()
{
    scaleImage(0.8);
}

void ImageViewerMainWindow::normalSize()
{
    imageLabel->adjustSize();
    scaleFactor = 1.0;
}

void ImageViewerMainWindow::fitToWindow()
{
    const bool isFit = fitToWindowAct->isChecked();
    // A resizable widget is stretched to fill the viewport, so the picture fits the window.
    scrollArea->setWidgetResizable(isFit);
    if (!isFit) {
        normalSize();
    }
    updateActions();
}

void ImageViewerMainWindow::createActions()
{
    openAct = new QAction(tr("&Open..."), this);
    openAct->setShortcut(tr("Ctrl+O"));
    connect(openAct, &QAction::triggered, this, &ImageViewerMainWindow::slotOpen);

    saveAsAct = new QAction(tr("&Save As..."), this);
    saveAsAct->setShortcut(tr("Ctrl+S"));
    connect(saveAsAct, &QAction::triggered, this, &ImageViewerMainWindow::saveAs);

    exitAct = new QAction(tr("&Exit"), this);
    exitAct->setShortcut(tr("Ctrl+E"));
    connect(exitAct, &QAction::triggered, this, &ImageViewerMainWindow::exit);

    zoomInAct = new QAction(tr("Zoom &In (25%)"), this);
    zoomInAct->setShortcut(tr("Ctrl++"));
    // Stays off until display calls updateActions for the first picture.
    zoomInAct->setEnabled(false);
    connect(zoomInAct, &QAction::triggered, this, &ImageViewerMainWindow::zoomIn);

    zoomOutAct = new QAction(tr("Zoom &Out (25%)"), this);
    zoomOutAct->setShortcut(tr("Ctrl+-"));
    zoomOutAct->setEnabled(false);
    connect(zoomOutAct, &QAction::triggered, this, &ImageViewerMainWindow::zoomOut);

    // Ctrl+S saves; natural size is Ctrl+0, as in most viewers.
    normalSizeAct = new QAction(tr("&Normal Size"), this);
    normalSizeAct->setShortcut(tr("Ctrl+0"));
    normalSizeAct->setEnabled(false);
    connect(normalSizeAct, &QAction::triggered, this, &ImageViewerMainWindow::normalSize);

    fitToWindowAct = new QAction(tr("&Fit to Window"), this);
    fitToWindowAct->setEnabled(false);
    fitToWindowAct->setCheckable(true);
    fitToWindowAct->setShortcut(tr("Ctrl+F"));
    connect(fitToWindowAct, &QAction::triggered, this, &ImageViewerMainWindow::fitToWindow);
}

void ImageViewerMainWindow::createMenus()
{
    fileMenu = new QMenu(tr("&File"), this);
    fileMenu->addAction(openAct);
    fileMenu->addAction(saveAsAct);
    fileMenu->addAction(exitAct);

    viewMenu = new QMenu(tr("&View"), this);
    viewMenu->addAction(zoomInAct);
    viewMenu->addAction(zoomOutAct);
    viewMenu->addAction(normalSizeAct);
    viewMenu->addSeparator();
    viewMenu->addAction(fitToWindowAct);

    menuBar()->addMenu(fileMenu);
    menuBar()->addMenu(viewMenu);
}

void ImageViewerMainWindow::updateActions()
{
    const bool isFit = fitToWindowAct->isChecked();
    // Zoom and natural size act on scaleFactor, which has no meaning while the scroll area sizes
    // the label.
    zoomInAct->setEnabled(!isFit);
    zoomOutAct->setEnabled(!isFit);
    normalSizeAct->setEnabled(!isFit);
}

void ImageViewerMainWindow::scaleImage(double factor)
{
    const QPixmap pixmap = imageLabel->pixmap(Qt::ReturnByValue);
    // Nothing is shown yet, so there is nothing to scale.
    if (pixmap.isNull()) {
        return;
    }
    scaleFactor *= factor;
    // The size comes from the pixmap's natural size times the total factor, so repeated zooms do
    // not accumulate rounding.
    imageLabel->resize(pixmap.size() * scaleFactor);

    adjustScrollBar(scrollArea->horizontalScrollBar(), factor);
    adjustScrollBar(scrollArea->verticalScrollBar(), factor);

    // Starting from 1.0, five zoom-ins give 1.25^5 ≈ 3.05 and disable Zoom In; five zoom-outs give
    // 0.8^5 ≈ 0.328 and disable Zoom Out.
    zoomInAct->setEnabled(scaleFactor < 3.0);
    zoomOutAct->setEnabled(scaleFactor > 0.333);
}

void ImageViewerMainWindow::adjustScrollBar(QScrollBar* scrollBar, double factor)
{
    // Keeps the viewport's centre on the same point of the picture. With value 100, pageStep 200
    // and factor 1.25: 125 + 25 = 150, so the centre moves from 200 to 250, which is 200 × 1.25.
    scrollBar->setValue(static_cast<int>(factor * scrollBar->value() + ((factor - 1) * scrollBar->pageStep() / 2)));
}

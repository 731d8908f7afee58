#pragma once

#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QString>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QScrollBar;

// A window of its own that shows one image file: the newest file of a
// folder (after a capture), or one the user opens. The image can be zoomed
// in steps of 25 %, fitted to the window, and saved as a byte-for-byte
// copy under a new name.
class ImageViewerMainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ImageViewerMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Shows the most recently modified file of `dir`; nothing when the
    // folder has no file, a "Cannot load" box when it is no image or a
    // picture beyond the limits of PictureLimits (which the box names; it
    // is refused before a pixel is decoded).
    void open(QDir dir);
    // Shows `image`, which the caller has just made and saved as
    // `fileName` (a converted capture): the same as opening that file,
    // without decoding it again.
    void open(const QString& fileName, QImage image);

    // The full path of the file shown (or last tried); empty at start.
    const QString& fileName() const { return imageFileName; }
    double scale() const { return scaleFactor; }

private slots:
    void slotOpen();
    void saveAs();
    void exit();
    void zoomIn();
    void zoomOut();
    void normalSize();
    void fitToWindow();

private:
    void createActions();
    void createMenus();
    void updateActions();
    void scaleImage(double factor);
    void adjustScrollBar(QScrollBar* scrollBar, double factor);
    // Loads `imageFileName` and shows it at natural size.
    void load();
    // Shows `image` at natural size.
    void display(QImage image);

    QLabel* imageLabel = nullptr;
    QScrollArea* scrollArea = nullptr;
    double scaleFactor = 1.0;

    QAction* openAct = nullptr;
    QAction* saveAsAct = nullptr;
    QAction* exitAct = nullptr;
    QAction* zoomInAct = nullptr;
    QAction* zoomOutAct = nullptr;
    QAction* normalSizeAct = nullptr;
    QAction* fitToWindowAct = nullptr;

    QMenu* fileMenu = nullptr;
    QMenu* viewMenu = nullptr;

    QString imageFileName;
};

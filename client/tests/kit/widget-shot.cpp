/*
 * Renders widgets and judges the pictures. shoot shows the widget, waits until it is exposed,
 * grabs it and hands the image to keepShot. keepShot writes a PNG only when LUMIDESK_SHOTS is set
 * and the folder can be made. showsContent and colourCount look at every pixel; a widget that is
 * never exposed gives a null image with no pixels.
 */
#include "widget-shot.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QSet>
#include <QTest>
#include <QWidget>

namespace lumidesk::test {

QImage shoot(QWidget& widget, const QString& name)
{
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget)) {
        return QImage();
    }
    QApplication::processEvents();
    const QImage image = widget.grab().toImage();
    keepShot(image, name);
    return image;
}

void keepShot(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("LUMIDESK_SHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        image.save(QDir(folder).filePath(name + ".png"));
    }
}

bool showsContent(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // A white frame with black text passes when at least 50 of its pixels are below grey
            // 96 and it has 8 or more colours; a plain grey panel fails on its colours.
            dark += qGray(image.pixel(x, y)) < 96;
        }
    }
    return colourCount(image) >= 8 && dark >= 50;
}

int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return colours.size();
}

}  // namespace lumidesk::test

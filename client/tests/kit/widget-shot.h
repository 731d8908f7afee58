#pragma once

#include <QColor>
#include <QImage>
#include <QString>

class QWidget;

namespace lumidesk::test {

// Shows `widget` on the offscreen screen and renders it. When the
// environment variable LUMIDESK_SHOTS names a folder, the picture is also
// saved there as <name>.png, for a person to look at.
QImage shoot(QWidget& widget, const QString& name);

// Saves `image` as <name>.png in the folder LUMIDESK_SHOTS names, if any.
void keepShot(const QImage& image, const QString& name);

// The number of different colours in `image`; 1 for a blank one.
int colourCount(const QImage& image);

// Whether `image` shows something readable: several colours and some dark
// pixels (text, lines), not an empty frame.
bool showsContent(const QImage& image);

// Whether `image` holds a pixel for which `match` holds.
template <typename Match>
bool anyPixel(const QImage& image, Match match)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (match(QColor(image.pixel(x, y)))) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace lumidesk::test

// Draws every image of lumidesk's resource file.
//
//   lumidesk-draw-images <folder>
//
// All images are plain geometry drawn with QPainter (no text, no fonts), so
// they come out the same on every machine. One style throughout: flat shapes
// on a transparent ground, a dark slate outline, the lumidesk blue as accent,
// green for "on / add" and red for "off / remove".

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QtMath>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QColor slate(0x37, 0x47, 0x4F);
const QColor blue(0x1E, 0x88, 0xE5);
const QColor lightBlue(0xBB, 0xDE, 0xFB);
const QColor green(0x43, 0xA0, 0x47);
const QColor red(0xE5, 0x39, 0x35);
const QColor paper(0xFA, 0xFA, 0xFA);

// Every drawing works on a 64 x 64 design grid; the canvas scales it to the
// image's size.
using Drawing = std::function<void(QPainter&)>;

struct Image {
    QString name;
    int width;
    int height;
    Drawing draw;
};

QPen outline(qreal width = 4.0, QColor colour = slate)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A status LED: a lit disc with a darker rim and a soft highlight.
Drawing led(QColor colour)
{
    return [colour](QPainter& p) {
        QRadialGradient glow(QPointF(26, 24), 34);
        glow.setColorAt(0.0, colour.lighter(170));
        glow.setColorAt(0.45, colour);
        glow.setColorAt(1.0, colour.darker(140));
        p.setPen(outline(5.0, colour.darker(200)));
        p.setBrush(glow);
        p.drawEllipse(QPointF(32, 32), 27, 27);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 120));
        p.drawEllipse(QPointF(24, 21), 9, 6);
    };
}

void refresh(QPainter& p)
{
    // An arc of about 300 degrees with an arrow head at its open end.
    p.setPen(outline(7.0, blue));
    p.setBrush(Qt::NoBrush);
    const QRectF circle(12, 12, 40, 40);
    p.drawArc(circle, 60 * 16, 300 * 16);
    const QPointF tip(32 + 20 * qCos(qDegreesToRadians(60.0)), 32 - 20 * qSin(qDegreesToRadians(60.0)));
    QPainterPath head;
    head.moveTo(tip + QPointF(-14, -4));
    head.lineTo(tip + QPointF(4, -10));
    head.lineTo(tip + QPointF(0, 10));
    head.closeSubpath();
    p.setPen(outline(3.0, blue));
    p.setBrush(blue);
    p.drawPath(head);
}

void camera(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(lightBlue);
    QPainterPath body;
    body.addRoundedRect(QRectF(6, 20, 52, 34), 6, 6);
    body.addRect(QRectF(20, 12, 18, 10));
    p.drawPath(body.simplified());
    p.setBrush(paper);
    p.drawEllipse(QPointF(32, 37), 12, 12);
    p.setBrush(blue);
    p.drawEllipse(QPointF(32, 37), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawEllipse(QPointF(50, 27), 3, 3);
}

void sensorOn(QPainter& p)
{
    // An image sensor: a die with a Bayer mosaic, lit green at the corner.
    p.setPen(outline());
    p.setBrush(slate.lighter(160));
    p.drawRoundedRect(QRectF(8, 8, 48, 48), 6, 6);
    const QColor bayer[2][2] = {{red, green}, {green, blue}};
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            p.setBrush(bayer[row % 2][column % 2]);
            p.drawRect(QRectF(16 + column * 8, 16 + row * 8, 7, 7));
        }
    }
    p.setPen(outline(2.0, paper));
    p.setBrush(green.lighter(130));
    p.drawEllipse(QPointF(52, 52), 8, 8);
}

void chip(QPainter& p)
{
    // A chip package seen from above, pins on all four sides, monochrome.
    p.setPen(outline(3.0));
    for (int i = 0; i < 4; ++i) {
        const qreal at = 21 + i * 7.3;
        p.drawLine(QPointF(at, 4), QPointF(at, 14));
        p.drawLine(QPointF(at, 50), QPointF(at, 60));
        p.drawLine(QPointF(4, at), QPointF(14, at));
        p.drawLine(QPointF(50, at), QPointF(60, at));
    }
    p.setPen(outline());
    p.setBrush(slate.lighter(130));
    p.drawRoundedRect(QRectF(14, 14, 36, 36), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawEllipse(QPointF(22, 22), 3, 3);
}

// The lumidesk mark: a six-bladed aperture in a blue ring.
void aperture(QPainter& p, QPointF centre, qreal radius)
{
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(paper);
    p.drawEllipse(centre, radius * 0.78, radius * 0.78);
    const qreal inner = radius * 0.26;
    const qreal outer = radius * 0.78;
    for (int blade = 0; blade < 6; ++blade) {
        const qreal a = qDegreesToRadians(blade * 60.0);
        const qreal b = qDegreesToRadians(blade * 60.0 + 60.0);
        QPainterPath path;
        path.moveTo(centre + QPointF(inner * qCos(a), inner * qSin(a)));
        path.lineTo(centre + QPointF(outer * qCos(a + 0.35), outer * qSin(a + 0.35)));
        path.lineTo(centre + QPointF(outer * qCos(b + 0.35), outer * qSin(b + 0.35)));
        path.lineTo(centre + QPointF(inner * qCos(b), inner * qSin(b)));
        path.closeSubpath();
        p.setBrush(blade % 2 ? slate : slate.lighter(150));
        p.drawPath(path);
    }
}

void logo(QPainter& p)
{
    aperture(p, QPointF(32, 32), 29);
}

void wideLogo(QPainter& p)
{
    // Drawn on a 192 x 64 grid: the mark, then three bars as a wordmark.
    aperture(p, QPointF(32, 32), 26);
    p.setPen(Qt::NoPen);
    p.setBrush(slate);
    p.drawRoundedRect(QRectF(68, 16, 110, 10), 5, 5);
    p.setBrush(blue);
    p.drawRoundedRect(QRectF(68, 30, 84, 8), 4, 4);
    p.setBrush(slate.lighter(150));
    p.drawRoundedRect(QRectF(68, 42, 58, 6), 3, 3);
}

void table(QPainter& p)
{
    p.setPen(outline(3.0));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(6, 8, 44, 40), 3, 3);
    p.setBrush(lightBlue);
    p.drawRect(QRectF(6, 8, 44, 10));
    p.drawLine(QPointF(6, 28), QPointF(50, 28));
    p.drawLine(QPointF(6, 38), QPointF(50, 38));
    p.drawLine(QPointF(21, 8), QPointF(21, 48));
    p.drawLine(QPointF(35, 8), QPointF(35, 48));
}

Drawing tableWith(QColor badge, bool isPlus)
{
    return [badge, isPlus](QPainter& p) {
        table(p);
        p.setPen(outline(3.0, paper));
        p.setBrush(badge);
        p.drawEllipse(QPointF(46, 46), 15, 15);
        p.setPen(outline(5.0, paper));
        p.drawLine(QPointF(38, 46), QPointF(54, 46));
        if (isPlus) {
            p.drawLine(QPointF(46, 38), QPointF(46, 54));
        }
    };
}

void deselect(QPainter& p)
{
    // "Clear selection": a dashed selection frame, struck through by the
    // "not allowed" sign.
    QPen dashed = outline(3.0);
    dashed.setStyle(Qt::DashLine);
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6, 6, 52, 52));
    p.setPen(outline(6.0, red));
    p.drawEllipse(QPointF(32, 32), 18, 18);
    p.drawLine(QPointF(19.5, 44.5), QPointF(44.5, 19.5));
}

void target(QPainter& p)
{
    // Calibration: a target with cross hairs.
    p.setBrush(Qt::NoBrush);
    p.setPen(outline(5.0, blue));
    p.drawEllipse(QPointF(32, 32), 25, 25);
    p.setPen(outline(4.0, slate));
    p.drawEllipse(QPointF(32, 32), 15, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawEllipse(QPointF(32, 32), 6, 6);
    p.setPen(outline(3.0, slate));
    p.drawLine(QPointF(32, 2), QPointF(32, 14));
    p.drawLine(QPointF(32, 50), QPointF(32, 62));
    p.drawLine(QPointF(2, 32), QPointF(14, 32));
    p.drawLine(QPointF(50, 32), QPointF(62, 32));
}

// A fisheye view split by up to three lines: the horizontal line, then the
// upper and the lower vertical half lines.
Drawing fisheye(bool horizontal, bool upper, bool lower)
{
    return [=](QPainter& p) {
        QRadialGradient lens(QPointF(32, 32), 28);
        lens.setColorAt(0.0, paper);
        lens.setColorAt(1.0, lightBlue);
        p.setPen(outline());
        p.setBrush(lens);
        p.drawEllipse(QPointF(32, 32), 27, 27);
        p.setPen(outline(4.0, blue));
        if (horizontal) {
            p.drawLine(QPointF(7, 32), QPointF(57, 32));
        }
        if (upper) {
            p.drawLine(QPointF(32, 7), QPointF(32, 32));
        }
        if (lower) {
            p.drawLine(QPointF(32, 32), QPointF(32, 57));
        }
    };
}

bool write(const QString& folder, const Image& image)
{
    QImage canvas(image.width, image.height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal scale = image.height / 64.0;
        painter.scale(scale, scale);
        image.draw(painter);
    }
    const QString path = folder + "/" + image.name;
    if (!canvas.save(path, "PNG")) {
        std::fprintf(stderr, "lumidesk-draw-images: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumidesk-draw-images <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    const std::vector<Image> images = {
        {"gray.png", 16, 16, led(QColor(0x9E, 0x9E, 0x9E))},
        {"green.png", 16, 16, led(green)},
        {"red.png", 16, 16, led(red)},
        {"refresh.png", 64, 64, refresh},
        {"screenshot.png", 64, 64, camera},
        {"sensor-on.png", 64, 64, sensorOn},
        {"chipminimono_105770.png", 64, 64, chip},
        {"logo.png", 256, 256, logo},
        {"korrel-logo.png", 360, 120, wideLogo},
        {"Row_Table_New_Add_Create_Insert_Plus-512.png", 512, 512, tableWith(green, true)},
        {"Row_Table_Remove_Delete_Discard_Minus-512.png", 512, 512, tableWith(red, false)},
        {"remove-disable-deselect-disable-512.png", 512, 512, deselect},
        {"calibration-615-512.png", 512, 512, target},
        {"0-0-0.png", 64, 64, fisheye(false, false, false)},
        {"0-1-1.png", 64, 64, fisheye(false, true, true)},
        {"1-0-0.png", 64, 64, fisheye(true, false, false)},
        {"1-0-1.png", 64, 64, fisheye(true, false, true)},
        {"1-1-0.png", 64, 64, fisheye(true, true, false)},
        {"1-1-1.png", 64, 64, fisheye(true, true, true)},
    };

    bool isOk = true;
    for (const Image& image : images) {
        isOk = write(folder, image) && isOk;
    }
    return isOk ? 0 : 1;
}

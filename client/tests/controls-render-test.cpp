/*
 * Renders three controls through shoot, each under its own name, with values set and text filled
 * in. Each test checks that the image is not null and has more than 8 colours, so more than a
 * blank fill was painted. The console also has its background colour checked at one pixel near its
 * bottom edge.
 */
#include "control/console-widget.h"
#include "control/hex-spin-box.h"
#include "control/slider-spin-widget.h"
#include "widget-shot.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using lumidesk::test::colourCount;

// Uses EXPECT because ASSERT only works in functions returning void; callers assert again on the
// returned image.
QImage render(QWidget& widget, const QString& name)
{
    const QImage image = lumidesk::test::shoot(widget, name);
    EXPECT_FALSE(image.isNull());
    return image;
}

TEST(ControlsRender, SliderSpinRow)
{
    SliderSpinWidget row("Gain", 0, 16, 2, [](double) {}, nullptr);
    row.setValue(6.5);
    row.resize(420, row.sizeHint().height());
    const QImage image = render(row, "slider-spin-widget");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(colourCount(image), 8);
}

TEST(ControlsRender, HexSpinBox)
{
    HexSpinBox box(false, nullptr);
    box.setHexValue(0xDEADBEEFu);
    box.resize(160, box.sizeHint().height());
    const QImage image = render(box, "hex-spin-box");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(colourCount(image), 8);
}

TEST(ControlsRender, Console)
{
    ConsoleWidget console;
    for (int line = 1; line <= 12; ++line) {
        console << std::string("GET /camera/status ") << QString::number(line) << std::string("\n");
        console << QString("{\"result\":0,\"status\":\"ok\"}\n");
    }
    console.resize(420, 200);
    const QImage image = render(console, "console-widget");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(colourCount(image), 8);
    // The pane is gray and the text blue.
    EXPECT_EQ(image.pixel(image.width() / 2, image.height() - 6), QColor(Qt::gray).rgb());
}

}  // namespace

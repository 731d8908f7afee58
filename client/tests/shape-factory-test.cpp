/*
 * Checks the QPainterPath outlines that ShapeFactory::path builds for each shape from a centre
 * point and a size. corners() reads the points of the first figure back from the path's elements,
 * figures() counts figures by their moveTo elements, and expectCorners() compares corners within
 * 1e-9. Extents and filling are checked with Qt's own boundingRect() and contains(), and the
 * ring's hole is rebuilt from its second figure to measure it.
 */
#include "control/shape-factory.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Used in the expected star and hexagon corners below.
constexpr double c = 0.866025;

// The corners of the first figure of `path`, without the closing point.
std::vector<QPointF> corners(const QPainterPath& path)
{
    std::vector<QPointF> result;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // Stops at the second moveTo, so only the first figure is taken.
        if (i > 0 && e.isMoveTo()) {
            break;
        }
        result.emplace_back(e.x, e.y);
    }
    // A closed figure ends on its first point; that repeat is dropped so only distinct corners
    // remain.
    if (result.size() > 1 && result.front() == result.back()) {
        result.pop_back();
    }
    return result;
}

int figures(const QPainterPath& path)
{
    int count = 0;
    for (int i = 0; i < path.elementCount(); ++i) {
        // Each moveTo starts a figure, so counting them counts figures.
        count += path.elementAt(i).isMoveTo() ? 1 : 0;
    }
    return count;
}

void expectCorners(const QPainterPath& path, const std::vector<QPointF>& expected)
{
    const std::vector<QPointF> actual = corners(path);
    // A wrong number of corners stops here, before the indexed loop could read past the end of
    // actual.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-9) << "corner " << i;
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-9) << "corner " << i;
    }
}

TEST(ShapeFactory, RectIsTheSizeAroundThePosition)
{
    const QPainterPath path = ShapeFactory::path(ShapeFactory::Rect, QPointF(10, 20), QSizeF(20, 10));
    // Centred on the position: 20 by 10 around (10, 20) spans x 0 to 20 and y 15 to 25.
    EXPECT_EQ(path.boundingRect(), QRectF(0, 15, 20, 10));
    expectCorners(path, {{0, 15}, {20, 15}, {20, 25}, {0, 25}});
    EXPECT_TRUE(path.contains(QPointF(10, 20)));
}

TEST(ShapeFactory, TrianglePointsUp)
{
    const QPainterPath path = ShapeFactory::path(ShapeFactory::Triangle, QPointF(10, 20), QSizeF(20, 10));
    // y grows downward, so the apex (10, 15) is the top and the base lies at y 25.
    expectCorners(path, {{0, 25}, {10, 15}, {20, 25}});
    EXPECT_TRUE(path.contains(QPointF(10, 22)));
    // (1, 16) lies inside the bounding box but outside the slanted left side.
    EXPECT_FALSE(path.contains(QPointF(1, 16)));
}

TEST(ShapeFactory, EllipseFillsTheRectangle)
{
    const QPainterPath path = ShapeFactory::path(ShapeFactory::Ellipse, QPointF(0, 0), QSizeF(40, 20));
    EXPECT_EQ(figures(path), 1);
    EXPECT_NEAR(path.boundingRect().width(), 40.0, 1e-9);
    EXPECT_NEAR(path.boundingRect().height(), 20.0, 1e-9);
    EXPECT_TRUE(path.contains(QPointF(0, 0)));
    EXPECT_TRUE(path.contains(QPointF(19, 0)));
    // (19, 9) lies in the box's corner but outside the ellipse: (19/20)² + (9/10)² is about 1.71,
    // above 1.
    EXPECT_FALSE(path.contains(QPointF(19, 9)));
}

TEST(ShapeFactory, RingHasAHoleOfHalfItsDiameter)
{
    const QPainterPath path = ShapeFactory::path(ShapeFactory::Ring, QPointF(0, 0), QSizeF(40, 40));
    EXPECT_EQ(figures(path), 2);
    // Odd-even fill makes the inner figure a hole rather than more filled area.
    EXPECT_EQ(path.fillRule(), Qt::OddEvenFill);
    EXPECT_NEAR(path.boundingRect().width(), 40.0, 1e-9);
    EXPECT_NEAR(path.boundingRect().left(), -20.0, 1e-9);

    struct Probe {
        QPointF point;
        bool inside;
    };
    // Radius 20 outside and 10 for the hole: (9, 0) is in the hole, (11, 0) on the ring, and (15,
    // 15), about 21.2 from the centre, is outside.
    for (const Probe& probe : {Probe{{0, 0}, false}, Probe{{9, 0}, false}, Probe{{0, -9}, false},
                               Probe{{11, 0}, true}, Probe{{0, 15}, true}, Probe{{-19.5, 0}, true},
                               Probe{{15, 15}, false}}) {
        EXPECT_EQ(path.contains(probe.point), probe.inside) << probe.point.x() << ", " << probe.point.y();
    }
    // The hole: an ellipse inscribed in the rectangle shrunk by a quarter of
    // its width on every side.
    QPainterPath inner;
    // Copies the second figure as straight segments so its bounding box can be compared with the
    // hole's expected size.
    for (int i = 0; i < path.elementCount(); ++i) {
        if (i > 0 && path.elementAt(i).isMoveTo()) {
            for (int j = i; j < path.elementCount(); ++j) {
                const QPainterPath::Element e = path.elementAt(j);
                j == i ? inner.moveTo(e.x, e.y) : inner.lineTo(e.x, e.y);
            }
            break;
        }
    }
    EXPECT_NEAR(inner.boundingRect().width(), 20.0, 1e-9);
    EXPECT_NEAR(inner.boundingRect().height(), 20.0, 1e-9);
}

TEST(ShapeFactory, StarHasTwelveCorners)
{
    const QPainterPath path = ShapeFactory::path(ShapeFactory::Star, QPointF(0, 0), QSizeF(60, 40));
    // For size 60 by 40, dx is the column spacing of a seven-column grid from -3dx to 3dx, and dy
    // the row spacing of five rows from -20 to 20.
    const double dx = 30 * c / 3;
    const double dy = 10;
    const double x1 = -3 * dx;
    const double y1 = -2 * dy;
    auto x = [&](int k) { return x1 + (k - 1) * dx; };
    auto y = [&](int k) { return y1 + (k - 1) * dy; };
    // Starting at the top point (0, -20), that is x(4) and y(1), the corners run clockwise on
    // screen, alternating between outer tips and inner corners.
    expectCorners(path, {{x(4), y(1)}, {x(5), y(2)}, {x(7), y(2)}, {x(6), y(3)}, {x(7), y(4)}, {x(5), y(4)},
                         {x(4), y(5)}, {x(3), y(4)}, {x(1), y(4)}, {x(2), y(3)}, {x(1), y(2)}, {x(3), y(2)}});
    EXPECT_NEAR(path.boundingRect().width(), 6 * dx, 1e-9);
    EXPECT_NEAR(path.boundingRect().height(), 40.0, 1e-9);
    EXPECT_TRUE(path.contains(QPointF(0, 0)));
}

TEST(ShapeFactory, HexagonStandsOnAPoint)
{
    const QPainterPath path = ShapeFactory::path(ShapeFactory::Hexagon, QPointF(5, 5), QSizeF(40, 40));
    // Half the width less the constant.
    const double dx = 20 - c;
    // The points at top (5, -15) and bottom (5, 25) are 20 from the centre, and the side corners
    // lie 10 above and below it.
    expectCorners(path, {{5, -15}, {5 + dx, -5}, {5 + dx, 15}, {5, 25}, {5 - dx, 15}, {5 - dx, -5}});
    EXPECT_TRUE(path.contains(QPointF(5, 5)));
}

TEST(ShapeFactory, UnknownShapeGivesAnEmptyPath)
{
    // Values outside the enum's cases give an empty path.
    for (int shape : {-1, 6, 100}) {
        EXPECT_TRUE(ShapeFactory::path(static_cast<ShapeFactory::Shape>(shape), QPointF(0, 0), QSizeF(40, 40)).isEmpty())
            << shape;
    }
}

}  // namespace

#include "control/shape-factory.h"

#include <QPolygonF>
#include <QRectF>

#include <initializer_list>
#include <utility>

namespace {

// The polygon through the given (column, row) points of the lattice that
// starts at `origin` and steps by `dx` across and `dy` down.
QPolygonF lattice(const QPointF& origin, double dx, double dy,
                  std::initializer_list<std::pair<int, int>> points)
{
    QPolygonF polygon;
    for (const auto& [column, row] : points) {
        polygon += QPointF(origin.x() + column * dx, origin.y() + row * dy);
    }
    return polygon;
}

}  // namespace

QPainterPath ShapeFactory::path(Shape shape, const QPointF& pos, const QSizeF& size)
{
    QPainterPath path;

    QRectF rect;
    rect.setSize(size);
    rect.moveCenter(pos);

    switch (shape) {
    case Rect:
        path.addRect(rect);
        break;
    case Triangle: {
        QPolygonF triangle;
        triangle += rect.bottomLeft();
        triangle += QPointF(rect.center().x(), rect.top());
        triangle += rect.bottomRight();
        path.addPolygon(triangle);
        break;
    }
    case Ellipse:
        path.addEllipse(rect);
        break;
    case Ring: {
        path.addEllipse(rect);
        const double w = 0.25 * rect.width();
        path.addEllipse(rect.adjusted(w, w, -w, -w));
        break;
    }
    case Star: {
        const double dx = 0.5 * size.width() * 0.866025 / 3;
        const double dy = 0.25 * size.height();
        // A six-pointed star 6 dx wide and 4 dy high.
        path.addPolygon(lattice(QPointF(pos.x() - 3 * dx, pos.y() - 2 * dy), dx, dy,
                                {{3, 0}, {4, 1}, {6, 1}, {5, 2}, {6, 3}, {4, 3},
                                 {3, 4}, {2, 3}, {0, 3}, {1, 2}, {0, 1}, {2, 1}}));
        break;
    }
    case Hexagon: {
        // Half the width less the constant, not times it: the hexagon is
        // kept as it has always been drawn.
        const double dx = 0.5 * size.width() - 0.866025;
        const double dy = 0.25 * size.height();
        // A hexagon with a point at top and bottom.
        path.addPolygon(lattice(QPointF(pos.x() - dx, pos.y() - 2 * dy), dx, dy,
                                {{1, 0}, {2, 1}, {2, 3}, {1, 4}, {0, 3}, {0, 1}}));
        break;
    }
    default:
        return path;
    }

    path.closeSubpath();
    return path;
}

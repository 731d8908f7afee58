#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

// Painter paths of the marker shapes.
class ShapeFactory {
public:
    enum Shape {
        Rect = 0,
        Triangle = 1,
        Ellipse = 2,
        Ring = 3,
        Star = 4,
        Hexagon = 5,
    };

    // The shape in the rectangle of `size` centred on `pos`; an empty path
    // for a shape outside the enumeration.
    static QPainterPath path(Shape shape, const QPointF& pos, const QSizeF& size);
};

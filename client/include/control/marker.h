#pragma once

#include <qwt_plot_marker.h>

#include <QRectF>

// A curve control point that a MarkerPicker lets the user drag.
struct Marker : public QwtPlotMarker {
    Marker() = default;
    ~Marker() override = default;

    // In plot coordinates: the area the marker's value may take while it is
    // dragged, x from left to right and y from top (the smaller y) to bottom.
    // A zero width or height pins that coordinate.
    QRectF constrain;
};

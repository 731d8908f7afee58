#pragma once

#include <rest/sensor.h>

#include <QMetaType>
#include <QString>

class QComboBox;

// The sensor's resolution travels as item data of a combo box.
Q_DECLARE_METATYPE(rest::Sensor::Config::Resolution)

// Width "x" height in decimal: "1920x1080".
QString resolutionText(const rest::Sensor::Config::Resolution& resolution);

// The box, with its signals blocked, then holds one item: `resolution`, as
// text and as item data, current.
void resolutionShow(QComboBox* pBox, const rest::Sensor::Config::Resolution& resolution);

// The resolution of the box's current item; false (and `resolution` as it
// was) when the box is empty.
bool resolutionCurrent(const QComboBox* pBox, rest::Sensor::Config::Resolution& resolution);

#pragma once

#include "control/multi-widget.h"

class ImageWidget;
class SensorWidget;

// "Input Control": what decides the ISP's input, the sensor ("Sensor
// Control", shown first) and the still test image ("Image Control"),
// behind the "Module" box.
class InputWidget : public MultiWidget {
    Q_OBJECT

public:
    explicit InputWidget(QWidget* pParent);

protected:
    void controlsBuild() override;

private:
    ImageWidget* pImageWidget = nullptr;
    SensorWidget* pSensorWidget = nullptr;
};

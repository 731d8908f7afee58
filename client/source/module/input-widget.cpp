/*
 * Puts sensor control and image control on two pages of one MultiWidget, created when the controls
 * are built.
 */
#include "module/input-widget.h"

#include "module/image-widget.h"
#include "module/sensor-widget.h"

InputWidget::InputWidget(QWidget* pParent)
    : MultiWidget(pParent, "Input Control")
{
}

void InputWidget::controlsBuild()
{
    MultiWidget::controlsBuild();
    pSensorWidget = new SensorWidget(nullptr);
    addWidget(pSensorWidget, tr("Sensor Control"));
    pImageWidget = new ImageWidget(nullptr);
    addWidget(pImageWidget, tr("Image Control"));
}

#pragma once

#include "framework/abstract-widget.h"

#include <rest/dnr3.h>

class Dnr2V5Widget;
class Tnr2ParamWidget;

// "3D Noise Reduction 3.2": the second temporal noise reduction of
// generation 3.2 (the "TNR2 Param" panel, left) beside the 2D noise
// reduction of generation 5 (right). Each panel is a page of its own that
// reads and sends for itself; the page reads the 3D record and leaves both
// panels usable whatever the module's state. Nothing here switches the
// module.
class Dnr3V32Widget : public AbstractWidget {
    Q_OBJECT

public:
    Dnr3V32Widget(QWidget* pParent, QString name);

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    Dnr2V5Widget* pDnr2V5Widget = nullptr;
    Tnr2ParamWidget* pTnr2ParamWidget = nullptr;
    // The 3D module's record as last read; no control shows it.
    rest::Dnr3::Config config{};
};

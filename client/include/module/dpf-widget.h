#pragma once

#include "framework/abstract-widget.h"
#include "module/record-controls.h"

#include <rest/dpf.h>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QSpinBox;

// "Denoising Prefilter": switches the prefilter on and off and prepares its
// strength curve and spatial weights. The parameters are edited while the
// module is off (their edits send nothing) and go to the board when it is
// switched on.
//
// The page keeps the record as it last read it and sends back only the
// values the user changed, so a value the spin boxes show rounded to two
// decimals returns to the board as the board gave it. The record always
// travels with "adaptive" false: the page has no control for it.
class DpfWidget : public AbstractWidget {
    Q_OBJECT

public:
    explicit DpfWidget(QWidget* pParent);

    void updateStatus() override;
    // Sends the parameters; a failure shows in the status bar.
    void configSet();
    using AbstractWidget::configSet;

protected:
    void controlsBuild() override;

private:
    QCheckBox* pCheckBoxEnable = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxGradient = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxOffset = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxMin = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxDiv = nullptr;
    QGroupBox* pGroupBoxStrength = nullptr;
    QGroupBox* pGroupBoxWeight = nullptr;
    QSpinBox* pSpinBoxGreen = nullptr;
    QSpinBox* pSpinBoxRedBlue = nullptr;

    // The parameter controls; their edits are not connected.
    RecordControls<rest::Dpf::Config> controls;
    // The record as last read, with the user's sent edits.
    rest::Dpf::Config record{};
};

#pragma once

#include "framework/abstract-widget.h"

#include <rest/dpcc.h>

class QCheckBox;
class QComboBox;
class QLabel;

// "Defect Pixel Cluster Correction": switches the module on and off and
// chooses which of the board's six prepared parameter sets it uses. The
// set can be chosen only while the module is off.
class DpccWidget : public AbstractWidget {
    Q_OBJECT

public:
    explicit DpccWidget(QWidget* pParent);

    void updateStatus() override;
    // Sends the chosen set; a failure shows in the status bar.
    void configSet();
    using AbstractWidget::configSet;

protected:
    void controlsBuild() override;

private:
    QCheckBox* pCheckBoxEnable = nullptr;
    QComboBox* pComboBoxSet = nullptr;
    // The label beside the combo box is not kept.
    QLabel* pLabelSet = nullptr;
};

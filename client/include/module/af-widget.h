#pragma once

#include "framework/abstract-widget.h"

class QCheckBox;
class QComboBox;

// "Auto Focus": switches the board's auto focus on and off and chooses its
// search algorithm and one-shot mode, which are locked while it runs. The
// whole page is disabled on boards without auto focus.
class AfWidget : public AbstractWidget {
public:
    explicit AfWidget(QWidget* pParent);

    void updateStatus() override;
    // Sends the algorithm and the one-shot mode.
    void configSet();
    using AbstractWidget::configSet;

protected:
    void controlsBuild() override;

    QCheckBox* pCheckBoxEnable = nullptr;
    QCheckBox* pCheckBoxOneshot = nullptr;
    QComboBox* pComboBoxSearchAlgorithm = nullptr;

private:
    void enableSet(bool isEnable);
    void lock(bool isEnable);
};

#pragma once

#include "framework/abstract-widget.h"

class CaChannelWidegt;
class DciWidget;
class QCheckBox;
class QGroupBox;
class QRadioButton;

// The "Color Adjustment" page: one enable box for the colour adjustment
// and the dynamic contrast modules together, and two radio buttons that
// choose which of their panels is in view. Each panel is a page of its own
// that reads its module whenever it comes into view. While the modules are
// on both panels are locked.
class CaWidget : public AbstractWidget {
    Q_OBJECT

public:
    CaWidget(QWidget* pParent, QString name);

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    void enableSet(bool isEnable);
    void panelsEnableSet(bool isEnable);

    QCheckBox* pCheckBoxEnable = nullptr;
    QGroupBox* pGroupBox = nullptr;
    QRadioButton* pRadioButtonCa = nullptr;
    QRadioButton* pRadioButtonDci = nullptr;
    CaChannelWidegt* pCaChannelWidget = nullptr;
    DciWidget* pDciChannelWidget = nullptr;
};

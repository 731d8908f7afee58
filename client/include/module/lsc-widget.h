#pragma once

#include "framework/abstract-widget.h"

class QCheckBox;
class QGroupBox;
class QStandardItemModel;

// "Lens Shading Correction": switches the correction on and off and shows
// the tables the board applies: the sector grid and the 17 × 17 gain
// matrices of the four Bayer channels. Only the on/off state is sent; the
// tables are locked while the module is on.
class LscWidget : public AbstractWidget {
    Q_OBJECT

public:
    explicit LscWidget(QWidget* pParent);

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    void enableSet(bool isEnable);
    // The table groups usable exactly when `isEnable`.
    void tablesEnable(bool isEnable);

    QCheckBox* pCheckBoxEnable = nullptr;
    QGroupBox* pGroupBoxGridConfig = nullptr;
    QGroupBox* pGroupBoxGainMatTab = nullptr;
    QStandardItemModel* pStandardItemModelSector = nullptr;
    QStandardItemModel* pStandardItemModelGainRed = nullptr;
    QStandardItemModel* pStandardItemModelGainGreenRed = nullptr;
    QStandardItemModel* pStandardItemModelGainGreenBlue = nullptr;
    QStandardItemModel* pStandardItemModelGainBlue = nullptr;
};

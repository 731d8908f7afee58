#pragma once

#include "framework/abstract-widget.h"

#include <QVector>

#include <initializer_list>

class QCheckBox;
class QGridLayout;
class QPushButton;
class SliderSpinWidget;

// Base of the module pages with an on/off box, Reset and slider rows:
//
//     [x] Enable <name>        [Reset]
//     pGridLayoutReserved      (the page's own controls)
//     slider row 0
//     ...
//
// The box runs enableSet(), Reset runs reset() and every row runs
// configSet(); each inside guarded(). The base locks every control but the
// box while the module is on (enableSet(true)) and sends nothing itself.
//
// A page gives its rows their captions, ranges and decimals with
// sliderRowsSetup() and fills them from the board with
// shortcut::NoSignals::setValue, which never sends.
class EnableSliderAbstractWidget : public AbstractWidget {
public:
    // One slider row as a page declares it.
    struct SliderRow {
        QString text;
        double min;
        double max;
        int decimals;
    };

    EnableSliderAbstractWidget(QWidget* pParent, QString name, int count);

    // Names and ranges the rows, in order (rows beyond the list keep theirs).
    void sliderRowsSetup(std::initializer_list<SliderRow> rows);

public slots:
    // Enables or disables every widget of the page but the enable box.
    virtual void childrenWidgetsEnableSet(bool isEnable);
    // Sends the whole configuration; the base sends nothing.
    virtual void configSet();
    using AbstractWidget::configSet;
    // Sends the module's on/off state; the base only applies the lock.
    virtual void enableSet(bool isEnable);
    // Resets the module; the base does nothing.
    virtual void reset();

protected:
    // The enable box, Reset, the reserved grid and the slider rows.
    void controlsBuild() override;

    QCheckBox* pCheckBoxEnable = nullptr;
    QPushButton* pPushButtonRest = nullptr;
    QGridLayout* pGridLayoutReserved = nullptr;
    QGridLayout* pGridLayoutSliderSpinWidgetCollection = nullptr;
    QVector<SliderSpinWidget*> sliderSpinWidgets;

    // The widgets that childrenWidgetsEnableSet() leaves alone.
    void childrenWidgetsEnableSet(bool isEnable, std::initializer_list<const QWidget*> spared);

private:
    // The number of slider rows the page asked for.
    int sliderCount = 0;
};

#pragma once

#include "framework/abstract-widget.h"
#include "module/record-controls.h"

#include <QVector>

#include <rest/bls.h>

class SliderSpinWidget;

// "Black Level Subtraction": the black level of each of the four Bayer
// channels. The module has no on/off state here; the page only reads and
// writes the four levels.
//
// The page keeps the levels as it last read them and an edit changes only
// its own channel, so a level above what the rows show goes back unchanged.
class BlsWidget : public AbstractWidget {
    Q_OBJECT

public:
    explicit BlsWidget(QWidget* pParent);

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    // Row `index`'s level into the kept record, which is then sent
    // (the edit handlers show failures in the status bar).
    void configSet(int index);

    RecordControls<rest::Bls::Config> sliders;
    // The slider rows of `sliders`, in table order.
    QVector<SliderSpinWidget*> rows;
    SliderSpinWidget* pSliderSpinWidgetRed = nullptr;
    SliderSpinWidget* pSliderSpinWidgetGreenR = nullptr;
    SliderSpinWidget* pSliderSpinWidgetGreenB = nullptr;
    SliderSpinWidget* pSliderSpinWidgetBlue = nullptr;

    rest::Bls::Config record{};
};

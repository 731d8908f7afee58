#pragma once

#include "framework/abstract-widget.h"

#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class WdrCurve;
class WdrPlot;

// "Global Wide Dynamic Range": the first-generation WDR module's tone
// curve, one of eleven fixed curves, drawn on a plot and sent when chosen.
class Wdr1Widget : public AbstractWidget {
public:
    explicit Wdr1Widget(QWidget* pParent);
    ~Wdr1Widget() override;

    void updateStatus() override;

    WdrPlot* plot() const { return pWdrPlot; }

protected:
    void controlsBuild() override;

private:
    void curveInsert(WdrCurve* pCurve);
    void curveChosen(WdrCurve* pCurve);
    void enableSet(bool isEnable);

    QCheckBox* pCheckBoxEnable = nullptr;
    QGroupBox* pGroupBoxCurves = nullptr;
    WdrPlot* pWdrPlot = nullptr;
    // Each fixed curve with the radio button that chooses it.
    struct Choice {
        QRadioButton* pRadio;
        std::unique_ptr<WdrCurve> pCurve;
    };
    std::vector<Choice> choices;
};

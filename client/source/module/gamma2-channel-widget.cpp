/*
 * Edits one Standard-or-User gamma curve held by reference from the caller. init builds the two
 * radio buttons inside the inherited curve group box, draws placeholder points and locks the
 * x-scale box. configSet turns the widgets into a mode, scale and gamma, rebuilds every point of
 * the curve from them and emits valueChanged. updateStatus runs the other way, setting the widgets
 * from the curve without signals and replotting the curve's own points.
 */
#include "module/gamma2-channel-widget.h"

#include "module/gamma-curve.h"
#include "shortcut/no-signals.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
using Curve2 = rest::Gc::Config::Curve2;
}  // namespace

// Only a reference is kept, so the curve must outlive this widget; configSet writes into it and
// updateStatus reads it.
Gamma2ChannelWidget::Gamma2ChannelWidget(rest::Gc::Config::Curve2& curve, QWidget* pParent)
    : GammaAbstractWidget(pParent), curve(curve)
{
}

void Gamma2ChannelWidget::init()
{
    auto* pLayout = new QVBoxLayout(pGroupBoxCurve);
    pRadioButtonStandard = new QRadioButton(tr("Standard Curve (2.2)"), pGroupBoxCurve);
    pRadioButtonUser = new QRadioButton(tr("User Curve"), pGroupBoxCurve);
    pButtonGroupCurve->setExclusive(true);
    pButtonGroupCurve->addButton(pRadioButtonStandard, CurveIdStandard);
    pButtonGroupCurve->addButton(pRadioButtonUser, CurveIdUser);
    for (QRadioButton* pButton : {pRadioButtonStandard, pRadioButtonUser}) {
        pLayout->addWidget(pButton);
        pButton->setProperty("user", gamma_curve::presetProperty(gamma_curve::gammaStandard()));
    }

    // A typed gamma is one change, sent once when the entry is finished.
    pDoubleSpinBoxGamma->setKeyboardTracking(false);

    points.clear();
    // Until updateStatus replaces them, the plot shows Points2 placeholder points on a straight
    // line: (0,1), (1,2), (2,3) and so on.
    for (int k = 0; k < gamma_curve::Points2; ++k) {
        points.append(QPointF(k, k + 1));
    }
    replot();

    // The box is locked, but updateStatus can still move it to the curve's scale, and configSet
    // reads its text back in User mode.
    shortcut::NoSignals::setCurrentText(pComboBoxXScale, "Equidistant");
    pComboBoxXScale->setEnabled(false);
}

void Gamma2ChannelWidget::configSet()
{
    GammaAbstractWidget::configSet();
    // A group with no checked button returns -1 here, so that case is written as Standard.
    if (pButtonGroupCurve->checkedId() == CurveIdUser) {
        curve.mode = Curve2::User;
        curve.xScale = pComboBoxXScale->currentText() == "Logarithmic" ? Curve2::Logarithmic : Curve2::Equidistant;
        curve.gamma = pDoubleSpinBoxGamma->value();
    } else {
        curve.mode = Curve2::Standard;
        curve.gamma = 2.2;
    }
    // pX stays as the board gave it.
    const auto x = gamma_curve::xPositions2(curve.xScale);
    // Each point is recomputed from the scale and the gamma, so a Standard write stores levels for
    // 2.2 on the curve's current scale; the cast drops any fractional part of a position.
    for (int k = 0; k < gamma_curve::Points2; ++k) {
        curve.x[k] = static_cast<uint32_t>(x[size_t(k)]);
        curve.y[k] = gamma_curve::storedLevel2(x[size_t(k)], curve.gamma);
    }
    // The plot shows what the board is sent.
    points = gamma_curve::curvePoints(curve);
    emit valueChanged();
}

void Gamma2ChannelWidget::updateStatus()
{
    if (curve.mode == Curve2::Standard) {
        shortcut::NoSignals::setChecked(pRadioButtonStandard, true);
    } else if (curve.mode == Curve2::User) {
        shortcut::NoSignals::setChecked(pRadioButtonUser, true);
    }
    pGroupBoxUserDefinitions->setVisible(curve.mode == Curve2::User);
    if (curve.xScale == Curve2::Logarithmic || curve.xScale == Curve2::Equidistant) {
        // The scale value is used directly as the combo index, so the box's item order must match
        // the Curve2 scale values.
        shortcut::NoSignals::setCurrentIndex(pComboBoxXScale, curve.xScale);
    }
    shortcut::NoSignals::setValue(pDoubleSpinBoxGamma, curve.gamma);
    // The curve exactly as the board holds it.
    points = gamma_curve::curvePoints(curve);
    replot();
}

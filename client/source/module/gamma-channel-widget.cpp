/*
 * Editor for one channel's gamma curve, writing straight into a rest::Gc::Config::Curve held by
 * reference. Radio buttons choose the standard curve, a user-defined curve or one of two preset
 * curves, and each preset is stored on its button as a property. configSet rebuilds the curve's
 * mode, scale, gamma and levels from the controls, recomputes the plotted points and emits
 * valueChanged for the owner to send. updateStatus works the other way, setting the controls from
 * the curve with signals blocked and replotting.
 */
#include "module/gamma-channel-widget.h"

#include "module/gamma-curve.h"
#include "shortcut/no-signals.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using Curve = rest::Gc::Config::Curve;

// This recovers the curve pointer stored in a button's "user" property; init sets that property
// only on the two preset buttons.
const Curve* presetOf(const QAbstractButton* pButton)
{
    return static_cast<const Curve*>(pButton->property("user").value<void*>());
}

}  // namespace

GammaChannelWidget::GammaChannelWidget(rest::Gc::Config::Curve& curve, QWidget* pParent)
    : GammaAbstractWidget(pParent), curve(curve)
{
}

void GammaChannelWidget::init()
{
    auto* pLayout = new QVBoxLayout(pGroupBoxCurve);
    const auto add = [this, pLayout](const QString& text, CurveId id) {
        auto* pButton = new QRadioButton(text, pGroupBoxCurve);
        pButtonGroupCurve->addButton(pButton, id);
        pLayout->addWidget(pButton);
        return pButton;
    };
    pRadioButtonStandard = add(tr("Standard Curve (2.2)"), CurveIdStandard);
    pRadioButtonExp13_G45 = add(tr("Curve Exp13_G45"), CurveIdExp13G45);
    pRadioButtonG45_G8 = add(tr("Curve G45_G8"), CurveIdG45Gb);
    pRadioButtonUser = add(tr("User Curve"), CurveIdUser);
    pRadioButtonExp13_G45->setProperty("user", gamma_curve::presetProperty(gamma_curve::gammaExp13_G45()));
    pRadioButtonG45_G8->setProperty("user", gamma_curve::presetProperty(gamma_curve::gammaG45_G8()));

    // A typed gamma is one change, sent once when the entry is finished.
    pDoubleSpinBoxGamma->setKeyboardTracking(false);

    // Until the first updateStatus, the plot shows a straight diagonal with one point per index.
    points.clear();
    for (int i = 0; i < gamma_curve::Points; ++i) {
        points.append(QPointF(i, i));
    }
    replot();
}

void GammaChannelWidget::configSet()
{
    GammaAbstractWidget::configSet();
    const int id = pButtonGroupCurve->checkedId();
    // For the user and standard curves, the levels are computed by mapping each x position through
    // the gamma. The standard curve fixes gamma at 2.2 but keeps whatever x scale the curve
    // already had.
    if (id == CurveIdUser || id == CurveIdStandard) {
        if (id == CurveIdUser) {
            curve.mode = Curve::User;
            // Any text other than "Logarithmic" selects Equidistant.
            curve.xScale = pComboBoxXScale->currentText() == "Logarithmic" ? Curve::Logarithmic : Curve::Equidistant;
            curve.gamma = pDoubleSpinBoxGamma->value();
        } else {
            curve.mode = Curve::Standard;
            curve.gamma = 2.2;
        }
        const auto x = gamma_curve::xPositions(curve.xScale);
        for (int i = 0; i < gamma_curve::Points; ++i) {
            curve.y[i] = gamma_curve::storedLevel(x[size_t(i)], curve.gamma);
        }
    } else if (id == CurveIdG45Gb || id == CurveIdExp13G45) {
        // A preset replaces the whole curve, including its scale and gamma, and then gets the mode
        // that matches the checked button.
        curve = *presetOf(pButtonGroupCurve->checkedButton());
        curve.mode = id == CurveIdG45Gb ? Curve::G45_G8 : Curve::Exp13_G45;
    }
    // The plot shows what the board is sent.
    points = gamma_curve::curvePoints(curve);
    emit valueChanged();
}

void GammaChannelWidget::updateStatus()
{
    QAbstractButton* pButton = nullptr;
    switch (curve.mode) {
    case Curve::Standard: pButton = pRadioButtonStandard; break;
    case Curve::G45_G8: pButton = pRadioButtonG45_G8; break;
    case Curve::Exp13_G45: pButton = pRadioButtonExp13_G45; break;
    case Curve::User: pButton = pRadioButtonUser; break;
    }
    // A mode other than the four listed leaves the previously checked button as it was.
    if (pButton) {
        shortcut::NoSignals::setChecked(pButton, true);
    }
    pGroupBoxUserDefinitions->setVisible(pButtonGroupCurve->checkedId() == CurveIdUser);
    // An unknown scale leaves the box unchanged. The scale value is used directly as the box's
    // index, so Logarithmic and Equidistant must match the order of the box's items.
    if (curve.xScale == Curve::Logarithmic || curve.xScale == Curve::Equidistant) {
        shortcut::NoSignals::setCurrentIndex(pComboBoxXScale, curve.xScale);
    }
    shortcut::NoSignals::setValue(pDoubleSpinBoxGamma, curve.gamma);
    // The curve exactly as the board holds it.
    points = gamma_curve::curvePoints(curve);
    replot();
}

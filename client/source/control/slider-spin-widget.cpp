/*
 * Pairs a horizontal slider with a double spin box behind a label. The spin box holds the value,
 * and the slider mirrors its position within the spin box range. A change in either control moves
 * the other while the other's signals are blocked, so one user change gives one valueChanged
 * emission and no echo back. placeSlider maps spin box values onto the slider's fixed integer
 * range.
 */
#include "control/slider-spin-widget.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>
#include <utility>

SliderSpinWidget::SliderSpinWidget(const QString& title, QWidget* pParent)
    : QWidget(pParent)
{
    auto* pLayout = new QGridLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);

    pLabel = new QLabel(title);
    pSlider = new QSlider(Qt::Horizontal);
    pDoubleSpinBox = new QDoubleSpinBox();

    pLayout->addWidget(pLabel);
    pLayout->addWidget(pSlider, 0, 1, 1, 2);
    pLayout->addWidget(pDoubleSpinBox, 0, 3);

    // The slider keeps its default range 0..99 for good.
    pSlider->setTickPosition(QSlider::TicksBelow);
    pSlider->setTickInterval(10);
    // Without tracking, the slider reports only when released and the spin box only on Enter or
    // loss of focus, so dragging and typing each emit once.
    pSlider->setTracking(false);
    pDoubleSpinBox->setKeyboardTracking(false);

    connect(pSlider, &QAbstractSlider::valueChanged, this, &SliderSpinWidget::sliderValueChanged);
    connect(pDoubleSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &SliderSpinWidget::spinBoxValueChanged);
}

SliderSpinWidget::SliderSpinWidget(const QString& title, double min, double max, int decimals,
                                   std::function<void(double)> fValueChanged, QWidget* pParent)
    : SliderSpinWidget(title, pParent)
{
    setRange(min, max);
    setDecimals(decimals);
    // The functor is connected without a receiver object, so the connection lasts as long as this
    // widget.
    connect(this, &SliderSpinWidget::valueChanged, std::move(fValueChanged));
}

SliderSpinWidget::~SliderSpinWidget() = default;

void SliderSpinWidget::setDecimals(int value)
{
    pDoubleSpinBox->setDecimals(value);
    // For example, 3 decimals give a step of 0.001.
    pDoubleSpinBox->setSingleStep(1.0 / std::pow(10.0, value));
}

void SliderSpinWidget::setRange(double min, double max)
{
    {
        // Setting the range can clamp the value; with signals blocked, that clamp emits no
        // valueChanged.
        const QSignalBlocker blocker(pDoubleSpinBox);
        pDoubleSpinBox->setRange(min, max);
    }
    // The slider is then placed silently, so neither control calls back.
    const QSignalBlocker blocker(pSlider);
    placeSlider(pDoubleSpinBox->value());
}

void SliderSpinWidget::setSingleStep(double value)
{
    pDoubleSpinBox->setSingleStep(value);
}

void SliderSpinWidget::setText(QString text)
{
    pLabel->setText(text);
}

void SliderSpinWidget::setValue(double value)
{
    pDoubleSpinBox->setValue(value);
}

double SliderSpinWidget::value() const
{
    return pDoubleSpinBox->value();
}

void SliderSpinWidget::sliderValueChanged(int position)
{
    const int sliderMin = pSlider->minimum();
    const int sliderMax = pSlider->maximum();
    const double spinMin = pDoubleSpinBox->minimum();
    const double spinMax = pDoubleSpinBox->maximum();
    {
        const QSignalBlocker blocker(pDoubleSpinBox);
        // For example, position 50 on 0..99 with a spin range of 0..100 gives a fraction of about
        // 0.505 and a value of about 50.5, before the spin box rounds it.
        const double fraction = double(position - sliderMin) / double(sliderMax - sliderMin);
        pDoubleSpinBox->setValue(spinMin + fraction * (spinMax - spinMin));
    }
    // The value as the spin box rounded it to its decimals.
    emit valueChanged(pDoubleSpinBox->value());
}

void SliderSpinWidget::spinBoxValueChanged(double value)
{
    {
        // The slider follows the typed value without sending its own change back to the spin box.
        const QSignalBlocker blocker(pSlider);
        placeSlider(value);
    }
    emit valueChanged(value);
}

void SliderSpinWidget::placeSlider(double value)
{
    const double spinMin = pDoubleSpinBox->minimum();
    const double span = pDoubleSpinBox->maximum() - spinMin;
    const int sliderMin = pSlider->minimum();
    // An empty range has no proportion: the slider rests at its minimum.
    // Truncated toward zero, not rounded.
    const int steps = span > 0.0 ? int((value - spinMin) / span * double(pSlider->maximum() - sliderMin)) : 0;
    // For example, value 25 in 0..100 with a slider range of 0..99 gives 24.75 steps, which
    // truncate to 24.
    pSlider->setValue(sliderMin + steps);
}

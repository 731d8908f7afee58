#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QDoubleSpinBox;
class QLabel;
class QSlider;

// One labelled row of a horizontal slider and a floating-point spin box that
// always show the same value. The spin box holds the value; the slider is a
// coarse view of it on a fixed scale of 100 positions (0..99). Whichever of
// the two the user moves, the other follows silently and the row reports the
// new value once through valueChanged().
//
// The two inner synchronisations hang on the children's own signals, not on
// this widget's: a caller that blocks this widget's signals to show a board
// value silently still gets the slider moved.
class SliderSpinWidget : public QWidget {
    Q_OBJECT

public:
    explicit SliderSpinWidget(const QString& title, QWidget* pParent = nullptr);
    // The row with its range and decimals set, and valueChanged() connected
    // to fValueChanged afterwards (so setting them up never calls it).
    SliderSpinWidget(const QString& title, double min, double max, int decimals,
                     std::function<void(double)> fValueChanged, QWidget* pParent = nullptr);
    ~SliderSpinWidget() override;

    // Shows `value` decimals and steps by 10^-value.
    void setDecimals(int value);
    // Sets the range silently: a value clamped into it is not reported.
    void setRange(double min, double max);
    void setSingleStep(double value);
    void setText(QString text);
    // Sets the value; reports it when the shown value changes.
    void setValue(double value);
    double value() const;

signals:
    void valueChanged(double value);

private:
    void sliderValueChanged(int position);
    void spinBoxValueChanged(double value);
    // Puts the slider where the spin box's value lies within its range.
    void placeSlider(double value);

    QLabel* pLabel = nullptr;
    QSlider* pSlider = nullptr;
    QDoubleSpinBox* pDoubleSpinBox = nullptr;
};

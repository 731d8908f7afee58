#pragma once

#include <QProgressBar>
#include <QSpinBox>
#include <QtGlobal>

#include <cmath>
#include <limits>
#include <type_traits>

namespace shortcut {

// Setters that change one control with the control's own signals blocked,
// so that showing a board value on a page never sends it back. Each blocks,
// sets and then unblocks the control, whatever its blocking state was
// before. None accepts a null pointer.
//
//     NoSignals::setChecked(pCheckBoxEnable, status.enable);
//     NoSignals::setValue(pSliderSpinWidgetGain, config.gain);   // a SliderSpinWidget
//     NoSignals::setRange(pSpinBoxIndex, 0, count - 1);          // a QSpinBox
struct NoSignals {
    // QCheckBox, QRadioButton, QGroupBox.
    template <typename T>
    static void setChecked(T* pWidget, bool isChecked)
    {
        Q_ASSERT(pWidget);
        pWidget->blockSignals(true);
        pWidget->setChecked(isChecked);
        pWidget->blockSignals(false);
    }

    // QComboBox: a text that no item has changes nothing on a non-editable box.
    template <typename T>
    static void setCurrentText(T* pWidget, const QString& text)
    {
        Q_ASSERT(pWidget);
        pWidget->blockSignals(true);
        pWidget->setCurrentText(text);
        pWidget->blockSignals(false);
    }

    // QComboBox.
    template <typename T>
    static void setCurrentIndex(T* pWidget, int index)
    {
        Q_ASSERT(pWidget);
        pWidget->blockSignals(true);
        pWidget->setCurrentIndex(index);
        pWidget->blockSignals(false);
    }

    // SliderSpinWidget (the bounds as they are) and QSpinBox (the bounds
    // truncated toward zero; beyond the int range they stop at its ends).
    template <typename T>
    static void setRange(T* pWidget, double min, double max)
    {
        Q_ASSERT(pWidget);
        pWidget->blockSignals(true);
        if constexpr (std::is_base_of_v<QSpinBox, T>) {
            pWidget->setRange(truncated(min), truncated(max));
        } else {
            pWidget->setRange(min, max);
        }
        pWidget->blockSignals(false);
    }

    // QSpinBox and QProgressBar take integer values as int (an unsigned int
    // keeps its bit pattern, as a HexSpinBox reads it); SliderSpinWidget and
    // QDoubleSpinBox take any number as double. The control clamps and
    // rounds it as usual.
    template <typename T, typename V>
    static void setValue(T* pWidget, V value)
    {
        Q_ASSERT(pWidget);
        pWidget->blockSignals(true);
        if constexpr (std::is_base_of_v<QSpinBox, T> || std::is_base_of_v<QProgressBar, T>) {
            static_assert(std::is_integral_v<V>, "an integer control takes integer values");
            pWidget->setValue(static_cast<int>(value));
        } else {
            pWidget->setValue(static_cast<double>(value));
        }
        pWidget->blockSignals(false);
    }

private:
    // Truncation toward zero, kept within the int range (a cast of a double
    // beyond it would be undefined).
    static int truncated(double value)
    {
        if (std::isnan(value)) {
            return 0;
        }
        if (value >= double(std::numeric_limits<int>::max())) {
            return std::numeric_limits<int>::max();
        }
        if (value <= double(std::numeric_limits<int>::min())) {
            return std::numeric_limits<int>::min();
        }
        return static_cast<int>(value);
    }
};

}  // namespace shortcut

#pragma once

#include "control/slider-spin-widget.h"
#include "module/record-controls.h"
#include "shortcut/no-signals.h"

#include "rest/bool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QString>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

// Raised by a page asked to send its copy of a module record before it
// ever read the board's: the copy would overwrite the board's values.
[[noreturn]] inline void throwNotRead()
{
    throw std::logic_error("Not sent: the board's values have not been read yet");
}

// The controls of a page bound to the fields of the page's copy of its
// module record, as the board last gave it.
//
// show() puts the record's values into the controls with their signals
// blocked and remembers what each control then shows (a value clamped into
// the control's range, or rounded to its decimals, may differ from the
// board's). take() writes into the record only the fields whose controls
// the user changed since, so an edit of one value never sends the others
// back as clamped or rounded copies. Until the first show() there is no
// board record to edit, and take() refuses.
template <typename Record>
class RecordBinding {
public:
    void bind(SliderSpinWidget* pRow, RecordField<Record> field)
    {
        add([pRow] { return pRow->value(); }, [pRow](double value) { shortcut::NoSignals::setValue(pRow, value); },
            std::move(field));
    }
    void bind(QCheckBox* pBox, RecordField<Record> field)
    {
        add([pBox] { return pBox->isChecked() ? 1.0 : 0.0; },
            [pBox](double value) { shortcut::NoSignals::setChecked(pBox, value != 0.0); }, std::move(field));
    }
    // The box's index stands for the value (Manual 0, Auto 1, ...); a value
    // without an item leaves the box as it is.
    void bind(QComboBox* pBox, RecordField<Record> field)
    {
        add([pBox] { return double(pBox->currentIndex()); },
            [pBox](double value) {
                if (value >= 0 && value < pBox->count()) {
                    shortcut::NoSignals::setCurrentIndex(pBox, int(value));
                }
            },
            std::move(field));
    }

    // Shows `record` in every bound control.
    void show(const Record& record)
    {
        for (Binding& binding : bindings) {
            binding.show(binding.field.get(record));
            binding.shown = binding.read();
        }
        isShown = true;
    }

    // Writes the fields of the controls changed since show() into `record`.
    // Raises std::logic_error before the first show().
    void take(Record& record)
    {
        if (!isShown) {
            throwNotRead();
        }
        for (Binding& binding : bindings) {
            const double value = binding.read();
            if (value != binding.shown) {
                binding.field.set(record, value);
                binding.shown = value;
            }
        }
    }

    bool hasShown() const { return isShown; }

private:
    struct Binding {
        std::function<double()> read;
        std::function<void(double)> show;
        RecordField<Record> field;
        double shown;
    };

    void add(std::function<double()> read, std::function<void(double)> show, RecordField<Record> field)
    {
        bindings.push_back({std::move(read), std::move(show), std::move(field), 0.0});
    }

    std::vector<Binding> bindings;
    bool isShown = false;
};

#pragma once

#include "control/slider-spin-widget.h"
#include "rest/bool.h"
#include "shortcut/no-signals.h"

#include <QAbstractButton>
#include <QSignalBlocker>
#include <QString>
#include <QVector>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

// A control's value as a record field of type T: integers truncate toward
// zero (and stop at the ends of their type), floats narrow to the nearest
// float, enumerations take the truncated value and flags are set when the
// value is not zero.
template <typename T>
T fieldValue(double value)
{
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(value);
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, rest::Bool>) {
        return T(value != 0.0);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(fieldValue<std::underlying_type_t<T>>(value));
    } else {
        static_assert(std::is_integral_v<T>, "a number field");
        if (std::isnan(value)) {
            return T{};
        }
        const double truncated = std::trunc(value);
        if (truncated <= static_cast<double>(std::numeric_limits<T>::min())) {
            return std::numeric_limits<T>::min();
        }
        if (truncated >= static_cast<double>(std::numeric_limits<T>::max())) {
            return std::numeric_limits<T>::max();
        }
        return static_cast<T>(truncated);
    }
}

// The controls of a page bound to the fields of the module record the page
// keeps as last read.
//
// fill() shows a record in every control (sending nothing) and remembers
// what each control shows; take() copies into the record only the controls
// whose value the user changed since, converted to the field's type. So an
// edit of one value sends the board's other values exactly as the board
// gave them, not the rounded or clamped copies the controls show.
//
//     fields.add(pRowGain, RecordFields<Config>::field([](auto& c) -> auto& { return c.gain; }));
//     ...
//     fields.fill(config);     // on a read
//     fields.take(config);     // before a send
//     rest::Module().configSet(config);
//
// A control with no value at the moment (a radio group with no button
// checked) reports NaN; it leaves its field as it is.
template <typename Record>
class RecordFields {
public:
    // How a control's value is read from and written into a record.
    struct Field {
        std::function<double(const Record&)> get;
        std::function<void(Record&, double)> set;
    };

    // A field given by an accessor that returns a reference to it, for a
    // const and a non-const record alike: [](auto& c) -> auto& { return c.x; }.
    template <typename Access>
    static Field field(Access access)
    {
        return {[access](const Record& record) { return static_cast<double>(access(record)); },
                [access](Record& record, double value) {
                    auto& target = access(record);
                    target = fieldValue<std::remove_reference_t<decltype(target)>>(value);
                }};
    }

    // One slider row of a page's control table.
    struct Row {
        QString text;
        double min;
        double max;
        int decimals;
        Field field;
    };

    // What a radio group shows for a field value that no button stands for.
    enum class Other { CheckLast, CheckNone };

    // Any control: what it shows now, and how a field's value is shown in
    // it without sending. Returns the control's index.
    int add(std::function<double()> value, std::function<void(double)> show, Field field)
    {
        bindings.append(Binding{std::move(value), std::move(show), std::move(field)});
        return bindings.size() - 1;
    }

    // A SliderSpinWidget or a spin box.
    template <typename Control>
    int add(Control* pControl, Field field)
    {
        return add([pControl] { return static_cast<double>(pControl->value()); },
                   [pControl](double value) { shortcut::NoSignals::setValue(pControl, value); }, std::move(field));
    }

    // A slider row captioned, ranged and bound as `row` says.
    int add(SliderSpinWidget* pRow, const Row& row)
    {
        pRow->setText(row.text);
        pRow->setRange(row.min, row.max);
        pRow->setDecimals(row.decimals);
        return add(pRow, row.field);
    }

    // A check box: 1 checked, 0 not.
    int addCheck(QAbstractButton* pButton, Field field)
    {
        return add([pButton] { return pButton->isChecked() ? 1.0 : 0.0; },
                   [pButton](double value) { shortcut::NoSignals::setChecked(pButton, value != 0.0); },
                   std::move(field));
    }

    // A group of radio buttons standing for the values 0, 1, ... in order.
    // Showing a value blocks the signals of the whole group: the button that
    // loses its check would report it otherwise.
    int addRadios(std::initializer_list<QAbstractButton*> buttons, Field field, Other other = Other::CheckLast)
    {
        const QVector<QAbstractButton*> list(buttons);
        return add(
            [list] {
                for (int i = 0; i < list.size(); ++i) {
                    if (list[i]->isChecked()) {
                        return static_cast<double>(i);
                    }
                }
                return std::numeric_limits<double>::quiet_NaN();
            },
            [list, other](double value) {
                std::vector<QSignalBlocker> blockers;
                blockers.reserve(static_cast<size_t>(list.size()));
                for (QAbstractButton* pButton : list) {
                    blockers.emplace_back(pButton);
                }
                if (value >= 0.0 && value < list.size()) {
                    shortcut::NoSignals::setChecked(list[static_cast<int>(value)], true);
                } else if (other == Other::CheckLast) {
                    shortcut::NoSignals::setChecked(list.last(), true);
                } else {
                    // An exclusive button cannot be unchecked while it is exclusive.
                    for (QAbstractButton* pButton : list) {
                        const bool isExclusive = pButton->autoExclusive();
                        pButton->setAutoExclusive(false);
                        shortcut::NoSignals::setChecked(pButton, false);
                        pButton->setAutoExclusive(isExclusive);
                    }
                }
            },
            std::move(field));
    }

    // Every control shows its field of `record`.
    void fill(const Record& record)
    {
        for (Binding& binding : bindings) {
            binding.show(binding.field.get(record));
            binding.shown = binding.value();
        }
    }

    // The controls changed since the last fill() or take() write their
    // fields into `record`.
    void take(Record& record)
    {
        for (Binding& binding : bindings) {
            const double value = binding.value();
            if (isChanged(binding, value)) {
                binding.field.set(record, value);
                binding.shown = value;
            }
        }
    }

    // Control `index` holds a value that has not gone into the record yet.
    bool isChanged(int index) const
    {
        const Binding& binding = bindings.at(index);
        return isChanged(binding, binding.value());
    }

private:
    struct Binding {
        std::function<double()> value;
        std::function<void(double)> show;
        Field field;
        // What the control showed after the last fill or take; NaN before.
        double shown = std::numeric_limits<double>::quiet_NaN();
    };

    static bool isChanged(const Binding& binding, double value)
    {
        return !std::isnan(value) && !(value == binding.shown);
    }

    QVector<Binding> bindings;
};

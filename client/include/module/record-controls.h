#pragma once

#include "control/slider-spin-widget.h"
#include "shortcut/no-signals.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QString>
#include <QVariant>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// One labelled row of a page's grid: the label in column 0, the controls
// from column 1 on.
inline void recordRowAdd(QGridLayout* pGrid, int row, const QString& label, const std::vector<QWidget*>& controls)
{
    pGrid->addWidget(new QLabel(label), row, 0);
    int column = 1;
    for (QWidget* pControl : controls) {
        pGrid->addWidget(pControl, row, column++);
    }
}

// The controls of a page that show the fields of one module record.
//
// Each control is bound to one field: fill() shows the record in the
// controls with their signals blocked, and apply() writes back only the
// fields whose control the user changed since the last fill() or apply().
// Every other field keeps the value the board gave, even when its control
// shows it rounded to its decimals, clamped to its range or not at all (a
// combo box with no item of that value), so an edit of one value never
// sends rounded or zeroed copies of the others.
//
//     RecordControls<rest::Hdr::Config::V2_LITE> controls([this] { configSet(); });
//     pBox = controls.spinBox(0, 4095, 0, 1, recordField<V2_LITE>([](V2_LITE& r) -> auto& { return r.bls[0]; }));
//     ...
//     controls.fill(config.v2_lite);         // after a read
//     controls.apply(config.v2_lite);        // before a send
template <typename Record>
class RecordControls {
public:
    // How a field reads as a control's number and takes one back.
    struct Field {
        std::function<double(const Record&)> get;
        std::function<void(Record&, double)> set;
    };

    // `edited` runs after each user edit of a control made here or bound
    // with bind(); none: the page connects the controls itself.
    explicit RecordControls(std::function<void()> edited = {})
        : edited(std::move(edited))
    {
    }
    RecordControls(const RecordControls&) = delete;
    RecordControls& operator=(const RecordControls&) = delete;

    // A spin box that reports a value only when editing is finished or when
    // stepped (keyboard tracking off).
    QDoubleSpinBox* spinBox(double min, double max, int decimals, double step, Field field)
    {
        auto* pBox = new QDoubleSpinBox();
        pBox->setKeyboardTracking(false);
        pBox->setDecimals(decimals);
        pBox->setSingleStep(step);
        pBox->setRange(min, max);
        bind(pBox, std::move(field));
        return pBox;
    }

    // A spin box and the member that holds it.
    struct Box {
        QDoubleSpinBox** ppBox;
        Field field;
    };

    // A labelled row of spin boxes of one range in `pGrid` (the label in
    // column 0, the boxes from column 1 on), each on its field.
    void spinBoxRow(QGridLayout* pGrid, int row, const QString& label, double min, double max, int decimals,
                    double step, const std::vector<Box>& boxes)
    {
        std::vector<QWidget*> widgets;
        for (const Box& box : boxes) {
            *box.ppBox = spinBox(min, max, decimals, step, box.field);
            widgets.push_back(*box.ppBox);
        }
        recordRowAdd(pGrid, row, label, widgets);
    }

    // A combo box of (text, value) items; the value is the item data.
    QComboBox* comboBox(const std::vector<std::pair<QString, unsigned>>& items, Field field)
    {
        auto* pBox = new QComboBox();
        for (const auto& [text, value] : items) {
            pBox->addItem(text, value);
        }
        bind(pBox, std::move(field));
        return pBox;
    }

    // A slider row with its range and decimals.
    SliderSpinWidget* sliderRow(const QString& text, double min, double max, int decimals, Field field)
    {
        auto* pRow = new SliderSpinWidget(text);
        pRow->setRange(min, max);
        pRow->setDecimals(decimals);
        bind(pRow, std::move(field));
        return pRow;
    }

    void bind(QDoubleSpinBox* pBox, Field field)
    {
        add([pBox] { return pBox->value(); },
            [pBox](double value) { shortcut::NoSignals::setValue(pBox, value); }, std::move(field));
        notify(pBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    }

    void bind(SliderSpinWidget* pRow, Field field)
    {
        add([pRow] { return pRow->value(); },
            [pRow](double value) { shortcut::NoSignals::setValue(pRow, value); }, std::move(field));
        notify(pRow, &SliderSpinWidget::valueChanged);
    }

    // The item whose data equals the field; none when no item has it. The
    // field takes the current item's data.
    void bind(QComboBox* pBox, Field field)
    {
        Binding binding;
        binding.state = [pBox] { return double(pBox->currentIndex()); };
        binding.show = [pBox](const Record& record, const Field& f) {
            shortcut::NoSignals::setCurrentIndex(pBox, pBox->findData(QVariant(unsignedOf(f.get(record)))));
        };
        binding.write = [pBox](Record& record, const Field& f) {
            f.set(record, pBox->currentIndex() < 0 ? 0.0 : pBox->currentData().toDouble());
        };
        binding.field = std::move(field);
        bindings.push_back(std::move(binding));
        notify(pBox, QOverload<int>::of(&QComboBox::currentIndexChanged));
    }

    // A check box (or one of two radio buttons): checked when the field is
    // not 0; the field takes 1 or 0.
    void bind(QAbstractButton* pButton, Field field)
    {
        Binding binding;
        binding.state = [pButton] { return pButton->isChecked() ? 1.0 : 0.0; };
        binding.show = [pButton](const Record& record, const Field& f) {
            shortcut::NoSignals::setChecked(pButton, f.get(record) != 0.0);
        };
        binding.write = [pButton](Record& record, const Field& f) { f.set(record, pButton->isChecked() ? 1.0 : 0.0); };
        binding.field = std::move(field);
        bindings.push_back(std::move(binding));
        notify(pButton, &QAbstractButton::toggled);
    }

    // Shows `record` in every control; nothing is reported.
    void fill(const Record& record)
    {
        for (Binding& binding : bindings) {
            binding.show(record, binding.field);
            binding.shown = binding.state();
        }
    }

    // Writes into `record` the fields whose control the user changed.
    void apply(Record& record)
    {
        for (Binding& binding : bindings) {
            const double state = binding.state();
            if (state != binding.shown) {
                binding.write(record, binding.field);
                binding.shown = state;
            }
        }
    }

private:
    struct Binding {
        std::function<double()> state;
        std::function<void(const Record&, const Field&)> show;
        std::function<void(Record&, const Field&)> write;
        Field field;
        // The control's state when the record was last shown or applied.
        double shown = 0.0;
    };

    // A control whose state is its number.
    void add(std::function<double()> value, std::function<void(double)> put, Field field)
    {
        Binding binding;
        binding.state = value;
        binding.show = [put](const Record& record, const Field& f) { put(f.get(record)); };
        binding.write = [value](Record& record, const Field& f) { f.set(record, value()); };
        binding.field = std::move(field);
        binding.shown = value();
        bindings.push_back(std::move(binding));
    }

    template <typename Control, typename Signal>
    void notify(Control* pControl, Signal signal)
    {
        bindings.back().shown = bindings.back().state();
        if (edited) {
            QObject::connect(pControl, signal, pControl, [this] { edited(); });
        }
    }

    static unsigned unsignedOf(double value)
    {
        return value < 0.0 || std::isnan(value) ? ~0u : static_cast<unsigned>(value);
    }

    std::function<void()> edited;
    std::vector<Binding> bindings;
};

// The record field that `access` reaches, as a control's number:
//
//     recordField<V2>([](V2& r) -> auto& { return r.ratio[0]; })
//
// A float field takes the number narrowed to the nearest float, an integer
// field the number truncated toward zero, a flag whether it is not 0.
template <typename Record, typename Access>
typename RecordControls<Record>::Field recordField(Access access)
{
    using T = std::remove_reference_t<decltype(access(std::declval<Record&>()))>;
    typename RecordControls<Record>::Field field;
    field.get = [access](const Record& record) { return double(access(const_cast<Record&>(record))); };
    field.set = [access](Record& record, double value) {
        if constexpr (std::is_floating_point_v<T>) {
            access(record) = static_cast<T>(value);
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            access(record) = static_cast<T>(static_cast<long long>(std::trunc(value)));
        } else {
            access(record) = T(value != 0.0);
        }
    };
    return field;
}

// The same with a conversion of its own on the way to the record.
template <typename Record, typename Access, typename Convert>
typename RecordControls<Record>::Field recordField(Access access, Convert convert)
{
    typename RecordControls<Record>::Field field = recordField<Record>(access);
    field.set = [access, convert](Record& record, double value) { access(record) = convert(value); };
    return field;
}


// Raises unless the page has read its record from the board: a send before
// that would overwrite every value the user did not edit with zeros.
inline void recordReadRequire(bool isRead)
{
    if (!isRead) {
        throw std::logic_error("Nothing sent: the configuration has not been read from the board yet (Refresh Status)");
    }
}

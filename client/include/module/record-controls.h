#pragma once

#include "control/slider-spin-widget.h"
#include "module/record-value.h"
#include "shortcut/no-signals.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QString>
#include <QVariant>
#include <QVector>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// Slider rows one under the other in `pGrid` from `row` on, each spanning
// `columns` columns; returns the row after the last.
inline int sliderRowsAdd(QGridLayout* pGrid, int row, const QVector<SliderSpinWidget*>& rows, int columns = 1)
{
    for (SliderSpinWidget* pRow : rows) {
        pGrid->addWidget(pRow, row++, 0, 1, columns);
    }
    return row;
}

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

// One field of a record as a control's number: how it is read, and how a
// control's number is written back into it.
template <typename Record>
struct RecordField {
    std::function<double(const Record&)> get;
    std::function<void(Record&, double)> set;
};

// The record field that `access` reaches, for a const and a non-const
// record alike:
//
//     recordField<V2>([](auto& r) -> auto& { return r.ratio[0]; })
//
// The field takes a control's number as recordValue() converts it: an
// integer truncated toward zero, a float narrowed, a flag whether not 0.
template <typename Record, typename Access>
RecordField<Record> recordField(Access access)
{
    // The accessor may take a non-const record only; reading does not change it.
    return {[access](const Record& record) { return static_cast<double>(access(const_cast<Record&>(record))); },
            [access](Record& record, double value) {
                auto& target = access(record);
                target = recordValue<std::remove_reference_t<decltype(target)>>(value);
            }};
}

// The same with a conversion of its own on the way to the record.
template <typename Record, typename Access, typename Convert>
RecordField<Record> recordField(Access access, Convert convert)
{
    RecordField<Record> field = recordField<Record>(access);
    field.set = [access, convert](Record& record, double value) { access(record) = convert(value); };
    return field;
}

// The field `field` of the member `part` of a record (a generation of a
// union, a sub-record), optionally shown multiplied by `scale`:
//
//     recordField(&rest::Wdr::Config::v5, &rest::Wdr::Config::V5::strength)
template <typename Record, typename Part, typename T>
RecordField<Record> recordField(Part Record::*part, T Part::*field, double scale = 1.0)
{
    return {[part, field, scale](const Record& record) { return static_cast<double>((record.*part).*field) * scale; },
            [part, field, scale](Record& record, double value) {
                (record.*part).*field = recordValue<T>(scale == 1.0 ? value : value / scale);
            }};
}

// A plain member of the record: recordField(&rest::Bls::Config::red).
template <typename Record, typename T>
RecordField<Record> recordField(T Record::*member)
{
    return {[member](const Record& record) { return static_cast<double>(record.*member); },
            [member](Record& record, double value) { record.*member = recordValue<T>(value); }};
}

// The controls of a page that show the fields of one module record, the
// page's copy of it as last read from the board.
//
// Each control is bound to one field: fill() shows the record in the
// controls with their signals blocked, and take() writes back only the
// fields whose control the user changed since the last fill() or take().
// Every other field keeps the value the board gave, even when its control
// shows it rounded to its decimals, clamped to its range or not at all (a
// combo box with no item of that value, a radio group with no button
// checked), so an edit of one value never sends rounded or zeroed copies
// of the others.
//
//     RecordControls<rest::Hdr::Config::V2_LITE> controls([this] { configSet(); });
//     pBox = controls.spinBox(0, 4095, 0, 1, recordField<V2_LITE>([](auto& r) -> auto& { return r.bls[0]; }));
//     controls.bind(pCheckBox, recordField(&Config::v5, &Config::V5::isOn));
//     ...
//     controls.fill(config.v2_lite);         // after a read
//     controls.take(config.v2_lite);         // before a send
//
// Each bind returns the control's index (for isChanged()).
template <typename Record>
class RecordControls {
public:
    using Field = RecordField<Record>;

    // One slider row of a page's control table.
    struct Row {
        QString text;
        double min;
        double max;
        int decimals;
        Field field;
        // 0: the step of the decimals (10 to the power of minus decimals).
        double step = 0.0;
    };

    // What a radio group shows for a field value that no button stands for.
    enum class Other { CheckLast, CheckNone };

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

    // Any control: what it shows now (NaN: no value, its field is left as
    // it is), and how a field's value is shown in it without reporting.
    int bind(std::function<double()> value, std::function<void(double)> show, Field field)
    {
        Binding binding;
        binding.state = value;
        binding.show = [show](const Record& record, const Field& f) { show(f.get(record)); };
        binding.write = [value](Record& record, const Field& f) { f.set(record, value()); };
        binding.field = std::move(field);
        binding.shown = value();
        bindings.push_back(std::move(binding));
        return int(bindings.size()) - 1;
    }

    int bind(QDoubleSpinBox* pBox, Field field)
    {
        bind([pBox] { return pBox->value(); }, [pBox](double value) { shortcut::NoSignals::setValue(pBox, value); },
             std::move(field));
        return notify(pBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    }

    int bind(SliderSpinWidget* pRow, Field field)
    {
        bind([pRow] { return pRow->value(); }, [pRow](double value) { shortcut::NoSignals::setValue(pRow, value); },
             std::move(field));
        return notify(pRow, &SliderSpinWidget::valueChanged);
    }

    // A slider row captioned, ranged and bound as `row` says.
    int bind(SliderSpinWidget* pRow, const Row& row)
    {
        pRow->setText(row.text);
        pRow->setRange(row.min, row.max);
        pRow->setDecimals(row.decimals);
        if (row.step > 0.0) {
            pRow->setSingleStep(row.step);
        }
        return bind(pRow, row.field);
    }

    // The page's existing slider rows, each captioned, ranged and bound as
    // the row of `table` at its index says (rows beyond the table stay
    // unbound); returns the index of the first binding.
    int bindRows(const QVector<SliderSpinWidget*>& rows, const std::vector<Row>& table)
    {
        const int first = int(bindings.size());
        for (size_t i = 0; i < table.size() && int(i) < rows.size(); ++i) {
            bind(rows[int(i)], table[i]);
        }
        return first;
    }

    // One new slider row (without parent) per row of the table, bound in
    // order; an edit of a row runs `rowEdited` with the row's index here
    // (empty: nothing).
    QVector<SliderSpinWidget*> sliderRows(const std::vector<Row>& rows, std::function<void(int)> rowEdited)
    {
        QVector<SliderSpinWidget*> widgets;
        for (const Row& row : rows) {
            const int index = int(bindings.size());
            auto* pRow = new SliderSpinWidget(row.text, row.min, row.max, row.decimals, [rowEdited, index](double) {
                if (rowEdited) {
                    rowEdited(index);
                }
            });
            if (row.step > 0.0) {
                pRow->setSingleStep(row.step);
            }
            bind(pRow, row.field);
            widgets.append(pRow);
        }
        return widgets;
    }

    // The item whose data equals the field; none when no item has it. The
    // field takes the current item's data.
    int bind(QComboBox* pBox, Field field)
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
        return notify(pBox, QOverload<int>::of(&QComboBox::currentIndexChanged));
    }

    // The box's index stands for the value (Manual 0, Auto 1, ...); a value
    // without an item leaves the box as it is.
    int bindIndex(QComboBox* pBox, Field field)
    {
        bind([pBox] { return double(pBox->currentIndex()); },
             [pBox](double value) {
                 if (value >= 0 && value < pBox->count()) {
                     shortcut::NoSignals::setCurrentIndex(pBox, int(value));
                 }
             },
             std::move(field));
        return notify(pBox, QOverload<int>::of(&QComboBox::currentIndexChanged));
    }

    // A check box (or one of two radio buttons): checked when the field is
    // not 0; the field takes 1 or 0.
    int bind(QAbstractButton* pButton, Field field)
    {
        bind([pButton] { return pButton->isChecked() ? 1.0 : 0.0; },
             [pButton](double value) { shortcut::NoSignals::setChecked(pButton, value != 0.0); }, std::move(field));
        return notify(pButton, &QAbstractButton::toggled);
    }

    // A group of radio buttons standing for the values 0, 1, ... in order;
    // with no button checked the group has no value. Showing a value blocks
    // the signals of the whole group: the button that loses its check would
    // report it otherwise.
    int bindRadios(std::initializer_list<QAbstractButton*> buttons, Field field, Other other = Other::CheckLast)
    {
        const QVector<QAbstractButton*> list(buttons);
        const int index = bind(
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
        if (edited) {
            for (QAbstractButton* pButton : list) {
                QObject::connect(pButton, &QAbstractButton::toggled, pButton, [this](bool isChecked) {
                    if (isChecked) {
                        edited();
                    }
                });
            }
        }
        return index;
    }

    // Shows `record` in every control; nothing is reported.
    void fill(const Record& record)
    {
        for (Binding& binding : bindings) {
            binding.show(record, binding.field);
            binding.shown = binding.state();
        }
        isFilled = true;
    }

    // Writes into `record` the fields whose control the user changed since
    // the last fill() or take().
    void take(Record& record)
    {
        for (Binding& binding : bindings) {
            const double state = binding.state();
            if (isChanged(binding, state)) {
                binding.write(record, binding.field);
                binding.shown = state;
            }
        }
    }

    // Control `index` alone shows its field of `record`.
    void fill(int index, const Record& record)
    {
        Binding& binding = bindings.at(size_t(index));
        binding.show(record, binding.field);
        binding.shown = binding.state();
    }

    // Control `index` writes its field into `record`, changed or not.
    void put(int index, Record& record)
    {
        Binding& binding = bindings.at(size_t(index));
        binding.write(record, binding.field);
        binding.shown = binding.state();
    }

    // Control `index` holds a value that has not gone into a record yet.
    bool isChanged(int index) const
    {
        const Binding& binding = bindings.at(size_t(index));
        return isChanged(binding, binding.state());
    }

    // A record has been shown: there is a board record to edit.
    bool hasFilled() const { return isFilled; }

private:
    struct Binding {
        // The control's value, or for a combo box of item data its index.
        std::function<double()> state;
        std::function<void(const Record&, const Field&)> show;
        std::function<void(Record&, const Field&)> write;
        Field field;
        // The control's state when the record was last shown or taken.
        double shown = 0.0;
    };

    static bool isChanged(const Binding& binding, double state)
    {
        return !std::isnan(state) && !(state == binding.shown);
    }

    template <typename Control, typename Signal>
    int notify(Control* pControl, Signal signal)
    {
        bindings.back().shown = bindings.back().state();
        if (edited) {
            QObject::connect(pControl, signal, pControl, [this] { edited(); });
        }
        return int(bindings.size()) - 1;
    }

    static unsigned unsignedOf(double value)
    {
        return value < 0.0 || std::isnan(value) ? ~0u : static_cast<unsigned>(value);
    }

    std::function<void()> edited;
    std::vector<Binding> bindings;
    bool isFilled = false;
};

// Raises unless the page has read its record from the board: a send before
// that would overwrite every value the user did not edit with zeros.
inline void recordReadRequire(bool isRead)
{
    if (!isRead) {
        throw std::logic_error("Nothing sent: the configuration has not been read from the board yet (Refresh Status)");
    }
}

#pragma once

#include "control/slider-spin-widget.h"
#include "module/record-value.h"
#include "shortcut/no-signals.h"

#include <QGridLayout>
#include <QString>
#include <QVector>

#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

// The slider rows of a page whose rows each show one field of the page's
// record: the table of rows (caption, range, decimals, step, field) is the
// one place that fills the rows from a record and puts a row's value back
// into it.
//
//     RecordSliderRows<rest::Bls::Config> rows({
//         {"Red", 0, 4095, 0, 0, field(&rest::Bls::Config::red)}, ...
//     }, [this](int index) { edited(index); });
//     rows.fill(record);          // signals blocked: a read sends nothing
//     rows.put(index, record);    // only that row's field changes
//
// A page keeps the record as it last read it and, on an edit, changes only
// the edited row's field before sending it, so that the board's other
// values travel back exactly as the board gave them.
template <typename Record>
class RecordSliderRows {
public:
    // How a row reads its field from the record and writes it back.
    struct Field {
        std::function<double(const Record&)> get;
        std::function<void(Record&, double)> put;
    };

    struct Row {
        QString text;
        double min;
        double max;
        int decimals;
        // 0: the step of the decimals (10 to the power of minus decimals).
        double step;
        Field field;
    };

    // A plain member of the record (or of a record inside it, through
    // `member` of the outer one: field(&Outer::inner, &Inner::value)).
    template <typename T>
    static Field field(T Record::*member)
    {
        return {[member](const Record& record) { return static_cast<double>(record.*member); },
                [member](Record& record, double value) { record.*member = recordValue<T>(value); }};
    }
    template <typename Inner, typename T>
    static Field field(Inner Record::*outer, T Inner::*member)
    {
        return {[outer, member](const Record& record) { return static_cast<double>((record.*outer).*member); },
                [outer, member](Record& record, double value) { (record.*outer).*member = recordValue<T>(value); }};
    }

    // One row widget per row, without parent; an edit of row i runs
    // `edited(i)` (empty: nothing).
    RecordSliderRows(std::vector<Row> rows, std::function<void(int)> edited)
        : table(std::move(rows))
    {
        for (int i = 0; i < int(table.size()); ++i) {
            const Row& row = table[size_t(i)];
            auto* pRow = new SliderSpinWidget(row.text, row.min, row.max, row.decimals,
                                              [edited, i](double) {
                                                  if (edited) {
                                                      edited(i);
                                                  }
                                              });
            if (row.step > 0.0) {
                pRow->setSingleStep(row.step);
            }
            widgets.append(pRow);
        }
    }

    int size() const { return widgets.size(); }
    SliderSpinWidget* operator[](int index) const { return widgets.at(index); }
    const QVector<SliderSpinWidget*>& all() const { return widgets; }

    // Puts the rows one under the other into `pGrid` from `row` on, each
    // spanning `columns` columns; returns the row after the last.
    int addTo(QGridLayout* pGrid, int row, int columns = 1) const
    {
        for (SliderSpinWidget* pRow : widgets) {
            pGrid->addWidget(pRow, row++, 0, 1, columns);
        }
        return row;
    }

    // Shows the record's fields, the rows' signals blocked.
    void fill(const Record& record) const
    {
        for (int i = 0; i < widgets.size(); ++i) {
            fill(i, record);
        }
    }
    // Row `index` alone.
    void fill(int index, const Record& record) const
    {
        shortcut::NoSignals::setValue(widgets[index], table[size_t(index)].field.get(record));
    }

    // Row `index`'s value into its field; nothing else of the record changes.
    void put(int index, Record& record) const { table[size_t(index)].field.put(record, widgets[index]->value()); }

    // Every row's value into its field.
    void putAll(Record& record) const
    {
        for (int i = 0; i < widgets.size(); ++i) {
            put(i, record);
        }
    }

    void setEnabled(bool isEnabled) const
    {
        for (SliderSpinWidget* pRow : widgets) {
            pRow->setEnabled(isEnabled);
        }
    }

private:
    std::vector<Row> table;
    QVector<SliderSpinWidget*> widgets;
};

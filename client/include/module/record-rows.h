#pragma once

#include "control/slider-spin-widget.h"
#include "shortcut/no-signals.h"

#include <QVector>

// Slider rows bound to fields of a page's copy of a module record.
//
// fill() shows the record's fields (signals blocked, so nothing is sent)
// and remembers what each row then shows. take() writes into the record
// only the rows the user has moved since: a row shows a field rounded to
// its decimals and clamped to its range, and sending that shown value back
// for a field nobody touched would rewrite the board's exact value.
//
//     rows.add(pRowGain, [](const Config& c) { return double(c.gain); },
//              [](Config& c, double v) { c.gain = float(v); });
//     rows.fill(config);    // after a read
//     rows.take(config);    // before a send
template <typename Record>
class RecordRows {
public:
    using Get = double (*)(const Record&);
    using Set = void (*)(Record&, double);

    void add(SliderSpinWidget* pRow, Get get, Set set) { rows.append({pRow, get, set, pRow->value()}); }

    void fill(const Record& record)
    {
        for (Row& row : rows) {
            shortcut::NoSignals::setValue(row.pRow, row.get(record));
            row.shown = row.pRow->value();
        }
    }

    // The row shows something else than the last fill or take left in it.
    bool isMoved(const SliderSpinWidget* pRow) const
    {
        for (const Row& row : rows) {
            if (row.pRow == pRow) {
                return row.pRow->value() != row.shown;
            }
        }
        return false;
    }

    void take(Record& record)
    {
        for (Row& row : rows) {
            const double value = row.pRow->value();
            if (value != row.shown) {
                row.set(record, value);
                row.shown = value;
            }
        }
    }

private:
    struct Row {
        SliderSpinWidget* pRow;
        Get get;
        Set set;
        double shown;
    };

    QVector<Row> rows;
};

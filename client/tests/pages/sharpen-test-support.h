#pragma once

// What the demosaic, edge enhance and filter page tests share: the page
// test kit, and the exchanges these pages have in common.

#include "auto-table-test-support.h"
#include "bayer-test-support.h"

#include <json/value.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
class SliderSpinWidget;

namespace lumidesk::test {

// One case of a table of row edits: the row's caption, what the user types
// into it, and how that changes the board's record.
template <typename Config>
struct RowEdit {
    const char* caption;
    const char* typed;
    std::function<void(Config&)> change;
};

template <typename Config>
std::ostream& operator<<(std::ostream& os, const RowEdit<Config>& edit)
{
    return os << edit.caption << " " << edit.typed;
}

// The controls of a page on the enable/auto base, found as a user finds
// them: `page` with its slider rows of those captions.
struct AutoPageControls {
    AutoPageControls(QWidget& page, const std::vector<QString>& rowCaptions);

    QAbstractButton* pEnable;
    QAbstractButton* pReset;
    QComboBox* pMode;
    QAbstractButton* pTable;
    std::vector<SliderSpinWidget*> rows;
};

// What a read that found the module on or off, in Auto or Manual mode,
// leaves on such a page: the box and the mode as read; while on everything
// but the box locked, except the rows in Manual mode; the table button in
// Auto mode only; the LED green with "<led> ON" or red with "<led> OFF".
void expectReadShown(const BoardWindow& board, const AutoPageControls& page, bool isEnable, bool isAuto,
                     const QString& led);

// A read the board spoils for a module ("rest::Ee"): `spoil` makes the
// board fail, and `text` is what the status bar shows then.
struct ReadFailure {
    std::string name;
    std::function<void(BoardWindow&)> spoil;
    QString text;
};

// The module's configGet refused, its enableGet refused, and, when its
// configuration is a record, that record `wrongSize` bytes long.
std::vector<ReadFailure> readFailures(const std::string& module, unsigned wrongSize = 0);
// The board answers the module's reads again.
void readsRecover(BoardWindow& board, const std::string& module);

// Clicking Reset (`pReset`) sends `resetFunction` and re-reads the module's
// state and configuration; a refused reset is shown and re-reads nothing.
void expectResetThenRead(BoardWindow& board, QAbstractButton* pReset, const std::string& module,
                         const std::string& resetFunction);

}  // namespace lumidesk::test

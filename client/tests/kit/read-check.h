#pragma once

#include "board-window.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class QObject;
class QWidget;

namespace lumidesk::test {

// What a page shows in the controls a user can change: one text per control
// (a slider row, a spin box, a combo box, a check box or checkable group, a
// line edit, a slider, a table or tree; a group of exclusive radio buttons
// counts as one control showing its checked button), keyed by the control.
struct ShownControl {
    // As the user names it: its caption, the label beside it in its grid
    // or form (with the column's heading when the label is not next to
    // it), its object name, or its kind and place in its group box.
    QString name;
    QString value;
    bool isVisible;
};
QMap<const QObject*, ShownControl> shownControls(QWidget& page);

// A read that changes what a page shows changes nothing else: no control
// filled from the board sends the board anything back.
//
// `boardChange` changes on the board, through the request classes, every
// value the page shows (the module's state too). The check then clears the
// board's request log, lets the page read (Refresh Status, or `readingBy`)
// and holds when
//  - the read sent requests, and every one of them only asks (a
//    "...Get(...)", or "rest::Camera::inputInfo(...)");
//  - every control the user sees now shows another value than before the
//    change, but those named in `keeping`, which show the same;
//  - asked again, the board answers each of the read's requests as it did
//    during the read: the read left the board's records as they were (the
//    live statuses, "statusGet", and the requests named in `drifting`
//    aside).
// A control that kept its value means the change left a field alone, or the
// page did not show it: the test has to change that field, or name the
// control as kept. The board's request log is cleared at the end.
//
//     EXPECT_TRUE(readChangesOnlyTheScreen(board, page, [] {
//         rest::Cproc().configSet(other).enableSet(true);
//     }));
class ReadCheck {
public:
    // Controls the read leaves as they were (values the board does not
    // hold, or that it cannot change), by the names the failure gives them.
    ReadCheck& keeping(const QStringList& names);
    // The page reads by `read` instead of "Refresh Status" (pollTick, say).
    ReadCheck& readingBy(std::function<void()> read);
    // Reads whose replies change by themselves from one request to the
    // next ("rest::Sensor::configGet(...)" while AE runs).
    ReadCheck& drifting(const std::vector<std::string>& functions);

    ::testing::AssertionResult run(BoardWindow& board, QWidget& page, const std::function<void()>& boardChange) const;

private:
    QStringList kept;
    std::function<void()> read;
    std::vector<std::string> driftingFunctions;
};

::testing::AssertionResult readChangesOnlyTheScreen(BoardWindow& board, QWidget& page,
                                                    const std::function<void()>& boardChange,
                                                    const ReadCheck& check = ReadCheck());

// A read by one tick of the page's own poll timer (its timer child).
std::function<void()> pollTick(QWidget& page);

}  // namespace lumidesk::test

// The page test kit's read check: what it finds on a page, and that it
// fails where a read is not what it should be.

#include "board-window.h"
#include "page-controls.h"
#include "read-check.h"

#include "base64.h"
#include "control/slider-spin-widget.h"
#include "module/af-widget.h"
#include "module/register-widget.h"
#include "module/wdr-curve.h"
#include "module/wdr1-widget.h"
#include "rest/af.h"
#include "rest/wdr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

namespace lumidesk::test {
namespace {

// The names and values shownControls() gives, as "name=value" lines sorted.
QStringList shownLines(QWidget& page)
{
    // The lines are sorted, so the comparison does not depend on the order in which
    // shownControls() walks the widgets.
    QStringList lines;
    for (const ShownControl& control : shownControls(page)) {
        lines << control.name + "=" + control.value + (control.isVisible ? "" : " (hidden)");
    }
    lines.sort();
    return lines;
}

TEST(ReadCheck, FindsEveryControlAUserChangesByItsName)
{
    // The widgets created without a parent are owned by page through its layouts and are deleted
    // with it.
    QWidget page;
    auto* pGrid = new QGridLayout(&page);
    pGrid->addWidget(new QLabel("Gain"), 0, 0);
    auto* pGain = new QSpinBox();
    pGain->setValue(7);
    pGrid->addWidget(pGain, 0, 1);
    pGrid->addWidget(new QCheckBox("Enable"), 1, 0);
    auto* pMode = new QComboBox();
    pMode->addItems({"Manual", "Auto"});
    pGrid->addWidget(new QLabel("Mode"), 2, 0);
    pGrid->addWidget(pMode, 2, 1);
    pGrid->addWidget(new SliderSpinWidget("Level", 0, 100, 0, {}), 3, 0, 1, 2);

    // A matrix: row captions on the left, a heading above the last column.
    auto* pMatrix = new QGroupBox("Matrix");
    auto* pMatrixGrid = new QGridLayout(pMatrix);
    pMatrixGrid->addWidget(new QLabel("Offset"), 0, 2);
    pMatrixGrid->addWidget(new QLabel("Red"), 1, 0);
    pMatrixGrid->addWidget(new QDoubleSpinBox(), 1, 1);
    pMatrixGrid->addWidget(new QSpinBox(), 1, 2);
    pGrid->addWidget(pMatrix, 4, 0, 1, 2);

    // Exclusive radio buttons are one control; a checkable group is one.
    auto* pShape = new QGroupBox("Shape");
    auto* pShapeLayout = new QVBoxLayout(pShape);
    auto* pS = new QRadioButton("S");
    pShapeLayout->addWidget(pS);
    pShapeLayout->addWidget(new QRadioButton("Parabolic"));
    pS->setChecked(true);
    pGrid->addWidget(pShape, 5, 0);
    auto* pUse = new QGroupBox("Use Params");
    pUse->setCheckable(true);
    pGrid->addWidget(pUse, 5, 1);

    // What a user cannot change is no control.
    auto* pShown = new QLineEdit("shown");
    pShown->setReadOnly(true);
    pGrid->addWidget(pShown, 6, 0);
    auto* pStatus = new QSpinBox();
    pStatus->setReadOnly(true);
    pGrid->addWidget(pStatus, 6, 1);
    auto* pHidden = new QCheckBox("Hidden");
    pGrid->addWidget(pHidden, 7, 0);
    pHidden->hide();

    // The expected list shows the naming rules. A spin box takes the label to its left, and a
    // combo box shows its index and text. A matrix cell under a heading becomes "row / heading",
    // while the cell under none keeps the row caption. The two radio buttons are one control. The
    // read-only edits are left out. The hidden box is listed but marked.
    EXPECT_EQ(shownLines(page).join("\n").toStdString(),
              QStringList({"Enable=unchecked", "Gain=7", "Hidden=unchecked (hidden)", "Level=0", "Mode=0 Manual",
                           "Red / Offset=0", "Red=0", "Shape=S", "Use Params=checked"})
                  .join("\n")
                  .toStdString());
}

TEST(ReadCheck, FailsWhenTheChangeLeavesAControlAsItWas)
{
    BoardWindow board({{"Auto Focus"}});
    auto& page = board.showPage<AfWidget>("Auto Focus");
    const ::testing::AssertionResult result =
        readChangesOnlyTheScreen(board, page, [] { rest::Af().enableSet(true); });
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("Oneshot (unchecked)"), std::string::npos) << result.message();
    EXPECT_NE(std::string(result.message()).find("Search Algorithm"), std::string::npos) << result.message();
    EXPECT_TRUE(board.requests().empty()) << "the check clears the log at its end";
}

TEST(ReadCheck, FailsWhenAKeptControlChangesOrNoneHasThatName)
{
    BoardWindow board({{"Auto Focus"}});
    auto& page = board.showPage<AfWidget>("Auto Focus");
    const ::testing::AssertionResult result = readChangesOnlyTheScreen(
        board, page,
        [] {
            rest::Af::Config config{true, FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_HILL_CLIMBING};
            rest::Af().enableSet(true).configSet(config);
        },
        ReadCheck().keeping({"Oneshot", "No Such Control"}));
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("named as kept but changed: Oneshot"), std::string::npos)
        << result.message();
    EXPECT_NE(std::string(result.message()).find("no control is named No Such Control"), std::string::npos)
        << result.message();
}

TEST(ReadCheck, FailsWhenTheReadSendsSomething)
{
    // The global WDR page checks the radio of a board curve that matches a
    // table with its signals live, which sends the curve back.
    BoardWindow board({{"Global Wide Dynamic Range"}});
    auto& page = board.showPage<Wdr1Widget>("Global Wide Dynamic Range");
    const ::testing::AssertionResult result = readChangesOnlyTheScreen(board, page, [] {
        rest::Wdr::Config record{};
        // The last table's curve is taken, so the board's curve matches a table exactly.
        record.v1.curve = WdrCurve::tables().back().curve;
        rest::Wdr().configSet(record, rest::Wdr::V1).enableSet(true, rest::Wdr::V1);
    });
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("the read sent rest::Wdr::configSet(...)"), std::string::npos)
        << result.message();
}

TEST(ReadCheck, FailsWhenTheReadAsksNothing)
{
    BoardWindow board({{"Register"}});
    auto& page = board.showPage("Register");
    // The change does nothing, and the Register page sends no request when it reads, so the check
    // fails.
    const ::testing::AssertionResult result = readChangesOnlyTheScreen(board, page, [] {});
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("the read sent no request"), std::string::npos) << result.message();
}

TEST(ReadCheck, FailsWhenTheBoardAnswersOtherwiseAfterTheRead)
{
    // A board whose answer moves between two reads looks like a record the
    // read changed, unless the request is named as drifting.
    BoardWindow board({{"Auto Focus"}});
    auto& page = board.showPage<AfWidget>("Auto Focus");
    // The counter is shared through a pointer, so every copy of the reply hook adds to one count.
    // Each configGet then answers with a new tick.
    auto reads = std::make_shared<std::atomic<int>>(0);
    board.boardEditSet(onCommand(rest::Af::ConfigGet, [reads](Json::Value& jReply) { jReply["tick"] = (*reads)++; }));
    const auto change = [](bool isOn, FotrixAfSearchAlgorithm_t algorithm) {
        return [isOn, algorithm] {
            rest::Af::Config config{isOn, algorithm};
            rest::Af().enableSet(isOn).configSet(config);
        };
    };
    const ::testing::AssertionResult result =
        readChangesOnlyTheScreen(board, page, change(true, FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_HILL_CLIMBING));
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("after the read the board answers rest::Af::configGet(...)"),
              std::string::npos)
        << result.message();

    // The same drift passes once configGet is named as drifting. The opposite values make sure the
    // read still has controls to change.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page, change(false, FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_FULL_RANGE),
                                         ReadCheck().drifting({"rest::Af::configGet(...)"})));
}

}  // namespace
}  // namespace lumidesk::test

/*
 * Shared checks for pages built on the enable/auto base. AutoPageControls gathers a page's
 * controls once, and expectReadShown checks what a read left on those controls and on the LED.
 * readFailures builds the ways a module's reads can fail, each with the status text it should
 * show, and readsRecover makes configGet and enableGet answer again. expectResetThenRead checks
 * the requests a Reset click sends, with and without a refused reset, and leaves the reset
 * answering.
 */
#include "sharpen-test-support.h"

#include "control/slider-spin-widget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

namespace lumidesk::test {

// The enable box is whichever QCheckBox findChild returns first. Reset and the table button are
// found by caption, the mode box by the label beside it, and the rows in the order of rowCaptions.
AutoPageControls::AutoPageControls(QWidget& page, const std::vector<QString>& rowCaptions)
    : pEnable(page.findChild<QCheckBox*>()),
      pReset(buttonOf(page, "Reset")),
      pMode(beside<QComboBox>(page, "Working Mode")),
      pTable(buttonOf(page, "Edit Auto Algorithm Table"))
{
    for (const QString& caption : rowCaptions) {
        rows.push_back(sliderRow(page, caption));
    }
}

void expectReadShown(const BoardWindow& board, const AutoPageControls& page, bool isEnable, bool isAuto,
                     const QString& led)
{
    // The enable box must stay usable whatever was read. Rows depend only on the mode. For
    // example, isEnable true with isAuto false expects the rows usable, Reset, mode and table
    // locked, the table hidden, and a green LED with "<led> ON".
    EXPECT_EQ(page.pEnable->isChecked(), isEnable);
    EXPECT_TRUE(page.pEnable->isEnabled());
    EXPECT_EQ(page.pMode->currentText(), isAuto ? "Auto" : "Manual");
    for (SliderSpinWidget* pRow : page.rows) {
        EXPECT_EQ(pRow->isEnabled(), !isAuto) << "rows open in Manual mode only";
    }
    EXPECT_EQ(page.pReset->isEnabled(), !isEnable);
    EXPECT_EQ(page.pMode->isEnabled(), !isEnable);
    EXPECT_EQ(page.pTable->isEnabled(), !isEnable);
    EXPECT_EQ(page.pTable->isVisible(), isAuto);

    const Led shown = ledOf(board);
    EXPECT_EQ(shown.tip, led + (isEnable ? " ON" : " OFF"));
    EXPECT_EQ(shown.isGreen, isEnable);
    EXPECT_EQ(shown.isRed, !isEnable);
}

std::vector<ReadFailure> readFailures(const std::string& module, unsigned wrongSize)
{
    // The function names are built by appending to module; for example, "rest::Ee" gives
    // "rest::Ee::configGet(...)".
    const std::string configGet = module + "::configGet(...)";
    const std::string enableGet = module + "::enableGet(...)";
    std::vector<ReadFailure> failures = {
        {"config refused", [configGet](BoardWindow& b) { b.boardFails(configGet, "no config"); }, "Server: no config"},
        {"enable refused", [enableGet](BoardWindow& b) { b.boardFails(enableGet, "no state"); }, "Server: no state"},
    };
    // A wrongSize of 0 leaves out the third case. Otherwise configGet answers with a record of
    // wrongSize bytes, which decoding rejects with the size message.
    if (wrongSize != 0) {
        failures.push_back({"record of the wrong size",
                            [configGet, wrongSize](BoardWindow& b) {
                                b.boardReplies(configGet, replyRecord("config", wrongSize));
                            },
                            "Base64 decode failed: object size not match"});
    }
    return failures;
}

void readsRecover(BoardWindow& board, const std::string& module)
{
    board.boardRecovers(module + "::configGet(...)");
    board.boardRecovers(module + "::enableGet(...)");
}

void expectResetThenRead(BoardWindow& board, QAbstractButton* pReset, const std::string& module,
                         const std::string& resetFunction)
{
    // After the clear, a Reset click must record exactly the reset, then enableGet, then
    // configGet, in that order.
    board.requestsClear();
    userClick(pReset);
    EXPECT_EQ(board.functions(),
              (std::vector<std::string>{resetFunction, module + "::enableGet(...)", module + "::configGet(...)"}));

    // With the reset refused, only the reset is recorded and its message shows. boardRecovers at
    // the end leaves the board answering the reset for whatever the caller checks next.
    board.boardFails(resetFunction, "reset refused");
    board.requestsClear();
    userClick(pReset);
    EXPECT_EQ(board.functions(), std::vector<std::string>{resetFunction}) << "no re-read";
    EXPECT_EQ(board.statusText(), "Server: reset refused");
    board.boardRecovers(resetFunction);
}

}  // namespace lumidesk::test

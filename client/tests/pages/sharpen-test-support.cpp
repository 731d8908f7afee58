#include "sharpen-test-support.h"

#include "modal-watcher.h"

#include "control/slider-spin-widget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace lumidesk::test {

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
    const std::string configGet = module + "::configGet(...)";
    const std::string enableGet = module + "::enableGet(...)";
    std::vector<ReadFailure> failures = {
        {"config refused", [configGet](BoardWindow& b) { b.boardFails(configGet, "no config"); }, "Server: no config"},
        {"enable refused", [enableGet](BoardWindow& b) { b.boardFails(enableGet, "no state"); }, "Server: no state"},
    };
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
    board.requestsClear();
    userClick(pReset);
    EXPECT_EQ(board.functions(),
              (std::vector<std::string>{resetFunction, module + "::enableGet(...)", module + "::configGet(...)"}));

    board.boardFails(resetFunction, "reset refused");
    board.requestsClear();
    userClick(pReset);
    EXPECT_EQ(board.functions(), std::vector<std::string>{resetFunction}) << "no re-read";
    EXPECT_EQ(board.statusText(), "Server: reset refused");
    board.boardRecovers(resetFunction);
}

void expectTableEditedOnlyOnApply(BoardWindow& board, QAbstractButton* pEdit, const std::string& module,
                                  int tableSetId, const std::function<void(const Json::Value&)>& tableStore)
{
    const std::string tableGet = module + "::tableGet(...)";
    Json::Value jTable;
    jTable["columns"].append("gain");
    jTable["columns"].append("level");
    Json::Value jRow;
    jRow.append(1.0);
    jRow.append(64.0);
    jTable["rows"].append(jRow);
    tableStore(jTable);

    board.requestsClear();
    {
        ModalWatcher modals;
        modals.then(ModalWatcher::reject());
        userClick(pEdit);
    }
    EXPECT_EQ(board.functions(), std::vector<std::string>{tableGet}) << "Cancel sends nothing";

    board.requestsClear();
    {
        ModalWatcher modals;
        modals.then([](QWidget* pDialog) {
            pDialog->findChild<QTableWidget*>()->item(0, 1)->setText("96");
            ModalWatcher::pressText("Apply")(pDialog);
        });
        userClick(pEdit);
        EXPECT_EQ(modals.seen().value(0).title, "Auto Algorithm Table Editor");
    }
    ASSERT_EQ(board.functions(), (std::vector<std::string>{tableGet, module + "::tableSet(...)"}));
    const Json::Value jSent = board.requests()[1];
    EXPECT_EQ(jSent["id"].asInt(), tableSetId);
    EXPECT_EQ(jSent["table"]["columns"], jTable["columns"]);
    EXPECT_EQ(jSent["table"]["rows"][0][0].asDouble(), 1.0);
    EXPECT_EQ(jSent["table"]["rows"][0][1].asDouble(), 96.0);

    // A table that cannot be read opens no editor (the watcher has no
    // answer for one, and would fail the test).
    board.boardFails(tableGet, "no table");
    {
        ModalWatcher modals;
        userClick(pEdit);
        EXPECT_TRUE(modals.seen().isEmpty());
    }
    EXPECT_EQ(board.statusText(), "Server: no table");
    board.boardRecovers(tableGet);
}

}  // namespace lumidesk::test

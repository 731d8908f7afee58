#pragma once

// What the tests of the Bayer and noise pages with an auto algorithm share:
// the round trip of the module's auto-algorithm table through the table
// editor, on the table the simulated board gives.

#include "bayer-test-support.h"
#include "modal-watcher.h"

#include <QAbstractButton>
#include <QTableWidget>

#include <json/value.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumidesk::test {

// "Edit Auto Algorithm Table" (`pEdit`) as a user, for the module's request
// class `Request` named `module` ("rest::Dnr2") and `generation` (NoGeneration
// for a module whose requests name none): Cancel sends nothing after the
// table's read; a cell edited and then Apply sends the board's table once,
// that cell changed and the rest as the board gave it; a table the board
// cannot give opens no editor and shows why.
constexpr int NoGeneration = -1;

// The request names `generation`, or none.
inline ::testing::AssertionResult namesGeneration(const Json::Value& jRequest, int generation)
{
    const bool isNamed = jRequest.isMember("generation");
    if (generation == NoGeneration ? !isNamed : isNamed && jRequest["generation"].asInt() == generation) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "not generation " << generation << ": " << jRequest.toStyledString();
}

template <typename Request>
void expectTableSentOnlyOnApply(BoardWindow& board, QAbstractButton* pEdit, const std::string& module,
                                int generation)
{
    const std::string tableGet = module + "::tableGet(...)";
    const std::string tableSet = module + "::tableSet(...)";
    ASSERT_TRUE(pEdit->isVisible() && pEdit->isEnabled());

    board.requestsClear();
    {
        ModalWatcher modals;
        modals.then(ModalWatcher::pressText("Cancel"));
        userClick(pEdit);
        ASSERT_EQ(modals.seen().size(), 1);
        EXPECT_EQ(modals.seen()[0].title, "Auto Algorithm Table Editor");
    }
    ASSERT_EQ(board.functions(), std::vector<std::string>{tableGet});
    EXPECT_EQ(board.requests()[0]["id"].asInt(), Request::TableGet);
    EXPECT_TRUE(namesGeneration(board.requests()[0], generation));
    const Json::Value jTable = board.lastReply(tableGet)["table"];
    ASSERT_GE(jTable["rows"].size(), 2u) << "the board's table has rows";
    ASSERT_GE(jTable["columns"].size(), 2u);

    board.requestsClear();
    int shownRows = 0;
    {
        ModalWatcher modals;
        modals.then([&shownRows](QWidget* pDialog) {
            auto* pTable = pDialog->findChild<QTableWidget*>();
            ASSERT_NE(pTable, nullptr);
            shownRows = pTable->rowCount();
            ASSERT_GT(pTable->columnCount(), 1);
            pTable->item(1, 1)->setText("7.5");
            ModalWatcher::pressText("Apply")(pDialog);
        });
        userClick(pEdit);
    }
    EXPECT_EQ(shownRows, int(jTable["rows"].size()));
    ASSERT_EQ(board.functions(), (std::vector<std::string>{tableGet, tableSet}));
    EXPECT_TRUE(namesGeneration(board.requests()[0], generation));
    const Json::Value jSet = board.requests()[1];
    EXPECT_EQ(jSet["id"].asInt(), Request::TableSet);
    EXPECT_TRUE(namesGeneration(jSet, generation));
    Json::Value jExpected = jTable;
    jExpected["rows"][1][1] = 7.5;
    EXPECT_EQ(jSet["table"]["columns"], jExpected["columns"]);
    ASSERT_EQ(jSet["table"]["rows"].size(), jExpected["rows"].size());
    for (Json::ArrayIndex row = 0; row < jExpected["rows"].size(); ++row) {
        for (Json::ArrayIndex column = 0; column < jExpected["rows"][row].size(); ++column) {
            EXPECT_DOUBLE_EQ(jSet["table"]["rows"][row][column].asDouble(),
                             jExpected["rows"][row][column].asDouble())
                << "row " << row << ", column " << column;
        }
    }

    // A table that cannot be read opens no editor (the watcher has no
    // answer for one, and would fail the test).
    board.boardFails(tableGet, "no table");
    board.requestsClear();
    {
        ModalWatcher modals;
        userClick(pEdit);
        EXPECT_TRUE(modals.seen().isEmpty());
    }
    EXPECT_EQ(board.functions(), std::vector<std::string>{tableGet});
    EXPECT_EQ(board.statusText(), "Server: no table");
    board.boardRecovers(tableGet);
}

}  // namespace lumidesk::test

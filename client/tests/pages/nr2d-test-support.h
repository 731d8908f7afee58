#pragma once

// What the 2D noise reduction page tests share: the kit, the board's
// record as the page last read it, the one record an edit sends, and the
// auto-algorithm table editor as a user drives it.

#include "bayer-test-support.h"
#include "modal-watcher.h"

#include "rest/dnr2.h"

#include <QPushButton>
#include <QTableWidget>

#include <json/value.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace lumidesk::test {

using Dnr2Config = rest::Dnr2::Config;

// The record of the board's latest reply to a configuration read: what
// the page shows.
inline Dnr2Config dnr2LastRead(const BoardWindow& board)
{
    return recordOf<Dnr2Config>(board.lastReply("rest::Dnr2::configGet(...)"));
}

inline bool sameBytes(const Dnr2Config& a, const Dnr2Config& b)
{
    return std::memcmp(&a, &b, sizeof(Dnr2Config)) == 0;
}

// The board received exactly one request since requestsClear(), the
// configuration of `generation`; `sent` is its record.
inline ::testing::AssertionResult oneConfigSet(const BoardWindow& board, rest::Dnr2::Generation generation,
                                               Dnr2Config& sent)
{
    const std::vector<Json::Value> requests = board.requests();
    if (requests.size() != 1) {
        return ::testing::AssertionFailure() << requests.size() << " requests "
                                             << ::testing::PrintToString(board.functions());
    }
    const Json::Value& jRequest = requests[0];
    if (jRequest["function"].asString() != "rest::Dnr2::configSet(...)" ||
        jRequest["id"].asInt() != rest::Dnr2::ConfigSet || jRequest["generation"].asInt() != generation ||
        jRequest["config"].asString().size() != 44) {
        return ::testing::AssertionFailure() << jRequest.toStyledString();
    }
    sent = recordOf<Dnr2Config>(jRequest);
    return ::testing::AssertionSuccess();
}

// A way a read can fail: the board's answer to one request.
struct ReadFailure {
    std::string function;
    Json::Value reply;
    // The status bar's text.
    std::string shown;
};

// Errors for either read, and a configuration of the wrong size.
inline std::vector<ReadFailure> readFailures()
{
    return {
        {"rest::Dnr2::configGet(...)", replyFailure("no record"), "Server: no record"},
        {"rest::Dnr2::configGet(...)", replyRecord("config", 31), "Base64 decode failed: object size not match"},
        {"rest::Dnr2::enableGet(...)", replyFailure("no state"), "Server: no state"},
    };
}

// "Refresh Status" while the board fails as `failure` says: its text in the
// status bar, nothing written, the LED not green. The board recovers after.
inline void refreshFailing(BoardWindow& board, const ReadFailure& failure)
{
    board.boardReplies(failure.function, failure.reply);
    board.requestsClear();
    board.refreshStatus();
    EXPECT_EQ(board.statusText().toStdString(), failure.shown);
    EXPECT_TRUE(onlyReads(board));
    EXPECT_FALSE(ledOf(board).isGreen);
    board.boardRecovers(failure.function);
}

// "Edit Auto Algorithm Table" as a user: Cancel sends nothing after the
// table's read; Apply sends the edited table once, the rest of it as the
// board gave it.
inline void expectTableEditing(BoardWindow& board, QWidget& page, rest::Dnr2::Generation generation)
{
    board.requestsClear();
    {
        ModalWatcher modals;
        modals.then(ModalWatcher::pressText("Cancel"));
        userClick(controlOf<QPushButton>(page, "Edit Auto Algorithm Table"));
        EXPECT_EQ(modals.seen().value(0).title, "Auto Algorithm Table Editor");
    }
    ASSERT_EQ(board.functions(), std::vector<std::string>{"rest::Dnr2::tableGet(...)"});
    EXPECT_EQ(board.requests()[0]["id"].asInt(), rest::Dnr2::TableGet);
    EXPECT_EQ(board.requests()[0]["generation"].asInt(), generation);
    const Json::Value jTable = board.lastReply("rest::Dnr2::tableGet(...)")["table"];
    ASSERT_GE(jTable["rows"].size(), 2u) << "the board's table has rows";
    ASSERT_GE(jTable["columns"].size(), 2u);

    board.requestsClear();
    int shownRows = 0;
    {
        ModalWatcher modals;
        modals.then([&shownRows](QWidget* pDialog) {
            auto* pTable = pDialog->findChild<QTableWidget*>();
            shownRows = pTable->rowCount();
            pTable->item(1, 1)->setText("7.5");
            ModalWatcher::pressText("Apply")(pDialog);
        });
        userClick(controlOf<QPushButton>(page, "Edit Auto Algorithm Table"));
    }
    EXPECT_EQ(shownRows, int(jTable["rows"].size()));
    ASSERT_EQ(board.functions(),
              (std::vector<std::string>{"rest::Dnr2::tableGet(...)", "rest::Dnr2::tableSet(...)"}));
    const Json::Value jSet = board.requests()[1];
    EXPECT_EQ(jSet["id"].asInt(), rest::Dnr2::TableSet);
    EXPECT_EQ(jSet["generation"].asInt(), generation);
    Json::Value jExpected = jTable;
    jExpected["rows"][1][1] = 7.5;
    EXPECT_EQ(jSet["table"]["columns"], jExpected["columns"]);
    ASSERT_EQ(jSet["table"]["rows"].size(), jExpected["rows"].size());
    for (Json::ArrayIndex row = 0; row < jExpected["rows"].size(); ++row) {
        for (Json::ArrayIndex column = 0; column < jExpected["rows"][row].size(); ++column) {
            EXPECT_DOUBLE_EQ(jSet["table"]["rows"][row][column].asDouble(),
                             jExpected["rows"][row][column].asDouble())
                << row << ", " << column;
        }
    }
}

}  // namespace lumidesk::test

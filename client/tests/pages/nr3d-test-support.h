#pragma once

// What the 3D noise reduction page tests share: the page test kit, and the
// auto-algorithm table round trip through the table editor.

#include "bayer-test-support.h"
#include "modal-watcher.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStringList>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lumidesk::test {

// The status bar's messages while `action` runs, oldest first. A page made
// of panels has each panel read on its own after the page on "Refresh
// Status", so a panel's "Request update..." can follow the page's failure.
inline QStringList statusMessagesDuring(BoardWindow& board, const std::function<void()>& action)
{
    QSignalSpy spy(board.window().statusBar(), &QStatusBar::messageChanged);
    action();
    QStringList messages;
    for (const QList<QVariant>& arguments : spy) {
        messages.append(arguments.at(0).toString());
    }
    return messages;
}

// The board's failing answers to a read of the 3D module's record, and
// what each puts in the status bar.
struct FailedRead {
    Json::Value reply;
    const char* shown;
};

inline std::vector<FailedRead> failedReads()
{
    return {{replyFailure("no 3DNR"), "Server: no 3DNR"},
            {replyRecord("config", 32), "Base64 decode failed: object size not match"}};
}

// The user's `edit` of a page whose record was never read sends no record
// and says why in the status bar.
inline void expectNothingSentBeforeARead(BoardWindow& board, const std::function<void()>& edit)
{
    board.requestsClear();
    edit();
    EXPECT_TRUE(requestsOf(board, "rest::Dnr3::configSet").empty());
    EXPECT_NE(board.statusText().indexOf("not been read"), -1) << board.statusText().toStdString();
}

// Opens the table editor with `pEdit` twice: Cancel sends nothing after the
// read of the table; a cell edited and then Apply sends the board's table
// with that cell changed, for the page's generation.
inline void expectTableSentOnlyOnApply(BoardWindow& board, QAbstractButton* pEdit, int generation)
{
    ASSERT_TRUE(pEdit->isVisible() && pEdit->isEnabled());
    {
        ModalWatcher modals;
        modals.then(ModalWatcher::pressText("Cancel"));
        board.requestsClear();
        userClick(pEdit);
        EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Dnr3::tableGet(...)"});
        ASSERT_EQ(modals.seen().size(), 1);
        EXPECT_EQ(modals.seen()[0].title, "Auto Algorithm Table Editor");
    }
    {
        ModalWatcher modals;
        modals.then([](QWidget* pModal) {
            auto* pTable = pModal->findChild<QTableWidget*>();
            ASSERT_NE(pTable, nullptr);
            ASSERT_GT(pTable->rowCount(), 0);
            ASSERT_GT(pTable->columnCount(), 1);
            pTable->item(0, 1)->setText("55");
            ModalWatcher::pressText("Apply")(pModal);
        });
        board.requestsClear();
        userClick(pEdit);
        ASSERT_EQ(board.functions(),
                  (std::vector<std::string>{"rest::Dnr3::tableGet(...)", "rest::Dnr3::tableSet(...)"}));
        const Json::Value read = board.lastReply("rest::Dnr3::tableGet(...)")["table"];
        const Json::Value sent = board.requests()[1];
        EXPECT_EQ(sent["generation"].asInt(), generation);
        EXPECT_EQ(board.requests()[0]["generation"].asInt(), generation);
        Json::Value expected = read;
        expected["rows"][0][1] = 55.0;
        ASSERT_EQ(sent["table"]["columns"], expected["columns"]);
        ASSERT_EQ(sent["table"]["rows"].size(), expected["rows"].size());
        for (Json::ArrayIndex r = 0; r < expected["rows"].size(); ++r) {
            for (Json::ArrayIndex c = 0; c < expected["rows"][r].size(); ++c) {
                EXPECT_DOUBLE_EQ(sent["table"]["rows"][r][c].asDouble(), expected["rows"][r][c].asDouble())
                    << "row " << r << ", column " << c;
            }
        }
    }
}

}  // namespace lumidesk::test

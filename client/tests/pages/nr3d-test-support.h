#pragma once

// What the 3D noise reduction page tests share: the page test kit, the
// status bar's messages and the failed reads (the auto-algorithm table
// round trip is in auto-table-test-support.h).

#include "bayer-test-support.h"
#include "auto-table-test-support.h"

#include "base64.h"
#include "framework/abstract-widget.h"
#include "rest/dnr2.h"
#include "rest/dnr3.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStringList>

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

// From now on the board answers every read of the 3D module's record with
// `config`: in Auto mode with the module on, its own algorithm would move
// the parameters on every read.
inline void dnr3ReadsAnswer(BoardWindow& board, const rest::Dnr3::Config& config)
{
    Json::Value jReply = replySuccess();
    jReply["config"] = t_common::Base64::encode(config);
    board.boardReplies("rest::Dnr3::configGet(...)", jReply);
}

// The same for the 2D noise reduction 5 panel's record.
inline void dnr2ReadsAnswer(BoardWindow& board, const rest::Dnr2::Config& config)
{
    Json::Value jReply = replySuccess();
    jReply["config"] = t_common::Base64::encode(config);
    board.boardReplies("rest::Dnr2::configGet(...)", jReply);
}

// A generation-5 record of the 2D noise reduction 5 panel in Auto mode,
// with every value the panel shows set from `level`.
inline rest::Dnr2::Config dnr2V5Record(int level)
{
    rest::Dnr2::Config config{};
    config.v5.isAuto = true;
    config.v5.autoLevel = level;
    config.v5.blendOpacity = {level / 4, level / 2};
    config.v5.denoiseStrength = level / 20.0;
    config.v5.sigma = level / 40.0;
    return config;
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

// Each of `page`'s two panels (a page of its own inside it) shows its
// controls whole, however small the page: its own scroll area has nothing
// to scroll (the page around it scrolls instead). Side by side they fit the
// page's width at the window's smallest size: the page scrolls, if at all,
// only up and down.
inline void expectPanelsWhole(QWidget& page)
{
    auto* pPageArea = page.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(pPageArea, nullptr);
    EXPECT_EQ(pPageArea->horizontalScrollBar()->maximum(), 0) << "the page scrolls sideways";
    int panels = 0;
    for (AbstractWidget* pPanel : page.findChildren<AbstractWidget*>()) {
        auto* pArea = pPanel->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(pArea, nullptr) << pPanel->objectName().toStdString();
        ++panels;
        EXPECT_EQ(pArea->verticalScrollBar()->maximum(), 0) << pPanel->objectName().toStdString();
        EXPECT_EQ(pArea->horizontalScrollBar()->maximum(), 0) << pPanel->objectName().toStdString();
    }
    EXPECT_EQ(panels, 2);
}

}  // namespace lumidesk::test

#pragma once

// What the HDR page tests share: records the board holds and the records
// the pages send, read back from the board's requests.

#include "board-window.h"
#include "page-controls.h"
#include "main-window.h"
#include "widget-shot.h"

#include "base64.h"
#include "rest/hdr.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumidesk::test::hdr {

constexpr int ConfigGet = rest::Hdr::ConfigGet;
constexpr int ConfigSet = rest::Hdr::ConfigSet;
constexpr int EnableGet = rest::Hdr::EnableGet;
constexpr int EnableSet = rest::Hdr::EnableSet;
constexpr int Reset = rest::Hdr::Reset;
constexpr int StatusGet = rest::Hdr::StatusGet;

// A zero-filled union.
inline rest::Hdr::Config zeroConfig()
{
    return zeroRecord<rest::Hdr::Config>();
}

// From now on the board answers every configuration read with `config`.
inline void boardHolds(BoardWindow& board, const rest::Hdr::Config& config)
{
    Json::Value reply;
    reply["error"] = 0;
    reply["config"] = t_common::Base64::encode(config);
    board.boardReplies(ConfigGet, reply);
}

// The board answers configuration reads with a record of `size` bytes.
inline void boardHoldsSize(BoardWindow& board, unsigned size)
{
    const std::vector<unsigned char> bytes(size, 0x11);
    Json::Value reply;
    reply["error"] = 0;
    reply["config"] = t_common::Base64::encode(bytes.data(), size);
    board.boardReplies(ConfigGet, reply);
}

// A window on the board with the chip naming `pages`, not shown yet, so
// that a test can say what the board holds before the first page reads it.
inline BoardWindow::Options hiddenWindow(const QVector<ChipPage>& pages)
{
    BoardWindow::Options options;
    options.pages = pages;
    options.isShown = false;
    return options;
}

// Shows the window as the page test kit does.
inline void windowShow(BoardWindow& board)
{
    board.window().resize(1280, 800);
    board.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board.window()));
}

// The window at its minimum size, rendered (and kept as <name>.png when
// LUMIDESK_SHOTS names a folder).
inline QImage windowShot(BoardWindow& board, const QString& name)
{
    board.window().resize(board.window().minimumSizeHint().expandedTo(board.window().minimumSize()));
    return shoot(board.window(), name);
}

// A window on the simulated board whose chip names one HDR page, and whose
// configuration reads answer `record` until a test says otherwise.
template <typename Page>
class HdrPageTest : public ::testing::Test {
protected:
    HdrPageTest(const QString& name, const rest::Hdr::Config& record)
        : pageName(name)
        , board(hiddenWindow({{name}}))
    {
        boardHolds(board, record);
    }

    // Shows the window (once) and the page, and forgets the requests so far.
    Page& show()
    {
        if (!board.window().isVisible()) {
            windowShow(board);
        }
        Page& page = board.showPage<Page>(pageName);
        board.requestsClear();
        return page;
    }

    const QString pageName;
    BoardWindow board;
};

// The union that the request `request` carries (a configuration send).
inline rest::Hdr::Config sent(const Json::Value& request)
{
    rest::Hdr::Config config = zeroConfig();
    t_common::Base64::decode(request["config"].asString(), config);
    return config;
}

// The one request since the last clear, which must be a configuration send
// of `generation`; its union.
inline rest::Hdr::Config onlySend(const BoardWindow& board, rest::Hdr::Generation generation)
{
    const std::vector<Json::Value> requests = board.requests();
    EXPECT_EQ(requests.size(), 1u) << "exactly one request";
    if (requests.empty()) {
        return zeroConfig();
    }
    const Json::Value& request = requests.back();
    EXPECT_EQ(request["function"].asString(), "rest::Hdr::configSet(...)");
    EXPECT_EQ(request["id"].asInt(), ConfigSet);
    EXPECT_EQ(request["generation"].asInt(), int(generation));
    EXPECT_EQ(request["config"].asString().size(), 504u);
    return sent(request);
}

}  // namespace lumidesk::test::hdr

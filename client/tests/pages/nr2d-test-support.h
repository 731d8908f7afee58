#pragma once

// What the 2D noise reduction page tests share: the kit, the board's
// record as the page last read it, the one record an edit sends, and the
// auto-algorithm table editor as a user drives it (auto-table-test-support.h).

#include "bayer-test-support.h"
#include "auto-table-test-support.h"

#include "rest/dnr2.h"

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

// From now on the board answers every configuration read with `config`:
// in Auto mode with the module on, its own algorithm would move the
// parameters on every read.
inline void dnr2ReadsAnswer(BoardWindow& board, const Dnr2Config& config)
{
    Json::Value jReply = replySuccess();
    jReply["config"] = t_common::Base64::encode(config);
    board.boardReplies("rest::Dnr2::configGet(...)", jReply);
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

}  // namespace lumidesk::test

// Before any Qt header: the board's headers use the word "slots".
#include "board-window.h"

#include "tone-page-probe.h"
#include "widget-shot.h"

#include "control/slider-spin-widget.h"
#include "main-window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace lumidesk::test {

// Falls back to the text "(no LED)" when the board has no LED label, so a comparison against an
// expected tooltip fails with a readable value instead of dereferencing null.
QString ledTip(BoardWindow& board)
{
    const QLabel* pLed = board.led();
    return pLed ? pLed->toolTip() : QString("(no LED)");
}

// Only the count check stops early; a wrong function or id is reported through EXPECT but the
// request is still returned, so the caller's checks on its keys still run.
Json::Value onlyRequest(const std::vector<Json::Value>& requests, const std::string& function, int id)
{
    EXPECT_EQ(requests.size(), 1u);
    if (requests.size() != 1u) {
        return Json::Value();
    }
    EXPECT_EQ(requests[0]["function"].asString(), function);
    EXPECT_EQ(requests[0]["id"].asInt(), id);
    return requests[0];
}

Json::Value wrongSizeReply(const std::string& key)
{
    Json::Value jReply;
    // Error 0 makes the reply look successful, so only the record's size can make the page reject
    // it.
    jReply["error"] = 0;
    jReply[key] = "AAAA";
    return jReply;
}

}  // namespace lumidesk::test

#pragma once

// What the colour-stage page tests share beyond the page test kit: checks
// on the requests a page sent.

#include "board-window.h"
#include "page-controls.h"
#include "widget-shot.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumidesk::test {

// Whether every request since the last requestsClear() only read.
::testing::AssertionResult onlyReads(const BoardWindow& board);

// The requests since the last requestsClear() whose "function" is `function`.
std::vector<Json::Value> requestsOf(const BoardWindow& board, const std::string& function);

}  // namespace lumidesk::test

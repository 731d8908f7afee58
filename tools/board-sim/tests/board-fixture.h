#pragma once

#include "board-sim/board.h"

#include "test-environment.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <filesystem>

namespace board_sim::test {

// A board whose files lie in the folder "board" of the test's sandbox.
class BoardTest : public ::testing::Test {
protected:
    explicit BoardTest(bool isSimulate = false)
        : root(std::filesystem::path(lumidesk::test::sandboxDir()) / "board"),
          board((std::filesystem::create_directories(root), root), isSimulate)
    {
    }

    // A request of `id` with the keys of `jKeys`.
    Json::Value ask(int id, Json::Value jKeys = Json::Value(Json::objectValue))
    {
        jKeys["function"] = "test";
        jKeys["id"] = id;
        return board.handle(jKeys);
    }

    std::filesystem::path root;
    Board board;
};

}  // namespace board_sim::test

#pragma once

#include <gtest/gtest.h>

#include <string>

namespace lumidesk::test {

// Names the instances of a parameterised test after the `name` member of
// their table rows:
//
//     INSTANTIATE_TEST_SUITE_P(Files, BrokenFile, ::testing::Values(...), RowName());
struct RowName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return info.param.name;
    }
};

}  // namespace lumidesk::test

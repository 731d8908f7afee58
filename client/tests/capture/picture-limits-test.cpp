// The bounds of a picture from the board, on its size alone: each side, the
// pixels in all, the decoded bytes; the first one exceeded is named.

#include "picture-limits.h"

#include "row-name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

struct LimitCase {
    const char* name;
    int64_t width, height, bytesPerPixel;
    std::string exceeded;
};

void PrintTo(const LimitCase& row, std::ostream* os)
{
    *os << row.name;
}

// The limits are 16384 a side, 67,108,864 (8192²) pixels and 512 MiB decoded, checked in that
// order. 8192² × 1 + 1 by 1 stays within the pixel count but breaks the side limit first. 8192 ×
// 8192 × 8 is exactly 512 MiB and passes; × 9 does not.
const LimitCase LimitCases[] = {
    {"AFullHdPicture", 1920, 1080, 4, ""},
    {"An8kSensor", 7680, 4320, 4, ""},
    {"ThePixelsLimitExactly", 8192, 8192, 8, ""},
    {"TheSideLimitExactly", 16384, 4096, 4, ""},
    {"OneSideBeyond", 16385, 1, 1, "16384 pixels a side"},
    {"TheOtherSideBeyond", 1, 16385, 1, "16384 pixels a side"},
    {"BothSidesFarBeyond", 20000, 20000, 1, "16384 pixels a side"},
    {"OnePixelTooMany", 8192 * 8192 + 1, 1, 1, "16384 pixels a side"},
    {"PixelsBeyond", 8193, 8192, 1, "67108864 pixels in all"},
    {"SidesWithinPixelsBeyond", 16384, 4097, 1, "67108864 pixels in all"},
    {"DecodedBytesBeyond", 8192, 8192, 9, "512 MiB for the decoded picture"},
};

class PictureLimitsTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(PictureLimitsTest, NamesTheLimitExceeded)
{
    const LimitCase& c = GetParam();
    // An empty string means the picture is within every limit.
    EXPECT_EQ(PictureLimits::exceeded(c.width, c.height, c.bytesPerPixel), c.exceeded);
}

INSTANTIATE_TEST_SUITE_P(PictureLimits, PictureLimitsTest, ::testing::ValuesIn(LimitCases),
                         lumidesk::test::RowName());

}  // namespace

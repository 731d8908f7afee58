/*
 * Exercises Dewarp against the simulated board. A configuration record and an optional user map
 * travel as two base64 keys, "config" and "map". configGet hands the map back in a buffer the
 * caller must release with std::free. Argument checks run before anything is sent, so refused
 * calls leave the board's exchange list empty and their output arguments untouched. Flag bytes and
 * the enable state are also read back.
 */
#include "board-fixture.h"
#include "record-bytes.h"

#include "rest/dewarp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace rest::test {
namespace {

using DewarpTest = BoardTest;

TEST_F(DewarpTest, ConfigAndUserMapTravelAndComeBack)
{
    Dewarp::Config config;
    config.params.dewarp_type = 2;
    config.params.vflip = true;
    // The map is passed separately; userMapSize in the record is set to match the six bytes
    // passed.
    config.distortionMap[1].userMapSize = 6;
    unsigned char map[6] = {0, 1, 2, 0xFD, 0xFE, 0xFF};
    Dewarp().configSet(config, map, sizeof map);

    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Dewarp::configSet(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 30002);
    EXPECT_EQ(jQuery["config"].asString().size(), 952u);
    EXPECT_EQ(lastBytes("config"), bytesOfRecord(config));
    EXPECT_EQ(lastBytes("map"), std::string(reinterpret_cast<const char*>(map), sizeof map));

    Dewarp::Config read;
    // 99 is a marker: the bytewise comparison below passes only if configGet overwrote the whole
    // record.
    read.params.dewarp_type = 99;
    void* pUserMap = nullptr;
    uint32_t userMapSize = 0;
    Dewarp().configGet(read, &pUserMap, userMapSize);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Dewarp::configGet(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 30001);
    // Compared with memcmp, so the record read back must match the sent one in every byte.
    EXPECT_EQ(std::memcmp(&read, &config, sizeof config), 0);
    ASSERT_NE(pUserMap, nullptr);
    ASSERT_EQ(userMapSize, 6u);
    EXPECT_EQ(std::memcmp(pUserMap, map, sizeof map), 0);
    // configGet allocates the map buffer and hands its ownership to the caller.
    std::free(pUserMap);
}

TEST_F(DewarpTest, NoUserMapSendsTheEmptyText)
{
    const Dewarp::Config config;
    Dewarp().configSet(config, nullptr, 0);
    // With no map, "map" is still present as a string, and it is empty.
    EXPECT_TRUE(lastRequest()["map"].isString());
    EXPECT_EQ(lastRequest()["map"].asString(), "");

    void* pUserMap = nullptr;
    // Starting at 7 shows that configGet sets the size to 0 rather than leaving it.
    uint32_t userMapSize = 7;
    Dewarp::Config read;
    Dewarp().configGet(read, &pUserMap, userMapSize);
    EXPECT_EQ(userMapSize, 0u);
    // Even an empty map comes back as an allocated buffer, which still has to be freed.
    EXPECT_NE(pUserMap, nullptr);
    std::free(pUserMap);
}

TEST_F(DewarpTest, UserMapWithoutAnAddressIsRefusedBeforeSending)
{
    const Dewarp::Config config;
    // A non-zero size with a null address is rejected with std::invalid_argument, and no exchange
    // reaches the board.
    EXPECT_THROW(Dewarp().configSet(config, nullptr, 16), std::invalid_argument);
    EXPECT_TRUE(board->exchanges().empty());
}

TEST_F(DewarpTest, NoPlaceForTheUserMapIsRefusedBeforeSending)
{
    Dewarp::Config read;
    read.params.dewarp_type = 99;
    uint32_t userMapSize = 7;
    EXPECT_THROW(Dewarp().configGet(read, nullptr, userMapSize), std::invalid_argument);
    EXPECT_TRUE(board->exchanges().empty());
    // The refused call must leave both outputs as they were.
    EXPECT_EQ(read.params.dewarp_type, 99u);
    EXPECT_EQ(userMapSize, 7u);
}

TEST_F(DewarpTest, BoardsFlagBytesReadAsTrue)
{
    // The board answers with what it was sent; send flag bytes other than 1.
    Dewarp::Config config;
    const unsigned char two = 2;
    const unsigned char high = 0x80;
    // memcpy stores the raw bytes 2 and 0x80 in the flags, which assigning a bool would not; after
    // the round trip both are expected to read as true.
    std::memcpy(&config.params.hflip, &two, 1);
    std::memcpy(&config.params.scaler_enableResizeOutput[1], &high, 1);
    unsigned char map[1] = {1};
    Dewarp().configSet(config, map, 1);

    Dewarp::Config read;
    void* pUserMap = nullptr;
    uint32_t userMapSize = 0;
    Dewarp().configGet(read, &pUserMap, userMapSize);
    std::free(pUserMap);
    EXPECT_TRUE(read.params.hflip);
    EXPECT_FALSE(read.params.vflip);
    EXPECT_TRUE(read.params.scaler_enableResizeOutput[1]);
    // Copying the flag into a plain bool checks that it still reads as true outside the record.
    const bool isFlipped = read.params.hflip;
    EXPECT_TRUE(isFlipped);
}

TEST_F(DewarpTest, EnableState)
{
    // Preset to true so the expectation below shows that enableGet overwrote it with the board's
    // initial false.
    bool isEnable = true;
    Dewarp().enableGet(isEnable);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Dewarp::enableGet(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 30003);
    EXPECT_FALSE(isEnable);

    Dewarp().enableSet(true);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Dewarp::enableSet(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 30004);
    // The enable flag travels as a JSON bool, not as a number.
    EXPECT_TRUE(lastRequest()["enable"].isBool());
    Dewarp().enableGet(isEnable);
    EXPECT_TRUE(isEnable);
}

}  // namespace
}  // namespace rest::test

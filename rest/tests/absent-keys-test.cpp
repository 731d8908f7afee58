/*
 * Uses scripted replies to show what the request layer leaves in out-parameters when a reply falls
 * short. Scalars whose keys are absent are reset to zero, false, null or an empty string, while an
 * absent list leaves the vector as it was. Dewarp configGet with no "map" still hands back an
 * allocated zero-size buffer. Records of the wrong length throw LogicError before any
 * out-parameter changes.
 */
#include "board-fixture.h"

#include "base64.h"
#include "exception.h"
#include "rest/camera.h"
#include "rest/dewarp.h"
#include "rest/file-system.h"
#include "rest/reg.h"
#include "rest/sensor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace rest::test {
namespace {

// Replies that lack their result keys: what a board that answers only
// "error" and "message" leaves in the out-parameters.
TEST_F(ScriptedTest, AbsentNamedKeysReadAsZeroFalseOrNull)
{
    // Both outputs start at 5, so the test proves they are overwritten with zero and not merely
    // left alone.
    reply(R"({"error": 0})");
    int32_t count = 5;
    int32_t index = 5;
    Camera().inputInfo(count, index);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(index, 0);

    reply("{}");
    uint32_t value = 5;
    Sensor().registerGet(1, value);
    EXPECT_EQ(value, 0u);

    reply("{}");
    Json::Value jModules = 5;
    Reg().statusGet(jModules);
    EXPECT_TRUE(jModules.isNull());

    reply("{}");
    bool isEnable = true;
    Dewarp().enableGet(isEnable);
    EXPECT_FALSE(isEnable);

    reply("{}");
    // Unlike the scalars above, a list whose key is absent keeps its earlier contents.
    std::vector<std::string> names = {"kept"};
    FileSystem().list(names, "xml", ".");
    EXPECT_EQ(names, std::vector<std::string>{"kept"});

    reply("{}");
    int inputType = 5;
    std::string driver = "old";
    Camera().inputSwitch(0, inputType, driver);
    EXPECT_EQ(inputType, 0);
    // A string output whose key is absent comes back empty, not unchanged.
    EXPECT_EQ(driver, "");
}

TEST_F(ScriptedTest, DewarpReplyWithoutMapGivesAnEmptyBuffer)
{
    const Dewarp::Config config;
    Json::Value jReply;
    // A config of exactly Dewarp::Config's size, with no "map" key beside it.
    jReply["config"] = t_common::Base64::encode(config);
    reply(jReply.toStyledString());
    Dewarp::Config read;
    void* pUserMap = nullptr;
    uint32_t userMapSize = 9;
    Dewarp().configGet(read, &pUserMap, userMapSize);
    EXPECT_EQ(userMapSize, 0u);
    // A zero-size map still yields a buffer, so the caller has to free it even then.
    EXPECT_NE(pUserMap, nullptr);
    std::free(pUserMap);
}

TEST_F(ScriptedTest, DewarpWithAWrongConfigAllocatesNoBuffer)
{
    Json::Value jReply;
    // A config record whose length Dewarp::Config rejects: the throw comes before allocation, so
    // the pointer stays null and the size stays 9.
    jReply["config"] = base64(std::string(711, '\0'));
    jReply["map"] = base64("abc");
    reply(jReply.toStyledString());
    Dewarp::Config read;
    void* pUserMap = nullptr;
    uint32_t userMapSize = 9;
    EXPECT_THROW(Dewarp().configGet(read, &pUserMap, userMapSize), t_common::LogicError);
    EXPECT_EQ(pUserMap, nullptr);
    EXPECT_EQ(userMapSize, 9u);
}

TEST_F(ScriptedTest, SensorStatusOfTheWrongSizeKeepsTheOldStatus)
{
    // Two lengths, each rejected; the sentinel name shows that no byte of the status was copied
    // before the throw.
    for (const size_t size : {67u, 69u}) {
        Json::Value jReply;
        jReply["status"] = base64(std::string(size, '\x41'));
        reply(jReply.toStyledString());
        Sensor::Status status{};
        std::strcpy(status.driverName, "before");
        EXPECT_THROW(Sensor().statusGet(status), t_common::LogicError) << size;
        EXPECT_STREQ(status.driverName, "before");
    }
}

}  // namespace
}  // namespace rest::test

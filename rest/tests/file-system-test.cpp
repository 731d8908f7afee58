/*
 * Tests the FileSystem, Image and Cli request wrappers against the simulated board. Files are
 * planted under the board's root with boardFileWrite, then a wrapper call posts its request. Each
 * test checks the JSON request and URL path through lastRequest and lastPath, plus the effect on
 * the board's files or the caller's output. Listing filters by extension and appends to the
 * caller's vector, removal stays inside the board's root, image loading fills an Image::Config,
 * and Cli calls replace the caller's document with the reply.
 */
#include "board-fixture.h"

#include "rest/cli.h"
#include "rest/file-system.h"
#include "rest/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace rest::test {
namespace {

using FileSystemTest = BoardTest;

TEST_F(FileSystemTest, ListAppendsTheBoardsNamesBehindTheOldOnes)
{
    boardFileWrite("calib/a.xml", "<a/>");
    boardFileWrite("calib/b.xml", "<b/>");
    boardFileWrite("calib/c.xml", "<c/>");
    // The .txt file must be left out by the xml extension filter.
    boardFileWrite("calib/notes.txt", "x");

    // Existing entries stay in front; the board's names are appended behind them in the order a,
    // b, c.
    std::vector<std::string> names = {"old1", "old2"};
    FileSystem().list(names, "xml", "calib");
    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::FileSystem::list(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 50001);
    EXPECT_EQ(jQuery["file.extension"].asString(), "xml");
    EXPECT_EQ(jQuery["path"].asString(), "calib");
    // Posted to the URL path of its "path".
    EXPECT_EQ(lastPath(), "/calib");
    EXPECT_EQ(names, (std::vector<std::string>{"old1", "old2", "a.xml", "b.xml", "c.xml"}));
}

TEST_F(FileSystemTest, ListOfTheBoardsOwnFolder)
{
    std::vector<std::string> names;
    // "." lists the board's root itself, where the two .drv files are present without being
    // planted.
    FileSystem().list(names, "drv", ".");
    EXPECT_EQ(names, (std::vector<std::string>{"sim-sensor-1080p.drv", "sim-sensor-720p.drv"}));
}

TEST_F(FileSystemTest, ListOfAMissingFolderFailsAndAddsNothing)
{
    std::vector<std::string> names = {"kept"};
    EXPECT_THROW(FileSystem().list(names, "xml", "nowhere"), std::logic_error);
    // A parent path is refused just like a missing folder, even with an empty extension.
    EXPECT_THROW(FileSystem().list(names, "", ".."), std::logic_error);
    // Neither failure appended anything, so the caller's vector is exactly as it was.
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
}

TEST_F(FileSystemTest, RemoveDeletesABoardFile)
{
    boardFileWrite("test.pgm", "P5\n1 1\n255\n\x01");
    FileSystem().remove("test.pgm");
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::FileSystem::remove(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 50002);
    EXPECT_EQ(lastRequest()["path"].asString(), "test.pgm");
    EXPECT_EQ(lastPath(), "/test.pgm");
    EXPECT_FALSE(std::filesystem::exists(board->root() / "test.pgm"));

    // The file is already gone, so a second removal fails.
    EXPECT_THROW(FileSystem().remove("test.pgm"), std::logic_error);
}

TEST_F(FileSystemTest, RemoveStaysInsideTheBoardsFiles)
{
    // The root's folder is the test's own.
    const auto outside = board->root().parent_path() / "outside.txt";
    std::ofstream(outside) << "keep";
    // A relative escape through ".." and an absolute path outside the root are both refused, and
    // the file survives.
    EXPECT_THROW(FileSystem().remove("../outside.txt"), std::logic_error);
    EXPECT_THROW(FileSystem().remove(outside.string()), std::logic_error);
    EXPECT_TRUE(std::filesystem::exists(outside));
}

TEST_F(FileSystemTest, ImageLoadReturnsTheBoardsDescription)
{
    // A binary greymap header whose maximum value of 1023 needs two bytes per sample.
    std::string pgm = "P5\n# test image\n40 30\n1023\n";
    // 40 × 30 pixels at two bytes each give 2400 bytes of pixel data.
    pgm.append(40 * 30 * 2, '\x01');
    boardFileWrite("test.pgm", pgm);

    Image::Config config;
    Image().load("test.pgm", config);
    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), "rest::Image::load(...)");
    EXPECT_EQ(jQuery["id"].asInt(), 60001);
    EXPECT_EQ(jQuery["file.name"].asString(), "test.pgm");
    EXPECT_TRUE(jQuery["is.lsb"].isBool());
    EXPECT_FALSE(jQuery["is.lsb"].asBool());
    // Unlike list and remove, image load posts to the root path whatever the file name.
    EXPECT_EQ(lastPath(), "/");
    EXPECT_EQ(board->lastExchange().reply["metadata"].asString().size(), 216u);

    EXPECT_EQ(config.metaData.Type, PIC_BUF_TYPE_RAW10);
    EXPECT_EQ(config.metaData.Layout, PIC_BUF_LAYOUT_BAYER_RGRGGBGB);
    EXPECT_EQ(config.metaData.Data.raw.PicWidthPixel, 40u);
    EXPECT_EQ(config.metaData.Data.raw.PicHeightPixel, 30u);
    // Width in bytes is 40 pixels × 2 bytes = 80.
    EXPECT_EQ(config.metaData.Data.raw.PicWidthBytes, 80u);
}

TEST_F(FileSystemTest, ImageLoadOfSomethingElseFailsAndKeepsTheDescription)
{
    boardFileWrite("notes.pgm", "not a picture");
    Image::Config config;
    config.isLsb = true;
    // Align 77 is a marker: a failed load must leave the description untouched.
    config.metaData.Align = 77;
    EXPECT_THROW(Image().load("notes.pgm", config), std::logic_error);
    // The caller's isLsb reaches the request even though the load then fails.
    EXPECT_TRUE(lastRequest()["is.lsb"].asBool());
    EXPECT_THROW(Image().load("missing.pgm", config), std::logic_error);
    EXPECT_EQ(config.metaData.Align, 77u);
}

TEST_F(FileSystemTest, VersionListReplacesTheCallersDocument)
{
    Json::Value jResponse;
    jResponse["old"] = 1;
    Cli().versionGet(jResponse);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Cli::versionGet(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 20002);
    // The reply replaces the whole document, so the caller's "old" member is gone.
    EXPECT_FALSE(jResponse.isMember("old"));
    EXPECT_EQ(jResponse["error"].asInt(), 0);
    ASSERT_TRUE(jResponse["versions"].isArray());
    ASSERT_GE(jResponse["versions"].size(), 1u);
    for (const Json::Value& jVersion : jResponse["versions"]) {
        EXPECT_TRUE(jVersion["name"].isString());
        EXPECT_TRUE(jVersion["number"].isString());
        EXPECT_TRUE(jVersion["date"].isString());
    }
}

TEST_F(FileSystemTest, ControlList)
{
    Json::Value jResponse;
    Cli().controlListGet(jResponse);
    EXPECT_EQ(lastRequest()["function"].asString(), "rest::Cli::controlListGet(...)");
    EXPECT_EQ(lastRequest()["id"].asInt(), 20001);
    EXPECT_TRUE(jResponse["controls"].isArray());
}

}  // namespace
}  // namespace rest::test

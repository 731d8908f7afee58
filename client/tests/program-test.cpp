// The lumidesk program itself, started as a user starts it, against the
// simulated tuning server.

#include "child-process.h"
#include "test-environment.h"

#include "board-sim/server.h"

#include <json/reader.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Creates any missing parent folders first, because a fresh sandbox has no .lumidesk or board
// folder. The stream is a temporary, so the file is flushed and closed at the end of the
// statement, before any program is started to read it.
void write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A parse failure is only a non-fatal expectation that names the path and the parser's errors. The
// test then goes on with the value as the parser left it, so later field checks fail instead of
// the test stopping here.
Json::Value readJson(const fs::path& path)
{
    std::ifstream stream(path);
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(builder, stream, &value, &errors)) << path << ": " << errors;
    return value;
}

class ProgramTest : public ::testing::Test {
protected:
    // home is declared before board and so is built first. The board's options lambda reads home,
    // so that member order must stay. Tests never fix a port; they read board.port() after
    // start().
    ProgramTest()
        : home(lumidesk::test::sandboxDir()),
          board([this] {
              board_sim::Server::Options options;
              options.port = 0;
              options.root = (home / "board").string();
              // Drops the server's log lines, so the failure messages show only the program's own
              // output.
              options.log = [](const std::string&) {};
              return options;
          }())
    {
        board.start();
        // The chip table names Auto Exposure as its first page. The first-page test relies on this
        // when it expects an Ae request first. The hostile-file test overwrites this table with
        // its own pages.
        write(home / "chip" / "simulated.xml",
              R"(<Table ChipName="Simulated" InputMax="2" IspMax="1" Version="1.0">
  <Page Name="Auto Exposure" Type="auto" Level="1"/>
  <Page Name="White Balance" Type="colour" Level="1"/>
</Table>)");
        // Qt expects the runtime folder to be private to its owner and warns otherwise, so it is
        // limited to the owner's permissions.
        fs::create_directories(home / "run");
        fs::permissions(home / "run", fs::perms::owner_all);
        // Used as TMPDIR, so one test can check afterwards that no download was left behind.
        fs::create_directories(home / "tmp");
    }

    lumidesk::test::ChildProcess start()
    {
        lumidesk::test::ChildProcess::Options options;
        // HOME makes the program read and write .lumidesk inside the sandbox. The offscreen
        // platform lets Qt run without a display.
        options.environment = {{"HOME", home.string()},
                               {"QT_QPA_PLATFORM", "offscreen"},
                               {"XDG_RUNTIME_DIR", (home / "run").string()},
                               {"TMPDIR", (home / "tmp").string()}};
        options.workingDirectory = home.string();
        return lumidesk::test::ChildProcess(LUMIDESK_PROGRAM, options);
    }

    fs::path home;
    board_sim::Server board;
};

TEST_F(ProgramTest, ConnectsToTheStoredBoardAndWritesItsSettingsWhenItEnds)
{
    // The "kept" key is one the program does not use. The check at the end shows that rewriting
    // preferences keeps keys it does not know.
    write(home / ".lumidesk" / "preferences.json",
          R"({"server": {"type": "http", "index": 0, "hosts": [{"ip": "127.0.0.1", "port": )" +
              std::to_string(board.port()) + R"(}]}, "kept": {"by": "the user"}})");

    lumidesk::test::ChildProcess program = start();
    // "Transport: " in the output marks that a connection was set up. The line after it is
    // expected to carry the stored port.
    ASSERT_TRUE(program.waitFor("Transport: ", 60s)) << program.output();
    EXPECT_NE(program.output().find("\"port\":" + std::to_string(board.port())), std::string::npos)
        << program.output();

    const int status = program.stop(SIGTERM, 60s);
    // WIFEXITED is false if the signal killed the process. Passing here means the program caught
    // SIGTERM and ran its own shutdown, which wrote the files checked below.
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << program.output();
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const Json::Value setting = readJson(home / ".lumidesk" / "setting.json");
    // "Simulated" is the ChipName attribute of the chip table written by the constructor.
    EXPECT_EQ(setting["chip.name"].asString(), "Simulated");
    const Json::Value preferences = readJson(home / ".lumidesk" / "preferences.json");
    EXPECT_EQ(preferences["kept"]["by"].asString(), "the user");
    EXPECT_EQ(preferences["server"]["hosts"][0]["port"].asInt(), board.port());
    EXPECT_TRUE(fs::exists(home / ".lumidesk" / "widget.json"));
}

TEST_F(ProgramTest, StartsWithoutAnySettingsAndSaysTheServerListIsEmpty)
{
    // There is no preferences file at all. The expectations below are the defaults the program
    // writes on a SIGINT end.
    lumidesk::test::ChildProcess program = start();
    ASSERT_TRUE(program.waitFor("Transport: ", 60s)) << program.output();
    const int status = program.stop(SIGINT, 60s);
    ASSERT_TRUE(WIFEXITED(status)) << program.output();
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const Json::Value preferences = readJson(home / ".lumidesk" / "preferences.json");
    EXPECT_EQ(preferences["server"]["type"].asString(), "http");
    EXPECT_EQ(preferences["capture"]["image.type"].asInt(), 0);
}

// The libraries mapped into process `pid` whose file names contain one of
// `names`.
std::vector<std::string> librariesMapped(pid_t pid, const std::vector<std::string>& names)
{
    // Each maps line lists one mapped region, with the file path as its last column. A library
    // mapped in several regions is found once per region.
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    EXPECT_TRUE(maps.is_open());
    std::vector<std::string> found;
    for (std::string line; std::getline(maps, line);) {
        for (const std::string& name : names) {
            if (line.find(name) != std::string::npos) {
                // Keeps the text from the first '/', which is the mapped file's path.
                found.push_back(line.substr(line.find('/')));
            }
        }
    }
    return found;
}

// The first request of the first page has reached the board.
bool firstPageRead(const board_sim::Server& board, std::chrono::seconds timeout)
{
    // The deadline uses the steady clock, and the board's log is polled every 10 ms until its
    // first exchange appears.
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (!board.exchanges().empty()) {
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// The calibration library and OpenCV beneath it are loaded when a
// calibration needs them, not at start.
TEST_F(ProgramTest, ReadsItsFirstPageWithoutTheCalibrationLibraryOrOpenCvLoaded)
{
    write(home / ".lumidesk" / "preferences.json",
          R"({"server": {"type": "http", "index": 0, "hosts": [{"ip": "127.0.0.1", "port": )" +
              std::to_string(board.port()) + R"(}]}})");
    lumidesk::test::ChildProcess program = start();
    ASSERT_TRUE(firstPageRead(board, 60s)) << program.output();
    // The first exchange is the enable query of Auto Exposure, the chip table's first page.
    EXPECT_EQ(board.exchanges().front().request["function"].asString(), "rest::Ae::enableGet(...)");
    EXPECT_EQ(librariesMapped(program.pid(), {"libmerrow", "libopencv"}), std::vector<std::string>{});
    // A Qt library that is surely loaded must be found. An empty result above then means the
    // libraries are absent, not that the maps could not be read.
    EXPECT_FALSE(librariesMapped(program.pid(), {"libQt5Widgets"}).empty()) << "the maps were read";
    program.stop(SIGTERM, 60s);
}

// A program whose calibration library is nowhere to be found (neither in
// lib/ beside its folder, nor beside it, nor in the system's folders)
// starts and reads its pages all the same.
TEST_F(ProgramTest, StartsAndReadsItsPagesWhereTheCalibrationLibraryIsMissing)
{
    write(home / ".lumidesk" / "preferences.json",
          R"({"server": {"type": "http", "index": 0, "hosts": [{"ip": "127.0.0.1", "port": )" +
              std::to_string(board.port()) + R"(}]}})");
    // The copy sits in a folder with no lib/ beside it and nothing next to it, so the calibration
    // library cannot be found there.
    const fs::path copy = home / "alone" / "bin" / "lumidesk";
    fs::create_directories(copy.parent_path());
    fs::copy_file(LUMIDESK_PROGRAM, copy);
    lumidesk::test::ChildProcess::Options options;
    options.environment = {{"HOME", home.string()},
                           {"QT_QPA_PLATFORM", "offscreen"},
                           {"XDG_RUNTIME_DIR", (home / "run").string()}};
    options.workingDirectory = home.string();
    // The environment is built here rather than by start(), because the copied path must be run
    // instead of LUMIDESK_PROGRAM.
    lumidesk::test::ChildProcess program(copy.string(), options);
    ASSERT_TRUE(firstPageRead(board, 60s)) << program.output();
    const int status = program.stop(SIGTERM, 60s);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << program.output();
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A board whose calibration file is nested 100,000 deep, enough to
// overflow a recursive parser's stack: the program refuses it, and a normal
// end still writes the settings and takes the page's download with it.
TEST_F(ProgramTest, AHostileCalibrationFileIsRefusedAndANormalEndStillWritesTheSettings)
{
    // The first page is now Calibration Data, so the file is fetched as soon as the program
    // starts.
    write(home / "chip" / "simulated.xml",
          R"(<Table ChipName="Simulated" InputMax="2" IspMax="1" Version="1.0">
  <Page Name="Calibration Data" Type="auto" Level="1"/>
  <Page Name="White Balance" Type="colour" Level="1"/>
</Table>)");
    write(home / ".lumidesk" / "preferences.json",
          R"({"server": {"type": "http", "index": 0, "hosts": [{"ip": "127.0.0.1", "port": )" +
              std::to_string(board.port()) + "}]}}");
    const size_t depth = 100000;
    std::string deep;
    // Each level adds "<a>" and "</a>", which is 3 + 4 = 7 characters. At 100,000 levels that is
    // 700,000 bytes, reserved in one allocation.
    deep.reserve(depth * 7);
    for (size_t level = 0; level < depth; ++level) {
        deep += "<a>";
    }
    for (size_t level = 0; level < depth; ++level) {
        deep += "</a>";
    }
    // Written under the board's root folder, where the server's options point.
    write(home / "board" / "deep.xml", deep);
    // Every reply that carries calib.file is changed to name the deep file instead.
    board.replyEditSet([](const Json::Value&, Json::Value& jReply) {
        if (jReply.isMember("calib.file")) {
            jReply["calib.file"] = "deep.xml";
        }
    });

    lumidesk::test::ChildProcess program = start();
    // The page has fetched the file; the end is handled once its read is
    // done with it.
    ASSERT_TRUE(program.waitFor("deep.xml\n", 60s)) << program.output();
    const int status = program.stop(SIGTERM, 60s);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << program.output();
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readJson(home / ".lumidesk" / "setting.json")["chip.name"].asString(), "Simulated");
    EXPECT_EQ(readJson(home / ".lumidesk" / "preferences.json")["server"]["hosts"][0]["port"].asInt(), board.port());
    // The page saved its download under TMPDIR. A normal end must remove it.
    EXPECT_TRUE(fs::is_empty(home / "tmp")) << "a page's download outlived it";
}

}  // namespace

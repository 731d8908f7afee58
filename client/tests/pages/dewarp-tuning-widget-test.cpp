// The "Tuning" page of "Dewarp" on the simulated board: what it reads,
// what it sends when the module is switched on or a calibration arrives,
// the user map beside the record, and calibration files.

#include "dewarp-test-support.h"
#include "read-check.h"

#include "base64.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtEndian>

#include <csignal>

#include <sys/resource.h>

namespace lumidesk::test {
namespace {

// A user map file of `width` x `height` entries, entry (x, y) = y << 16 | x,
// with `cut` bytes missing at its end. A map too large to write holds its
// header only.
QString mapFile(const QString& name, uint32_t width, uint32_t height, int cut = 0)
{
    // The header is 16 bytes: width, height and a third word in the first twelve, then four zero
    // bytes; entries start at byte 16.
    QByteArray bytes(16, '\0');
    qToLittleEndian<quint32>(width, bytes.data());
    qToLittleEndian<quint32>(height, bytes.data() + 4);
    qToLittleEndian<quint32>(0xDEADBEEF, bytes.data() + 8);
    const uint64_t entries = uint64_t(width) * height;
    // Below 16 Mi entries (64 MiB of body) the entries are written; above it the file keeps only
    // the header and so announces more than it holds, as the "huge" and "wrapping" cases below
    // need.
    if (entries < 16 * 1024 * 1024) {
        // Cannot overflow int: entries is under 2^24, so the size is at most 16 + 4 * (2^24 - 1)
        // bytes.
        bytes.resize(int(16 + 4 * entries));
        for (uint64_t y = 0; y < height; ++y) {
            for (uint64_t x = 0; x < width; ++x) {
                // Each entry encodes its own position, so a sampled grid can be checked against
                // the point it came from; e.g. (1919, 1079) in a 1920 x 1080 map is 1079 * 65536 +
                // 1919.
                qToLittleEndian<quint32>(quint32(y << 16 | x), bytes.data() + 16 + 4 * (y * width + x));
            }
        }
    }
    // cut 1 loses one byte, cut 4 one whole entry, and cutting the whole body plus 8 leaves only
    // width and height.
    bytes.chop(cut);
    QFile file(name);
    // EXPECT rather than ASSERT because the helper returns a value; a failed open is still
    // reported and the path is returned anyway.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The absolute path is what the chooser is given and what the status text is compared with;
    // the file is flushed and closed when `file` goes out of scope.
    return QFileInfo(file).absoluteFilePath();
}

// The 32-bit little-endian words of `bytes`.
std::vector<uint32_t> words(const QByteArray& bytes)
{
    // A tail of fewer than four bytes is dropped, so a 10-byte array gives two words.
    std::vector<uint32_t> result(size_t(bytes.size()) / 4);
    for (size_t i = 0; i < result.size(); ++i) {
        result[i] = qFromLittleEndian<quint32>(bytes.constData() + 4 * i);
    }
    return result;
}

QByteArray fileBytes(const QString& name)
{
    QFile file(name);
    // The "(missing)" marker keeps an absent file apart from an empty one, which the
    // rewritten-with-no-map check relies on.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A board record unlike the defaults in every field the page shows.
rest::Dewarp::Config boardRecord(uint32_t type, uint32_t horizon, uint32_t up, uint32_t down)
{
    // Starts from the request layer's defaults, so every field not set here stays as a
    // default-built Config has it.
    rest::Dewarp::Config config;
    dewarp_distortion_map& map = config.distortionMap[0];
    for (int i = 0; i < 9; ++i) {
        // Camera matrix 100.125 to 108.125 and perspective -2.5 to -0.5: all within the boxes'
        // range and exact in 7 decimals, so exact comparisons hold after a read.
        map.camera_matrix[i] = 100.125 + i;
        map.perspective_matrix[i] = -2.5 + 0.25 * i;
    }
    for (int i = 0; i < 8; ++i) {
        // Coefficients run from -0.25 to 0.1875 in steps of 0.0625, all exact in binary and in 7
        // decimals.
        map.distortion_coeff[i] = 0.0625 * i - 0.25;
    }
    config.params.dewarp_type = type;
    config.params.split_horizon_line = horizon;
    config.params.split_vertical_line_up = up;
    config.params.split_vertical_line_down = down;
    return config;
}

// Each test gets a fresh DewarpBoard, so the stub, the calibration folder and the simulated board
// do not leak between tests.
class DewarpTuningTest : public ::testing::Test, public DewarpBoard {
public:
    // The tuning page shown, with the board's values read.
    void showTuning()
    {
        choose("Tuning");
        // Clearing after the read leaves only the requests of the step under test.
        board.requestsClear();
    }

    QCheckBox* enable() { return controlOf<QCheckBox>(*tuning, "Enable Dewarp"); }
    QAbstractButton* loadMap() { return buttonOf(*tuning, "Load Map"); }
    QLineEdit* mapPath()
    {
        for (QLineEdit* pEdit : tuning->findChildren<QLineEdit*>()) {
            // Each spin box owns a QLineEdit of its own, so the path field is the first line edit
            // whose parent is not a spin box.
            if (!qobject_cast<QAbstractSpinBox*>(pEdit->parent())) {
                return pEdit;
            }
        }
        // Throws instead of returning null, so a page without the field fails at once rather than
        // crashing on use.
        throw std::logic_error("no map path field");
    }
    void chooseMap(const QString& path)
    {
        ModalWatcher modals;
        // An empty path cancels the chooser instead of choosing a file.
        modals.then(path.isEmpty() ? ModalWatcher::reject() : ModalWatcher::chooseFile(path));
        userClick(loadMap());
    }
    // Switches the module on, which sends the parameters.
    void switchOn()
    {
        // Cleared first so that requests()[0] is the record and requests()[1] the switch.
        board.requestsClear();
        userClick(enable());
    }
    QComboBox* fisheyeMode() { return fishEye()->pComboBoxMode; }
};

TEST_F(DewarpTuningTest, ShowingReadsTheBoardsDefaultsAndSendsNothing)
{
    // Cleared so that only what showing the tuning page asks for is checked.
    board.requestsClear();
    choose("Tuning");
    EXPECT_TRUE(onlyReads(board));
    EXPECT_FALSE(requestsOf(board, "rest::Dewarp::enableGet").empty());
    EXPECT_FALSE(requestsOf(board, "rest::Dewarp::configGet").empty());
    EXPECT_EQ(tuning->objectName(), "Dewarp");

    // A board as it starts: the stock lens model, distortion correction.
    const rest::Dewarp::Config defaults;
    for (int i = 0; i < 9; ++i) {
        // EXPECT_NEAR because the boxes round to 7 decimals; the perspective defaults are compared
        // exactly, so they must show without rounding.
        EXPECT_NEAR(distortion()->pDoubleSpinBoxes3x3[i]->value(), defaults.distortionMap[0].camera_matrix[i], 1e-7);
        EXPECT_DOUBLE_EQ(perspective()->pDoubleSpinBoxes3x3[i]->value(),
                         defaults.distortionMap[0].perspective_matrix[i]);
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(distortion()->pDoubleSpinBoxes8x1[i]->value(), defaults.distortionMap[0].distortion_coeff[i],
                    1e-7);
    }
    EXPECT_FALSE(enable()->isChecked());
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_EQ(fisheyeMode()->currentText(), "1-1-1");
    EXPECT_TRUE(mapPath()->text().isEmpty());

    // The page has no LED of its own.
    const Led led = ledOf(board);
    // Neither colour and no tip: the dewarp page leaves the LED unset.
    EXPECT_FALSE(led.isGreen || led.isRed);
    EXPECT_TRUE(led.tip.isEmpty());
}

TEST_F(DewarpTuningTest, AReadThatChangesEveryControlSendsNothingBack)
{
    showTuning();
    // "Module" chooses the sub-page; a read shows the distortion tab or the
    // fisheye tab as the dewarp type says.
    const ReadCheck check = ReadCheck().keeping({"Module"});
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page,
                                         [] {
                                             // The two records differ in the switch, the dewarp
                                             // type and every box, so together they change each
                                             // control the page shows.
                                             rest::Dewarp().configSet(boardRecord(1, 0, 0, 0), nullptr, 0).enableSet(true);
                                         },
                                         check));
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page,
                                         [] {
                                             rest::Dewarp().configSet(boardRecord(4, 544, 960, 0), nullptr, 0).enableSet(false);
                                         },
                                         check));
}

// The tab shown follows the dewarp type, the fisheye mode the split lines.
TEST_F(DewarpTuningTest, AReadShowsTheRecordTheTabAndTheMode)
{
    struct Case {
        uint32_t type, horizon, up, down;
        const char* tab;
        const char* mode;
    };
    // The mode digits follow whether the horizontal, upper and lower lines are non-zero; types 2
    // and 4 show the fisheye tab, 1 and 8 distortion correction. The last case keeps "1-0-0" only
    // because the case before it left that mode.
    const Case cases[] = {
        {4, 544, 960, 0, "Fisheye Dewarp", "1-1-0"},   {1, 0, 0, 0, "Distortion Correction", "0-0-0"},
        {8, 716, 716, 716, "Distortion Correction", "1-1-1"}, {2, 0, 300, 300, "Fisheye Dewarp", "0-1-1"},
        {2, 0, 0, 0, "Fisheye Dewarp", "0-0-0"},          {4, 100, 0, 7, "Fisheye Dewarp", "1-0-1"},
        {4, 100, 0, 0, "Fisheye Dewarp", "1-0-0"},
        // Unequal vertical lines without a horizontal one: no mode, the box
        // keeps what it showed.
        {2, 0, 300, 200, "Fisheye Dewarp", "1-0-0"},
    };
    showTuning();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.horizon) + " " + std::to_string(c.up) + " " +
                     std::to_string(c.down));
        // Only type-4 records have the switch on, so the cases see both locked and unlocked tabs.
        const bool isOn = c.type == 4;
        rest::Dewarp().configSet(boardRecord(c.type, c.horizon, c.up, c.down), nullptr, 0).enableSet(isOn);
        board.requestsClear();
        // Re-reads the board with the switch and record just stored, as a periodic refresh would.
        board.refreshStatus();
        EXPECT_TRUE(onlyReads(board));
        EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), c.tab);
        EXPECT_EQ(fisheyeMode()->currentText(), c.mode);
        EXPECT_EQ(enable()->isChecked(), isOn);
        // The tabs are locked exactly while the module is on.
        EXPECT_EQ(tabs()->isEnabled(), !isOn);
        EXPECT_TRUE(loadMap()->isEnabled()) << "a read leaves the map controls alone";
        const rest::Dewarp::Config expected = boardRecord(c.type, c.horizon, c.up, c.down);
        for (int i = 0; i < 9; ++i) {
            EXPECT_DOUBLE_EQ(distortion()->pDoubleSpinBoxes3x3[i]->value(),
                             expected.distortionMap[0].camera_matrix[i]);
            EXPECT_DOUBLE_EQ(perspective()->pDoubleSpinBoxes3x3[i]->value(),
                             expected.distortionMap[0].perspective_matrix[i]);
        }
        for (int i = 0; i < 8; ++i) {
            EXPECT_DOUBLE_EQ(distortion()->pDoubleSpinBoxes8x1[i]->value(),
                             expected.distortionMap[0].distortion_coeff[i]);
        }
    }
}

TEST_F(DewarpTuningTest, TheBoxesAreNotTypedInto)
{
    showTuning();
    QDoubleSpinBox* pBox = distortion()->pDoubleSpinBoxes3x3[0];
    const double shown = pBox->value();
    // The boxes are read-only, so typed text neither changes the value nor sends anything.
    userType(pBox, "5");
    EXPECT_DOUBLE_EQ(pBox->value(), shown);
    EXPECT_TRUE(board.requests().empty());
    for (QDoubleSpinBox* pEach : tuning->findChildren<QDoubleSpinBox*>()) {
        EXPECT_TRUE(pEach->isReadOnly());
        EXPECT_EQ(pEach->decimals(), 7);
        EXPECT_EQ(pEach->minimum(), -10000);
        EXPECT_EQ(pEach->maximum(), 10000);
    }
    // 26 = 9 distortion matrix + 8 coefficients + 9 perspective matrix boxes.
    EXPECT_EQ(tuning->findChildren<QDoubleSpinBox*>().size(), 26);
}

// Switched on, the page sends its record and then the switch; switched
// off, only the switch. Only while off can the parameters be changed.
TEST_F(DewarpTuningTest, SwitchingOnSendsTheParametersFirstAndLocksThem)
{
    rest::Dewarp().configSet(boardRecord(8, 716, 716, 716), nullptr, 0);
    showTuning();
    // A stale file first, so the check below can show it is rewritten empty rather than left
    // alone.
    QFile stale("user_map.bin");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("an earlier map");
    stale.close();

    switchOn();
    ASSERT_EQ(board.functions(),
              (std::vector<std::string>{"rest::Dewarp::configSet(...)", "rest::Dewarp::enableSet(...)"}));
    EXPECT_EQ(board.requests()[0]["id"].asInt(), int(rest::Dewarp::ConfigSet));
    EXPECT_TRUE(board.requests()[1]["enable"].asBool());
    EXPECT_EQ(board.requests()[1]["id"].asInt(), int(rest::Dewarp::EnableSet));
    // With no map chosen the "map" field travels as an empty string.
    EXPECT_EQ(board.requests()[0]["map"].asString(), "");
    EXPECT_TRUE(fileBytes("user_map.bin").isEmpty()) << "rewritten with no map";

    // The record: the request layer's defaults, with the boxes' values and
    // distortion correction.
    const rest::Dewarp::Config sent = lastConfig(board);
    rest::Dewarp::Config expected = boardRecord(1, 716, 716, 716);
    expected.params.dewarp_type = 1;
    EXPECT_TRUE(sameBytes(sent, expected)) << "only the shown fields differ from the defaults";
    EXPECT_FALSE(loadMap()->isEnabled());
    EXPECT_FALSE(mapPath()->isEnabled());
    EXPECT_FALSE(tabs()->isEnabled());

    // Switching off sends the switch alone and unlocks the map and tab controls.
    board.requestsClear();
    userClick(enable());
    ASSERT_EQ(board.functions(), std::vector<std::string>{"rest::Dewarp::enableSet(...)"});
    EXPECT_FALSE(board.requests()[0]["enable"].asBool());
    EXPECT_TRUE(loadMap()->isEnabled());
    EXPECT_TRUE(mapPath()->isEnabled());
    EXPECT_TRUE(tabs()->isEnabled());
}

// The current tab and the fisheye mode decide the dewarp type and the
// split lines; choosing them sends nothing by itself.
TEST_F(DewarpTuningTest, TheTabAndTheFisheyeModeChooseTheTypeAndLines)
{
    struct Case {
        const char* tab;
        const char* mode;
        uint32_t type, horizon, up, down;
    };
    const Case cases[] = {
        {"Fisheye Dewarp", "0-0-0", 2, 716, 716, 716}, {"Fisheye Dewarp", "0-1-1", 4, 0, 960, 960},
        {"Fisheye Dewarp", "1-0-0", 4, 544, 0, 0},     {"Fisheye Dewarp", "1-0-1", 4, 544, 0, 960},
        {"Fisheye Dewarp", "1-1-0", 4, 544, 960, 0},   {"Fisheye Dewarp", "1-1-1", 4, 544, 960, 960},
        {"Perspective", "1-1-1", 1, 716, 716, 716},    {"Distortion Correction", "0-1-1", 1, 716, 716, 716},
    };
    rest::Dewarp().configSet(boardRecord(1, 0, 0, 0), nullptr, 0);
    showTuning();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " " + c.mode);
        // The mode box lives on the fisheye tab, so the mode is set there first and then the
        // case's tab is chosen, showing the current tab decides the type.
        userChooseTab(tabs(), "Fisheye Dewarp");
        userChoose(fisheyeMode(), c.mode);
        userChooseTab(tabs(), c.tab);
        // Choosing a tab or mode sends nothing; only switching on does.
        EXPECT_TRUE(board.requests().empty());
        switchOn();
        const rest::Dewarp::Config sent = lastConfig(board);
        EXPECT_EQ(sent.params.dewarp_type, c.type);
        EXPECT_EQ(sent.params.split_horizon_line, c.horizon);
        EXPECT_EQ(sent.params.split_vertical_line_up, c.up);
        EXPECT_EQ(sent.params.split_vertical_line_down, c.down);
        // Switching off and clearing make the next case's lastConfig its own record.
        userClick(enable());
        board.requestsClear();
    }
}

// The map is thinned to every 16th entry across and down, always ending
// on the last column and row; the board and "user_map.bin" get the same
// bytes.
TEST_F(DewarpTuningTest, TheUserMapTravelsAsASampledGrid)
{
    struct Case {
        uint32_t width, height;
        uint32_t cols, rows;
        uint32_t lastX, lastY;
    };
    // The cases show ceil(size / 16) + 1 samples per axis, e.g. 1920 gives 120 steps plus 1919; a
    // 1-wide or 1-high map still gives two, and 17 wide gives 0, 16, 16.
    const Case cases[] = {
        {1920, 1080, 121, 69, 1919, 1079},
        {16, 16, 2, 2, 15, 15},
        {17, 1, 3, 2, 16, 0},
        {1, 1, 2, 2, 0, 0},
    };
    showTuning();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        chooseMap(mapFile("map.bin", c.width, c.height));
        switchOn();
        ASSERT_EQ(board.functions().size(), 2u);
        // The map travels base64-encoded in the record request's "map" field.
        const QByteArray sent = QByteArray::fromBase64(board.requests()[0]["map"].asCString());
        EXPECT_EQ(uint64_t(sent.size()), uint64_t(c.cols) * c.rows * 4);
        EXPECT_EQ(fileBytes("user_map.bin"), sent);
        const std::vector<uint32_t> grid = words(sent);
        ASSERT_EQ(grid.size(), size_t(c.cols) * c.rows);
        for (uint32_t r = 0; r < c.rows; ++r) {
            for (uint32_t col = 0; col < c.cols; ++col) {
                // Inner samples are 16 apart, held at the last index so a step past the edge
                // repeats it; the final column and row take the last index.
                const uint32_t x = col + 1 == c.cols ? c.lastX : std::min(16 * col, c.width - 1);
                const uint32_t y = r + 1 == c.rows ? c.lastY : std::min(16 * r, c.height - 1);
                ASSERT_EQ(grid[r * c.cols + col], y << 16 | x) << "grid entry " << col << ", " << r;
            }
        }
        const rest::Dewarp::Config record = lastConfig(board);
        // The record itself says no user map, as the map travels in its own field.
        EXPECT_EQ(record.distortionMap[0].userMapSize, 0u) << "the map travels beside the record";
        board.requestsClear();
        userClick(enable());
    }
    // The last case, 1 x 1, left a 2 x 2 grid of 4-byte words: 16 bytes.
    EXPECT_EQ(fileBytes("user_map.bin").size(), 2 * 2 * 4);

    // Cancelling the chooser drops the map.
    chooseMap(QString());
    // Cancelling clears the path field, and the next send carries no map.
    EXPECT_TRUE(mapPath()->text().isEmpty());
    switchOn();
    EXPECT_EQ(board.requests()[0]["map"].asString(), "");
}

// A map file must hold its header and every entry it announces; else the
// page says so and sends nothing, and "user_map.bin" stays as it was.
TEST_F(DewarpTuningTest, AnIncompleteMapIsRefusedBeforeAnythingIsSent)
{
    struct Case {
        const char* name;
        uint32_t width, height;
        int cut;
    };
    // Zero sizes, one byte or one entry short and a header cut to 8 bytes; "huge" and "wrapping"
    // hold only a header, and 0x80000000 * 2 = 2^32 entries wraps to 0 in 32-bit arithmetic,
    // matching an empty body.
    const Case cases[] = {
        {"zero-width.bin", 0, 1080, 0},
        {"zero-height.bin", 1920, 0, 0},
        {"one-byte-short.bin", 64, 32, 1},
        {"one-entry-short.bin", 64, 32, 4},
        {"half-header.bin", 64, 32, 64 * 32 * 4 + 8},
        {"huge.bin", 0xFFFFFFFFu, 0xFFFFFFFFu, 0},
        {"wrapping.bin", 0x80000000u, 2, 0},
    };
    showTuning();
    // Earlier contents, so each case can show the copy was not touched.
    QFile earlier("user_map.bin");
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = mapFile(c.name, c.width, c.height, c.cut);
        chooseMap(path);
        switchOn();
        EXPECT_TRUE(board.requests().empty()) << "neither the record nor the switch";
        // The message starts with the chosen file's absolute path.
        EXPECT_TRUE(board.statusText().startsWith("Load map failed: " + path)) << board.statusText().toStdString();
        EXPECT_EQ(fileBytes("user_map.bin"), "earlier");
        EXPECT_TRUE(enable()->isChecked()) << "the box stays as the user left it";
        // Switches off again so the next case starts from an unchecked box.
        userClick(enable());
        board.requestsClear();
    }
}

// "user_map.bin" is only a copy for a look: a copy that cannot be written
// whole leaves the earlier one as it was (no part of the new map in it,
// nothing beside it), and the send goes on.
TEST_F(DewarpTuningTest, ACopyThatCannotBeWrittenWholeLeavesTheEarlierOne)
{
    showTuning();
    QFile earlier("user_map.bin");
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    // map.bin is written before the limit is set, so only the copy made at switch-on meets it.
    chooseMap(mapFile("map.bin", 1920, 1080));

    // Files may grow to 4 KiB only while the module is switched on: the
    // copy's 33,396 bytes fail part-way.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A hard limit under 4 KiB would make raising the soft limit to 4096 fail, so the test skips.
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < 4096) {
        GTEST_SKIP() << "the file size limit is already below 4 KiB";
    }
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    // Ignoring SIGXFSZ makes an oversized write fail with an error instead of ending the process.
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    switchOn();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);

    EXPECT_EQ(fileBytes("user_map.bin"), "earlier");
    // The pattern with hidden files also catches any partial or temporary file beside the copy.
    EXPECT_EQ(QDir().entryList({"user_map.bin*"}, QDir::Files | QDir::Hidden), QStringList{"user_map.bin"});
    ASSERT_EQ(board.functions().size(), 2u);
    // The board still gets the whole sampled map despite the failed copy.
    EXPECT_EQ(QByteArray::fromBase64(board.requests()[0]["map"].asCString()).size(), 121 * 69 * 4);
}

TEST_F(DewarpTuningTest, AMapThatDoesNotOpenIsReportedAndTheSendGoesOn)
{
    showTuning();
    const QString path = mapFile("gone.bin", 16, 16);
    chooseMap(path);
    // Removed after choosing, so the file is only missing when the page opens it at switch-on.
    QFile::remove(path);
    switchOn();
    // Unlike an incomplete map, an unopened file is reported and both requests still go, with an
    // empty map.
    EXPECT_EQ(board.statusText(), "Open file failed: " + path);
    ASSERT_EQ(board.functions().size(), 2u);
    EXPECT_EQ(board.requests()[0]["map"].asString(), "");
}

// A calibration goes out at once even while the module is on and the
// tabs are locked; values beyond the boxes' range go out as the boxes
// show them.
TEST_F(DewarpTuningTest, ACalibrationIsSentAtOnceEvenWhileOn)
{
    showTuning();
    switchOn();
    ASSERT_FALSE(tabs()->isEnabled());
    board.requestsClear();

    clb::Merrow::DewarpResult result = library.result;
    // 12345.6 and -20000 lie beyond the boxes' range of +-10000, so the record carries 10000 and
    // -10000.
    result.matrix[2] = 12345.6;
    result.coefficients[3] = -20000;
    tuning->configSet(result);
    ASSERT_EQ(board.functions(), std::vector<std::string>{"rest::Dewarp::configSet(...)"});
    const rest::Dewarp::Config sent = lastConfig(board);
    EXPECT_EQ(sent.distortionMap[0].camera_matrix[2], 10000);
    // A calibration fills the perspective matrix as well as the camera matrix.
    EXPECT_EQ(sent.distortionMap[0].perspective_matrix[2], 10000);
    EXPECT_EQ(sent.distortionMap[0].distortion_coeff[3], -10000);
    EXPECT_EQ(distortion()->pDoubleSpinBoxes3x3[2]->value(), 10000);
    EXPECT_DOUBLE_EQ(sent.distortionMap[0].camera_matrix[0], result.matrix[0]);
    const rest::Dewarp::Config defaults;
    // The result holds four coefficients; the other four keep the values read, here the defaults.
    for (int i = 4; i < 8; ++i) {
        EXPECT_NEAR(sent.distortionMap[0].distortion_coeff[i], defaults.distortionMap[0].distortion_coeff[i], 1e-7)
            << "the last four coefficients as read";
    }
}

// "Load from File" fills its tab from a calibration file and sends
// nothing; the values go out with the next send.
TEST_F(DewarpTuningTest, LoadFromFileFillsItsTabOnly)
{
    showTuning();
    const double coefficient4 = distortion()->pDoubleSpinBoxes8x1[4]->value();
    const double perspective0 = perspective()->pDoubleSpinBoxes3x3[0]->value();
    // The stub library reads nothing, so an empty file with a calibration-style name is enough.
    const QString yaml = QFileInfo("dewarp_2026-12-14_12-00-00.yml").absoluteFilePath();
    QFile file(yaml);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ModalWatcher modals;
    modals.then(ModalWatcher::chooseFile(yaml));
    userClick(distortion()->pPushButtonLoadFile);
    // The stub records the absolute path the chooser returned.
    ASSERT_EQ(library.yamlFiles, std::vector<std::string>{yaml.toStdString()});
    EXPECT_TRUE(board.requests().empty());
    for (int i = 0; i < 9; ++i) {
        EXPECT_DOUBLE_EQ(distortion()->pDoubleSpinBoxes3x3[i]->value(), library.yamlResult.matrix[i]);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(distortion()->pDoubleSpinBoxes8x1[i]->value(), library.yamlResult.coefficients[i]);
    }
    // A YAML result holds four coefficients, so the fifth box keeps its value.
    EXPECT_DOUBLE_EQ(distortion()->pDoubleSpinBoxes8x1[4]->value(), coefficient4);
    EXPECT_DOUBLE_EQ(perspective()->pDoubleSpinBoxes3x3[0]->value(), perspective0) << "the other tab is unchanged";

    // The perspective tab has its own button, filling its matrix from the same YAML result.
    userChooseTab(tabs(), "Perspective");
    modals.then(ModalWatcher::chooseFile(yaml));
    userClick(perspective()->pPushButtonLoadFile);
    for (int i = 0; i < 9; ++i) {
        EXPECT_DOUBLE_EQ(perspective()->pDoubleSpinBoxes3x3[i]->value(), library.yamlResult.matrix[i]);
    }
    EXPECT_TRUE(board.requests().empty());

    // Cancelled: nothing read.
    modals.then(ModalWatcher::reject());
    userClick(perspective()->pPushButtonLoadFile);
    // A cancelled chooser does not call the library, so the count stays at the two loads.
    EXPECT_EQ(library.yamlFiles.size(), 2u);

    switchOn();
    const rest::Dewarp::Config sent = lastConfig(board);
    EXPECT_DOUBLE_EQ(sent.distortionMap[0].perspective_matrix[1], library.yamlResult.matrix[1]);
    // The loaded values reach the board only with the next switch-on.
    EXPECT_DOUBLE_EQ(sent.distortionMap[0].camera_matrix[1], library.yamlResult.matrix[1]);
    EXPECT_DOUBLE_EQ(sent.distortionMap[0].distortion_coeff[0], library.yamlResult.coefficients[0]);
}

TEST_F(DewarpTuningTest, AnUnreadableCalibrationFileIsReportedAndChangesNothing)
{
    showTuning();
    // A non-empty yamlFailure makes the stub throw; the page shows the exception text as it is.
    library.yamlFailure = "Reading the dewarp calibration failed: no camera matrix in the file";
    const double shown = distortion()->pDoubleSpinBoxes3x3[0]->value();
    ModalWatcher modals;
    QFile file("broken.yml");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    modals.then(ModalWatcher::chooseFile(QFileInfo(file).absoluteFilePath()));
    userClick(distortion()->pPushButtonLoadFile);
    EXPECT_EQ(board.statusText(), QString::fromStdString(library.yamlFailure));
    EXPECT_DOUBLE_EQ(distortion()->pDoubleSpinBoxes3x3[0]->value(), shown);
    EXPECT_TRUE(board.requests().empty());
}

TEST_F(DewarpTuningTest, BoardFailuresAreReportedAndChangeNothingElse)
{
    rest::Dewarp().configSet(boardRecord(8, 716, 716, 716), nullptr, 0);
    showTuning();
    const double shown = distortion()->pDoubleSpinBoxes3x3[0]->value();

    // A refused record: the switch is not sent, yet the box stays checked
    // and the parameters are locked.
    board.boardFails("rest::Dewarp::configSet(...)", "record refused");
    switchOn();
    EXPECT_EQ(board.statusText(), "Server: record refused");
    // The switch is not sent after a refused record.
    EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Dewarp::configSet(...)"});
    EXPECT_TRUE(enable()->isChecked());
    EXPECT_FALSE(tabs()->isEnabled());
    board.boardRecovers("rest::Dewarp::configSet(...)");

    // A refused switch-off still leaves the box unchecked and the tabs unlocked.
    board.boardFails("rest::Dewarp::enableSet(...)", "switch refused");
    board.requestsClear();
    userClick(enable());
    EXPECT_EQ(board.statusText(), "Server: switch refused");
    EXPECT_FALSE(enable()->isChecked());
    EXPECT_TRUE(tabs()->isEnabled());
    board.boardRecovers("rest::Dewarp::enableSet(...)");

    struct Case {
        const char* function;
        Json::Value reply;
        const char* shown;
    };
    // Two refused reads, then a config reply the page cannot decode as a Config.
    const Case cases[] = {
        {"rest::Dewarp::configGet(...)", replyFailure("no record"), "Server: no record"},
        {"rest::Dewarp::enableGet(...)", replyFailure("no state"), "Server: no state"},
        {"rest::Dewarp::configGet(...)", replyRecord("config", 700), "Base64 decode failed: object size not match"},
    };
    // The board holds a fisheye record with other boxes, so a read applied despite a failure would
    // change the box value or the tab.
    rest::Dewarp().configSet(boardRecord(4, 544, 960, 960), nullptr, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        board.boardReplies(c.function, c.reply);
        board.requestsClear();
        board.refreshStatus();
        EXPECT_EQ(board.statusText(), c.shown);
        // Each failed read shows its message, sends nothing back and leaves the screen as it was.
        EXPECT_TRUE(onlyReads(board));
        EXPECT_DOUBLE_EQ(distortion()->pDoubleSpinBoxes3x3[0]->value(), shown);
        EXPECT_EQ(tabs()->currentIndex(), 0);
        board.boardRecovers(c.function);
    }
}

TEST_F(DewarpTuningTest, RendersReadably)
{
    showTuning();
    // One shot per tab, so each tab's layout is checked for content.
    EXPECT_TRUE(showsContent(shootSmallest(board, "dewarp-tuning")));
    userChooseTab(tabs(), "Fisheye Dewarp");
    EXPECT_TRUE(showsContent(shootSmallest(board, "dewarp-tuning-fisheye")));
    userChooseTab(tabs(), "Perspective");
    EXPECT_TRUE(showsContent(shootSmallest(board, "dewarp-tuning-perspective")));
}

}  // namespace
}  // namespace lumidesk::test

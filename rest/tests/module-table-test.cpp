/*
 * Runs table-driven checks over the module request classes, one parameter row per method. A
 * RecordRead row pairs a record getter with its reply key and size. Each read fills the record
 * with a pattern and keeps whatever bytes remain, even when the read raises; the test then asserts
 * that only a base64 text of exactly the record's size, under the right key, is copied in. An
 * OnOff row wraps enableGet and enableSet together with their request ids. These rows run first
 * against scripted replies covering the shapes an enable value may take, then against the
 * simulated board, where every module must start off and keep what it is set to.
 */
#include "board-fixture.h"
#include "colour-test-support.h"

#include "board-sim/bytes.h"
#include "rest/ae.h"
#include "rest/af.h"
#include "rest/ahdr.h"
#include "rest/avs.h"
#include "rest/awb.h"
#include "rest/ca.h"
#include "rest/cac.h"
#include "rest/cnr.h"
#include "rest/cproc.h"
#include "rest/dci.h"
#include "rest/dehaze.h"
#include "rest/demosaic.h"
#include "rest/dg.h"
#include "rest/dnr2.h"
#include "rest/dnr3.h"
#include "rest/dpcc.h"
#include "rest/dpf.h"
#include "rest/ee.h"
#include "rest/filter.h"
#include "rest/gc.h"
#include "rest/ge.h"
#include "rest/hdr.h"
#include "rest/ie.h"
#include "rest/lsc.h"
#include "rest/lut3d.h"
#include "rest/rgbir.h"
#include "rest/simp.h"
#include "rest/wb.h"
#include "rest/wdr.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The behaviours that the module classes share, one row per method.

namespace rest::test {
namespace {

// ---- Records read from a reply -------------------------------------------

struct RecordRead {
    // Also serves as the test-name suffix and the row's printed form.
    const char* name;
    // The key the method reads, and a key of the same reply that it does not.
    const char* key;
    // Holds a record of the right size in the reply, so taking it would show that the method reads
    // the wrong key.
    const char* otherKey;
    // The record's sizeof, padding included; only a decoded text of exactly this length is
    // accepted.
    size_t size;
    // Sizes a board of another generation (or a broken one) might send,
    // besides one byte less, one byte more and none.
    std::vector<size_t> wrongSizes;
    // Reads into a pattern-filled record and leaves the record's bytes
    // afterwards in `bytes`, also when the read raises.
    std::function<void(std::string& bytes)> read;
};

// Lets gtest print a row by its name instead of dumping its bytes, which include std::function
// members.
void PrintTo(const RecordRead& value, std::ostream* out)
{
    *out << value.name;
}

// `part` picks the record out of what the method fills.
template <typename Holder, typename Call, typename Part>
std::function<void(std::string&)> partReader(Call call, Part part)
{
    // call and part are copied into the closure, because it outlives this function inside the row.
    return [call, part](std::string& bytes) {
        Holder holder{};
        auto& record = part(holder);
        // Every byte becomes 0xA5, so any byte the read writes shows up in the test's comparison.
        patternFill(record);
        try {
            call(holder);
        } catch (...) {
            // Taken before rethrowing, so the test can see whether a refused reply changed the
            // record.
            bytes = bytesOfRecord(record);
            throw;
        }
        bytes = bytesOfRecord(record);
    };
}

template <typename Record, typename Call>
std::function<void(std::string&)> reader(Call call)
{
    // For methods that fill the record itself, the part is the whole holder.
    return partReader<Record>(call, [](Record& record) -> Record& { return record; });
}

class RecordReads : public ScriptedTest, public ::testing::WithParamInterface<RecordRead> {};

TEST_P(RecordReads, OnlyTheExactSizeUnderItsKeyIsTaken)
{
    const RecordRead& row = GetParam();
    // One byte short, one byte over and empty must all be refused, along with the row's own near
    // misses.
    std::vector<size_t> wrongSizes{row.size - 1, row.size + 1, 0};
    wrongSizes.insert(wrongSizes.end(), row.wrongSizes.begin(), row.wrongSizes.end());

    std::vector<std::string> replies;
    for (const size_t size : wrongSizes) {
        // Each wrong size goes under the right key, filled with 0x11 so that any copy would be
        // seen.
        replies.push_back(recordReply(row.key, std::string(size, '\x11')));
    }
    // Right size under the wrong key.
    replies.push_back(recordReply(row.otherKey, std::string(row.size, '\x11')));
    replies.push_back("{}");             // no record at all
    replies.push_back(R"({"error":0})");  // the same, as a board says it
    for (const auto& body : replies) {
        SCOPED_TRACE(body);
        reply(body);
        std::string bytes;
        // expectSizeError requires the read to raise the size error; afterwards the record must
        // still be all pattern.
        expectSizeError([&] { row.read(bytes); });
        EXPECT_EQ(bytes, std::string(row.size, '\xA5')) << "the record was changed";
    }

    // A JSON array in place of the base64 text must raise, though not necessarily with the size
    // error.
    reply(std::string(R"({")") + row.key + R"(": [1]})");  // not a text
    std::string bytes;
    EXPECT_ANY_THROW(row.read(bytes));

    // Exactly the record's size under its key is copied byte for byte.
    reply(recordReply(row.key, std::string(row.size, '\x11')));
    ASSERT_NO_THROW(row.read(bytes));
    EXPECT_EQ(bytes, std::string(row.size, '\x11'));
}

// Test names come from the rows' names, so each name must be unique. The lens-shading status row
// reads under "config" and must ignore "status". The Ahdr, Ca and Dci rows use "table" as the
// neighbouring key.
INSTANTIATE_TEST_SUITE_P(
    AutoControlAndColour, RecordReads,
    ::testing::Values(
        RecordRead{"AeConfig", "config", "status", 36, {}, reader<Ae::Config>([](auto& c) {
                       Ae().configGet(c, Ae::V1);
                   })},
        RecordRead{"AeStatus", "status", "config", 1536, {}, reader<Ae::Status>([](auto& s) {
                       Ae().statusGet(s, Ae::V2);
                   })},
        RecordRead{"AhdrConfig", "config", "table", 72, {}, reader<Ahdr::Config>([](auto& c) {
                       Ahdr().configGet(c, Ahdr::V1);
                   })},
        RecordRead{"AwbConfig", "config", "status", 212, {}, reader<Awb::Config>([](auto& c) { Awb().configGet(c); })},
        RecordRead{"AwbStatus", "status", "config", 32, {}, reader<Awb::Status>([](auto& s) { Awb().statusGet(s); })},
        RecordRead{"WbConfig", "config", "status", 60, {}, reader<Wb::Config>([](auto& c) { Wb().configGet(c); })},
        RecordRead{"CprocConfig", "config", "status", 28, {}, reader<Cproc::Config>([](auto& c) {
                       Cproc().configGet(c);
                   })},
        RecordRead{"IeConfig", "config", "status", 20, {}, reader<Ie::Config>([](auto& c) { Ie().configGet(c); })},
        RecordRead{"CaConfig", "config", "table", 32, {}, reader<Ca::Config>([](auto& c) { Ca().configGet(c); })},
        RecordRead{"DciConfig", "config", "table", 56, {}, reader<Dci::Config>([](auto& c) { Dci().configGet(c); })},
        RecordRead{"CacStatus", "status", "config", 56, {}, reader<Cac::Status>([](auto& s) { Cac().statusGet(s); })},
        RecordRead{"LscStatus", "config", "status", 2376, {}, reader<Lsc::Status>([](auto& s) { Lsc().statusGet(s); })},
        RecordRead{"RgbirConfig", "config", "status", 216, {}, reader<Rgbir::Config>([](auto& c) {
                       Rgbir().configGet(c);
                   })}),
    [](const ::testing::TestParamInfo<RecordRead>& info) { return std::string(info.param.name); });

// Rows with an extra size list a nearby length that must also be refused. The three Hdr rows show
// that every generation still demands the full 376-byte union.
INSTANTIATE_TEST_SUITE_P(
    ToneBayerAndNoise, RecordReads,
    ::testing::Values(
        RecordRead{"Dg", "config", "status", 8, {4}, reader<Dg::Config>([](auto& c) { Dg().configGet(c); })},
        RecordRead{"Dpcc", "config", "status", 4, {}, reader<Dpcc::Config>([](auto& c) { Dpcc().configGet(c); })},
        RecordRead{"Ge", "config", "status", 4, {8}, reader<Ge::Config>([](auto& c) { Ge().configGet(c); })},
        RecordRead{"GcV1", "config", "status", 2376, {88}, reader<Gc::Config>([](auto& c) {
                       Gc().configGet(c, Gc::V1);
                   })},
        RecordRead{"GcV2", "config", "status", 2376, {792}, reader<Gc::Config>([](auto& c) {
                       Gc().configGet(c, Gc::V2);
                   })},
        RecordRead{"HdrV1", "config", "status", 376, {8}, reader<Hdr::Config>([](auto& c) {
                       Hdr().configGet(c, Hdr::V1);
                   })},
        RecordRead{"HdrV2", "config", "status", 376, {372}, reader<Hdr::Config>([](auto& c) {
                       Hdr().configGet(c, Hdr::V2);
                   })},
        RecordRead{"HdrV2Lite", "config", "status", 376, {172}, reader<Hdr::Config>([](auto& c) {
                       Hdr().configGet(c, Hdr::V2_LITE);
                   })},
        // Generation 1 reads its curve, never "config".
        RecordRead{"WdrV1", "curve", "config", 100, {}, reader<Wdr::Config>([](auto& c) {
                       Wdr().configGet(c, Wdr::V1);
                   })},
        RecordRead{"DeMosaicV1", "config", "status", 124, {2}, reader<DeMosaic::Config>([](auto& c) {
                       DeMosaic().configGet(c, DeMosaic::V1);
                   })},
        RecordRead{"DeMosaicV2", "config", "status", 124, {122}, reader<DeMosaic::Config>([](auto& c) {
                       DeMosaic().configGet(c, DeMosaic::V2);
                   })},
        RecordRead{"Dnr2V1", "config", "status", 32, {24}, reader<Dnr2::Config>([](auto& c) {
                       Dnr2().configGet(c, Dnr2::V1);
                   })},
        RecordRead{"Dnr2V5", "config", "status", 32, {}, reader<Dnr2::Config>([](auto& c) {
                       Dnr2().configGet(c, Dnr2::V5);
                   })},
        RecordRead{"Dnr3V1", "config", "status", 64, {32}, reader<Dnr3::Config>([](auto& c) {
                       Dnr3().configGet(c, Dnr3::V1);
                   })},
        RecordRead{"Dnr3V3", "config", "status", 64, {40}, reader<Dnr3::Config>([](auto& c) {
                       Dnr3().configGet(c, Dnr3::V3);
                   })},
        RecordRead{"Dnr3V3_2", "config", "status", 64, {}, reader<Dnr3::Config>([](auto& c) {
                       Dnr3().configGet(c, Dnr3::V3_2);
                   })},
        // The record's bytes, padding included, inside the configuration.
        RecordRead{"Ee", "config", "status", 16, {}, partReader<Ee::Config>([](auto& c) { Ee().configGet(c); },
                                                                          [](Ee::Config& c) -> FotrixEeConfig_t& {
                                                                              // Only the record inside Ee::Config is
                                                                              // pattern-filled and compared; the rest of the
                                                                              // configuration is not checked.
                                                                              return c.config;
                                                                          })}),
    [](const ::testing::TestParamInfo<RecordRead>& info) { return std::string(info.param.name); });

// Records without their tail padding are refused.
TEST_F(ScriptedTest, RecordsWithoutTheirTailPaddingAreRefused)
{
    // Two bytes short of the 56-byte record; dci stays all zero from value initialisation.
    reply(recordReply("config", std::string(54, '\x22')));
    Dci::Config dci{};
    expectSizeError([&] { Dci().configGet(dci); });
    EXPECT_EQ(bytesOfRecord(dci), std::string(56, '\0'));

    // 212 zero bytes are 70 full groups plus two leftover bytes, so base64 needs 71 groups, 284
    // characters, ending in one padding sign.
    const std::string text = board_sim::Bytes(212).base64();
    EXPECT_EQ(text.size(), 284u);
    EXPECT_EQ(text.back(), '=');
    reply(R"({"error":0,"config":")" + text + R"("})");
    Rgbir::Config rgbir{};
    // Rgbir's record is 216 bytes, so 212 bytes, the record without its final four, are refused as
    // well.
    expectSizeError([&] { Rgbir().configGet(rgbir); });
    EXPECT_EQ(bytesOfRecord(rgbir), std::string(216, '\0'));
}

// ---- The on/off state ------------------------------------------------------

struct OnOff {
    const char* name;
    // Request ids, taken from the module's EnableGet and EnableSet enumerators.
    int getId;
    int setId;
    // The state is read as an integer (non-zero is on) instead of a bool.
    bool isIntegerRead;
    // Reads the state into a flag that holds `start` beforehand.
    std::function<bool(bool start)> get;
    // Sends the given state.
    std::function<void(bool)> set;
};

void PrintTo(const OnOff& value, std::ostream* out)
{
    *out << value.name;
}

class OnOffStates : public ScriptedTest, public ::testing::WithParamInterface<OnOff> {};

TEST_P(OnOffStates, ReadAsTheModuleReadsIt)
{
    const OnOff& row = GetParam();
    struct Case {
        const char* body;
        bool isOn;
    };
    // Non-zero numbers count as on, and a missing or null value as off. 0.5 separates the two
    // readings: an integer read truncates it to 0, and so to off, while a boolean read takes any
    // non-zero as on.
    const std::vector<Case> cases{
        {R"({"enable": true})", true},
        {R"({"enable": false})", false},
        {R"({"enable": 2})", true},
        {R"({"enable": -1})", true},
        {R"({"enable": 0})", false},
        {"{}", false},
        {R"({"enable": null})", false},
        {R"({"enable": 0.5})", !row.isIntegerRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        reply(c.body);
        // From the other state, so that a flag left alone shows.
        EXPECT_EQ(row.get(!c.isOn), c.isOn);
        // Each read issues the module's own get id.
        EXPECT_EQ(lastRequest()["id"].asInt(), row.getId);
    }
    reply(R"({"enable": "on"})");
    // Text is neither a number nor a boolean, so the read must raise.
    EXPECT_ANY_THROW(row.get(false));
}

TEST_P(OnOffStates, SentAsABoolean)
{
    const OnOff& row = GetParam();
    for (const bool state : {true, false}) {
        reply("{}");
        row.set(state);
        const Json::Value jQuery = lastRequest();
        EXPECT_EQ(jQuery["id"].asInt(), row.setId);
        // Even modules that read an integer must send a JSON boolean, not 0 or 1.
        EXPECT_TRUE(jQuery["enable"].isBool());
        EXPECT_EQ(jQuery["enable"].asBool(), state);
    }
}

template <typename Module, typename... Generation>
std::function<bool(bool)> enableGetter(Generation... generation)
{
    // The module's out-parameter starts at the given value and is returned as the module leaves
    // it, so a read that writes nothing returns the start value.
    return [=](bool isEnable) {
        // An empty generation pack calls the module without a generation argument.
        Module().enableGet(isEnable, generation...);
        return isEnable;
    };
}

template <typename Module, typename... Generation>
std::function<void(bool)> enableSetter(Generation... generation)
{
    return [=](bool isEnable) { Module().enableSet(isEnable, generation...); };
}

template <typename Module, typename... Generation>
OnOff onOff(const char* name, bool isIntegerRead, Generation... generation)
{
    // The ids come from the module type itself, so a row cannot pair one module's calls with
    // another module's ids.
    return OnOff{name,
                 Module::EnableGet,
                 Module::EnableSet,
                 isIntegerRead,
                 enableGetter<Module>(generation...),
                 enableSetter<Module>(generation...)};
}

// Each module with generations is scripted under one generation here and tried on the board under
// a different one below.
INSTANTIATE_TEST_SUITE_P(ToneBayerAndNoise, OnOffStates,
                         ::testing::Values(onOff<Dg>("Dg", false), onOff<Dehaze>("Dehaze", false),
                                           onOff<Dpcc>("Dpcc", false), onOff<Dpf>("Dpf", false), onOff<Ge>("Ge", false),
                                           onOff<Gc>("Gc", false, Gc::V2), onOff<Hdr>("Hdr", false, Hdr::V1_2),
                                           onOff<Wdr>("Wdr", false, Wdr::V4),
                                           onOff<DeMosaic>("DeMosaic", true, DeMosaic::V1),
                                           onOff<Dnr2>("Dnr2", false, Dnr2::V5), onOff<Dnr3>("Dnr3", false, Dnr3::V1),
                                           onOff<Ee>("Ee", false), onOff<Filter>("Filter", true)),
                         [](const ::testing::TestParamInfo<OnOff>& info) { return std::string(info.param.name); });

// The on/off state of the lens-shading module is read by its own spelling.
OnOff lscOnOff()
{
    // Lsc's getter is spelled enabelGet, so the generic enableGetter cannot call it; the generic
    // setter still works.
    return OnOff{"Lsc", Lsc::EnableGet, Lsc::EnableSet, false,
                 [](bool isEnable) {
                     Lsc().enabelGet(isEnable);
                     return isEnable;
                 },
                 enableSetter<Lsc>()};
}

// A function, because the scripted suite and the board-backed suite take the same rows.
std::vector<OnOff> colourOnOffs()
{
    return {onOff<Ae>("AeV1", false, Ae::V1),
            onOff<Ae>("AeV2", false, Ae::V2),
            onOff<Ahdr>("Ahdr", false, Ahdr::V1),
            onOff<Af>("Af", false),
            onOff<Avs>("Avs", false),
            onOff<Awb>("Awb", false),
            onOff<Cproc>("Cproc", false),
            onOff<Ie>("Ie", false),
            onOff<Lut3d>("Lut3d", true),
            onOff<Ca>("Ca", false),
            onOff<Dci>("Dci", false),
            onOff<Cac>("Cac", false),
            lscOnOff(),
            onOff<Cnr>("Cnr", false),
            onOff<Rgbir>("Rgbir", false),
            onOff<Simp>("Simp", false)};
}

INSTANTIATE_TEST_SUITE_P(AutoControlAndColour, OnOffStates, ::testing::ValuesIn(colourOnOffs()),
                         [](const ::testing::TestParamInfo<OnOff>& info) { return std::string(info.param.name); });

// Against the simulated board: every module starts off and keeps the state
// it was given.
class OnOffKept : public BoardTest, public ::testing::WithParamInterface<OnOff> {};

TEST_P(OnOffKept, StartsOffAndKeepsItsState)
{
    const OnOff& row = GetParam();
    // Starting from true, a false result shows that the board reported the module off.
    EXPECT_FALSE(row.get(true));
    // True, false, then true again covers both transitions and a second switch-on.
    for (const bool isEnable : {true, false, true}) {
        row.set(isEnable);
        // Read from the opposite value, so a flag the read leaves alone fails.
        EXPECT_EQ(row.get(!isEnable), isEnable);
    }
}

INSTANTIATE_TEST_SUITE_P(AutoControlAndColour, OnOffKept, ::testing::ValuesIn(colourOnOffs()),
                         [](const ::testing::TestParamInfo<OnOff>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(ToneBayerAndNoise, OnOffKept,
                         ::testing::Values(onOff<Dg>("Dg", false), onOff<Dehaze>("Dehaze", false),
                                           onOff<Dpcc>("Dpcc", false), onOff<Dpf>("Dpf", false), onOff<Ge>("Ge", false),
                                           onOff<Gc>("Gc", false, Gc::V1), onOff<Hdr>("Hdr", false, Hdr::V2),
                                           onOff<Wdr>("Wdr", false, Wdr::V1),
                                           onOff<DeMosaic>("DeMosaic", true, DeMosaic::V2),
                                           onOff<Dnr2>("Dnr2", false, Dnr2::V1),
                                           onOff<Dnr3>("Dnr3", false, Dnr3::V3_2), onOff<Ee>("Ee", false),
                                           onOff<Filter>("Filter", true)),
                         [](const ::testing::TestParamInfo<OnOff>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rest::test

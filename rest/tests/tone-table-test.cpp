/*
 * Runs table-driven tests of behaviour shared by the tone, Bayer and noise module classes against
 * scripted replies, plus one run against the simulated board. RecordReads checks that a reply
 * record of any size but the exact one, a missing record or one that is not text leaves the
 * caller's record untouched, while the exact size is copied in whole. OnOffStates checks how each
 * module reads the enable member of a reply and that it sends the state as a JSON boolean. Rows
 * come from reader and onOff, which wrap module calls in std::function so that one test body
 * serves every module and generation.
 */
#include "board-fixture.h"
#include "record-bytes.h"

#include "exception.h"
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
#include "rest/wdr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The behaviours that the tone, Bayer and noise module classes share, one
// row per method.

namespace rest::test {
namespace {

// ---- Records read from a reply -------------------------------------------

struct RecordRead {
    // Printed by PrintTo and used as the test name suffix, so it must be a valid identifier.
    const char* name;
    // The reply member that holds the record's Base64 text.
    const char* key;
    // The record's exact byte size, the only size the read may accept.
    size_t size;
    // Sizes a board of another generation (or a broken one) might send.
    std::vector<size_t> wrongSizes;
    // Reads into a record whose bytes are all 0x5A; returns the record's
    // bytes afterwards and the LogicError code raised (0 for none).
    std::function<std::string(int& error)> read;
};

void PrintTo(const RecordRead& value, std::ostream* out)
{
    *out << value.name;
}

// Each run starts from a record of all 0x5A bytes and reports only LogicError codes; any other
// exception passes through to the test.
template <typename Record, typename Call>
std::function<std::string(int&)> reader(Call call)
{
    return [call](int& error) {
        Record record;
        // Filling after construction overwrites whatever the constructor set, padding included, so
        // every byte the read writes shows.
        recordFill(record, 0x5A);
        error = 0;
        try {
            call(record);
        } catch (const t_common::LogicError& e) {
            error = e.error;
        }
        return bytesOfRecord(record);
    };
}

class RecordReads : public ScriptedTest, public ::testing::WithParamInterface<RecordRead> {};

TEST_P(RecordReads, OnlyTheExactSizeIsTaken)
{
    const RecordRead& row = GetParam();
    const std::string untouched(row.size, '\x5A');

    std::vector<std::string> replies;
    for (const size_t size : row.wrongSizes) {
        // Each wrong size is sent as valid Base64 of that many 0x01 bytes, so only the length is
        // wrong.
        replies.push_back(std::string(R"({")") + row.key + R"(": ")" + base64(std::string(size, '\x01')) + R"("})");
    }
    replies.push_back("{}");                                           // no record at all
    replies.push_back(std::string(R"({")") + row.key + R"(": [1]})");  // not a text
    for (const auto& body : replies) {
        SCOPED_TRACE(body);
        reply(body);
        int error = 0;
        std::string bytes;
        // A non-text member must throw something other than a LogicError, since reader would catch
        // that and nothing would reach EXPECT_ANY_THROW.
        if (body.find("[1]") != std::string::npos) {
            EXPECT_ANY_THROW(bytes = row.read(error));
            continue;
        }
        bytes = row.read(error);
        // Every refused size and the missing record must raise code 6, with all bytes still 0x5A.
        EXPECT_EQ(error, 6);
        EXPECT_EQ(bytes, untouched);
    }

    // The exact size filled with 0x11 must replace every 0x5A byte, so a read that copied only
    // part would fail.
    reply(std::string(R"({")") + row.key + R"(": ")" + base64(std::string(row.size, '\x11')) + R"("})");
    int error = 0;
    EXPECT_EQ(row.read(error), std::string(row.size, '\x11'));
    EXPECT_EQ(error, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modules, RecordReads,
    ::testing::Values(
        RecordRead{"Dg", "config", 8, {4, 7, 9}, reader<Dg::Config>([](auto& c) { Dg().configGet(c); })},
        RecordRead{"Dpcc", "config", 4, {3, 5}, reader<Dpcc::Config>([](auto& c) { Dpcc().configGet(c); })},
        RecordRead{"Ge", "config", 4, {3, 8}, reader<Ge::Config>([](auto& c) { Ge().configGet(c); })},
        RecordRead{
            "GcV1", "config", 2376, {88, 2375, 2377}, reader<Gc::Config>([](auto& c) { Gc().configGet(c, Gc::V1); })},
        RecordRead{"GcV2", "config", 2376, {792, 2375}, reader<Gc::Config>([](auto& c) { Gc().configGet(c, Gc::V2); })},
        RecordRead{"HdrV1", "config", 376, {8, 375}, reader<Hdr::Config>([](auto& c) { Hdr().configGet(c, Hdr::V1); })},
        RecordRead{
            "HdrV2", "config", 376, {372, 377}, reader<Hdr::Config>([](auto& c) { Hdr().configGet(c, Hdr::V2); })},
        RecordRead{
            "HdrV2Lite", "config", 376, {172}, reader<Hdr::Config>([](auto& c) { Hdr().configGet(c, Hdr::V2_LITE); })},
        RecordRead{"WdrV1", "curve", 100, {99, 101}, reader<Wdr::Config>([](auto& c) { Wdr().configGet(c, Wdr::V1); })},
        RecordRead{"DeMosaicV1", "config", 124, {2, 123}, reader<DeMosaic::Config>([](auto& c) {
                       DeMosaic().configGet(c, DeMosaic::V1);
                   })},
        RecordRead{"DeMosaicV2", "config", 124, {122, 125}, reader<DeMosaic::Config>([](auto& c) {
                       DeMosaic().configGet(c, DeMosaic::V2);
                   })},
        RecordRead{
            "Dnr2V1", "config", 32, {24, 31}, reader<Dnr2::Config>([](auto& c) { Dnr2().configGet(c, Dnr2::V1); })},
        RecordRead{"Dnr2V5", "config", 32, {33}, reader<Dnr2::Config>([](auto& c) { Dnr2().configGet(c, Dnr2::V5); })},
        RecordRead{
            "Dnr3V1", "config", 64, {32, 63}, reader<Dnr3::Config>([](auto& c) { Dnr3().configGet(c, Dnr3::V1); })},
        RecordRead{"Dnr3V3", "config", 64, {40}, reader<Dnr3::Config>([](auto& c) { Dnr3().configGet(c, Dnr3::V3); })},
        RecordRead{
            "Dnr3V3_2", "config", 64, {65}, reader<Dnr3::Config>([](auto& c) { Dnr3().configGet(c, Dnr3::V3_2); })},
        RecordRead{"Ee", "config", 16, {15, 17}, reader<FotrixEeConfig_t>([](auto& c) {
                       // The record's bytes, padding included, in and out.
                       Ee::Config config;
                       // Ee's read takes an Ee::Config, so the bare record is copied in and out
                       // raw, and the 0x5A fill reaches the call.
                       std::memcpy(static_cast<void*>(&config.config), &c, sizeof c);
                       try {
                           Ee().configGet(config);
                       } catch (...) {
                           // Copies back before rethrowing so that a failed read's effect on the
                           // record shows; without it the returned bytes would stay 0x5A whatever
                           // the read did.
                           std::memcpy(static_cast<void*>(&c), &config.config, sizeof c);
                           throw;
                       }
                       std::memcpy(static_cast<void*>(&c), &config.config, sizeof c);
                   })}),
    [](const ::testing::TestParamInfo<RecordRead>& info) { return std::string(info.param.name); });

// ---- The on/off state ------------------------------------------------------

struct OnOff {
    const char* name;
    // The request ids the getter and setter must send, taken from the module's EnableGet and
    // EnableSet constants.
    int getId;
    int setId;
    // The state is read as an integer (non-zero is on) instead of a bool.
    bool isIntegerRead;
    std::function<bool()> get;
    std::function<void(bool)> set;
};

void PrintTo(const OnOff& value, std::ostream* out)
{
    *out << value.name;
}

class OnOffStates : public ScriptedTest, public ::testing::WithParamInterface<OnOff> {};

// The 0.5 case separates the two reads: as an integer it is 0 and off, as a bool it is non-zero
// and on; a missing or null member counts as off.
TEST_P(OnOffStates, ReadAsTheModuleReadsIt)
{
    const OnOff& row = GetParam();
    struct Case {
        const char* body;
        bool isOn;
    };
    const std::vector<Case> cases{
        {R"({"enable": true})", true},
        {R"({"enable": false})", false},
        {R"({"enable": 2})", true},
        {R"({"enable": 0})", false},
        {"{}", false},
        {R"({"enable": null})", false},
        {R"({"enable": 0.5})", !row.isIntegerRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        reply(c.body);
        EXPECT_EQ(row.get(), c.isOn);
        EXPECT_EQ(lastRequest()["id"].asInt(), row.getId);
    }
    // Text can be read neither as a bool nor as an integer, so the getter must throw.
    reply(R"({"enable": "on"})");
    EXPECT_ANY_THROW(row.get());
}

TEST_P(OnOffStates, SentAsABoolean)
{
    const OnOff& row = GetParam();
    for (const bool state : {true, false}) {
        reply("{}");
        row.set(state);
        const Json::Value jQuery = lastRequest();
        EXPECT_EQ(jQuery["id"].asInt(), row.setId);
        // The state must go as a JSON boolean, never as 0 or 1.
        EXPECT_TRUE(jQuery["enable"].isBool());
        EXPECT_EQ(jQuery["enable"].asBool(), state);
    }
}

// Captures the generation arguments by value and passes them after the state, so modules without
// generations are called with the state alone.
template <typename Module, typename... Generation>
std::function<bool()> enableGetter(Generation... generation)
{
    return [=]() {
        bool isEnable = false;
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
    return OnOff{name,
                 Module::EnableGet,
                 Module::EnableSet,
                 isIntegerRead,
                 enableGetter<Module>(generation...),
                 enableSetter<Module>(generation...)};
}

// Each row's generation goes to both its getter and its setter; only DeMosaic and Filter read the
// state as an integer.
INSTANTIATE_TEST_SUITE_P(Modules, OnOffStates,
                         ::testing::Values(onOff<Dg>("Dg", false), onOff<Dehaze>("Dehaze", false),
                                           onOff<Dpcc>("Dpcc", false), onOff<Dpf>("Dpf", false), onOff<Ge>("Ge", false),
                                           onOff<Gc>("Gc", false, Gc::V2), onOff<Hdr>("Hdr", false, Hdr::V1_2),
                                           onOff<Wdr>("Wdr", false, Wdr::V4),
                                           onOff<DeMosaic>("DeMosaic", true, DeMosaic::V1),
                                           onOff<Dnr2>("Dnr2", false, Dnr2::V5), onOff<Dnr3>("Dnr3", false, Dnr3::V1),
                                           onOff<Ee>("Ee", false), onOff<Filter>("Filter", true)),
                         [](const ::testing::TestParamInfo<OnOff>& info) { return std::string(info.param.name); });

// Against the simulated board: every module starts off and keeps the state
// it was given.
TEST_F(BoardTest, EveryModuleKeepsItsOnOffState)
{
    const std::vector<OnOff> rows{onOff<Dg>("Dg", false),
                                  onOff<Dehaze>("Dehaze", false),
                                  onOff<Dpcc>("Dpcc", false),
                                  onOff<Dpf>("Dpf", false),
                                  onOff<Ge>("Ge", false),
                                  onOff<Gc>("Gc", false, Gc::V1),
                                  onOff<Hdr>("Hdr", false, Hdr::V2),
                                  onOff<Wdr>("Wdr", false, Wdr::V1),
                                  onOff<DeMosaic>("DeMosaic", true, DeMosaic::V2),
                                  onOff<Dnr2>("Dnr2", false, Dnr2::V1),
                                  onOff<Dnr3>("Dnr3", false, Dnr3::V3_2),
                                  onOff<Ee>("Ee", false),
                                  onOff<Filter>("Filter", true)};
    // In order: the first get must find the board's default off, then each set must show in the
    // next get.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(row.get());
        row.set(true);
        EXPECT_TRUE(row.get());
        row.set(false);
        EXPECT_FALSE(row.get());
    }
}

}  // namespace
}  // namespace rest::test

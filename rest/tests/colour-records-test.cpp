// Records of the auto-control and colour modules that come from the board:
// a reply whose text does not decode to exactly the record's size raises
// code 6 and leaves the caller's record as it was.

#include "board-fixture.h"
#include "colour-test-support.h"

#include "rest/ae.h"
#include "rest/ahdr.h"
#include "rest/awb.h"
#include "rest/ca.h"
#include "rest/cac.h"
#include "rest/cproc.h"
#include "rest/dci.h"
#include "rest/ie.h"
#include "rest/lsc.h"
#include "rest/rgbir.h"
#include "rest/wb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace rest::test {
namespace {

// One parameterised case: a record type's call, the reply key the call reads, a key it ignores,
// and the record's exact size in bytes.
struct SizeCase {
    std::string name;
    // The key the method reads, a key it does not read, the record's size.
    std::string key;
    std::string otherKey;
    size_t size;
    // Runs the method on a pattern-filled record; true when the record
    // still holds the pattern afterwards.
    std::function<bool(bool isFailureExpected)> run;
};

std::ostream& operator<<(std::ostream& stream, const SizeCase& sizeCase)
{
    return stream << sizeCase.name;
}

// Wraps a call on one record type. The record is filled with the pattern, the call must raise the
// size error when failure is expected, and the result says whether the pattern survived.
template <typename Record, typename Call>
std::function<bool(bool)> onRecord(Call call)
{
    return [call](bool isFailureExpected) {
        Record record{};
        patternFill(record);
        if (isFailureExpected) {
            expectSizeError([&] { call(record); });
        } else {
            call(record);
        }
        return isPattern(record);
    };
}

class ColourRecordSize : public ScriptedTest, public ::testing::WithParamInterface<SizeCase> {
protected:
    void replyWith(const std::string& key, size_t size)
    {
        // The 0x11 filler differs from the 0xA5 pattern, so a record that took these bytes no
        // longer holds the pattern.
        reply(recordReply(key, std::string(size, '\x11')));
    }
};

TEST_P(ColourRecordSize, OnlyTheExactSizeUnderItsKeyIsTaken)
{
    const SizeCase& sizeCase = GetParam();
    // One byte short, one byte over, and empty must all be refused. size − 1 does not wrap,
    // because every listed size is at least 20.
    for (const size_t size : {sizeCase.size - 1, sizeCase.size + 1, size_t{0}}) {
        replyWith(sizeCase.key, size);
        EXPECT_TRUE(sizeCase.run(true)) << size << " bytes";
    }
    // The right size under the key the method does not read is refused too.
    replyWith(sizeCase.otherKey, sizeCase.size);
    EXPECT_TRUE(sizeCase.run(true)) << "under \"" << sizeCase.otherKey << "\"";
    // A reply with no record key at all.
    reply(R"({"error":0})");
    EXPECT_TRUE(sizeCase.run(true)) << "no key";

    // Only the exact size under the right key overwrites the pattern, so run(false) must return
    // false.
    replyWith(sizeCase.key, sizeCase.size);
    EXPECT_FALSE(sizeCase.run(false)) << "the right size";
}

// The sizes are the record sizes the classes decode into. LscStatus is read under "config", as the
// board sends it. The last lambda names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Replies, ColourRecordSize,
    ::testing::Values(
        SizeCase{"AeConfig", "config", "status", 36,
                 onRecord<Ae::Config>([](Ae::Config& config) { Ae().configGet(config, Ae::V1); })},
        SizeCase{"AeStatus", "status", "config", 1536,
                 onRecord<Ae::Status>([](Ae::Status& status) { Ae().statusGet(status, Ae::V2); })},
        SizeCase{"AhdrConfig", "config", "table", 72,
                 onRecord<Ahdr::Config>([](Ahdr::Config& config) { Ahdr().configGet(config, Ahdr::V1); })},
        SizeCase{"AwbConfig", "config", "status", 212,
                 onRecord<Awb::Config>([](Awb::Config& config) { Awb().configGet(config); })},
        SizeCase{"AwbStatus", "status", "config", 32,
                 onRecord<Awb::Status>([](Awb::Status& status) { Awb().statusGet(status); })},
        SizeCase{"WbConfig", "config", "status", 60,
                 onRecord<Wb::Config>([](Wb::Config& config) { Wb().configGet(config); })},
        SizeCase{"CprocConfig", "config", "status", 28,
                 onRecord<Cproc::Config>([](Cproc::Config& config) { Cproc().configGet(config); })},
        SizeCase{"IeConfig", "config", "status", 20,
                 onRecord<Ie::Config>([](Ie::Config& config) { Ie().configGet(config); })},
        SizeCase{"CaConfig", "config", "table", 32,
                 onRecord<Ca::Config>([](Ca::Config& config) { Ca().configGet(config); })},
        SizeCase{"DciConfig", "config", "table", 56,
                 onRecord<Dci::Config>([](Dci::Config& config) { Dci().configGet(config); })},
        SizeCase{"CacStatus", "status", "config", 56,
                 onRecord<Cac::Status>([](Cac::Status& status) { Cac().statusGet(status); })},
        SizeCase{"LscStatus", "config", "status", 2376,
                 onRecord<Lsc::Status>([](Lsc::Status& status) { Lsc().statusGet(status); })},
        SizeCase{"RgbirConfig", "config", "status", 216,
                 onRecord<Rgbir::Config>([](Rgbir::Config& config) { Rgbir().configGet(config); })}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

// The Parts' own examples: the record without its tail padding.
TEST_F(ScriptedTest, RecordsWithoutTheirTailPaddingAreRefused)
{
    // 54 bytes is the 56-byte Dci record less its last two bytes. The refusal leaves the zeroed
    // record as it was.
    reply(recordReply("config", std::string(54, '\x22')));
    Dci::Config dci{};
    expectSizeError([&] { Dci().configGet(dci); });
    EXPECT_EQ(bytesOfRecord(dci), std::string(56, '\0'));

    // 212 bytes encode to 284 characters: 70 full groups plus two bytes, closed by one '='. The
    // Rgbir record is 216 bytes, so this text is refused.
    const std::string text = board_sim::Bytes(212).base64();
    EXPECT_EQ(text.size(), 284u);
    EXPECT_EQ(text.back(), '=');
    reply(R"({"error":0,"config":")" + text + R"("})");
    Rgbir::Config rgbir{};
    expectSizeError([&] { Rgbir().configGet(rgbir); });
    EXPECT_EQ(bytesOfRecord(rgbir), std::string(216, '\0'));
}

}  // namespace
}  // namespace rest::test

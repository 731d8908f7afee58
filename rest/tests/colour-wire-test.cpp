// Every request method of the auto-control and colour modules on the wire:
// its "function" text, "id", "generation" or none, the keys it sends with
// their JSON types and Base64 lengths, and a reply of the simulated board
// that the method accepts.

#include "board-fixture.h"
#include "colour-test-support.h"

#include "rest/ae.h"
#include "rest/af.h"
#include "rest/ahdr.h"
#include "rest/avs.h"
#include "rest/awb.h"
#include "rest/bls.h"
#include "rest/ca.h"
#include "rest/cac.h"
#include "rest/cnr.h"
#include "rest/cnr2.h"
#include "rest/cproc.h"
#include "rest/dci.h"
#include "rest/ie.h"
#include "rest/lsc.h"
#include "rest/lut3d.h"
#include "rest/rgbir.h"
#include "rest/simp.h"
#include "rest/wb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rest::test {
namespace {

// What a sent key must be: its JSON type, or Base64 text of a given length.
struct Kind {
    // Document requires only that the key be present; its contents are not checked. length is read
    // only for Base64.
    enum Type { Bool, Integer, Real, Text, Base64, Document } type;
    size_t length = 0;
};

// Shorthands that let each case's key list read as pairs of key and kind.
const Kind Flag{Kind::Bool};
const Kind Number{Kind::Integer};
const Kind Double{Kind::Real};
const Kind String{Kind::Text};
const Kind Table{Kind::Document};

// A Base64 length is 4 × ceil(bytes / 3). For example, a 36-byte record gives 48 characters and a
// 216-byte record gives 288.
Kind base64Of(size_t length)
{
    return Kind{Kind::Base64, length};
}

// Marks a request that must not carry "generation" at all. A value of 0 or more is the generation
// the request must carry.
const int NoGeneration = -1;

// One request case: its test name, the function text and id the request must carry, its
// generation, the keys it sends besides these, and a call that makes the request on the simulated
// board.
struct Wire {
    std::string name;
    std::string function;
    int id;
    int generation;
    std::vector<std::pair<std::string, Kind>> keys;
    std::function<void()> call;
};

std::ostream& operator<<(std::ostream& stream, const Wire& wire)
{
    return stream << wire.function;
}

class ColourWire : public BoardTest, public ::testing::WithParamInterface<Wire> {};

TEST_P(ColourWire, SendsItsCommandAndAcceptsTheBoardsReply)
{
    const Wire& wire = GetParam();
    // The call must succeed against the simulated board's reply; a throw ends the case before any
    // request checks.
    ASSERT_NO_THROW(wire.call());

    // Read after the call, so this is the request the call just sent.
    const Json::Value jQuery = lastRequest();
    EXPECT_EQ(jQuery["function"].asString(), wire.function);
    EXPECT_EQ(jQuery["id"].asInt(), wire.id);
    // NoGeneration demands that the key be absent, not merely zero.
    if (wire.generation == NoGeneration) {
        EXPECT_FALSE(jQuery.isMember("generation"));
    } else {
        ASSERT_TRUE(jQuery["generation"].isIntegral());
        EXPECT_EQ(jQuery["generation"].asInt(), wire.generation);
    }

    // function and id always count 2, generation counts 1 when present, and each listed key counts
    // 1. For AeConfigSet that is 2 + 1 + 1 = 4, so any extra key fails the count.
    size_t expectedSize = 2 + (wire.generation == NoGeneration ? 0 : 1) + wire.keys.size();
    // The styled dump shows the whole request on failure.
    EXPECT_EQ(jQuery.size(), expectedSize) << jQuery.toStyledString();
    // Every listed key must be present. Its kind is checked, but its value is not.
    for (const auto& [key, kind] : wire.keys) {
        ASSERT_TRUE(jQuery.isMember(key)) << key;
        const Json::Value& jValue = jQuery[key];
        switch (kind.type) {
        case Kind::Bool:
            EXPECT_TRUE(jValue.isBool()) << key;
            break;
        case Kind::Integer:
            EXPECT_TRUE(jValue.isIntegral() && !jValue.isBool()) << key;
            break;
        case Kind::Real:
            // Real demands the JSON real type exactly, so a whole number sent as an integer fails.
            EXPECT_EQ(jValue.type(), Json::realValue) << key;
            break;
        case Kind::Text:
            EXPECT_TRUE(jValue.isString()) << key;
            break;
        case Kind::Base64:
            // Checks for a string first, then its length.
            ASSERT_TRUE(jValue.isString()) << key;
            EXPECT_EQ(jValue.asString().size(), kind.length) << key;
            break;
        case Kind::Document:
            break;
        }
    }
}

// Ae and Ahdr take a version argument. The cases show V1 going out as generation 0 and V2 as
// generation 1.
std::vector<Wire> aeWires()
{
    // Each class has a block of ids, such as 4000101 to 4000106 for Ae, with one id per method
    // whatever the version, as the two configSet cases show.
    return {
        {"AeConfigGet", "rest::Ae::configGet(...)", 4000101, 1, {},
         [] { Ae::Config config{}; Ae().configGet(config, Ae::V2); }},
        {"AeConfigSet", "rest::Ae::configSet(...)", 4000102, 0, {{"config", base64Of(48)}},
         [] { Ae().configSet(Ae::Config{}, Ae::V1); }},
        {"AeConfigSetV2", "rest::Ae::configSet(...)", 4000102, 1, {{"config", base64Of(48)}},
         [] { Ae().configSet(Ae::Config{}, Ae::V2); }},
        {"AeEnableGet", "rest::Ae::enableGet(...)", 4000103, 0, {},
         [] { bool isEnable = false; Ae().enableGet(isEnable, Ae::V1); }},
        {"AeEnableSet", "rest::Ae::enableSet(...)", 4000104, 1, {{"enable", Flag}},
         [] { Ae().enableSet(true, Ae::V2); }},
        {"AeReset", "rest::Ae::reset(...)", 4000105, 1, {}, [] { Ae().reset(Ae::V2); }},
        {"AeStatusGet", "rest::Ae::statusGet(...)", 4000106, 0, {},
         [] { Ae::Status status{}; Ae().statusGet(status, Ae::V1); }},
        {"AeStatusGetV2", "rest::Ae::statusGet(...)", 4000106, 1, {},
         [] { Ae::Status status{}; Ae().statusGet(status, Ae::V2); }},

        {"AhdrConfigGet", "rest::Ahdr::configGet(...)", 4000301, 0, {},
         [] { Ahdr::Config config{}; Ahdr().configGet(config, Ahdr::V1); }},
        {"AhdrConfigSet", "rest::Ahdr::configSet(...)", 4000302, 0, {{"config", base64Of(96)}},
         [] { Ahdr().configSet(Ahdr::Config{}, Ahdr::V1); }},
        {"AhdrEnableGet", "rest::Ahdr::enableGet(...)", 4000303, 0, {},
         [] { bool isEnable = false; Ahdr().enableGet(isEnable, Ahdr::V1); }},
        {"AhdrEnableSet", "rest::Ahdr::enableSet(...)", 4000304, 0, {{"enable", Flag}},
         [] { Ahdr().enableSet(false, Ahdr::V1); }},
        {"AhdrReset", "rest::Ahdr::reset(...)", 4000305, 0, {}, [] { Ahdr().reset(Ahdr::V1); }},
        {"AhdrTableGet", "rest::Ahdr::tableGet(...)", 4000306, 0, {},
         [] { Json::Value jTable; Ahdr().tableGet(jTable, Ahdr::V1); }},
        {"AhdrTableSet", "rest::Ahdr::tableSet(...)", 4000307, 0, {{"table", Table}},
         [] { Ahdr().tableSet(tableSample("ratio", 2.0), Ahdr::V1); }},
    };
}

// Af and Avs send no generation, and their configSet sends named fields instead of a Base64
// record.
std::vector<Wire> afAvsWires()
{
    // AvsConfigSet sends four doubles, one flag and one integer, each under its dotted key.
    return {
        {"AfAvailableGet", "rest::Af::availableGet(...)", 4000201, NoGeneration, {},
         [] { bool isAvailable = false; Af().availableGet(isAvailable); }},
        {"AfConfigGet", "rest::Af::configGet(...)", 4000202, NoGeneration, {},
         [] { Af::Config config{}; Af().configGet(config); }},
        {"AfConfigSet", "rest::Af::configSet(...)", 4000203, NoGeneration, {{"algorithm", Number}, {"oneshot", Flag}},
         [] { Af().configSet(Af::Config{}); }},
        {"AfEnableGet", "rest::Af::enableGet(...)", 4000204, NoGeneration, {},
         [] { bool isEnable = false; Af().enableGet(isEnable); }},
        {"AfEnableSet", "rest::Af::enableSet(...)", 4000205, NoGeneration, {{"enable", Flag}},
         [] { Af().enableSet(true); }},

        {"AvsConfigGet", "rest::Avs::configGet(...)", 4000401, NoGeneration, {},
         [] { Avs::Config config{}; Avs().configGet(config); }},
        {"AvsConfigSet", "rest::Avs::configSet(...)", 4000402, NoGeneration,
         {{"use.params", Flag},
          {"acceleration", Double},
          {"gain.base", Double},
          {"fall.off", Double},
          {"num.itp.points", Number},
          {"theta", Double}},
         [] { Avs().configSet(Avs::Config{}); }},
        {"AvsEnableGet", "rest::Avs::enableGet(...)", 4000403, NoGeneration, {},
         [] { bool isEnable = false; Avs().enableGet(isEnable); }},
        {"AvsEnableSet", "rest::Avs::enableSet(...)", 4000404, NoGeneration, {{"enable", Flag}},
         [] { Avs().enableSet(true); }},
        {"AvsStatusGet", "rest::Avs::statusGet(...)", 4000405, NoGeneration, {},
         [] { Avs::Status status{}; Avs().statusGet(status); }},
    };
}

// The function text of Awb's reset ends in "()", unlike Ae's reset, which takes a version and
// shows "(...)".
std::vector<Wire> whiteBalanceWires()
{
    // Awb's config is a 212-byte record, 284 characters; Wb's is 60 bytes, 80 characters.
    return {
        {"AwbConfigGet", "rest::Awb::configGet(...)", 4000501, NoGeneration, {},
         [] { Awb::Config config{}; Awb().configGet(config); }},
        {"AwbConfigSet", "rest::Awb::configSet(...)", 4000502, NoGeneration, {{"config", base64Of(284)}},
         [] { Awb().configSet(Awb::Config{}); }},
        {"AwbEnableGet", "rest::Awb::enableGet(...)", 4000503, NoGeneration, {},
         [] { bool isEnable = false; Awb().enableGet(isEnable); }},
        {"AwbEnableSet", "rest::Awb::enableSet(...)", 4000504, NoGeneration, {{"enable", Flag}},
         [] { Awb().enableSet(false); }},
        {"AwbReset", "rest::Awb::reset()", 4000505, NoGeneration, {}, [] { Awb().reset(); }},
        {"AwbStatusGet", "rest::Awb::statusGet(...)", 4000506, NoGeneration, {},
         [] { Awb::Status status{}; Awb().statusGet(status); }},

        {"WbConfigGet", "rest::Wb::configGet(...)", 4003001, NoGeneration, {},
         [] { Wb::Config config{}; Wb().configGet(config); }},
        {"WbConfigSet", "rest::Wb::configSet(...)", 4003002, NoGeneration, {{"config", base64Of(80)}},
         [] { Wb().configSet(Wb::Config{}); }},
    };
}

// Bls sends four integers. Cproc and Ie send Base64 records of 40 and 28 characters, for 28 and 20
// bytes.
std::vector<Wire> colourStageWires()
{
    return {
        {"BlsConfigGet", "rest::Bls::configGet(...)", 4000601, NoGeneration, {},
         [] { Bls::Config config{}; Bls().configGet(config); }},
        {"BlsConfigSet", "rest::Bls::configSet(...)", 4000602, NoGeneration,
         {{"red", Number}, {"green.r", Number}, {"green.b", Number}, {"blue", Number}},
         [] { Bls().configSet(Bls::Config{}); }},

        {"CprocConfigGet", "rest::Cproc::configGet(...)", 4001101, NoGeneration, {},
         [] { Cproc::Config config{}; Cproc().configGet(config); }},
        {"CprocConfigSet", "rest::Cproc::configSet(...)", 4001102, NoGeneration, {{"config", base64Of(40)}},
         [] { Cproc().configSet(Cproc::Config{}); }},
        {"CprocEnableGet", "rest::Cproc::enableGet(...)", 4001103, NoGeneration, {},
         [] { bool isEnable = false; Cproc().enableGet(isEnable); }},
        {"CprocEnableSet", "rest::Cproc::enableSet(...)", 4001104, NoGeneration, {{"enable", Flag}},
         [] { Cproc().enableSet(true); }},

        {"IeConfigGet", "rest::Ie::configGet(...)", 4002401, NoGeneration, {},
         [] { Ie::Config config{}; Ie().configGet(config); }},
        {"IeConfigSet", "rest::Ie::configSet(...)", 4002402, NoGeneration, {{"config", base64Of(28)}},
         [] { Ie().configSet(Ie::Config{}); }},
        {"IeEnableGet", "rest::Ie::enableGet(...)", 4002403, NoGeneration, {},
         [] { bool isEnable = false; Ie().enableGet(isEnable); }},
        {"IeEnableSet", "rest::Ie::enableSet(...)", 4002404, NoGeneration, {{"enable", Flag}},
         [] { Ie().enableSet(true); }},

        {"Lut3dEnableGet", "rest::Lut3d::enableGet(...)", 4002501, NoGeneration, {},
         [] { bool isEnable = false; Lut3d().enableGet(isEnable); }},
        {"Lut3dEnableSet", "rest::Lut3d::enableSet(...)", 4002502, NoGeneration, {{"enable", Flag}},
         [] { Lut3d().enableSet(true); }},
    };
}

// Ca and Dci pair a Base64 record, 44 and 76 characters for 32 and 56 bytes, with a table document
// built by tableSample.
std::vector<Wire> curveWires()
{
    return {
        {"CaConfigGet", "rest::Ca::configGet(...)", 4000701, NoGeneration, {},
         [] { Ca::Config config{}; Ca().configGet(config); }},
        {"CaConfigSet", "rest::Ca::configSet(...)", 4000702, NoGeneration, {{"config", base64Of(44)}},
         [] { Ca().configSet(Ca::Config{}); }},
        {"CaEnableGet", "rest::Ca::enableGet(...)", 4000703, NoGeneration, {},
         [] { bool isEnable = false; Ca().enableGet(isEnable); }},
        {"CaEnableSet", "rest::Ca::enableSet(...)", 4000704, NoGeneration, {{"enable", Flag}},
         [] { Ca().enableSet(true); }},
        {"CaTableGet", "rest::Ca::tableGet(...)", 4000705, NoGeneration, {},
         [] { Json::Value jTable; Ca().tableGet(jTable); }},
        {"CaTableSet", "rest::Ca::tableSet(...)", 4000706, NoGeneration, {{"table", Table}},
         [] { Ca().tableSet(tableSample("ratio", 2.0)); }},

        {"DciConfigGet", "rest::Dci::configGet(...)", 4001201, NoGeneration, {},
         [] { Dci::Config config{}; Dci().configGet(config); }},
        {"DciConfigSet", "rest::Dci::configSet(...)", 4001202, NoGeneration, {{"config", base64Of(76)}},
         [] { Dci().configSet(Dci::Config{}); }},
        {"DciEnableGet", "rest::Dci::enableGet(...)", 4001203, NoGeneration, {},
         [] { bool isEnable = false; Dci().enableGet(isEnable); }},
        {"DciEnableSet", "rest::Dci::enableSet(...)", 4001204, NoGeneration, {{"enable", Flag}},
         [] { Dci().enableSet(false); }},
        {"DciTableGet", "rest::Dci::tableGet(...)", 4001205, NoGeneration, {},
         [] { Json::Value jTable; Dci().tableGet(jTable); }},
        {"DciTableSet", "rest::Dci::tableSet(...)", 4001206, NoGeneration, {{"table", Table}},
         [] { Dci().tableSet(tableSample("ratio", 2.0)); }},
    };
}

// CacEnableSet passes a named variable, as the Cac test does. Lsc keeps the enabelGet spelling in
// both the call and the function text.
std::vector<Wire> lensWires()
{
    // LscConfigSet sends only the adaptive flag, while LscStatusGet sends nothing beyond function
    // and id.
    return {
        {"CacEnableGet", "rest::Cac::enableGet(...)", 4000801, NoGeneration, {},
         [] { bool isEnable = false; Cac().enableGet(isEnable); }},
        {"CacEnableSet", "rest::Cac::enableSet(...)", 4000802, NoGeneration, {{"enable", Flag}},
         [] { bool isEnable = true; Cac().enableSet(isEnable); }},
        {"CacStatusGet", "rest::Cac::statusGet(...)", 4000803, NoGeneration, {},
         [] { Cac::Status status{}; Cac().statusGet(status); }},

        {"LscConfigGet", "rest::Lsc::configGet(...)", 4002601, NoGeneration, {},
         [] { Lsc::Config config; Lsc().configGet(config); }},
        {"LscConfigSet", "rest::Lsc::configSet(...)", 4002602, NoGeneration, {{"adaptive", Flag}},
         [] { Lsc().configSet(Lsc::Config{}); }},
        {"LscEnabelGet", "rest::Lsc::enabelGet(...)", 4002603, NoGeneration, {},
         [] { bool isEnable = false; Lsc().enabelGet(isEnable); }},
        {"LscEnableSet", "rest::Lsc::enableSet(...)", 4002604, NoGeneration, {{"enable", Flag}},
         [] { Lsc().enableSet(true); }},
        {"LscStatusGet", "rest::Lsc::statusGet(...)", 4002605, NoGeneration, {},
         [] { Lsc::Status status{}; Lsc().statusGet(status); }},
    };
}

// Cnr sends its two thresholds as integers. Cnr2's configSet sends sixteen keys: two flags, eight
// doubles and six integers.
std::vector<Wire> noiseWires()
{
    return {
        {"CnrConfigGet", "rest::Cnr::configGet(...)", 4000901, NoGeneration, {},
         [] { Cnr::Config config{}; Cnr().configGet(config); }},
        {"CnrConfigSet", "rest::Cnr::configSet(...)", 4000902, NoGeneration, {{"tc1", Number}, {"tc2", Number}},
         [] { Cnr().configSet(Cnr::Config{}); }},
        {"CnrEnableGet", "rest::Cnr::enableGet(...)", 4000903, NoGeneration, {},
         [] { bool isEnable = false; Cnr().enableGet(isEnable); }},
        {"CnrEnableSet", "rest::Cnr::enableSet(...)", 4000904, NoGeneration, {{"enable", Flag}},
         [] { Cnr().enableSet(true); }},

        {"Cnr2ConfigGet", "rest::Cnr2::configGet(...)", 4001001, NoGeneration, {},
         [] { Cnr2::Config config{}; Cnr2().configGet(config); }},
        {"Cnr2ConfigSet", "rest::Cnr2::configSet(...)", 4001002, NoGeneration,
         {{"enable_y", Flag},       {"enable_c", Flag},       {"cSigmaLayer0", Double}, {"cSigmaLayer1", Double},
          {"cSigmaLayer2", Double}, {"cSigmaLayer3", Double}, {"cSigmaMerge0", Double}, {"cSigmaMerge1", Double},
          {"cSigmaMerge2", Double}, {"ySigma", Double},       {"bit", Number},          {"cnrStrength1", Number},
          {"cnrStrength2", Number}, {"ynrStrength1", Number}, {"ynrStrength2", Number}, {"textureMask", Number}},
         [] { Cnr2().configSet(Cnr2::Config{}); }},
        {"Cnr2Reset", "rest::Cnr2::reset()", 4001003, NoGeneration, {}, [] { Cnr2().reset(); }},
    };
}

// Simp's configSet is the only case here that sends both a text key and a Base64 record.
std::vector<Wire> rgbirSimpWires()
{
    return {
        {"RgbirConfigGet", "rest::Rgbir::configGet(...)", 4002801, NoGeneration, {},
         [] { Rgbir::Config config{}; Rgbir().configGet(config); }},
        {"RgbirConfigSet", "rest::Rgbir::configSet(...)", 4002802, NoGeneration, {{"config", base64Of(288)}},
         [] { Rgbir().configSet(Rgbir::Config{}); }},
        {"RgbirEnableGet", "rest::Rgbir::enableGet(...)", 4002803, NoGeneration, {},
         [] { bool isEnable = false; Rgbir().enableGet(isEnable); }},
        {"RgbirEnableSet", "rest::Rgbir::enableSet(...)", 4002804, NoGeneration, {{"enable", Flag}},
         [] { Rgbir().enableSet(true); }},

        {"SimpConfigGet", "rest::Simp::configGet(...)", 4002901, NoGeneration, {},
         [] { Simp::Config config; Simp().configGet(config); }},
        {"SimpConfigSet", "rest::Simp::configSet(...)", 4002902, NoGeneration,
         {{"file.name", String}, {"config", base64Of(32)}},
         [] { Simp().configSet(Simp::Config{}); }},
        {"SimpEnableGet", "rest::Simp::enableGet(...)", 4002903, NoGeneration, {},
         [] { bool isEnable = false; Simp().enableGet(isEnable); }},
        {"SimpEnableSet", "rest::Simp::enableSet(...)", 4002904, NoGeneration, {{"enable", Flag}},
         [] { Simp().enableSet(true); }},
    };
}

// Names each case after its name field, such as AeConfigGet, so the test output shows which
// request failed.
std::string wireName(const ::testing::TestParamInfo<Wire>& info)
{
    return info.param.name;
}

// Each group is its own instantiation of the one parameterised test, so a failure is listed under
// its group's prefix.
INSTANTIATE_TEST_SUITE_P(AutoExposureAndHdr, ColourWire, ::testing::ValuesIn(aeWires()), wireName);
INSTANTIATE_TEST_SUITE_P(FocusAndStabilisation, ColourWire, ::testing::ValuesIn(afAvsWires()), wireName);
INSTANTIATE_TEST_SUITE_P(WhiteBalance, ColourWire, ::testing::ValuesIn(whiteBalanceWires()), wireName);
INSTANTIATE_TEST_SUITE_P(ColourStages, ColourWire, ::testing::ValuesIn(colourStageWires()), wireName);
INSTANTIATE_TEST_SUITE_P(Curves, ColourWire, ::testing::ValuesIn(curveWires()), wireName);
INSTANTIATE_TEST_SUITE_P(LensCorrections, ColourWire, ::testing::ValuesIn(lensWires()), wireName);
INSTANTIATE_TEST_SUITE_P(ColourNoise, ColourWire, ::testing::ValuesIn(noiseWires()), wireName);
INSTANTIATE_TEST_SUITE_P(RgbirAndSuperImpose, ColourWire, ::testing::ValuesIn(rgbirSimpWires()), wireName);

}  // namespace
}  // namespace rest::test

/*
 * Collects every request method of the layer twice over: as WireRow entries built by serviceRows,
 * colourRows and toneRows, whose lambdas make the real calls, and as ProtocolClass lists written
 * out independently, whose command order gives the ids. The static tests compare the rows with
 * each class's Begin and End and with the reset spellings. The BoardTest ones run the calls
 * against the simulated board and read each request back through board->exchanges() or
 * lastRequest(), with locate() joining a function text to its written-out command. The last test
 * sends every row at once to a socket that never replies and sorts each by how long it waited.
 */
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
#include "rest/camera.h"
#include "rest/cli.h"
#include "rest/cnr.h"
#include "rest/cnr2.h"
#include "rest/cproc.h"
#include "rest/dci.h"
#include "rest/dehaze.h"
#include "rest/demosaic.h"
#include "rest/dewarp.h"
#include "rest/dg.h"
#include "rest/dnr2.h"
#include "rest/dnr3.h"
#include "rest/dpcc.h"
#include "rest/dpf.h"
#include "rest/ee.h"
#include "rest/file-system.h"
#include "rest/filter.h"
#include "rest/gc.h"
#include "rest/ge.h"
#include "rest/hdr.h"
#include "rest/ie.h"
#include "rest/image.h"
#include "rest/lsc.h"
#include "rest/lut3d.h"
#include "rest/reg.h"
#include "rest/rgbir.h"
#include "rest/roi.h"
#include "rest/sensor.h"
#include "rest/simp.h"
#include "rest/wb.h"
#include "rest/wdr.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Every request method of the layer, one row each, checked on the wire: what
// it sends as "function", "id" and "generation", and how long it waits for
// a board that does not answer. The module methods, besides, against the
// protocol written out: their ids in command order, the keys they send with
// their JSON types and Base64 lengths, and a reply of the simulated board
// that they accept.

namespace rest::test {
namespace {

struct WireRow {
    // "function" as the board receives it.
    std::string function;
    // The command number; overloads of one method share it, as the two Sensor::driverChange and
    // two Reg::statusGet rows do.
    int id;
    // Whether the request carries "generation" (then as the integer 0, the
    // generation the call passes).
    bool hasGeneration;
    // The time-out class in seconds: 2, 10 or 30.
    int timeout;
    // The method, called with zero-filled arguments.
    std::function<void()> call;
};

// A default Json::Value, so null; the tone rows pass it to tableSet, which is why toneProtocol
// expects "table" as Null.
const Json::Value jNull;

// A handler for the callback forms.
void ignore(const Json::Value&) {}

// ---- Board services and the register and region requests ------------------

std::vector<WireRow> serviceRows()
{
    // Ids are each class's base plus the command's place, e.g. Camera 10001 to 10006; all wait 2 s
    // except calibrationSet and driverChange at 10 s and capture at 30 s.
    return {
        {"rest::Camera::calibrationGet(...)", 10001, false, 2,
         [] {
             std::string fileName;
             Camera().calibrationGet(fileName, false);
         }},
        {"rest::Camera::calibrationSet(...)", 10002, false, 10, [] { Camera().calibrationSet("", false); }},
        {"rest::Camera::capture(...)", 10003, false, 30, [] { Camera().capture("", Camera::Raw08, 0, ignore); }},
        {"rest::Camera::inputInfo(...)", 10004, false, 2,
         [] {
             int32_t count = 0;
             int32_t index = 0;
             Camera().inputInfo(count, index);
         }},
        {"rest::Camera::inputSwitch(...)", 10005, false, 2,
         [] {
             int inputType = 0;
             std::string driverFileName;
             Camera().inputSwitch(0, inputType, driverFileName);
         }},
        {"rest::Camera::preview(...)", 10006, false, 2, [] { Camera().preview(false); }},

        {"rest::Cli::controlListGet(...)", 20001, false, 2,
         [] {
             Json::Value jResponse;
             Cli().controlListGet(jResponse);
         }},
        {"rest::Cli::versionGet(...)", 20002, false, 2,
         [] {
             Json::Value jResponse;
             Cli().versionGet(jResponse);
         }},

        {"rest::Dewarp::configGet(...)", 30001, false, 2,
         [] {
             Dewarp::Config config;
             void* pUserMap = nullptr;
             uint32_t size = 0;
             // configGet may hand back a buffer through pUserMap; the row releases it with
             // std::free, which does nothing when the pointer stays null.
             Dewarp().configGet(config, &pUserMap, size);
             std::free(pUserMap);
         }},
        {"rest::Dewarp::configSet(...)", 30002, false, 2, [] { Dewarp().configSet(Dewarp::Config(), nullptr, 0); }},
        {"rest::Dewarp::enableGet(...)", 30003, false, 2,
         [] {
             bool isEnable = false;
             Dewarp().enableGet(isEnable);
         }},
        {"rest::Dewarp::enableSet(...)", 30004, false, 2, [] { Dewarp().enableSet(false); }},

        {"rest::FileSystem::list(...)", 50001, false, 2,
         [] {
             std::vector<std::string> files;
             FileSystem().list(files, "", "");
         }},
        {"rest::FileSystem::remove(...)", 50002, false, 2, [] { FileSystem().remove(""); }},

        {"rest::Image::load(...)", 60001, false, 2,
         [] {
             Image::Config config;
             Image().load("", config);
         }},

        {"rest::Sensor::configGet(...)", 80001, false, 2,
         [] {
             Sensor::Config config{};
             Sensor().configGet(config);
         }},
        {"rest::Sensor::configSet(...)", 80002, false, 2, [] { Sensor().configSet(Sensor::Config{}); }},
        {"rest::Sensor::driverChange(...)", 80003, false, 10, [] { Sensor().driverChange(""); }},
        {"rest::Sensor::driverChange(...)", 80003, false, 10, [] { Sensor().driverChange("", ignore); }},
        {"rest::Sensor::registerDump2File(...)", 80004, false, 2,
         [] {
             std::string path;
             Sensor().registerDump2File(path);
         }},
        {"rest::Sensor::registerGet(...)", 80005, false, 2,
         [] {
             uint32_t value = 0;
             Sensor().registerGet(0, value);
         }},
        {"rest::Sensor::registerSet(...)", 80006, false, 2, [] { Sensor().registerSet(0, 0); }},
        {"rest::Sensor::statusGet(...)", 80007, false, 2,
         [] {
             Sensor::Status status{};
             Sensor().statusGet(status);
         }},

        {"rest::Reg::configGet(...)", 4002701, false, 2,
         [] {
             uint32_t value = 0;
             Reg().configGet(0, value);
         }},
        {"rest::Reg::configSet(...)", 4002702, false, 2, [] { Reg().configSet(0, 0); }},
        {"rest::Reg::statusGet(...)", 4002703, false, 2,
         [] {
             Json::Value jModuleList;
             Reg().statusGet(jModuleList);
         }},
        {"rest::Reg::statusGet(...)", 4002703, false, 2,
         [] {
             Json::Value jRegisters;
             Reg().statusGet(0, jRegisters);
         }},

        {"rest::Roi::configGet(...)", 4003201, false, 2,
         [] {
             Roi::Config config{};
             Roi().configGet(config);
         }},
        {"rest::Roi::configSet(...)", 4003202, false, 2, [] { Roi().configSet(Roi::Config{}); }},
    };
}

// ---- Rows of the module commands -------------------------------------------

// Rows of the commands that the modules share, each called with
// `generation` (V1) where the module has generations and with none where it
// has not.

std::string functionOf(const std::string& module, const char* method)
{
    // For example "Ae" and "configGet" give "rest::Ae::configGet(...)".
    return "rest::" + module + "::" + method + "(...)";
}

template <typename Module, typename... Generation>
std::vector<WireRow> configRows(const std::string& name, Generation... generation)
{
    // The pack is empty or holds one generation, so its size says whether the request carries
    // "generation"; [=] captures the pack, which expands to nothing for a module without
    // generations.
    const bool hasGeneration = sizeof...(Generation) > 0;
    return {
        {functionOf(name, "configGet"), Module::ConfigGet, hasGeneration, 2,
         [=] {
             // Value-initialised, so every field is zero.
             typename Module::Config config{};
             Module().configGet(config, generation...);
         }},
        {functionOf(name, "configSet"), Module::ConfigSet, hasGeneration, 2,
         [=] { Module().configSet(typename Module::Config{}, generation...); }},
    };
}

template <typename Module, typename... Generation>
std::vector<WireRow> enableRows(const std::string& name, Generation... generation)
{
    const bool hasGeneration = sizeof...(Generation) > 0;
    return {
        {functionOf(name, "enableGet"), Module::EnableGet, hasGeneration, 2,
         [=] {
             bool isEnable = false;
             Module().enableGet(isEnable, generation...);
         }},
        {functionOf(name, "enableSet"), Module::EnableSet, hasGeneration, 2,
         [=] { Module().enableSet(false, generation...); }},
    };
}

// A reset without generation takes no parameter at all: "()".
template <typename Module, typename... Generation>
std::vector<WireRow> resetRows(const std::string& name, Generation... generation)
{
    const bool hasGeneration = sizeof...(Generation) > 0;
    // resetRows<Awb>("Awb") gives "rest::Awb::reset()", while resetRows<Ae>("Ae", Ae::V1) gives
    // "rest::Ae::reset(...)".
    const std::string function = "rest::" + name + (hasGeneration ? "::reset(...)" : "::reset()");
    return {{function, Module::Reset, hasGeneration, 2, [=] { Module().reset(generation...); }}};
}

template <typename Module, typename... Generation>
std::vector<WireRow> statusRows(const std::string& name, Generation... generation)
{
    const bool hasGeneration = sizeof...(Generation) > 0;
    return {{functionOf(name, "statusGet"), Module::StatusGet, hasGeneration, 2, [=] {
                 typename Module::Status status{};
                 Module().statusGet(status, generation...);
             }}};
}

template <typename Module, typename... Generation>
std::vector<WireRow> tableRows(const std::string& name, Generation... generation)
{
    const bool hasGeneration = sizeof...(Generation) > 0;
    return {
        {functionOf(name, "tableGet"), Module::TableGet, hasGeneration, 2,
         [=] {
             Json::Value jTable;
             Module().tableGet(jTable, generation...);
         }},
        {functionOf(name, "tableSet"), Module::TableSet, hasGeneration, 2,
         [=] { Module().tableSet(jNull, generation...); }},
    };
}

std::vector<WireRow> concat(std::initializer_list<std::vector<WireRow>> parts)
{
    std::vector<WireRow> rows;
    // Keeps the parts in their written order, which is the order every test walks the rows in.
    for (const auto& part : parts) {
        rows.insert(rows.end(), part.begin(), part.end());
    }
    return rows;
}

// ---- Auto-control and colour modules ---------------------------------------

std::vector<WireRow> colourRows()
{
    // Modules with generations get V1, sent as 0; Af's availableGet and Lsc's enabelGet have no
    // helper, and Cac's two enable rows are written out by hand as well.
    return concat({
        configRows<Ae>("Ae", Ae::V1),
        enableRows<Ae>("Ae", Ae::V1),
        resetRows<Ae>("Ae", Ae::V1),
        statusRows<Ae>("Ae", Ae::V1),
        {{functionOf("Af", "availableGet"), Af::AvailableGet, false, 2,
          [] {
              bool isAvailable = false;
              Af().availableGet(isAvailable);
          }}},
        configRows<Af>("Af"),
        enableRows<Af>("Af"),
        configRows<Ahdr>("Ahdr", Ahdr::V1),
        enableRows<Ahdr>("Ahdr", Ahdr::V1),
        resetRows<Ahdr>("Ahdr", Ahdr::V1),
        tableRows<Ahdr>("Ahdr", Ahdr::V1),
        configRows<Avs>("Avs"),
        enableRows<Avs>("Avs"),
        statusRows<Avs>("Avs"),
        configRows<Awb>("Awb"),
        enableRows<Awb>("Awb"),
        resetRows<Awb>("Awb"),
        statusRows<Awb>("Awb"),
        configRows<Bls>("Bls"),
        configRows<Ca>("Ca"),
        enableRows<Ca>("Ca"),
        tableRows<Ca>("Ca"),
        {{functionOf("Cac", "enableGet"), Cac::EnableGet, false, 2,
          [] {
              bool isEnable = false;
              Cac().enableGet(isEnable);
          }},
         {functionOf("Cac", "enableSet"), Cac::EnableSet, false, 2,
          [] {
              bool isEnable = false;
              Cac().enableSet(isEnable);
          }}},
        statusRows<Cac>("Cac"),
        configRows<Cnr>("Cnr"),
        enableRows<Cnr>("Cnr"),
        configRows<Cnr2>("Cnr2"),
        resetRows<Cnr2>("Cnr2"),
        configRows<Cproc>("Cproc"),
        enableRows<Cproc>("Cproc"),
        configRows<Dci>("Dci"),
        enableRows<Dci>("Dci"),
        tableRows<Dci>("Dci"),
        configRows<Ie>("Ie"),
        enableRows<Ie>("Ie"),
        configRows<Lsc>("Lsc"),
        // The method's name is spelled so.
        {{functionOf("Lsc", "enabelGet"), Lsc::EnableGet, false, 2,
          [] {
              bool isEnable = false;
              Lsc().enabelGet(isEnable);
          }},
         {functionOf("Lsc", "enableSet"), Lsc::EnableSet, false, 2, [] { Lsc().enableSet(false); }}},
        statusRows<Lsc>("Lsc"),
        enableRows<Lut3d>("Lut3d"),
        configRows<Rgbir>("Rgbir"),
        enableRows<Rgbir>("Rgbir"),
        configRows<Simp>("Simp"),
        enableRows<Simp>("Simp"),
        configRows<Wb>("Wb"),
    });
}

// ---- Tone, Bayer and noise modules -----------------------------------------

std::vector<WireRow> toneRows()
{
    // The same rows feed moduleCalls(), which turns hasGeneration into an expected generation of
    // 0.
    return concat({
        configRows<DeMosaic>("DeMosaic", DeMosaic::V1),
        enableRows<DeMosaic>("DeMosaic", DeMosaic::V1),
        resetRows<DeMosaic>("DeMosaic", DeMosaic::V1),
        configRows<Dg>("Dg"),
        enableRows<Dg>("Dg"),
        configRows<Dnr2>("Dnr2", Dnr2::V1),
        enableRows<Dnr2>("Dnr2", Dnr2::V1),
        resetRows<Dnr2>("Dnr2", Dnr2::V1),
        statusRows<Dnr2>("Dnr2", Dnr2::V1),
        tableRows<Dnr2>("Dnr2", Dnr2::V1),
        configRows<Dnr3>("Dnr3", Dnr3::V1),
        enableRows<Dnr3>("Dnr3", Dnr3::V1),
        resetRows<Dnr3>("Dnr3", Dnr3::V1),
        statusRows<Dnr3>("Dnr3", Dnr3::V1),
        tableRows<Dnr3>("Dnr3", Dnr3::V1),
        configRows<Dpcc>("Dpcc"),
        enableRows<Dpcc>("Dpcc"),
        configRows<Dpf>("Dpf"),
        enableRows<Dpf>("Dpf"),
        configRows<Ee>("Ee"),
        enableRows<Ee>("Ee"),
        resetRows<Ee>("Ee"),
        statusRows<Ee>("Ee"),
        tableRows<Ee>("Ee"),
        configRows<Filter>("Filter"),
        enableRows<Filter>("Filter"),
        resetRows<Filter>("Filter"),
        statusRows<Filter>("Filter"),
        tableRows<Filter>("Filter"),
        configRows<Gc>("Gc", Gc::V1),
        enableRows<Gc>("Gc", Gc::V1),
        configRows<Ge>("Ge"),
        enableRows<Ge>("Ge"),
        configRows<Hdr>("Hdr", Hdr::V1),
        enableRows<Hdr>("Hdr", Hdr::V1),
        resetRows<Hdr>("Hdr", Hdr::V1),
        statusRows<Hdr>("Hdr", Hdr::V1),
        configRows<Wdr>("Wdr", Wdr::V1),
        enableRows<Wdr>("Wdr", Wdr::V1),
        resetRows<Wdr>("Wdr", Wdr::V1),
        statusRows<Wdr>("Wdr", Wdr::V1),
        tableRows<Wdr>("Wdr", Wdr::V1),
        enableRows<Dehaze>("Dehaze"),
    });
}

// The module classes as the protocol numbers them, written out rather than
// taken from the classes' own enumerations: each class's base id, and its
// methods in command order (the first is base + 1) with the keys each
// request carries besides "function", "id" and "generation": their JSON
// type and, for a record sent as Base64 text, its length.
struct Kind {
    // The JSON type the key must have in the request.
    Json::ValueType type;
    // Zero means the text's length is not checked; only base64Of sets it.
    size_t base64Length = 0;
};

// Shorthands for each JSON type; every one has base64Length 0.
const Kind Flag{Json::booleanValue};
const Kind Number{Json::intValue};
const Kind Double{Json::realValue};
const Kind String{Json::stringValue};
const Kind Document{Json::objectValue};
const Kind Null{Json::nullValue};

// A Base64 string whose exact length the protocol test compares with the sent text.
Kind base64Of(size_t length)
{
    return Kind{Json::stringValue, length};
}

using Keys = std::map<std::string, Kind>;

struct ProtocolCommand {
    const char* method;
    // Keys besides "function", "id" and "generation", each with the Kind it must have.
    Keys keys;
};

struct ProtocolClass {
    // Ends in "::", so "rest::Cnr::" never matches a "rest::Cnr2::" function.
    const char* prefix;
    // The class base: the first command gets begin + 1, the next begin + 2, and so on.
    int begin;
    // Their order is the protocol's command order and fixes every id.
    std::vector<ProtocolCommand> commands;
};

// The auto-control and colour classes, with the keys as the calls of
// `colourCalls()` send them.
std::vector<ProtocolClass> colourProtocol()
{
    // An empty map: the request carries no key of its own.
    const Keys none;
    const Keys enable{{"enable", Flag}};
    // The colour calls pass tableSample(...), which must arrive as a JSON object.
    const Keys table{{"table", Document}};
    // Configuration as one record, and on/off.
    const auto recordModule = [&](size_t recordLength) {
        return std::vector<ProtocolCommand>{{"configGet", none},
                                            {"configSet", {{"config", base64Of(recordLength)}}},
                                            {"enableGet", none},
                                            {"enableSet", enable}};
    };
    // The same with its auto-algorithm table.
    const auto curveModule = [&](size_t recordLength) {
        // tableGet and tableSet follow as the fifth and sixth commands.
        std::vector<ProtocolCommand> commands = recordModule(recordLength);
        commands.push_back({"tableGet", none});
        commands.push_back({"tableSet", table});
        return commands;
    };
    // Classes may come in any order, since locate() finds them by prefix; only the order of
    // commands inside a class counts, e.g. Ae's statusGet is 4000100 + 6 = 4000106.
    return {
        {"rest::Ae::",
         4000100,
         {{"configGet", none},
          {"configSet", {{"config", base64Of(48)}}},
          {"enableGet", none},
          {"enableSet", enable},
          {"reset", none},
          {"statusGet", none}}},
        {"rest::Ahdr::",
         4000300,
         {{"configGet", none},
          {"configSet", {{"config", base64Of(96)}}},
          {"enableGet", none},
          {"enableSet", enable},
          {"reset", none},
          {"tableGet", none},
          {"tableSet", table}}},
        {"rest::Af::",
         4000200,
         {{"availableGet", none},
          {"configGet", none},
          {"configSet", {{"algorithm", Number}, {"oneshot", Flag}}},
          {"enableGet", none},
          {"enableSet", enable}}},
        {"rest::Avs::",
         4000400,
         {{"configGet", none},
          {"configSet",
           {{"use.params", Flag},
            {"acceleration", Double},
            {"gain.base", Double},
            {"fall.off", Double},
            {"num.itp.points", Number},
            {"theta", Double}}},
          {"enableGet", none},
          {"enableSet", enable},
          {"statusGet", none}}},
        {"rest::Awb::",
         4000500,
         {{"configGet", none},
          {"configSet", {{"config", base64Of(284)}}},
          {"enableGet", none},
          {"enableSet", enable},
          {"reset", none},
          {"statusGet", none}}},
        {"rest::Wb::", 4003000, {{"configGet", none}, {"configSet", {{"config", base64Of(80)}}}}},
        {"rest::Bls::",
         4000600,
         {{"configGet", none},
          {"configSet", {{"red", Number}, {"green.r", Number}, {"green.b", Number}, {"blue", Number}}}}},
        {"rest::Cproc::", 4001100, recordModule(40)},
        {"rest::Ie::", 4002400, recordModule(28)},
        {"rest::Lut3d::", 4002500, {{"enableGet", none}, {"enableSet", enable}}},
        {"rest::Ca::", 4000700, curveModule(44)},
        {"rest::Dci::", 4001200, curveModule(76)},
        {"rest::Cac::", 4000800, {{"enableGet", none}, {"enableSet", enable}, {"statusGet", none}}},
        {"rest::Lsc::",
         4002600,
         {{"configGet", none},
          {"configSet", {{"adaptive", Flag}}},
          {"enabelGet", none},
          {"enableSet", enable},
          {"statusGet", none}}},
        {"rest::Cnr::",
         4000900,
         {{"configGet", none},
          {"configSet", {{"tc1", Number}, {"tc2", Number}}},
          {"enableGet", none},
          {"enableSet", enable}}},
        {"rest::Cnr2::",
         4001000,
         {{"configGet", none},
          {"configSet",
           {{"enable_y", Flag},       {"enable_c", Flag},       {"cSigmaLayer0", Double}, {"cSigmaLayer1", Double},
            {"cSigmaLayer2", Double}, {"cSigmaLayer3", Double}, {"cSigmaMerge0", Double}, {"cSigmaMerge1", Double},
            {"cSigmaMerge2", Double}, {"ySigma", Double},       {"bit", Number},          {"cnrStrength1", Number},
            {"cnrStrength2", Number}, {"ynrStrength1", Number}, {"ynrStrength2", Number}, {"textureMask", Number}}},
          {"reset", none}}},
        {"rest::Rgbir::", 4002800, recordModule(288)},
        {"rest::Simp::",
         4002900,
         {{"configGet", none},
          {"configSet", {{"file.name", String}, {"config", base64Of(32)}}},
          {"enableGet", none},
          {"enableSet", enable}}},
    };
}

// The tone, Bayer and noise classes, with the keys as the rows of
// `toneRows()` send them (zero-filled arguments, the first generation).
std::vector<ProtocolClass> toneProtocol()
{
    // Keys as sent with a zero-filled Config and V1; records are checked as strings only, with no
    // length.
    const Keys none;
    const Keys record{{"config", String}};
    const Keys enable{{"enable", Flag}};
    // tableSet receives jNull, so "table" goes out as null.
    const Keys table{{"table", Null}};
    // Configuration, on/off, reset, status and auto-algorithm table.
    const auto autoModule = [&](const Keys& configKeys) {
        return std::vector<ProtocolCommand>{{"configGet", none}, {"configSet", configKeys}, {"enableGet", none},
                                            {"enableSet", enable},  {"reset", none},          {"statusGet", none},
                                            {"tableGet", none},     {"tableSet", table}};
    };
    const std::vector<ProtocolCommand> recordModule{
        {"configGet", none}, {"configSet", record}, {"enableGet", none}, {"enableSet", enable}};
    return {
        {"rest::DeMosaic::",
         4001300,
         {{"configGet", none}, {"configSet", record}, {"enableGet", none}, {"enableSet", enable}, {"reset", none}}},
        {"rest::Dg::", 4001400, recordModule},
        {"rest::Dnr2::", 4001500, autoModule(record)},
        {"rest::Dnr3::", 4001600, autoModule(record)},
        {"rest::Dpcc::", 4001700, recordModule},
        {"rest::Dpf::",
         4001800,
         {{"configGet", none},
          {"configSet",
           {{"adaptive", Flag},
            {"div", Double},
            {"gradient", Double},
            {"min", Double},
            {"offset", Double},
            {"sigma.green", Number},
            {"sigma.red.blue", Number}}},
          {"enableGet", none},
          {"enableSet", enable}}},
        {"rest::Ee::", 4001900, autoModule({{"auto", Flag}, {"config", String}})},
        {"rest::Filter::",
         4002000,
         autoModule({{"auto", Flag}, {"denoise", Number}, {"sharpen", Number}, {"chrV", Number}, {"chrH", Number}})},
        {"rest::Gc::", 4002100, recordModule},
        {"rest::Ge::", 4002200, recordModule},
        {"rest::Hdr::",
         4002300,
         {{"configGet", none},
          {"configSet", record},
          {"enableGet", none},
          {"enableSet", enable},
          {"reset", none},
          {"statusGet", none}}},
        // Generation 1 sends its curve record alone.
        {"rest::Wdr::", 4003100, autoModule({{"curve", String}})},
        {"rest::Dehaze::", 7000100, {{"enableGet", none}, {"enableSet", enable}}},
    };
}

std::vector<ProtocolClass> moduleProtocol()
{
    // Colour classes first, then the tone classes; locate() does not depend on this order.
    std::vector<ProtocolClass> protocol = colourProtocol();
    // The range-for keeps the returned vector alive for the whole loop, so its elements can be
    // moved out.
    for (ProtocolClass& protocolClass : toneProtocol()) {
        protocol.push_back(std::move(protocolClass));
    }
    return protocol;
}

// A module method called on the wire, with the "generation" it sends.
const int NoGeneration = -1;

// generation is the integer the request must carry, or NoGeneration when it must carry none.
struct ModuleCall {
    std::string function;
    int generation;
    std::function<void()> call;
};

// The auto-control and colour methods with arguments the simulated board
// accepts, a few of them in the second generation.
std::vector<ModuleCall> colourCalls()
{
    // Unlike the rows, a few Ae calls pass V2 and must send 1; one function may appear with two
    // generations, since only the (function, generation) pair must be unique.
    return {
        {"rest::Ae::configGet(...)", 1, [] { Ae::Config config{}; Ae().configGet(config, Ae::V2); }},
        {"rest::Ae::configSet(...)", 0, [] { Ae().configSet(Ae::Config{}, Ae::V1); }},
        {"rest::Ae::configSet(...)", 1, [] { Ae().configSet(Ae::Config{}, Ae::V2); }},
        {"rest::Ae::enableGet(...)", 0, [] { bool isEnable = false; Ae().enableGet(isEnable, Ae::V1); }},
        {"rest::Ae::enableSet(...)", 1, [] { Ae().enableSet(true, Ae::V2); }},
        {"rest::Ae::reset(...)", 1, [] { Ae().reset(Ae::V2); }},
        {"rest::Ae::statusGet(...)", 0, [] { Ae::Status status{}; Ae().statusGet(status, Ae::V1); }},
        {"rest::Ae::statusGet(...)", 1, [] { Ae::Status status{}; Ae().statusGet(status, Ae::V2); }},

        {"rest::Ahdr::configGet(...)", 0, [] { Ahdr::Config config{}; Ahdr().configGet(config, Ahdr::V1); }},
        {"rest::Ahdr::configSet(...)", 0, [] { Ahdr().configSet(Ahdr::Config{}, Ahdr::V1); }},
        {"rest::Ahdr::enableGet(...)", 0, [] { bool isEnable = false; Ahdr().enableGet(isEnable, Ahdr::V1); }},
        {"rest::Ahdr::enableSet(...)", 0, [] { Ahdr().enableSet(false, Ahdr::V1); }},
        {"rest::Ahdr::reset(...)", 0, [] { Ahdr().reset(Ahdr::V1); }},
        {"rest::Ahdr::tableGet(...)", 0, [] { Json::Value jTable; Ahdr().tableGet(jTable, Ahdr::V1); }},
        {"rest::Ahdr::tableSet(...)", 0, [] { Ahdr().tableSet(tableSample("ratio", 2.0), Ahdr::V1); }},

        {"rest::Af::availableGet(...)", NoGeneration, [] { bool isAvailable = false; Af().availableGet(isAvailable); }},
        {"rest::Af::configGet(...)", NoGeneration, [] { Af::Config config{}; Af().configGet(config); }},
        {"rest::Af::configSet(...)", NoGeneration, [] { Af().configSet(Af::Config{}); }},
        {"rest::Af::enableGet(...)", NoGeneration, [] { bool isEnable = false; Af().enableGet(isEnable); }},
        {"rest::Af::enableSet(...)", NoGeneration, [] { Af().enableSet(true); }},

        {"rest::Avs::configGet(...)", NoGeneration, [] { Avs::Config config{}; Avs().configGet(config); }},
        {"rest::Avs::configSet(...)", NoGeneration, [] { Avs().configSet(Avs::Config{}); }},
        {"rest::Avs::enableGet(...)", NoGeneration, [] { bool isEnable = false; Avs().enableGet(isEnable); }},
        {"rest::Avs::enableSet(...)", NoGeneration, [] { Avs().enableSet(true); }},
        {"rest::Avs::statusGet(...)", NoGeneration, [] { Avs::Status status{}; Avs().statusGet(status); }},

        {"rest::Awb::configGet(...)", NoGeneration, [] { Awb::Config config{}; Awb().configGet(config); }},
        {"rest::Awb::configSet(...)", NoGeneration, [] { Awb().configSet(Awb::Config{}); }},
        {"rest::Awb::enableGet(...)", NoGeneration, [] { bool isEnable = false; Awb().enableGet(isEnable); }},
        {"rest::Awb::enableSet(...)", NoGeneration, [] { Awb().enableSet(false); }},
        {"rest::Awb::reset()", NoGeneration, [] { Awb().reset(); }},
        {"rest::Awb::statusGet(...)", NoGeneration, [] { Awb::Status status{}; Awb().statusGet(status); }},

        {"rest::Wb::configGet(...)", NoGeneration, [] { Wb::Config config{}; Wb().configGet(config); }},
        {"rest::Wb::configSet(...)", NoGeneration, [] { Wb().configSet(Wb::Config{}); }},

        {"rest::Bls::configGet(...)", NoGeneration, [] { Bls::Config config{}; Bls().configGet(config); }},
        {"rest::Bls::configSet(...)", NoGeneration, [] { Bls().configSet(Bls::Config{}); }},

        {"rest::Cproc::configGet(...)", NoGeneration, [] { Cproc::Config config{}; Cproc().configGet(config); }},
        {"rest::Cproc::configSet(...)", NoGeneration, [] { Cproc().configSet(Cproc::Config{}); }},
        {"rest::Cproc::enableGet(...)", NoGeneration, [] { bool isEnable = false; Cproc().enableGet(isEnable); }},
        {"rest::Cproc::enableSet(...)", NoGeneration, [] { Cproc().enableSet(true); }},

        {"rest::Ie::configGet(...)", NoGeneration, [] { Ie::Config config{}; Ie().configGet(config); }},
        {"rest::Ie::configSet(...)", NoGeneration, [] { Ie().configSet(Ie::Config{}); }},
        {"rest::Ie::enableGet(...)", NoGeneration, [] { bool isEnable = false; Ie().enableGet(isEnable); }},
        {"rest::Ie::enableSet(...)", NoGeneration, [] { Ie().enableSet(true); }},

        {"rest::Lut3d::enableGet(...)", NoGeneration, [] { bool isEnable = false; Lut3d().enableGet(isEnable); }},
        {"rest::Lut3d::enableSet(...)", NoGeneration, [] { Lut3d().enableSet(true); }},

        {"rest::Ca::configGet(...)", NoGeneration, [] { Ca::Config config{}; Ca().configGet(config); }},
        {"rest::Ca::configSet(...)", NoGeneration, [] { Ca().configSet(Ca::Config{}); }},
        {"rest::Ca::enableGet(...)", NoGeneration, [] { bool isEnable = false; Ca().enableGet(isEnable); }},
        {"rest::Ca::enableSet(...)", NoGeneration, [] { Ca().enableSet(true); }},
        {"rest::Ca::tableGet(...)", NoGeneration, [] { Json::Value jTable; Ca().tableGet(jTable); }},
        {"rest::Ca::tableSet(...)", NoGeneration, [] { Ca().tableSet(tableSample("ratio", 2.0)); }},

        {"rest::Dci::configGet(...)", NoGeneration, [] { Dci::Config config{}; Dci().configGet(config); }},
        {"rest::Dci::configSet(...)", NoGeneration, [] { Dci().configSet(Dci::Config{}); }},
        {"rest::Dci::enableGet(...)", NoGeneration, [] { bool isEnable = false; Dci().enableGet(isEnable); }},
        {"rest::Dci::enableSet(...)", NoGeneration, [] { Dci().enableSet(false); }},
        {"rest::Dci::tableGet(...)", NoGeneration, [] { Json::Value jTable; Dci().tableGet(jTable); }},
        {"rest::Dci::tableSet(...)", NoGeneration, [] { Dci().tableSet(tableSample("ratio", 2.0)); }},

        {"rest::Cac::enableGet(...)", NoGeneration, [] { bool isEnable = false; Cac().enableGet(isEnable); }},
        {"rest::Cac::enableSet(...)", NoGeneration, [] { bool isEnable = true; Cac().enableSet(isEnable); }},
        {"rest::Cac::statusGet(...)", NoGeneration, [] { Cac::Status status{}; Cac().statusGet(status); }},

        {"rest::Lsc::configGet(...)", NoGeneration, [] { Lsc::Config config; Lsc().configGet(config); }},
        {"rest::Lsc::configSet(...)", NoGeneration, [] { Lsc().configSet(Lsc::Config{}); }},
        {"rest::Lsc::enabelGet(...)", NoGeneration, [] { bool isEnable = false; Lsc().enabelGet(isEnable); }},
        {"rest::Lsc::enableSet(...)", NoGeneration, [] { Lsc().enableSet(true); }},
        {"rest::Lsc::statusGet(...)", NoGeneration, [] { Lsc::Status status{}; Lsc().statusGet(status); }},

        {"rest::Cnr::configGet(...)", NoGeneration, [] { Cnr::Config config{}; Cnr().configGet(config); }},
        {"rest::Cnr::configSet(...)", NoGeneration, [] { Cnr().configSet(Cnr::Config{}); }},
        {"rest::Cnr::enableGet(...)", NoGeneration, [] { bool isEnable = false; Cnr().enableGet(isEnable); }},
        {"rest::Cnr::enableSet(...)", NoGeneration, [] { Cnr().enableSet(true); }},

        {"rest::Cnr2::configGet(...)", NoGeneration, [] { Cnr2::Config config{}; Cnr2().configGet(config); }},
        {"rest::Cnr2::configSet(...)", NoGeneration, [] { Cnr2().configSet(Cnr2::Config{}); }},
        {"rest::Cnr2::reset()", NoGeneration, [] { Cnr2().reset(); }},

        {"rest::Rgbir::configGet(...)", NoGeneration, [] { Rgbir::Config config{}; Rgbir().configGet(config); }},
        {"rest::Rgbir::configSet(...)", NoGeneration, [] { Rgbir().configSet(Rgbir::Config{}); }},
        {"rest::Rgbir::enableGet(...)", NoGeneration, [] { bool isEnable = false; Rgbir().enableGet(isEnable); }},
        {"rest::Rgbir::enableSet(...)", NoGeneration, [] { Rgbir().enableSet(true); }},

        {"rest::Simp::configGet(...)", NoGeneration, [] { Simp::Config config; Simp().configGet(config); }},
        {"rest::Simp::configSet(...)", NoGeneration, [] { Simp().configSet(Simp::Config{}); }},
        {"rest::Simp::enableGet(...)", NoGeneration, [] { bool isEnable = false; Simp().enableGet(isEnable); }},
        {"rest::Simp::enableSet(...)", NoGeneration, [] { Simp().enableSet(true); }},
    };
}

// Both halves: the colour calls above and the tone rows of the layer's table.
std::vector<ModuleCall> moduleCalls()
{
    // Tone rows are reused as calls: a row with generation was built with V1, so it must send 0.
    std::vector<ModuleCall> calls = colourCalls();
    for (const WireRow& row : toneRows()) {
        calls.push_back({row.function, row.hasGeneration ? 0 : NoGeneration, row.call});
    }
    return calls;
}

std::vector<WireRow> layerRows()
{
    // Services, then colour, then tone modules; both the request test and the time-out test walk
    // this order.
    return concat({serviceRows(), colourRows(), toneRows()});
}

// Each class's command ids: Begin + 1 up to End - 1.
struct ClassRange {
    // begin and end are exclusive bounds, taken from each class's own Begin and End.
    const char* prefix;
    int begin;
    int end;
};

std::vector<ClassRange> classRanges()
{
    // Every class with rows must be listed here, or its rows fail the reverse check in the first
    // table test.
    return {
        {"rest::Camera::", Camera::Begin, Camera::End},
        {"rest::Cli::", Cli::Begin, Cli::End},
        {"rest::Dewarp::", Dewarp::Begin, Dewarp::End},
        {"rest::FileSystem::", FileSystem::Begin, FileSystem::End},
        {"rest::Image::", Image::Begin, Image::End},
        {"rest::Sensor::", Sensor::Begin, Sensor::End},
        {"rest::Reg::", Reg::Begin, Reg::End},
        {"rest::Roi::", Roi::Begin, Roi::End},
        {"rest::Ae::", Ae::Begin, Ae::End},
        {"rest::Af::", Af::Begin, Af::End},
        {"rest::Ahdr::", Ahdr::Begin, Ahdr::End},
        {"rest::Avs::", Avs::Begin, Avs::End},
        {"rest::Awb::", Awb::Begin, Awb::End},
        {"rest::Bls::", Bls::Begin, Bls::End},
        {"rest::Ca::", Ca::Begin, Ca::End},
        {"rest::Cac::", Cac::Begin, Cac::End},
        {"rest::Cnr::", Cnr::Begin, Cnr::End},
        {"rest::Cnr2::", Cnr2::Begin, Cnr2::End},
        {"rest::Cproc::", Cproc::Begin, Cproc::End},
        {"rest::Dci::", Dci::Begin, Dci::End},
        {"rest::Ie::", Ie::Begin, Ie::End},
        {"rest::Lsc::", Lsc::Begin, Lsc::End},
        {"rest::Lut3d::", Lut3d::Begin, Lut3d::End},
        {"rest::Rgbir::", Rgbir::Begin, Rgbir::End},
        {"rest::Simp::", Simp::Begin, Simp::End},
        {"rest::Wb::", Wb::Begin, Wb::End},
        {"rest::DeMosaic::", DeMosaic::Begin, DeMosaic::End},
        {"rest::Dg::", Dg::Begin, Dg::End},
        {"rest::Dnr2::", Dnr2::Begin, Dnr2::End},
        {"rest::Dnr3::", Dnr3::Begin, Dnr3::End},
        {"rest::Dpcc::", Dpcc::Begin, Dpcc::End},
        {"rest::Dpf::", Dpf::Begin, Dpf::End},
        {"rest::Ee::", Ee::Begin, Ee::End},
        {"rest::Filter::", Filter::Begin, Filter::End},
        {"rest::Gc::", Gc::Begin, Gc::End},
        {"rest::Ge::", Ge::Begin, Ge::End},
        {"rest::Hdr::", Hdr::Begin, Hdr::End},
        {"rest::Wdr::", Wdr::Begin, Wdr::End},
        {"rest::Dehaze::", Dehaze::Begin, Dehaze::End},
    };
}

bool startsWith(const std::string& text, const std::string& start)
{
    // compare returns 0 only when the first start.size() characters of text equal start; a shorter
    // text compares unequal.
    return text.compare(0, start.size(), start) == 0;
}

// ---- The table itself ------------------------------------------------------

TEST(WireTable, EveryCommandOfEveryClassHasItsRow)
{
    const std::vector<WireRow> rows = layerRows();
    std::map<int, std::string> functionById;
    for (const WireRow& row : rows) {
        // One id, one method name (overloads share both).
        const auto [it, isNew] = functionById.emplace(row.id, row.function);
        EXPECT_EQ(it->second, row.function) << row.id;
        EXPECT_TRUE(row.timeout == 2 || row.timeout == 10 || row.timeout == 30) << row.function;
    }
    for (const ClassRange& range : classRanges()) {
        SCOPED_TRACE(range.prefix);
        // A class needs at least one command between its bounds.
        EXPECT_LT(range.begin + 1, range.end);
        // Every id strictly between the bounds needs a row whose function begins with the class
        // prefix.
        for (int id = range.begin + 1; id < range.end; ++id) {
            const auto it = functionById.find(id);
            ASSERT_NE(it, functionById.end()) << id << " has no row";
            EXPECT_TRUE(startsWith(it->second, range.prefix)) << it->second;
        }
    }
    // And no row lies outside the ranges.
    for (const auto& [id, function] : functionById) {
        bool isInRange = false;
        for (const ClassRange& range : classRanges()) {
            isInRange = isInRange || (id > range.begin && id < range.end && startsWith(function, range.prefix));
        }
        EXPECT_TRUE(isInRange) << function << " " << id;
    }
}

TEST(WireTable, OnlyTheFourParameterlessResetsEndInEmptyParentheses)
{
    // Awb and Cnr2 get empty parentheses through resetRows without generation, and so do Ee and
    // Filter.
    const std::set<std::string> resets{"rest::Awb::reset()", "rest::Cnr2::reset()", "rest::Ee::reset()",
                                       "rest::Filter::reset()"};
    const std::vector<WireRow> rows = layerRows();
    std::set<std::string> expected;
    // A reset is expected only if its class has rows at all, judged by the text before "reset".
    for (const auto& reset : resets) {
        // For "rest::Ee::reset()" this is "rest::Ee::".
        const std::string prefix = reset.substr(0, reset.find("reset"));
        for (const WireRow& row : rows) {
            if (startsWith(row.function, prefix)) {
                expected.insert(reset);
            }
        }
    }
    std::set<std::string> parameterless;
    for (const WireRow& row : rows) {
        const std::string function = row.function;
        if (function.size() >= 2 && function.compare(function.size() - 2, 2, "()") == 0) {
            parameterless.insert(function);
        } else {
            // Every function that is not parameterless must end in "(...)".
            EXPECT_EQ(function.substr(function.size() - 5), "(...)") << function;
        }
    }
    EXPECT_EQ(parameterless, expected);
}

// ---- On the wire, against the simulated board ------------------------------

using WireTableTest = BoardTest;

TEST_F(WireTableTest, EveryRequestCarriesItsFunctionIdAndGeneration)
{
    for (const WireRow& row : layerRows()) {
        SCOPED_TRACE(row.function);
        // Counting exchanges before and after proves each call sends exactly one request, even
        // when it throws.
        const size_t before = board->exchanges().size();
        try {
            row.call();
        } catch (const std::exception& e) {
            // Some zero-filled arguments are refused by the board (an empty
            // file name); the request is what counts here.
            EXPECT_EQ(std::string(e.what()).find("unknown command"), std::string::npos) << e.what();
        }
        const auto exchanges = board->exchanges();
        ASSERT_EQ(exchanges.size(), before + 1) << "one request per call";
        const Json::Value& jQuery = exchanges.back().request;
        EXPECT_TRUE(jQuery["function"].isString());
        EXPECT_EQ(jQuery["function"].asString(), row.function);
        EXPECT_TRUE(jQuery["id"].isInt());
        EXPECT_EQ(jQuery["id"].asInt(), row.id);
        // Modules with generations were called with V1, which goes out as 0.
        EXPECT_EQ(jQuery.isMember("generation"), row.hasGeneration);
        if (row.hasGeneration) {
            EXPECT_TRUE(jQuery["generation"].isInt());
            EXPECT_EQ(jQuery["generation"].asInt(), 0);
        }
        // The reply's message must not name an unknown command either, whether or not the call
        // threw.
        EXPECT_EQ(exchanges.back().reply["message"].asString().find("unknown command"), std::string::npos);
        // Its time-out class, as the transport was given it.
        EXPECT_EQ(holder->timeoutLast(), row.timeout);
    }
}

// A method's command in the protocol, found by its function text, and its
// written-out id.
struct Located {
    // A null pointer and id 0 mean the function was not found.
    const ProtocolCommand* pCommand = nullptr;
    int id = 0;
};

Located locate(const std::vector<ProtocolClass>& protocol, const std::string& function)
{
    for (const ProtocolClass& protocolClass : protocol) {
        // Prefixes end in "::", so a class never claims a function of another class whose name
        // begins the same, such as Cnr and Cnr2.
        if (!startsWith(function, protocolClass.prefix)) {
            continue;
        }
        const std::string method = function.substr(std::string(protocolClass.prefix).size());
        // Counted up once per command, so the nth command gets begin + n.
        int id = protocolClass.begin;
        for (const ProtocolCommand& command : protocolClass.commands) {
            ++id;
            // Both spellings match, so "rest::Awb::reset()" and "rest::Ae::reset(...)" each find
            // their reset.
            if (method == std::string(command.method) + "(...)" || method == std::string(command.method) + "()") {
                return {&command, id};
            }
        }
    }
    return {};
}

TEST_F(WireTableTest, ModulesSendTheProtocolIdsAndKeysAndAcceptTheReply)
{
    const std::vector<ProtocolClass> protocol = moduleProtocol();
    // First the class enumerations, through the tone rows' ids, must agree with the written-out
    // numbering.
    for (const WireRow& row : toneRows()) {
        EXPECT_EQ(row.id, locate(protocol, row.function).id) << row.function;
    }

    std::set<std::pair<std::string, int>> calledOnce;
    // Pointers into protocol, which is not changed afterwards, so each stays valid and names one
    // command.
    std::set<const ProtocolCommand*> called;
    for (const ModuleCall& moduleCall : moduleCalls()) {
        SCOPED_TRACE(moduleCall.function + " generation " + std::to_string(moduleCall.generation));
        // A function may be called in two generations, but not twice in one.
        EXPECT_TRUE(calledOnce.emplace(moduleCall.function, moduleCall.generation).second) << "called twice";
        const Located located = locate(protocol, moduleCall.function);
        ASSERT_NE(located.pCommand, nullptr) << "no such command";
        called.insert(located.pCommand);

        try {
            moduleCall.call();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            // The key checks are skipped for a call that threw.
            continue;
        }
        const Json::Value jQuery = lastRequest();
        EXPECT_EQ(jQuery["function"].asString(), moduleCall.function);
        EXPECT_EQ(jQuery["id"].asInt(), located.id);
        if (moduleCall.generation == NoGeneration) {
            EXPECT_FALSE(jQuery.isMember("generation"));
        } else {
            EXPECT_TRUE(jQuery["generation"].isIntegral());
            EXPECT_EQ(jQuery["generation"].asInt(), moduleCall.generation);
        }

        std::map<std::string, Json::ValueType> sent;
        for (const std::string& key : jQuery.getMemberNames()) {
            if (key != "function" && key != "id" && key != "generation") {
                sent[key] = jQuery[key].type();
            }
        }
        std::map<std::string, Json::ValueType> expected;
        // The keys sent must be exactly the written-out keys with the same JSON types, and Base64
        // keys must also match their length.
        for (const auto& [key, kind] : located.pCommand->keys) {
            expected[key] = kind.type;
            if (kind.base64Length > 0) {
                EXPECT_EQ(jQuery[key].asString().size(), kind.base64Length) << key;
            }
        }
        EXPECT_EQ(sent, expected);
    }

    size_t commandCount = 0;
    for (const ProtocolClass& protocolClass : protocol) {
        commandCount += protocolClass.commands.size();
    }
    // Each written-out command must be reached by some call, so a command that no call reaches
    // fails here.
    EXPECT_EQ(called.size(), commandCount) << "every command called";
}

// "generation" is the generation's place in the module's list, not the
// hardware's number: 2D generation 5 goes as 1, 3D generation 3.2 as 2.
TEST_F(WireTableTest, GenerationsGoAsTheirPlaceInTheList)
{
    struct Case {
        const char* name;
        int sent;
        std::function<void()> call;
    };
    // Takes the module by value; mutable lets the lambda call non-const members on its copy.
    const auto on = [](auto module, auto generation) {
        return [module, generation]() mutable {
            bool isEnable = false;
            module.enableGet(isEnable, generation);
        };
    };
    // Hdr's four generations go as 0 to 3; Dnr2's V1 and V5 go as 0 and 1.
    const std::vector<Case> cases{
        {"Gc V1", 0, on(Gc(), Gc::V1)},
        {"Gc V2", 1, on(Gc(), Gc::V2)},
        {"Hdr V1", 0, on(Hdr(), Hdr::V1)},
        {"Hdr V1_2", 1, on(Hdr(), Hdr::V1_2)},
        {"Hdr V2", 2, on(Hdr(), Hdr::V2)},
        {"Hdr V2_LITE", 3, on(Hdr(), Hdr::V2_LITE)},
        {"Wdr V1", 0, on(Wdr(), Wdr::V1)},
        {"Wdr V2", 1, on(Wdr(), Wdr::V2)},
        {"Wdr V3", 2, on(Wdr(), Wdr::V3)},
        {"Wdr V4", 3, on(Wdr(), Wdr::V4)},
        {"Wdr V5", 4, on(Wdr(), Wdr::V5)},
        {"DeMosaic V1", 0, on(DeMosaic(), DeMosaic::V1)},
        {"DeMosaic V2", 1, on(DeMosaic(), DeMosaic::V2)},
        {"Dnr2 V1", 0, on(Dnr2(), Dnr2::V1)},
        {"Dnr2 V5", 1, on(Dnr2(), Dnr2::V5)},
        {"Dnr3 V1", 0, on(Dnr3(), Dnr3::V1)},
        {"Dnr3 V3", 1, on(Dnr3(), Dnr3::V3)},
        {"Dnr3 V3_2", 2, on(Dnr3(), Dnr3::V3_2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();  // the board refuses a generation it does not have
        // Read from the board's own last exchange, since the call's result does not matter here.
        const Json::Value jQuery = board->lastExchange().request;
        EXPECT_TRUE(jQuery["generation"].isInt());
        EXPECT_EQ(jQuery["generation"].asInt(), c.sent);
    }
    // VMax equals the number of generations listed above, e.g. four for Hdr.
    EXPECT_EQ(Gc::VMax, 2);
    EXPECT_EQ(Hdr::VMax, 4);
    EXPECT_EQ(Wdr::VMax, 5);
    EXPECT_EQ(DeMosaic::VMax, 2);
    EXPECT_EQ(Dnr2::VMax, 2);
    EXPECT_EQ(Dnr3::VMax, 3);
}

// ---- Time-outs, against a board that never answers ----------------------

// A listening socket on 127.0.0.1 that accepts nothing: the system completes
// the connections, takes the requests in and no reply ever comes. Closing it
// resets every connection still waiting.
class SilentBoard {
public:
    SilentBoard()
    {
        // SOCK_CLOEXEC keeps the descriptor out of any child process.
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            throw std::runtime_error("no socket");
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the system for a free port; getsockname then reads the one it chose.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        // The backlog of 1024 lets every row's connection complete at once although nothing calls
        // accept.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1024) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(fd);
            throw std::runtime_error("no listening socket");
        }
        // Kept in host order for configuration().
        port = ntohs(address.sin_port);
    }

    ~SilentBoard() { close(); }

    SilentBoard(const SilentBoard&) = delete;
    SilentBoard& operator=(const SilentBoard&) = delete;

    void close()
    {
        // fd becomes -1 after closing, so the destructor's later call does nothing.
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }

    // Transport settings that point at this socket, with the port the system chose.
    Json::Value configuration() const
    {
        Json::Value jConfiguration;
        jConfiguration["type"] = "http";
        jConfiguration["ip"] = "127.0.0.1";
        jConfiguration["port"] = port;
        return jConfiguration;
    }

private:
    int fd = -1;
    int port = 0;
};

// All rows wait at once, each on a thread of its own, so the whole table
// takes as long as its longest class that has to run out: the 2-second and
// 10-second requests give up by themselves; whatever still waits after
// `CutOff` belongs to the 30-second class and is released by closing the
// board. The classes are told apart with seconds of room on either side:
// a busy machine may end a request late, never early.
TEST(WireTimeOuts, EveryRequestGivesUpAfterItsTimeOutClass)
{
    using Clock = std::chrono::steady_clock;
    // 25 s lies between the 10-s and 30-s classes, with room on each side.
    const auto CutOff = std::chrono::milliseconds(25000);

    SilentBoard silent;
    // holder lives to the end of the test, after every thread has joined.
    const auto holder = transportSet(silent.configuration());
    const std::vector<WireRow> rows = layerRows();

    // end is compared with the cut-off; seconds is measured from the thread's own start.
    struct Outcome {
        double seconds = 0.0;
        bool isFailed = false;
        std::string failure;
        Clock::time_point end;
    };
    // Each thread writes only its own slot, and all slots are read after join, so no locking is
    // needed.
    std::vector<Outcome> outcomes(rows.size());
    std::vector<std::thread> threads;
    threads.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // i is captured by value, so each thread keeps its own index.
        threads.emplace_back([&rows, &outcomes, i] {
            const auto start = Clock::now();
            try {
                rows[i].call();
            } catch (const std::exception& e) {
                outcomes[i].isFailed = true;
                outcomes[i].failure = e.what();
            }
            outcomes[i].end = Clock::now();
            outcomes[i].seconds = std::chrono::duration<double>(outcomes[i].end - start).count();
        });
    }
    const auto started = Clock::now();
    std::this_thread::sleep_for(CutOff);
    const auto cutOff = Clock::now();
    // Closing resets the connections still waiting, which ends the 30-second rows early.
    silent.close();
    for (auto& thread : threads) {
        thread.join();
    }
    // The classification below relies on the cut-off lying at least CutOff after launch.
    ASSERT_GE(cutOff - started, CutOff);

    for (size_t i = 0; i < rows.size(); ++i) {
        const WireRow& row = rows[i];
        const Outcome& outcome = outcomes[i];
        SCOPED_TRACE(row.function);
        // With no reply, every call must end in an exception.
        EXPECT_TRUE(outcome.isFailed) << "a board that never answers cannot be answered";
        // Ended at or after the cut-off: only a 30-second row may still have been waiting then.
        if (outcome.end >= cutOff) {
            // Still waiting long after 10 s.
            EXPECT_EQ(row.timeout, 30) << outcome.seconds << " s";
            continue;
        }
        // A row that ended on its own must have failed with a time-out message.
        EXPECT_NE(outcome.failure.find("Timeout"), std::string::npos) << outcome.failure;
        // Under 1.8 s counts as 0, 1.8 to under 9.0 s as 2, 9.8 s and more as 10, and 9.0 to under
        // 9.8 s as -1; e.g. 2.05 s gives 2, 10.3 s gives 10 and 9.5 s matches no class.
        const int timeout = outcome.seconds < 1.8 ? 0 : outcome.seconds < 9.0 ? 2 : outcome.seconds >= 9.8 ? 10 : -1;
        EXPECT_EQ(timeout, row.timeout) << outcome.seconds << " s";
    }
}

}  // namespace
}  // namespace rest::test

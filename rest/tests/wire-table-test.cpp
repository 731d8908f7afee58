#include "board-fixture.h"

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
#include <vector>

// Every request method of the layer, one row each, checked on the wire: what
// it sends as "function", "id" and "generation", and how long it waits for
// a board that does not answer.

namespace rest::test {
namespace {

struct WireRow {
    // "function" as the board receives it.
    std::string function;
    int id;
    // Whether the request carries "generation" (then as the integer 0, the
    // generation the call passes).
    bool hasGeneration;
    // The time-out class in seconds: 2, 10 or 30.
    int timeout;
    // The method, called with zero-filled arguments.
    std::function<void()> call;
};

const Json::Value jNull;

// A handler for the callback forms.
void ignore(const Json::Value&) {}

// ---- Board services and the register and region requests ------------------

std::vector<WireRow> serviceRows()
{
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
    return "rest::" + module + "::" + method + "(...)";
}

template <typename Module, typename... Generation>
std::vector<WireRow> configRows(const std::string& name, Generation... generation)
{
    const bool hasGeneration = sizeof...(Generation) > 0;
    return {
        {functionOf(name, "configGet"), Module::ConfigGet, hasGeneration, 2,
         [=] {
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
    for (const auto& part : parts) {
        rows.insert(rows.end(), part.begin(), part.end());
    }
    return rows;
}

// ---- Auto-control and colour modules ---------------------------------------

std::vector<WireRow> colourRows()
{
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

// The tone, Bayer and noise classes as the protocol numbers them, written
// out rather than taken from the classes' own enumerations: each class's
// base id, and its methods in command order (the first is base + 1) with the
// keys each request carries besides "function", "id" and "generation", as
// the rows above call them (zero-filled arguments, the first generation).
struct ProtocolCommand {
    const char* method;
    std::map<std::string, Json::ValueType> keys;
};

struct ProtocolClass {
    const char* prefix;
    int begin;
    std::vector<ProtocolCommand> commands;
};

std::vector<ProtocolClass> toneProtocol()
{
    const std::map<std::string, Json::ValueType> none;
    const std::map<std::string, Json::ValueType> record{{"config", Json::stringValue}};
    const std::map<std::string, Json::ValueType> enable{{"enable", Json::booleanValue}};
    const std::map<std::string, Json::ValueType> table{{"table", Json::nullValue}};
    // Configuration, on/off, reset, status and auto-algorithm table.
    const auto autoModule = [&](const std::map<std::string, Json::ValueType>& configKeys) {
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
           {{"adaptive", Json::booleanValue},
            {"div", Json::realValue},
            {"gradient", Json::realValue},
            {"min", Json::realValue},
            {"offset", Json::realValue},
            {"sigma.green", Json::intValue},
            {"sigma.red.blue", Json::intValue}}},
          {"enableGet", none},
          {"enableSet", enable}}},
        {"rest::Ee::", 4001900, autoModule({{"auto", Json::booleanValue}, {"config", Json::stringValue}})},
        {"rest::Filter::",
         4002000,
         autoModule({{"auto", Json::booleanValue},
                     {"denoise", Json::intValue},
                     {"sharpen", Json::intValue},
                     {"chrV", Json::intValue},
                     {"chrH", Json::intValue}})},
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
        {"rest::Wdr::", 4003100, autoModule({{"curve", Json::stringValue}})},
        {"rest::Dehaze::", 7000100, {{"enableGet", none}, {"enableSet", enable}}},
    };
}

std::vector<WireRow> layerRows()
{
    return concat({serviceRows(), colourRows(), toneRows()});
}

// Each class's command ids: Begin + 1 up to End - 1.
struct ClassRange {
    const char* prefix;
    int begin;
    int end;
};

std::vector<ClassRange> classRanges()
{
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
        EXPECT_LT(range.begin + 1, range.end);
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
    const std::set<std::string> resets{"rest::Awb::reset()", "rest::Cnr2::reset()", "rest::Ee::reset()",
                                       "rest::Filter::reset()"};
    const std::vector<WireRow> rows = layerRows();
    std::set<std::string> expected;
    for (const auto& reset : resets) {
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
        EXPECT_EQ(jQuery.isMember("generation"), row.hasGeneration);
        if (row.hasGeneration) {
            EXPECT_TRUE(jQuery["generation"].isInt());
            EXPECT_EQ(jQuery["generation"].asInt(), 0);
        }
        EXPECT_EQ(exchanges.back().reply["message"].asString().find("unknown command"), std::string::npos);
    }
}

TEST_F(WireTableTest, ToneModulesSendTheProtocolIdsAndKeys)
{
    const std::vector<ProtocolClass> protocol = toneProtocol();
    size_t commandCount = 0;
    for (const ProtocolClass& protocolClass : protocol) {
        commandCount += protocolClass.commands.size();
    }
    const std::vector<WireRow> rows = toneRows();
    EXPECT_EQ(rows.size(), commandCount) << "one row per command";

    for (const WireRow& row : rows) {
        SCOPED_TRACE(row.function);
        const ProtocolClass* pClass = nullptr;
        for (const ProtocolClass& protocolClass : protocol) {
            if (startsWith(row.function, protocolClass.prefix)) {
                pClass = &protocolClass;
            }
        }
        ASSERT_NE(pClass, nullptr);
        const std::string method = row.function.substr(std::string(pClass->prefix).size());
        const ProtocolCommand* pCommand = nullptr;
        int id = pClass->begin;
        for (const ProtocolCommand& command : pClass->commands) {
            ++id;
            if (method == std::string(command.method) + "(...)" || method == std::string(command.method) + "()") {
                pCommand = &command;
                break;
            }
        }
        ASSERT_NE(pCommand, nullptr) << "no such command";
        EXPECT_EQ(row.id, id);

        try {
            row.call();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        const Json::Value jQuery = board->lastExchange().request;
        EXPECT_EQ(jQuery["id"].asInt(), id);
        std::map<std::string, Json::ValueType> keys;
        for (const std::string& key : jQuery.getMemberNames()) {
            if (key != "function" && key != "id" && key != "generation") {
                keys[key] = jQuery[key].type();
            }
        }
        EXPECT_EQ(keys, pCommand->keys);
    }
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
    const auto on = [](auto module, auto generation) {
        return [module, generation]() mutable {
            bool isEnable = false;
            module.enableGet(isEnable, generation);
        };
    };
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
        const Json::Value jQuery = board->lastExchange().request;
        EXPECT_TRUE(jQuery["generation"].isInt());
        EXPECT_EQ(jQuery["generation"].asInt(), c.sent);
    }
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
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            throw std::runtime_error("no socket");
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1024) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(fd);
            throw std::runtime_error("no listening socket");
        }
        port = ntohs(address.sin_port);
    }

    ~SilentBoard() { close(); }

    SilentBoard(const SilentBoard&) = delete;
    SilentBoard& operator=(const SilentBoard&) = delete;

    void close()
    {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }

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
// board.
TEST(WireTimeOuts, EveryRequestGivesUpAfterItsTimeOutClass)
{
    using Clock = std::chrono::steady_clock;
    const auto CutOff = std::chrono::milliseconds(12000);

    SilentBoard silent;
    const auto holder = transportSet(silent.configuration());
    const std::vector<WireRow> rows = layerRows();

    struct Outcome {
        double seconds = 0.0;
        bool isFailed = false;
        std::string failure;
        Clock::time_point end;
    };
    std::vector<Outcome> outcomes(rows.size());
    std::vector<std::thread> threads;
    threads.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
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
    silent.close();
    for (auto& thread : threads) {
        thread.join();
    }
    ASSERT_GE(cutOff - started, CutOff);

    for (size_t i = 0; i < rows.size(); ++i) {
        const WireRow& row = rows[i];
        const Outcome& outcome = outcomes[i];
        SCOPED_TRACE(row.function);
        EXPECT_TRUE(outcome.isFailed) << "a board that never answers cannot be answered";
        if (outcome.end >= cutOff) {
            // Still waiting after 10 s and more.
            EXPECT_EQ(row.timeout, 30) << outcome.seconds << " s";
            continue;
        }
        EXPECT_NE(outcome.failure.find("Timeout"), std::string::npos) << outcome.failure;
        const int timeout = outcome.seconds < 1.8 ? 0 : outcome.seconds < 6.0 ? 2 : outcome.seconds >= 9.8 ? 10 : -1;
        EXPECT_EQ(timeout, row.timeout) << outcome.seconds << " s";
    }
}

}  // namespace
}  // namespace rest::test

#pragma once

#include "board-sim/bytes.h"

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace board_sim {

// One key of a reply, with the value the board gives before anything was
// stored; a record is a Base64 key whose decoded size the board checks.
struct Field {
    std::string key;
    Json::Value value;
    uint32_t recordSize = 0;
    // Only the board reports it; a set need not carry it.
    bool isReadOnly = false;
};

// A record of `size` zero bytes.
Field record(const std::string& key, uint32_t size);
// A record whose bytes before any set are `bytes`.
Field record(const std::string& key, const Bytes& bytes);
Field boolean(const std::string& key, bool value = false);
Field integer(const std::string& key, int value = 0);
Field real(const std::string& key, double value = 0.0);
Field text(const std::string& key, const std::string& value = std::string());
Field document(const std::string& key, const Json::Value& value);
// The same field, reported by the board but never sent by clients.
Field readOnly(Field field);

// What the generic board model does for the commands of the ISP modules and
// of the services that are plain configuration stores.
//
// State lives in slots ("config", "enable", "table", "status", ...) per
// module and generation:
//  - a Get replies with the slot's fields: what a Set stored there or,
//    before any Set, the fields' defaults (a zero-filled record of the right
//    size, 0, false, the empty text);
//  - a Set stores the request's keys (all but "function", "id" and
//    "generation") in the slot, after checking that every record of the
//    slot (but those marked readOnly) arrived with its exact size;
//  - a Reset restores the defaults of the "config" and "table" slots;
//  - an Acknowledge only answers.
//
// The table of the simulated board is built in board-modules.cpp, one line
// per command, for example:
//
//     table.module(engine(1), 2)           // Ae: base id, 2 generations
//         .configGet(1, {record("config", 36)})
//         .configSet(2)
//         .enableGet(3)
//         .enableSet(4)
//         .reset(5)
//         .statusGet(6, {record("status", 1536)});
//
// where the first argument of each command is its place after the base id.
// Modules whose keys differ by generation name the generation last:
// `.configGet(1, {record("curve", 100)}, 0)`.
class ModuleTable {
public:
    static constexpr int AnyGeneration = -1;

    enum class Action { Get, Set, Reset, Acknowledge };

    // Finishes the reply of a Get after the generic rule has built it: fills
    // in what only the board knows, or gives values that change from one
    // request to the next (a status the pages plot). Runs under the board's
    // lock; it may keep state of its own between calls.
    using Refine = std::function<void(Json::Value& jReply, int generation)>;
    // What the board keeps of one generation of a module: its slots as
    // clients last set them ("enable", "config", ...), by slot name.
    using Stored = std::map<std::string, Json::Value>;
    // A refinement that also sees what the board keeps (whether the module
    // is on, say).
    using RefineStored = std::function<void(Json::Value& jReply, int generation, const Stored& stored)>;

    struct Command {
        Action action;
        std::string slot;
        std::map<int, std::vector<Field>> fields;  // by generation, or AnyGeneration
        RefineStored refine;
    };

    class Module {
    public:
        Module& get(int place, const std::string& slot, std::vector<Field> fields, int generation = AnyGeneration);
        Module& set(int place, const std::string& slot);
        Module& reset(int place);
        Module& acknowledge(int place);

        Module& configGet(int place, std::vector<Field> fields, int generation = AnyGeneration);
        Module& configSet(int place);
        // "enable": false.
        Module& enableGet(int place);
        Module& enableSet(int place);
        Module& statusGet(int place, std::vector<Field> fields, int generation = AnyGeneration);
        // "table": {"columns": [], "rows": []}.
        Module& tableGet(int place);
        Module& tableSet(int place);

        // Adds a refinement to the Get at `place`, which must exist.
        Module& refine(int place, Refine refine);
        Module& refine(int place, RefineStored refine);

        int base = 0;
        // 0: the module's requests carry no "generation".
        int generations = 0;
        std::map<int, Command> commands;  // by id
        // The fields of each slot, by generation.
        std::map<std::string, std::map<int, std::vector<Field>>> slotFields;

    private:
        Command& add(int place, Action action, const std::string& slot);
    };

    // Adds a module with base id `base` (its commands are base + place).
    Module& module(int base, int generations = 0);

    // The module with base id `base`, added before; std::logic_error when
    // there is none.
    Module& existing(int base);
    // The module that answers `id`, or nullptr.
    const Module* find(int id) const;
    // Every module, by base id.
    const std::map<int, Module>& all() const { return modules; }

    // The fields of a slot for a generation (those of AnyGeneration when the
    // generation has none of its own).
    static const std::vector<Field>* fields(const std::map<int, std::vector<Field>>& byGeneration, int generation);

    // The simulated board's table.
    static ModuleTable board();

private:
    std::map<int, Module> modules;  // by base id
};

// Fills the simulated board's table (board-modules.cpp).
void boardModulesAdd(ModuleTable& table);
// The auto-control and colour modules (board-modules-colour.cpp).
void boardModulesColourAdd(ModuleTable& table);
// The tone, Bayer and noise modules (board-modules-tone.cpp).
void boardModulesToneAdd(ModuleTable& table);
// The filter's levels that its auto algorithm picks from its table
// (board-modules-sharpen.cpp).
void boardModulesSharpenAdd(ModuleTable::Module& filter);
// The commands of the 3D noise reduction module (board-modules-noise3d.cpp).
void boardModulesNoise3dAdd(ModuleTable::Module& dnr3);
// The AE regions of interest (board-modules-access.cpp).
void boardModulesAccessAdd(ModuleTable& table);
// The demosaic module's second-generation record (board-modules-demosaic2.cpp).
Bytes demosaic2Config();
// The geometry modules: dewarp (board-modules-geometry.cpp).
void boardModulesGeometryAdd(ModuleTable& table);
// The tables the auto algorithms start with, given to the modules already
// in `table` (board-auto-tables.cpp).
void boardAutoTablesAdd(ModuleTable& table);
// The table module `base`'s auto algorithm starts with in `generation` (0
// for a module without generations); std::logic_error when it has none.
Json::Value autoTableStart(int base, int generation);

}  // namespace board_sim

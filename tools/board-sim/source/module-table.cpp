/*
 * Builds the table of simulated board modules that the protocol answers from. Each Module is keyed
 * by its base id and maps command ids (base plus place) to Commands holding an action, a slot and
 * per-generation field lists. The builder methods return the Module so calls chain, and refine()
 * must follow the get() at the same place. find() maps any command id back to the module owning
 * it. The small free functions make Field values for those lists.
 */
#include "board-sim/module-table.h"

#include <stdexcept>

namespace board_sim {

Field record(const std::string& key, uint32_t size)
{
    // Delegates to the bytes overload with a Bytes of `size` elements, so the field records that
    // size and its base64 text.
    return record(key, Bytes(size));
}

Field record(const std::string& key, const Bytes& bytes)
{
    // A record keeps its content as base64 text, with its byte count as the third member, narrowed
    // to uint32_t.
    return Field{key, bytes.base64(), static_cast<uint32_t>(bytes.size())};
}

Field boolean(const std::string& key, bool value)
{
    // Fields other than records carry 0 as their size.
    return Field{key, value, 0};
}

Field integer(const std::string& key, int value)
{
    return Field{key, value, 0};
}

Field real(const std::string& key, double value)
{
    return Field{key, value, 0};
}

Field text(const std::string& key, const std::string& value)
{
    return Field{key, value, 0};
}

Field document(const std::string& key, const Json::Value& value)
{
    return Field{key, value, 0};
}

Field readOnly(Field field)
{
    // Takes the field by value and returns the marked copy, so it can wrap a field inline in a
    // field list.
    field.isReadOnly = true;
    return field;
}

ModuleTable::Command& ModuleTable::Module::add(int place, Action action, const std::string& slot)
{
    // The command id is base + place, e.g. base 1000 and place 3 give 1003. operator[] reuses an
    // existing command at that id and overwrites only its action and slot, leaving its fields and
    // refine as they were.
    Command& command = commands[base + place];
    command.action = action;
    command.slot = slot;
    return command;
}

ModuleTable::Module& ModuleTable::Module::get(int place, const std::string& slot, std::vector<Field> fields,
                                              int generation)
{
    Command& command = add(place, Action::Get, slot);
    // The fields are copied onto the command before being moved into slotFields; reversing the
    // order would leave the command with an empty list.
    command.fields[generation] = fields;
    // A later get() for the same slot and generation replaces these fields for the slot.
    slotFields[slot][generation] = std::move(fields);
    return *this;
}

ModuleTable::Module& ModuleTable::Module::set(int place, const std::string& slot)
{
    add(place, Action::Set, slot);
    return *this;
}

ModuleTable::Module& ModuleTable::Module::reset(int place)
{
    // Reset and Acknowledge address no slot, so the slot is left empty.
    add(place, Action::Reset, std::string());
    return *this;
}

ModuleTable::Module& ModuleTable::Module::acknowledge(int place)
{
    add(place, Action::Acknowledge, std::string());
    return *this;
}

ModuleTable::Module& ModuleTable::Module::configGet(int place, std::vector<Field> fields, int generation)
{
    return get(place, "config", std::move(fields), generation);
}

ModuleTable::Module& ModuleTable::Module::configSet(int place)
{
    return set(place, "config");
}

ModuleTable::Module& ModuleTable::Module::enableGet(int place)
{
    return get(place, "enable", {boolean("enable")});
}

ModuleTable::Module& ModuleTable::Module::enableSet(int place)
{
    return set(place, "enable");
}

ModuleTable::Module& ModuleTable::Module::statusGet(int place, std::vector<Field> fields, int generation)
{
    return get(place, "status", std::move(fields), generation);
}

ModuleTable::Module& ModuleTable::Module::tableGet(int place)
{
    // An empty table document, with empty arrays for both columns and rows.
    Json::Value jTable;
    jTable["columns"] = Json::Value(Json::arrayValue);
    jTable["rows"] = Json::Value(Json::arrayValue);
    return get(place, "table", {document("table", jTable)});
}

ModuleTable::Module& ModuleTable::Module::tableSet(int place)
{
    return set(place, "table");
}

ModuleTable::Module& ModuleTable::Module::refine(int place, Refine refine)
{
    // Wraps the simpler callback in the stored-state form, ignoring the Stored argument, so every
    // command keeps a single kind of refine.
    return this->refine(place, RefineStored([refine = std::move(refine)](Json::Value& jReply, int generation,
                                                                        const Stored&) { refine(jReply, generation); }));
}

ModuleTable::Module& ModuleTable::Module::refine(int place, RefineStored refine)
{
    const auto it = commands.find(base + place);
    // Refining requires a Get already added at this place; any other action, or an unknown id,
    // raises logic_error.
    if (it == commands.end() || it->second.action != Action::Get) {
        throw std::logic_error("command " + std::to_string(base + place) + " is no Get to refine");
    }
    it->second.refine = std::move(refine);
    return *this;
}

ModuleTable::Module& ModuleTable::module(int base, int generations)
{
    // Each base may be registered once; existing() is the way to reach a module added before.
    if (modules.count(base) != 0) {
        throw std::logic_error("module " + std::to_string(base) + " is in the table twice");
    }
    Module& module = modules[base];
    module.base = base;
    module.generations = generations;
    return module;
}

ModuleTable::Module& ModuleTable::existing(int base)
{
    const auto it = modules.find(base);
    if (it == modules.end()) {
        throw std::logic_error("module " + std::to_string(base) + " is not in the table");
    }
    return it->second;
}

const ModuleTable::Module* ModuleTable::find(int id) const
{
    // A module's commands lie above its base id and below the next base.
    auto it = modules.upper_bound(id);
    // upper_bound finds the first base above `id`, and stepping back gives the module with the
    // greatest base not above it. With bases 100 and 200, id 150 reaches module 100 and id 50
    // finds nothing.
    if (it == modules.begin()) {
        return nullptr;
    }
    --it;
    const Module& module = it->second;
    // The id must also be one of that module's own commands; an id in the gap after its last
    // command returns null.
    return module.commands.count(id) != 0 ? &module : nullptr;
}

const std::vector<Field>* ModuleTable::fields(const std::map<int, std::vector<Field>>& byGeneration, int generation)
{
    // Lookup order: the exact generation, then the AnyGeneration entry, then null.
    auto it = byGeneration.find(generation);
    if (it == byGeneration.end()) {
        it = byGeneration.find(AnyGeneration);
    }
    return it == byGeneration.end() ? nullptr : &it->second;
}

ModuleTable ModuleTable::board()
{
    ModuleTable table;
    boardModulesAdd(table);
    return table;
}

}  // namespace board_sim

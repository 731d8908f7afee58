/*
 * Simulates a board's register file: a fixed list of modules, each with named registers carrying
 * an address, a default, a permission and a description. A map from address to value holds the
 * current contents, seeded from the defaults. moduleList() and registers() render the map as JSON
 * for the protocol, with values shown as hex text. get() and set() read and write by address. The
 * frame counter register also advances with time from its last write.
 */
#include "board-sim/register-map.h"

#include <cstdio>

namespace board_sim {

RegisterMap::RegisterMap()
{
    // A small made-up register map: enough modules and permissions to
    // browse, edit and dump.
    modules = {
        {0,
         "Main Control",
         {
             {"main_control", 0x0000, 0x00000001, ReadWrite, "bit 0: pipeline on; bit 1: input on"},
             {"input_width", 0x0004, 0x00000780, ReadWrite, "width of the input window in pixels"},
             {"input_height", 0x0008, 0x00000438, ReadWrite, "height of the input window in pixels"},
             {"frame_counter", FrameCounter, 0x00000000, ReadOnly, "frames processed since start"},
             {"interrupt_clear", 0x0010, 0x00000000, WriteOnly, "write 1 to clear a pending interrupt"},
         }},
        {1,
         "Black Level",
         {
             {"black_control", 0x0100, 0x00000001, ReadWrite, "bit 0: black level subtraction on"},
             {"black_level_0", 0x0104, 0x00000040, ReadWrite, "black level of the first Bayer channel"},
             {"black_level_1", 0x0108, 0x00000040, ReadWrite, "black level of the second Bayer channel"},
             {"black_level_2", 0x010C, 0x00000040, ReadWrite, "black level of the third Bayer channel"},
             {"black_level_3", 0x0110, 0x00000040, ReadWrite, "black level of the fourth Bayer channel"},
         }},
        {2,
         "Exposure Statistics",
         {
             {"stats_control", 0x0200, 0x00000000, ReadWrite, "bit 0: statistics on"},
             {"stats_window_x", 0x0204, 0x00000000, ReadWrite, "left edge of the statistics window"},
             {"stats_window_y", 0x0208, 0x00000000, ReadWrite, "top edge of the statistics window"},
             {"stats_mean", 0x020C, 0x00000080, ReadOnly, "mean luminance of the last frame"},
         }},
        {3,
         "Colour Gains",
         {
             {"gain_green", 0x0300, 0x01000100, ReadWrite, "both green gains, 8.8 fixed point"},
             {"gain_red_blue", 0x0304, 0x01800140, ReadWrite, "red and blue gains, 8.8 fixed point"},
         }},
    };
    for (const Module& module : modules) {
        for (const Register& reg : module.registers) {
            // Every register starts at its default. Two registers sharing an address would leave
            // the later default in place.
            values[reg.address] = reg.valueDefault;
        }
    }
}

std::string RegisterMap::hex(uint32_t value)
{
    // "0x" plus eight hex digits and the terminator need 11 bytes, so 16 leaves room.
    char text[16];
    // Always eight upper-case digits, e.g. 1920 becomes "0x00000780".
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

Json::Value RegisterMap::moduleList() const
{
    Json::Value jList(Json::arrayValue);
    for (const Module& module : modules) {
        Json::Value jModule;
        jModule["module.id"] = module.id;
        jModule["description"] = module.description;
        jList.append(jModule);
    }
    return jList;
}

std::optional<Json::Value> RegisterMap::registers(int moduleId) const
{
    // A linear search that stops at the first module with this id. An unknown id gives nullopt,
    // which is distinct from a module with no registers.
    for (const Module& module : modules) {
        if (module.id != moduleId) {
            continue;
        }
        Json::Value jList(Json::arrayValue);
        for (const Register& reg : module.registers) {
            Json::Value jRegister;
            jRegister["name"] = reg.name;
            jRegister["address"] = hex(reg.address);
            // The value goes through get(), so the frame counter shows its advanced count; the
            // permission goes out as its enum's integer.
            jRegister["value"] = hex(get(reg.address));
            jRegister["value.default"] = hex(reg.valueDefault);
            jRegister["permission"] = static_cast<int>(reg.permission);
            jRegister["description"] = reg.description;
            jList.append(jRegister);
        }
        return jList;
    }
    return std::nullopt;
}

uint32_t RegisterMap::get(uint32_t address) const
{
    const auto it = values.find(address);
    // An address that was never listed or set reads as 0.
    const uint32_t value = it == values.end() ? 0 : it->second;
    if (address != FrameCounter) {
        return value;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - frameCounterSet);
    // Adds 30 per second since the last write, e.g. 100 written 2.5 s ago reads 100 + 2500 * 30 /
    // 1000 = 175. The uint32_t sum wraps on overflow.
    return value + static_cast<uint32_t>(elapsed.count() * 30 / 1000);
}

void RegisterMap::set(uint32_t address, uint32_t value)
{
    // Any address is stored, listed or not, and this method does not consult the register's
    // permission.
    values[address] = value;
    if (address == FrameCounter) {
        // Writing the frame counter restarts its clock, so the written value becomes the new base
        // of the count.
        frameCounterSet = Clock::now();
    }
}

}  // namespace board_sim

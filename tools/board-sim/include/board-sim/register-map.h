#pragma once

#include <json/value.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace board_sim {

// The ISP's registers as the board describes them: modules with named
// registers, each with an address, a default, a permission and a current
// value. Addresses outside the modules read 0 until written. A register
// written reads back; the frame counter counts on from its value at 30
// frames per second, as a running pipeline's does.
class RegisterMap {
public:
    enum Permission { ReadOnly = 0, ReadWrite = 1, WriteOnly = 2 };

    struct Register {
        std::string name;
        uint32_t address;
        uint32_t valueDefault;
        Permission permission;
        std::string description;
    };

    struct Module {
        int id;
        std::string description;
        std::vector<Register> registers;
    };

    RegisterMap();

    // [{"module.id", "description"}, ...]
    Json::Value moduleList() const;
    // [{"name", "address", "value", "value.default", "permission",
    // "description"}, ...] with the texts in hexadecimal; nothing for an
    // unknown module.
    std::optional<Json::Value> registers(int moduleId) const;

    uint32_t get(uint32_t address) const;
    void set(uint32_t address, uint32_t value);

    // "0x" and eight hexadecimal digits.
    static std::string hex(uint32_t value);

    // The address of the frame counter.
    static constexpr uint32_t FrameCounter = 0x000C;

private:
    using Clock = std::chrono::steady_clock;

    // When the frame counter last took its value.
    Clock::time_point frameCounterSet = Clock::now();
    std::vector<Module> modules;
    std::map<uint32_t, uint32_t> values;
};

}  // namespace board_sim

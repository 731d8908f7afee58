#pragma once

#include "rest/bool.h"
#include "rest/engine.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace rest {

// Auto white balance: configuration (auto or manual, damping, the chosen
// illumination profile and the board's profile names), on/off state, reset
// and status (the four R/G projection limits).
class REST_API Awb : public Engine {
public:
    enum {
        Begin = Engine::Awb * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        Reset,
        StatusGet,
        End,
    };

    enum {
        ProfilesMax = 10,
        ProfileNameSize = 20,
    };

    // 212 bytes under "config". The board fills `profilesCount` and
    // `profilesName`; a client sends its choices in the first three members.
    struct Config {
        // An index into `profilesName`.
        int32_t illuminationProfileIndex;
        // Auto (true) or manual (false) white balance.
        Bool isAuto;
        Bool isDamping;
        int32_t profilesCount;
        // NUL-terminated within their 20 bytes, as far as the board keeps to that.
        char profilesName[ProfilesMax][ProfileNameSize];

        // The board's count, within 0..ProfilesMax whatever it sent.
        int32_t profilesCountGet() const
        {
            return profilesCount < 0 ? 0 : (profilesCount > ProfilesMax ? ProfilesMax : profilesCount);
        }

        // Name `index`: its slot up to the first NUL or the slot's end; empty
        // for an index outside the slots.
        std::string profileNameGet(int32_t index) const
        {
            if (index < 0 || index >= ProfilesMax) {
                return std::string();
            }
            const char* pName = profilesName[index];
            const void* pEnd = std::memchr(pName, '\0', ProfileNameSize);
            const size_t length =
                pEnd == nullptr ? size_t(ProfileNameSize) : static_cast<size_t>(static_cast<const char*>(pEnd) - pName);
            return std::string(pName, length);
        }
    };

    // 32 bytes under "status": R/G projections.
    struct Status {
        double indoorMin;
        double max;
        double maxSky;
        double outdoorMin;
    };

    Awb& configGet(Config& config);
    Awb& configSet(const Config& config);
    Awb& enableGet(bool& isEnable);
    Awb& enableSet(bool isEnable);
    Awb& reset();
    Awb& statusGet(Status& status);
};

static_assert(sizeof(Awb::Config) == 212, "AWB layout");
static_assert(offsetof(Awb::Config, illuminationProfileIndex) == 0 && offsetof(Awb::Config, isAuto) == 4 &&
                  offsetof(Awb::Config, isDamping) == 5 && offsetof(Awb::Config, profilesCount) == 8 &&
                  offsetof(Awb::Config, profilesName) == 12 && offsetof(Awb::Config, profilesName[1]) == 32,
              "AWB layout");
static_assert(sizeof(Awb::Status) == 32 && offsetof(Awb::Status, indoorMin) == 0 && offsetof(Awb::Status, max) == 8 &&
                  offsetof(Awb::Status, maxSky) == 16 && offsetof(Awb::Status, outdoorMin) == 24,
              "AWB status layout");

}  // namespace rest

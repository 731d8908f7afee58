#pragma once

#include "rest/engine.h"

#include <cstdint>

namespace rest {

// Colour noise reduction 2: a luma and a chroma part with their on/off
// flags, sigmas and strengths, one named key per value; and a reset.
class REST_API Cnr2 : public Engine {
public:
    enum {
        Begin = Engine::Cnr2 * Engine::Step,
        ConfigGet,
        ConfigSet,
        Reset,
        End,
    };

    enum {
        SigmaLayers = 4,
        SigmaMerges = 3,
    };

    // In memory only. Keys: "enable_y", "enable_c", "cSigmaLayer0".."3",
    // "cSigmaMerge0".."2", "ySigma", "bit", "cnrStrength1", "cnrStrength2",
    // "ynrStrength1", "ynrStrength2", "textureMask".
    struct Config {
        bool ynr_enable;
        bool cnr_enable;
        float c_sigma_layer[SigmaLayers];
        float c_sigma_merge[SigmaMerges];
        float y_sigma;
        uint8_t bit;
        uint8_t cnr_strength1;
        uint8_t cnr_strength2;
        uint8_t ynr_strength1;
        uint8_t ynr_strength2;
        uint8_t texture_mask_select;
    };

    // The 8-bit members keep the low 8 bits of the reply's values.
    Cnr2& configGet(Config& config);
    Cnr2& configSet(const Config& config);
    Cnr2& reset();
};

}  // namespace rest

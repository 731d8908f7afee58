#pragma once

#include "rest/engine.h"
#include "rest/fotrix-colour.h"

#include <string>

namespace rest {

// Super-impose: a picture laid over the output image at an offset or through
// a key colour; the picture file (uploaded to the board beforehand), the mode
// and the on/off state.
class REST_API Simp : public Engine {
public:
    enum {
        Begin = Engine::Simp * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        End,
    };

    struct Config {
        // The record's bytes all zero, its padding included: its pointer
        // slot null.
        Config();

        // "file.name": the picture's name on the board, without folder.
        std::string fileName;
        // 24 bytes under "config".
        FotrixSimpConfig_t config;
    };

    // Replaces `fileName` first, then decodes "config".
    Simp& configGet(Config& config);
    Simp& configSet(const Config& config);
    Simp& enableGet(bool& isEnable);
    Simp& enableSet(bool isEnable);
};

}  // namespace rest

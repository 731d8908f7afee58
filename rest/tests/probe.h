#pragma once

#include "rest/engine.h"
#include "rest/query.h"

#include <json/value.h>

#include <cstdint>
#include <string>

namespace rest {

// A request class of the tests' own, written exactly as the layer's module
// classes are, to try the request skeleton on its own.
class SkeletonProbe : public Engine {
public:
    enum {
        Begin = 4009900,
        ConfigGet,
        ConfigSet,
        Reset,
        Exchange,
    };

    enum Generation : int32_t { V1 = 0, V2 = 1, VMax = 2 };

    struct Config {
        uint16_t level;
        uint8_t mode;
        Bool isOn;
        float gain;
    };

    SkeletonProbe& configGet(Config& config, Generation generation)
    {
        REST_QUERY(ConfigGet).generation(generation).send().getRecord("config", config);
        return *this;
    }

    SkeletonProbe& configSet(const Config& config, Generation generation)
    {
        REST_QUERY(ConfigSet).generation(generation).putRecord("config", config).send();
        return *this;
    }

    // Any request: `fill` adds the parameters, `read` takes the results.
    template <typename Fill, typename Read>
    SkeletonProbe& exchange(Fill fill, Read read)
    {
        auto&& query = REST_QUERY(Exchange);
        fill(query);
        query.send();
        read(query);
        return *this;
    }

    SkeletonProbe& reset()
    {
        REST_QUERY(Reset).send();
        return *this;
    }
};

}  // namespace rest

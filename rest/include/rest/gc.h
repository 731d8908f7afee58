#pragma once

#include "rest/engine.h"

#include <cstddef>
#include <cstdint>

namespace rest {

// Gamma correction. Generation 1 takes one curve of 17 points, generation 2
// three curves of 64 points; the union always travels whole (2376 bytes)
// and "generation" tells the board which member is meant.
class REST_API Gc : public Engine {
public:
    enum {
        Begin = Engine::Gc * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        End,
    };

    enum Generation : int32_t {
        V1 = 0,
        V2,
        VMax,
    };

    union Config {
        // The common start of both curve records, 16 bytes.
        //
        // It must stay a plain aggregate: the curves place `mode` in its
        // tail padding (offset 12 instead of 16) as soon as it has a
        // constructor of its own, and the board would read a shifted record.
        struct CurveAbstract {
            enum XScale : int32_t {
                Logarithmic = 0,
                Equidistant = 1,
            };

            double gamma;
            XScale xScale;
        };

        // 88 bytes.
        struct Curve : CurveAbstract {
            enum Mode : int32_t {
                Standard = 0,
                G45_G8 = 1,
                Exp13_G45 = 2,
                User = 3,
            };

            Curve() = default;
            // Copies 17 values from `y`; `mode` starts as Standard and every
            // other byte, padding included, as zero.
            Curve(double gamma, XScale xScale, const uint32_t* y);

            Mode mode;
            uint32_t y[17];
        };

        // 792 bytes.
        struct Curve2 : CurveAbstract {
            enum Mode : int32_t {
                Standard = 0,
                User = 1,
            };

            Curve2() = default;
            // Copies 64 values from each of `pX`, `x` and `y`; `mode` starts
            // as Standard and every other byte, padding included, as zero.
            Curve2(double gamma, XScale xScale, const uint32_t* pX, const uint32_t* x, const uint32_t* y);

            Mode mode;
            // Base-2 exponent of the step to the next point's input position.
            uint32_t pX[64];
            // Input position of each point.
            uint32_t x[64];
            // Output value at each point.
            uint32_t y[64];
        };

        struct V1 {
            Curve curve;
        };

        struct V2 {
            enum Channel : int32_t {
                ChannelBlue = 0,
                ChannelGreen = 1,
                ChannelRed = 2,
                ChannelSum = 3,
            };

            Curve2 curves[ChannelSum];
        };

        V1 v1;
        V2 v2;
    };

    Gc& configGet(Config& config, Generation generation);
    Gc& configSet(const Config& config, Generation generation);
    Gc& enableGet(bool& isEnable, Generation generation);
    Gc& enableSet(bool isEnable, Generation generation);
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(Gc::Config::CurveAbstract) == 16 && offsetof(Gc::Config::CurveAbstract, xScale) == 8,
              "gamma curve base layout");
static_assert(sizeof(Gc::Config::Curve) == 88 && offsetof(Gc::Config::Curve, gamma) == 0 &&
                  offsetof(Gc::Config::Curve, xScale) == 8 && offsetof(Gc::Config::Curve, mode) == 16 &&
                  offsetof(Gc::Config::Curve, y) == 20,
              "gamma curve layout: mode behind the whole 16-byte base");
static_assert(sizeof(Gc::Config::Curve2) == 792 && offsetof(Gc::Config::Curve2, mode) == 16 &&
                  offsetof(Gc::Config::Curve2, pX) == 20 && offsetof(Gc::Config::Curve2, x) == 276 &&
                  offsetof(Gc::Config::Curve2, y) == 532,
              "gamma curve 2 layout: mode behind the whole 16-byte base");
static_assert(sizeof(Gc::Config::V1) == 88 && sizeof(Gc::Config::V2) == 2376, "gamma generation layout");
static_assert(sizeof(Gc::Config) == 2376 && offsetof(Gc::Config, v1) == 0 && offsetof(Gc::Config, v2) == 0,
              "gamma union layout");
#pragma GCC diagnostic pop

}  // namespace rest

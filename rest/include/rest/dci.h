/*
 * Declares the client side of the board's dynamic contrast module. Its settings travel as a fixed
 * 56-byte Config record, and the static asserts at the end fail the build if any member moves. The
 * table is passed through as JSON, untouched. Every method returns Dci&, which lets calls be
 * chained.
 */
#pragma once

#include "rest/bool.h"
#include "rest/engine.h"

#include <json/value.h>

#include <cstddef>
#include <cstdint>

namespace rest {

// Dynamic contrast improvement: a two- or three-section contrast curve or a
// histogram-driven one, the on/off state and the table of the board's auto
// algorithm.
class REST_API Dci : public Engine {
public:
    // Command ids: Begin is this module's base in Engine's numbering, and each command takes the
    // next integer after it. End lies one past the last command, so this module's ids fall
    // strictly between Begin and End.
    enum {
        Begin = Engine::Dci * Engine::Step,
        ConfigGet,
        ConfigSet,
        EnableGet,
        EnableSet,
        TableGet,
        TableSet,
        End,
    };

    // 56 bytes under "config".
    struct Config {
        enum Mode : int32_t {
            Mode2Sections = 0,
            Mode3Sections = 1,
            ModeHistogram = 2,
            ModeSum = 3,
        };

        struct Exponent {
            float high;
            float low;
            float middle;
        };

        struct Histogram {
            float scale;
            float step;
            float base;
            float strength;
            float damp;
        };

        struct Point {
            uint16_t x;
            uint16_t y;
        };

        Mode mode;
        Exponent exponent;
        Histogram histogram;
        // The board's auto algorithm drives the module.
        Bool isAuto;
        // isAuto is a single byte at 36, but the points need 2-byte alignment, so a padding byte
        // at 37 puts start at 38. end finishes at 54, and the 4-byte alignment of the floats and
        // enum pads the record to 56.
        Point start;
        Point inflection;
        Point inflection2;
        Point end;
    };

    Dci& configGet(Config& config);
    Dci& configSet(const Config& config);
    Dci& enableGet(bool& isEnable);
    Dci& enableSet(bool isEnable);
    // The table travels unchanged under "table"; a reply without it gives null.
    Dci& tableGet(Json::Value& jTable);
    Dci& tableSet(const Json::Value& jTable);
};

static_assert(sizeof(Dci::Config) == 56, "DCI layout");
static_assert(offsetof(Dci::Config, mode) == 0 && offsetof(Dci::Config, exponent.high) == 4 &&
                  offsetof(Dci::Config, exponent.low) == 8 && offsetof(Dci::Config, exponent.middle) == 12 &&
                  offsetof(Dci::Config, histogram.scale) == 16 && offsetof(Dci::Config, histogram.step) == 20 &&
                  offsetof(Dci::Config, histogram.base) == 24 && offsetof(Dci::Config, histogram.strength) == 28 &&
                  offsetof(Dci::Config, histogram.damp) == 32 && offsetof(Dci::Config, isAuto) == 36 &&
                  offsetof(Dci::Config, start.x) == 38 && offsetof(Dci::Config, start.y) == 40 &&
                  offsetof(Dci::Config, inflection.x) == 42 && offsetof(Dci::Config, inflection.y) == 44 &&
                  offsetof(Dci::Config, inflection2.x) == 46 && offsetof(Dci::Config, inflection2.y) == 48 &&
                  offsetof(Dci::Config, end.x) == 50 && offsetof(Dci::Config, end.y) == 52,
              "DCI layout");

}  // namespace rest

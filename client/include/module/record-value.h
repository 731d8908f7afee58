#pragma once

#include "rest/bool.h"

#include <cmath>
#include <limits>
#include <type_traits>

// A double from a control as a record field of type T: integers truncated
// toward zero (NaN as 0, beyond the type's range its nearest end), floats
// narrowed to the nearest float, flags true when not zero.
template <typename T>
T recordValue(double value)
{
    if constexpr (std::is_same_v<T, rest::Bool> || std::is_same_v<T, bool>) {
        return T(value != 0.0);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(value);
    } else {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "a number field");
        using Integer = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::common_type<T>>;
        using I = typename Integer::type;
        if (std::isnan(value)) {
            return T(0);
        }
        const double truncated = std::trunc(value);
        if (truncated <= double(std::numeric_limits<I>::min())) {
            return T(std::numeric_limits<I>::min());
        }
        if (truncated >= double(std::numeric_limits<I>::max())) {
            return T(std::numeric_limits<I>::max());
        }
        return T(static_cast<I>(truncated));
    }
}

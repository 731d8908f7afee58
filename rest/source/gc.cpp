/*
 * Gc builds gamma curves locally and exchanges them as one binary "config" record, with each query
 * tagged by a Generation. curveStart zeroes a curve and sets the fields both curve kinds share.
 * Curve then copies 17 y points, and Curve2 copies 64 each of pX, x and y.
 */
#include "rest/gc.h"

#include "rest/query.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace rest {

namespace {

// Clears a curve's bytes, the padding behind the base's x scale included,
// and sets what both curve records share.
template <typename Curve>
void curveStart(Curve& curve, double gamma, Gc::Config::CurveAbstract::XScale xScale)
{
    // The record is copied byte for byte, so a curve type that is not trivially copyable is
    // stopped at compile time.
    static_assert(std::is_trivially_copyable_v<Curve>, "a curve travels as its bytes");
    std::memset(static_cast<void*>(&curve), 0, sizeof curve);
    curve.gamma = gamma;
    curve.xScale = xScale;
    curve.mode = Curve::Standard;
}

}  // namespace

Gc::Config::Curve::Curve(double gamma, XScale xScale, const uint32_t* y)
{
    curveStart(*this, gamma, xScale);
    // y must point at 17 or more values.
    std::copy(y, y + 17, this->y);
}

Gc::Config::Curve2::Curve2(double gamma, XScale xScale, const uint32_t* pX, const uint32_t* x, const uint32_t* y)
{
    curveStart(*this, gamma, xScale);
    // pX, x and y must each hold at least 64 values.
    std::copy(pX, pX + 64, this->pX);
    std::copy(x, x + 64, this->x);
    std::copy(y, y + 64, this->y);
}

Gc& Gc::configGet(Config& config, Generation generation)
{
    REST_QUERY(ConfigGet).generation(generation).send().getRecord("config", config);
    return *this;
}

Gc& Gc::configSet(const Config& config, Generation generation)
{
    REST_QUERY(ConfigSet).generation(generation).putRecord("config", config).send();
    return *this;
}

Gc& Gc::enableGet(bool& isEnable, Generation generation)
{
    REST_QUERY(EnableGet).generation(generation).send().get("enable", isEnable);
    return *this;
}

Gc& Gc::enableSet(bool isEnable, Generation generation)
{
    REST_QUERY(EnableSet).generation(generation).put("enable", isEnable).send();
    return *this;
}

}  // namespace rest

#include "rest/gc.h"

#include "rest/query.h"

#include <algorithm>

namespace rest {

Gc::Config::Curve::Curve(double gamma, XScale xScale, const uint32_t* y)
    : CurveAbstract{gamma, xScale}, mode(Standard), y{}
{
    std::copy(y, y + 17, this->y);
}

Gc::Config::Curve2::Curve2(double gamma, XScale xScale, const uint32_t* pX, const uint32_t* x, const uint32_t* y)
    : CurveAbstract{gamma, xScale}, mode(Standard), pX{}, x{}, y{}
{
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

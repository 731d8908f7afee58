#include "rest/dewarp.h"

#include "rest/query.h"

#include <cstring>
#include <stdexcept>

namespace rest {

namespace {

// The built-in calibration of both lens maps.
const double CameraMatrix[9] = {
    655.1607440459469, 0, 964.2059905362306, 0, 655.5240667686895, 532.0360131719291, 0, 0, 1,
};
const double PerspectiveMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const double DistortionCoeff[8] = {
    -0.022095698671518085, 0.0038543889520066955, -0.005906035597013287, 0.001900736217850351, 0, 0, 0, 0,
};

}  // namespace

Dewarp::Config::Config()
{
    // Every byte zero, padding included, then the defaults.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));

    params.input_res[0] = {1920, 1080, 0, 1};
    params.output_res[0] = {1920, 1080, 0, 1};
    params.boundary_pixel = {0, 128, 128};
    params.scale_factor = 4096;
    params.split_horizon_line = 716;
    params.split_vertical_line_up = 716;
    params.split_vertical_line_down = 716;
    params.dewarp_type = 8;

    for (uint32_t i = 0; i < 2; ++i) {
        dewarp_distortion_map& map = distortionMap[i];
        map.index = i;
        std::memcpy(map.camera_matrix, CameraMatrix, sizeof CameraMatrix);
        std::memcpy(map.perspective_matrix, PerspectiveMatrix, sizeof PerspectiveMatrix);
        std::memcpy(map.distortion_coeff, DistortionCoeff, sizeof DistortionCoeff);
    }
}

Dewarp& Dewarp::configGet(Config& config, void** ppUserMap, uint32_t& userMapSize)
{
    // Without a place for the map's address the reply could not be taken:
    // refuse before the board is asked and before `config` is written.
    if (ppUserMap == nullptr) {
        throw std::invalid_argument("rest::Dewarp::configGet: no place for the user map's address");
    }
    REST_QUERY(ConfigGet).send().getRecord("config", config).getBuffer("map", ppUserMap, userMapSize);
    return *this;
}

Dewarp& Dewarp::configSet(const Config& config, void* pUserMap, uint32_t userMapSize)
{
    REST_QUERY(ConfigSet).putRecord("config", config).putBuffer("map", pUserMap, userMapSize).send();
    return *this;
}

Dewarp& Dewarp::enableGet(bool& isEnable)
{
    REST_QUERY(EnableGet).send().get("enable", isEnable);
    return *this;
}

Dewarp& Dewarp::enableSet(bool isEnable)
{
    REST_QUERY(EnableSet).put("enable", isEnable).send();
    return *this;
}

}  // namespace rest

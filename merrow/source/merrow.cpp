#include "clb/merrow.h"

#include <stdexcept>

namespace clb {

Merrow::DewarpParameters::DewarpParameters()
{
    modeConfig.fisheye = {true, true, true};
}

Merrow::DewarpParameters::DewarpParameters(const DewarpParameters& other) = default;
Merrow::DewarpParameters& Merrow::DewarpParameters::operator=(const DewarpParameters& other) = default;
Merrow::DewarpParameters::~DewarpParameters() = default;

int Merrow::dewarpCalibration(DewarpParameters, DewarpResult&)
{
    throw std::runtime_error("Dewarp calibration failed: not available in this build");
}

void Merrow::dewarpCalibrationFromYaml(std::string, DewarpResult&)
{
    throw std::runtime_error("Reading the dewarp calibration failed: not available in this build");
}

}  // namespace clb

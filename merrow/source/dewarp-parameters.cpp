#include "clb/merrow.h"

// The parameter record's special members. Its users compile this file too
// (the dewarp pages build and copy records without loading the library),
// so it uses nothing but the header.

namespace clb {

Merrow::DewarpParameters::DewarpParameters()
{
    modeConfig.fisheye = {true, true, true};
}

Merrow::DewarpParameters::DewarpParameters(const DewarpParameters& other) = default;
Merrow::DewarpParameters& Merrow::DewarpParameters::operator=(const DewarpParameters& other) = default;
Merrow::DewarpParameters::~DewarpParameters() = default;

}  // namespace clb

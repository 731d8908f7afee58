#include "module/dewarp-library.h"

DewarpLibrary::Calibration DewarpLibrary::fCalibration = &clb::Merrow::dewarpCalibration;
DewarpLibrary::CalibrationFromYaml DewarpLibrary::fCalibrationFromYaml = &clb::Merrow::dewarpCalibrationFromYaml;

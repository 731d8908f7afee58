#pragma once

// The library's two calls for a program that loads it when it first needs
// it instead of linking it. One function with a plain C name, which does not
// depend on how the compiler names C++ functions, hands them out in a
// record whose types are taken from the declarations in merrow.h: a program
// built against this header calls them with the types the library has, and
// a change of either signature changes the record with it.
//
//     using Entry = decltype(&clbMerrowCalls);
//     auto entry = reinterpret_cast<Entry>(dlsym(handle, clb::MerrowCalls::entryName));
//     entry()->dewarpCalibrationFromYaml(fileName, result);

#include "clb/merrow.h"

namespace clb {

struct MerrowCalls {
    // The name the library exports clbMerrowCalls() under.
    static constexpr const char* entryName = "clbMerrowCalls";

    decltype(&Merrow::dewarpCalibration) dewarpCalibration;
    decltype(&Merrow::dewarpCalibrationFromYaml) dewarpCalibrationFromYaml;
};

}  // namespace clb

// The library's calls; the record stays valid while the library is loaded.
extern "C" MERROW_EXPORT const clb::MerrowCalls* clbMerrowCalls();

// The entry point through which a program that loads the library at run
// time reaches its calls: exported under its plain C name, and handing out
// the library's own two calls, which behave as when called directly.

#include "clb/merrow-calls.h"
#include "result-check.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace {

using clb::Merrow;
using clb::test::isSame;
using clb::test::sentinel;

// The failure text of `call` ("" when it throws nothing).
template <typename Call>
std::string failureOf(Call call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(MerrowCalls, TheEntryPointIsFoundByItsPlainNameAndHandsOutTheLibrarysCalls)
{
    // The library as this program loaded it, looked up as a loader does.
    void* pHandle = dlopen("libmerrow.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(pHandle, nullptr) << dlerror();
    using Entry = decltype(&clbMerrowCalls);
    const auto entry = reinterpret_cast<Entry>(dlsym(pHandle, clb::MerrowCalls::entryName));
    ASSERT_NE(entry, nullptr) << clb::MerrowCalls::entryName << " is not exported under that name";
    EXPECT_EQ(entry, &clbMerrowCalls);

    const clb::MerrowCalls* pCalls = entry();
    ASSERT_NE(pCalls, nullptr);
    EXPECT_EQ(entry(), pCalls) << "one record for the library's lifetime";
    EXPECT_EQ(pCalls->dewarpCalibration, &Merrow::dewarpCalibration);
    EXPECT_EQ(pCalls->dewarpCalibrationFromYaml, &Merrow::dewarpCalibrationFromYaml);

    // Called through the record, the calls fail as they do when called
    // directly, and leave the caller's result alone.
    Merrow::DewarpResult result = sentinel();
    const std::string missing = failureOf([&] { Merrow::dewarpCalibrationFromYaml("missing.yml", result); });
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(failureOf([&] { pCalls->dewarpCalibrationFromYaml("missing.yml", result); }), missing);
    Merrow::DewarpParameters parameters;
    parameters.images = {"missing.jpg"};
    parameters.frameNumbers = 1;
    parameters.outputFileName = "calibration.yml";
    const std::string unreadable = failureOf([&] { Merrow::dewarpCalibration(parameters, result); });
    ASSERT_FALSE(unreadable.empty());
    EXPECT_EQ(failureOf([&] { pCalls->dewarpCalibration(parameters, result); }), unreadable);
    EXPECT_TRUE(isSame(result, sentinel()));
    dlclose(pHandle);
}

}  // namespace

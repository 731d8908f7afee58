/*
 * Tests computeMethodName, which turns a function's bare name and its pretty signature into the
 * qualified name followed by "()" for an empty parameter list or "(...)" otherwise. It also tests
 * the METHOD_NAME macro, which applies it inside a member function. The table covers return types
 * that contain the name, blanks inside template arguments, free functions and const members. When
 * the signature does not contain the name followed by its parameter list, the result is the bare
 * name with "(...)".
 */
#include "macros.h"

#include <gtest/gtest.h>

TEST(ComputeMethodName, BuildsTheFunctionTextFromSignatures)
{
    const struct {
        const char* function;
        const char* pretty;
        const char* expected;
    } cases[] = {
        {"configGet", "rest::Ae& rest::Ae::configGet(rest::Ae::Config&, rest::Ae::Generation)",
         "rest::Ae::configGet(...)"},
        {"reset", "rest::Ae& rest::Ae::reset(rest::Ae::Generation)", "rest::Ae::reset(...)"},
        {"reset", "rest::Awb& rest::Awb::reset()", "rest::Awb::reset()"},
        {"enabelGet", "rest::Lsc& rest::Lsc::enabelGet(bool&)", "rest::Lsc::enabelGet(...)"},
        {"reset", "rest::Cnr2& rest::Cnr2::reset()", "rest::Cnr2::reset()"},
        // no blank before the qualified name
        {"configGet", "rest::Ae::configGet(int)", "rest::Ae::configGet(...)"},
        // the name appears earlier in the signature: the method's own name counts
        {"config", "rest::Hdr::config& rest::Hdr::config(rest::Hdr::config&)", "rest::Hdr::config(...)"},
        {"set", "rest::Reg::setter& rest::Reg::set(int)", "rest::Reg::set(...)"},
        {"get", "get::Type& rest::Cli::get()", "rest::Cli::get()"},
        // template arguments with blanks in the qualified name
        {"put", "void ns::Box<int, char>::put(int)", "ns::Box<int, char>::put(...)"},
        // a free function
        {"helper", "int helper(int)", "helper(...)"},
        {"helper", "int helper()", "helper()"},
        // const members
        {"statusGet", "rest::Ae& rest::Ae::statusGet() const", "rest::Ae::statusGet()"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(computeMethodName(c.function, c.pretty), c.expected) << c.pretty;
    }
}

TEST(ComputeMethodName, NameNotFoundGivesTheNameWithEllipsis)
{
    EXPECT_EQ(computeMethodName("configSet", "rest::Ae& rest::Ae::configGet(int)"), "configSet(...)");
    // A signature that is only the name, or is empty, has no parameter list to read, so the
    // fallback applies.
    EXPECT_EQ(computeMethodName("reset", "reset"), "reset(...)");
    EXPECT_EQ(computeMethodName("reset", ""), "reset(...)");
}

namespace rest_sample {

struct Sample {
    std::string configGet(int) { return METHOD_NAME; }
    std::string reset() { return METHOD_NAME; }
};

}  // namespace rest_sample

TEST(ComputeMethodName, NamesTheCallingMemberFunction)
{
    rest_sample::Sample sample;
    // The macro includes the enclosing namespace and class, and any parameter list, whatever it
    // holds, becomes "(...)".
    EXPECT_EQ(sample.configGet(1), "rest_sample::Sample::configGet(...)");
    EXPECT_EQ(sample.reset(), "rest_sample::Sample::reset()");
}

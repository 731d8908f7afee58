/*
 * Runs every test with a SandboxListener added, so each test gets sandbox folders of its own.
 */
#include "test-environment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new lumidesk::test::SandboxListener());
    return RUN_ALL_TESTS();
}

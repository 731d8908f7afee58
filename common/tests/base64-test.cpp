#include "base64.h"
#include <gtest/gtest.h>
TEST(Base64, Smoke) { EXPECT_EQ(t_common::Base64::encode("foo", 3), "Zm9v"); }

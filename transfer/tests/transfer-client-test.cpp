#include "transfer-client.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(ClientHolderTest, UsbHasNoClient)
{
    Json::Value configuration;
    t_transfer::ClientHolder holder(t_transfer::ClientHolder::Usb, nullptr, configuration);
    EXPECT_THROW(holder.abstract(), std::logic_error);
}

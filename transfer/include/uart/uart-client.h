#pragma once

#include "abstract/abstract-client.h"
#include "transfer-export.h"
#include "uart/driver/driver.h"

#include <json/value.h>

#include <cstdint>

namespace t_transfer::uart {

// Serial transport: writes the request's compact JSON text unchanged and
// takes the JSON text that comes back as the reply. Offers only the
// blocking request.
class TRANSFER_API Client : public abstract::Client {
public:
    // Opens configuration["port"] (see Posix).
    explicit Client(Json::Value& configuration, const Timing& timing = Timing());
    ~Client() override;

    // `timeout` is accepted and not used: the reads of the timing decide.
    // No reply at all gives a null `jResponse`.
    Client& request(const Json::Value& jQuery, Json::Value& jResponse, int32_t timeout) override;
    using abstract::Client::request;

private:
    UartHolder* pUartHolder = nullptr;
    Timing timing;
};

}  // namespace t_transfer::uart

#pragma once

#include "abstract/abstract-client.h"
#include "transfer-export.h"
#include "uart/driver/driver.h"

#include <json/value.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace t_transfer::uart {

// Serial transport: writes the request's compact JSON text unchanged and
// takes the JSON text that comes back as the reply. Offers only the
// blocking request.
//
// A reply is read to its end, however many reads that takes, within the
// budget of Timing::readCount reads of Timing::readTotalMs (10 s); the
// request's own text coming back (a board console with echo on) is never
// its reply.
//
// A late reply is not taken as the reply of the next request: after an
// exchange that ended without one whole reply (none, or a broken text),
// the next request first drops what arrives until the line has been quiet
// for Timing::drainQuietMs; a whole document that names another request's
// "id" or "function" is never taken; and of whole documents that arrive
// together, the last is the reply.
class TRANSFER_API Client : public abstract::Client {
public:
    // Opens configuration["port"] (see Posix).
    explicit Client(Json::Value& configuration, const Timing& timing = Timing());
    ~Client() override;

    // `timeout` is accepted and not used: the budget of the timing decides.
    // No reply at all gives a null `jResponse`; a reply that is not JSON
    // text raises t_common::LogicError -1, one still incomplete when the
    // budget runs out t_common::LogicError 1 "<port>: reply incomplete, <n>
    // bytes read in <budget> ms\n", one beyond Timing::replyBytes or
    // Timing::replyValues t_common::BoardLimits::Exceeded; each leaves
    // `jResponse` unchanged.
    Client& request(const Json::Value& jQuery, Json::Value& jResponse, int32_t timeout) override;
    using abstract::Client::request;

    // How long the last drain of the line was given at the most (one read
    // budget); 0 before any.
    std::chrono::milliseconds drainBudgetLast() const { return drainBudget; }

private:
    using Clock = std::chrono::steady_clock;

    // What came back for the request `written`, less what is not its reply.
    std::string replyRead(const Json::Value& jQuery, const std::string& written);
    // How long a request waits for its reply in all.
    std::chrono::milliseconds budget() const;
    // Drops what arrives until the line has been quiet long enough.
    void lineDrain();

    UartHolder* pUartHolder = nullptr;
    Timing timing;
    // The last exchange ended without one whole reply, at `exchangeEnd`.
    bool isDrainDue = false;
    Clock::time_point exchangeEnd;
    std::chrono::milliseconds drainBudget{0};
};

}  // namespace t_transfer::uart

#include "rest/abstract.h"

#include "board-limits.h"
#include "shown-text.h"
#include "transfer-client.h"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <stdexcept>

namespace rest {

namespace {

// The transport of every request; set by the main window, never owned.
t_transfer::ClientHolder* pClientHolder = nullptr;

const char* const SimulateMessage = "REST SIMULATE ON";

// See Abstract::timeoutLeastSet; requests run on several threads.
std::atomic<int> timeoutLeast{0};

// The time-out a request waits: its own, or the least one when that is
// longer. No time-out (0 or below) stays none.
int timeoutOf(int timeout)
{
    return timeout > 0 ? std::max(timeout, timeoutLeast.load()) : timeout;
}

}  // namespace

void Abstract::clientHolderSet(t_transfer::ClientHolder& clientHolder)
{
    pClientHolder = &clientHolder;
}

void Abstract::clientHolderClear(const t_transfer::ClientHolder& clientHolder)
{
    if (pClientHolder == &clientHolder) {
        pClientHolder = nullptr;
    }
}

void Abstract::timeoutLeastSet(int seconds)
{
    timeoutLeast = std::max(seconds, 0);
}

t_transfer::ClientHolder& Abstract::clientHolder()
{
    if (pClientHolder == nullptr) {
        throw std::logic_error("Transfer is never initialized");
    }
    return *pClientHolder;
}

Abstract& Abstract::request(const Json::Value& jQuery, Json::Value& jResponse, int timeout)
{
    try {
        clientHolder().request(jQuery, jResponse, timeoutOf(timeout));
        responseHandler(jQuery, jResponse);
    } catch (const t_common::BoardLimits::Exceeded&) {
        // A refusal keeps its type: the caller keeps what it showed.
        throw;
    } catch (const ErrorReply&) {
        // So does an error reply: the board answered.
        throw;
    } catch (const std::exception& e) {
        // Callers see one exception type, whatever else failed.
        throw std::logic_error(e.what());
    }
    return *this;
}

Abstract& Abstract::request(const Json::Value& jQuery, const std::function<void(const Json::Value&)>& fComplete,
                            int timeout)
{
    try {
        clientHolder().request(
            jQuery,
            [this, &jQuery, &fComplete](Json::Value jReply) {
                try {
                    responseHandler(jQuery, jReply);
                } catch (const std::exception& e) {
                    // The board's message, as the console would show it.
                    std::cerr << t_common::ShownText::line(e.what(), t_common::BoardLimits::consoleTextBytes) << "\n";
                }
                fComplete(jReply);
            },
            timeoutOf(timeout));
    } catch (const t_common::BoardLimits::Exceeded&) {
        throw;
    } catch (const std::exception& e) {
        throw std::logic_error(e.what());
    }
    return *this;
}

Abstract& Abstract::responseHandler(const Json::Value& jQuery, Json::Value& jResponse)
{
    const std::string message = jResponse["message"].asString();
    if (message == SimulateMessage) {
        jResponse["error"] = 0;
        return *this;
    }
    if (jResponse["error"].asInt() != 0) {
        if (!message.empty()) {
            throw ErrorReply("Server: " + message);
        }
        throw ErrorReply("REST: " + jQuery["function"].asString() + "() failed");
    }
    return *this;
}

void Abstract::versionGet(std::string& name, std::string& number, std::string& date)
{
    name = "REST";
    number = "4.3.0";
    date = "2022-11-16 09:18:29";
}

}  // namespace rest

#pragma once

#include "transfer-export.h"

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <string>

namespace t_transfer::abstract {

// Sink of the exchange log: hands every text to the installed report
// function, or writes it on standard output when none is installed.
class TRANSFER_API Report {
public:
    Report& operator<<(const std::string& text);
    Report& operator<<(char text);

    std::function<void(const std::string&)> fReport;
};

// Data every client carries: its exchange log and a copy of the transport
// configuration it was made from.
class TRANSFER_API Object {
public:
    explicit Object(const Json::Value& jConfig);

    Object& reportSet(std::function<void(const std::string&)> fReport);

    Report report;
    Json::Value jConfig;
};

// A transport. Every operation that a transport does not offer prints
// "<operation>is not available" on standard output and does nothing else.
class TRANSFER_API Client : public Object {
public:
    explicit Client(const Json::Value& jConfig);
    virtual ~Client();

    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    virtual Client& configGet(Json::Value& jConfig);
    virtual Client& configSet(const Json::Value& jConfig);
    virtual Client& fileDownload(const Json::Value& jQuery);
    virtual Client& fileUpload(const Json::Value& jQuery);
    virtual Client& info();
    // Blocking request: `timeout` is the whole exchange's limit in seconds.
    virtual Client& request(const Json::Value& jQuery, Json::Value& jResponse, int32_t timeout);
    // Callback request: `fComplete` receives every reply, on the calling
    // thread, before the call returns.
    virtual Client& request(const Json::Value& jQuery, const std::function<void(Json::Value)>& fComplete,
                            int32_t timeout);
    virtual Client& textRead(std::string& text);
    virtual Client& textWrite(const std::string& text);
};

}  // namespace t_transfer::abstract

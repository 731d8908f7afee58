#pragma once

#include "transfer-export.h"

#include <json/value.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace t_transfer {

namespace abstract {
class Client;
}

// The one transport of the program: owns the client of the chosen
// transport, forwards every operation to it and writes every exchange to
// the exchange log ("[Client] >>> " out, "[Client] <<< " in). Each document
// is logged as the Transfer console shows it: control and bidirectional
// characters written out, cut at BoardLimits::consoleTextBytes with "…";
// a document of megabytes is written only as far as the cut.
class TRANSFER_API ClientHolder {
public:
    enum Type : uint32_t {
        Http = 0,
        Usb = 1,
        Uart = 2,
        Sum = 3,
    };

    // `configuration`: {"type": "http", "ip": host, "port": port} or
    // {"type": "uart", "port": port name}. Usb makes a holder without a
    // client; any other type raises std::logic_error.
    ClientHolder(Type type, std::function<void(const std::string&)> report, Json::Value& configuration);
    ~ClientHolder();

    ClientHolder(const ClientHolder&) = delete;
    ClientHolder& operator=(const ClientHolder&) = delete;

    // The client; raises std::logic_error "Abstract is never initialized"
    // when there is none.
    abstract::Client& abstract();

    ClientHolder& configGet(Json::Value& jConfig);
    ClientHolder& configSet(const Json::Value& jConfig);
    // "path": the board file, "path.local": the local folder (optional),
    // "size.max": the most bytes the file may have (optional, unsigned; a
    // larger file is refused, as a whole, with a message naming the limit),
    // "time.max": the longest the download may take in ms (optional; one
    // that takes longer stops, and is refused as a whole, likewise).
    ClientHolder& fileDownload(Json::Value& jQuery);
    // "path": the local file, "path.remote": the board folder (optional).
    ClientHolder& fileUpload(const Json::Value& jQuery);
    ClientHolder& info();
    // Blocking request; `timeout` in seconds.
    ClientHolder& request(const Json::Value& jQuery, Json::Value& jResponse, int32_t timeout);
    // Callback request; `fComplete` receives each reply before the call
    // returns, on the calling thread.
    ClientHolder& request(const Json::Value& jQuery, const std::function<void(Json::Value)>& fComplete,
                          int32_t timeout);
    ClientHolder& textRead(std::string& text);
    ClientHolder& textWrite(const std::string& text);

    // The time-out, in seconds, that the latest request (of either form)
    // handed to the client; 0 before any. Requests may run on several
    // threads: the latest to begin wins.
    int32_t timeoutLast() const { return timeoutLatest; }

private:
    abstract::Client* pAbstract = nullptr;
    std::atomic<int32_t> timeoutLatest{0};
};

}  // namespace t_transfer

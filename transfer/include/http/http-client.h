#pragma once

#include "abstract/abstract-client.h"
#include "board-limits.h"
#include "transfer-export.h"

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace t_transfer::http {

class CurlHandles;

// Limits of the transfers. Downloads (unless they ask for one, "time.max"),
// uploads and requests without a time-out have no overall time limit: they
// are guarded instead by how long to wait for the connection, how long the
// transfer may stand still, and the lowest speed it may keep for a while (a
// board that trickles a byte now and then is too slow, not silent). A reply
// to a request or an upload is kept in memory: `replyBytes` is the most that
// is taken, and a reply to a request of more than `replyValues` values is
// refused before it is parsed; a reply to a callback request of more than
// `replyDocuments` documents is refused before any of them is handed on.
struct Timing {
    int32_t connectMs = 10000;
    int32_t stallMs = 30000;
    // Fewer bytes per second than this for `lowSpeedSeconds` on end stop
    // the transfer; either at 0 or below: no such limit.
    long lowSpeedBytesPerSecond = t_common::BoardLimits::lowSpeedBytesPerSecond;
    long lowSpeedSeconds = t_common::BoardLimits::lowSpeedSeconds;
    size_t replyBytes = t_common::BoardLimits::replyBytes;
    size_t replyValues = t_common::BoardLimits::replyValues;
    size_t replyDocuments = t_common::BoardLimits::replyDocuments;
};

// HTTP transport of the tuning protocol: POSTs each request as compact JSON
// to "http://<ip>:<port>/<path>", downloads board files by GET and uploads
// local files by POST to "/upload". Every operation blocks its caller.
// A reply beyond `Timing::replyBytes`, a download beyond its "size.max" and
// a transfer slower than the low-speed limit are stopped at once, a reply
// of more than `Timing::replyValues` values is refused before it is parsed
// and one of more than `Timing::replyDocuments` documents to a callback
// request before any is handed on; each fails with t_common::BoardLimits::Exceeded, whose message
// names the limit.
// Connections stay open between operations (HTTP keep-alive) for as long as
// the client lives; one that the server has closed in the meantime is
// replaced without the caller noticing. Requests, downloads and uploads may
// run on several threads at once, each over a connection of its own.
class TRANSFER_API Client : public abstract::Client {
public:
    // Reads "ip" and "port" from the configuration as text; they are checked
    // when an operation builds its URL.
    explicit Client(Json::Value& configuration, const Timing& timing = Timing());
    ~Client() override;

    Client& configGet(Json::Value& jConfig) override;
    Client& configSet(const Json::Value& jConfig) override;
    // "path": the board file; "path.local": the local folder (optional);
    // "size.max": the most bytes the file may have (optional, unsigned);
    // "time.max": the longest the download may take in ms, from its start
    // to its last byte (optional, positive), beyond which it stops with
    // t_common::BoardLimits::TimeExceeded.
    // The file is written under a temporary name and renamed into place
    // only once the whole body has arrived: a failed download leaves no
    // file and an old file of the name as it was.
    Client& fileDownload(const Json::Value& jQuery) override;
    Client& fileUpload(const Json::Value& jQuery) override;
    Client& request(const Json::Value& jQuery, Json::Value& jResponse, int32_t timeout) override;
    Client& request(const Json::Value& jQuery, const std::function<void(Json::Value)>& fComplete,
                    int32_t timeout) override;

    // The text after the last "/" of the URL's path; "index.html" when that
    // text is empty.
    static std::string filenameGetFromUrl(const std::string& url);

    // True when `name` can be the name of a file of its own in a local
    // folder: not empty, not "." or "..", without "/" and without a zero
    // byte. A download whose board path ends in any other name is refused.
    static bool isFilename(const std::string& name);

    std::string ip;
    std::string port;

private:
    Timing timing;
    std::unique_ptr<CurlHandles> handles;
};

}  // namespace t_transfer::http

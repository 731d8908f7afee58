#pragma once

#include "rest/rest-export.h"
#include "version.h"

#include <json/value.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace t_transfer {
class ClientHolder;
}

namespace rest {

// Base of every request class. Request objects live on the caller's stack
// for one call and keep nothing between calls; every request goes through
// the one transport set with clientHolderSet().
//
// Command ids: each class declares an unnamed enumeration whose `Begin` is
// its base id and whose commands follow as Begin + 1, + 2, ...; a service's
// base is its number below times `Step`, a module's base is its number in
// Engine's (or Misc's) enumeration times their `Step`.
//
// How a request method is written: see "rest/query.h".
class REST_API Abstract : public t_common::Version {
public:
    enum {
        Begin = 0,
        Camera = 1,
        Cli = 2,
        Dewarp = 3,
        Engine = 4,
        FileSystem = 5,
        Image = 6,
        Misc = 7,
        Sensor = 8,
        End = 9,
        Step = 10000,
    };

    Abstract() = default;
    ~Abstract() override = default;

    // The transport of every request (not owned; the caller keeps it alive
    // for as long as requests are made).
    static void clientHolderSet(t_transfer::ClientHolder& clientHolder);
    // Forgets `clientHolder` when it is the transport of the requests (its
    // owner is about to delete it); later requests then fail with "Transfer
    // is never initialized" instead of reaching a deleted transport.
    static void clientHolderClear(const t_transfer::ClientHolder& clientHolder);

    // The transport; raises std::logic_error "Transfer is never initialized"
    // when none is set.
    t_transfer::ClientHolder& clientHolder();

    // The least time-out of every request from now on, in seconds: a
    // request's own time-out below it waits this long instead (0, the
    // start: every request its own). The tests' board runs in the tests'
    // process, and a busy machine may keep its reply back for longer than a
    // board would; a test of a time-out itself sets 0.
    static void timeoutLeastSet(int seconds);

    // An error reply: the board answered, and its reply says the request
    // failed. The text is the reply check's (see responseHandler()).
    class REST_API ErrorReply : public std::logic_error {
    public:
        using std::logic_error::logic_error;
    };

    // Blocking request: sends `jQuery`, waits at most `timeout` seconds for
    // the reply in `jResponse` and checks it. Every failure reaches the
    // caller as std::logic_error with the failure's own text. Two keep a
    // type of their own, so that the caller can tell a board that answered
    // from one that did not: an error reply (ErrorReply), and a reply
    // refused for exceeding a limit of what lumidesk accepts from a board
    // (t_common::BoardLimits::Exceeded), after which the caller keeps what
    // it showed.
    Abstract& request(const Json::Value& jQuery, Json::Value& jResponse, int timeout);

    // Callback request: every reply is checked on a copy of its own (a
    // failed check is written on standard error, its control and
    // bidirectional characters written out and cut as the Transfer console
    // would show it, never raised) and then
    // handed to `fComplete`, before this call returns. Failures of the
    // exchange are raised as in the blocking form.
    Abstract& request(const Json::Value& jQuery, const std::function<void(const Json::Value&)>& fComplete,
                      int timeout);

    // The reply check: a simulating server ("REST SIMULATE ON") is always
    // right; otherwise a non-zero "error" raises ErrorReply (a
    // std::logic_error) with "Server: " + "message", or "REST: " +
    // "function" + "() failed" when the server sent no message. Leaves
    // "error" and "message" in the reply.
    Abstract& responseHandler(const Json::Value& jQuery, Json::Value& jResponse);

    void versionGet(std::string& name, std::string& number, std::string& date) override;
};

}  // namespace rest

#pragma once

#include "board-limits.h"
#include "transfer-export.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace t_transfer::uart {

// Timings of the serial line.
struct Timing {
    // A read ends this long after the last byte ...
    int32_t readIntervalMs = 10;
    // ... or this long after it began.
    int32_t readTotalMs = 500;
    // A request waits for its reply as long as this many reads that bring
    // nothing take (20 of 500 ms: a silent board gives a null reply after
    // 10 s); a reply still arriving is read to its end within that time,
    // however many reads it takes.
    int32_t readCount = 20;
    // A write that moves no byte for this long fails.
    int32_t writeStallMs = 2000;
    // After an exchange that ended without one whole reply, the next request
    // first drops what arrives until the line has been quiet this long, so a
    // late reply is not taken as the reply of the next request. 2 s: a reply
    // that comes more than 2 s after the read budget (10 s) has run out is
    // one of a board that hangs rather than one that is slow, and the wait
    // is paid only after a failed exchange.
    int32_t drainQuietMs = 2000;
    // The most of one reply that is taken, in bytes and in values (as over
    // HTTP).
    size_t replyBytes = t_common::BoardLimits::replyBytes;
    size_t replyValues = t_common::BoardLimits::replyValues;
};

// Port driver: one read, one write, and dropping input nobody asked for.
class TRANSFER_API Abstract {
public:
    explicit Abstract(std::string name);
    virtual ~Abstract();

    Abstract(const Abstract&) = delete;
    Abstract& operator=(const Abstract&) = delete;

    // One read; `text` is replaced by what arrived (empty when nothing did).
    virtual Abstract& textRead(std::string& text) = 0;
    // Writes all of `text` or raises.
    virtual Abstract& textWrite(const std::string& text) = 0;
    // Drops every byte received and not yet read.
    virtual Abstract& inputDiscard() = 0;

    std::string name;
};

// Owner of the port driver; traces every non-empty text on standard output
// (what the board sent as the Transfer console shows it: control and
// bidirectional characters written out, cut at the console's limit).
class TRANSFER_API UartHolder {
public:
    explicit UartHolder(const std::string& port, const Timing& timing = Timing());
    ~UartHolder();

    UartHolder(const UartHolder&) = delete;
    UartHolder& operator=(const UartHolder&) = delete;

    // The driver; raises t_common::LogicError 9 when there is none.
    Abstract& abstract();

    UartHolder& textRead(std::string& text);
    UartHolder& textWrite(const std::string& text);
    UartHolder& inputDiscard();

private:
    Abstract* pAbstract = nullptr;
};

}  // namespace t_transfer::uart

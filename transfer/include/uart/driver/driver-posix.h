#pragma once

#include "transfer-export.h"
#include "uart/driver/driver.h"

#include <string>

namespace t_transfer::uart {

// Serial port on termios: 115200 baud, 8 data bits, no parity, 1 stop bit,
// raw, no flow control, DTR and RTS dropped, opened exclusively. A bare
// port name ("ttyUSB0") opens "/dev/ttyUSB0"; an absolute path opens as it
// stands. Raises t_common::LogicError 1 "Open UART [<name>] failed\n" when
// the port cannot be opened or is not a terminal.
class TRANSFER_API Posix : public Abstract {
public:
    explicit Posix(const std::string& name, const Timing& timing = Timing());
    ~Posix() override;

    Posix& textRead(std::string& text) override;
    Posix& textWrite(const std::string& text) override;
    Posix& inputDiscard() override;

    // The device path a port name opens.
    static std::string devicePath(const std::string& name);

private:
    int fd = -1;
    Timing timing;
};

}  // namespace t_transfer::uart

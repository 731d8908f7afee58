#include "uart/driver/driver.h"

#include "board-limits.h"
#include "exception.h"
#include "shown-text.h"
#include "uart/driver/driver-posix.h"

#include <iostream>

namespace t_transfer::uart {

Abstract::Abstract(std::string name) : name(std::move(name)) {}

Abstract::~Abstract() = default;

UartHolder::UartHolder(const std::string& port, const Timing& timing) : pAbstract(new Posix(port, timing)) {}

UartHolder::~UartHolder()
{
    delete pAbstract;
}

Abstract& UartHolder::abstract()
{
    if (pAbstract == nullptr) {
        throw t_common::LogicError(9, "UART driver not available");
    }
    return *pAbstract;
}

UartHolder& UartHolder::textRead(std::string& text)
{
    abstract().textRead(text);
    if (!text.empty()) {
        // What the board sent, as the Transfer console would show it: its
        // control characters (a terminal's escape sequences among them)
        // written out, and never more than the console's limit.
        std::cout << "[" + abstract().name + "] <<< " +
                         t_common::ShownText::lines(text, t_common::BoardLimits::consoleTextBytes)
                  << std::endl;
    }
    return *this;
}

UartHolder& UartHolder::textWrite(const std::string& text)
{
    abstract().textWrite(text);
    if (!text.empty()) {
        std::cout << "[" + abstract().name + "] >>> " + text << std::endl;
    }
    return *this;
}

UartHolder& UartHolder::inputDiscard()
{
    abstract().inputDiscard();
    return *this;
}

}  // namespace t_transfer::uart

#include "uart/driver/driver.h"

#include "exception.h"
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
        std::cout << "[" + abstract().name + "] <<< " + text << std::endl;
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

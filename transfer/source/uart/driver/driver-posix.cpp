#include "uart/driver/driver-posix.h"

#include "exception.h"

namespace t_transfer::uart {

Posix::Posix(const std::string& name, const Timing& timing) : Abstract(name), timing(timing)
{
    throw t_common::LogicError(1, "Open UART [" + name + "] failed\n");
}

Posix::~Posix() = default;

Posix& Posix::textRead(std::string& text)
{
    text.clear();
    return *this;
}

Posix& Posix::textWrite(const std::string&)
{
    return *this;
}

Posix& Posix::inputDiscard()
{
    return *this;
}

std::string Posix::devicePath(const std::string& name)
{
    return !name.empty() && name[0] == '/' ? name : "/dev/" + name;
}

}  // namespace t_transfer::uart

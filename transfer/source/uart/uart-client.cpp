#include "uart/uart-client.h"

#include <stdexcept>

namespace t_transfer::uart {

Client::Client(Json::Value& configuration, const Timing& timing) : abstract::Client(configuration), timing(timing)
{
    pUartHolder = new UartHolder(configuration["port"].asString(), timing);
}

Client::~Client()
{
    delete pUartHolder;
}

Client& Client::request(const Json::Value&, Json::Value&, int32_t)
{
    throw std::logic_error("request failed: not built yet");
}

}  // namespace t_transfer::uart

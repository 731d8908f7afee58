#include "uart/uart-client.h"

#include "json-app.h"
#include "json-splitter.h"

namespace t_transfer::uart {

Client::Client(Json::Value& configuration, const Timing& timing) : abstract::Client(configuration), timing(timing)
{
    pUartHolder = new UartHolder(configuration["port"].asString(), timing);
}

Client::~Client()
{
    delete pUartHolder;
}

Client& Client::request(const Json::Value& jQuery, Json::Value& jResponse, int32_t)
{
    // Whatever is still on the line (a late reply to an earlier request)
    // must not become the reply to this one.
    pUartHolder->inputDiscard();
    pUartHolder->textWrite(t_common::JsonApp::toString(jQuery, ""));

    // The reply starts with the first read that brings bytes; reads go on,
    // within the same budget, until the reply is one whole document, so a
    // reply split by a pause is not cut.
    std::string text;
    std::string piece;
    for (int32_t index = 0; index < timing.readCount; ++index) {
        pUartHolder->textRead(piece);
        text += piece;
        if (!text.empty() && JsonSplitter::isComplete(text)) {
            break;
        }
    }

    jResponse = t_common::JsonApp::fromString(text);
    return *this;
}

}  // namespace t_transfer::uart

#include "transfer-client.h"

#include "abstract/abstract-client.h"
#include "board-limits.h"
#include "http/http-client.h"
#include "json-app.h"
#include "shown-text.h"
#include "uart/uart-client.h"

#include <cstddef>
#include <stdexcept>

namespace t_transfer {

namespace {

const char* const Out = "[Client] >>> ";
const char* const In = "[Client] <<< ";

const size_t ConsoleBytes = t_common::BoardLimits::consoleTextBytes;

// One line of the exchange log: marker, document, line end, as three texts.
// The document is written as the Transfer console shows it: control and
// bidirectional characters written out, cut at the console's limit with
// "…" (ShownText).
void logLine(abstract::Report& report, const char* marker, const std::string& text)
{
    report << std::string(marker) << t_common::ShownText::lines(text, ConsoleBytes) << std::string("\n");
}

// A document of megabytes is not written whole to be cut: only as much of
// its text as the cut looks at (a character's bytes beyond the limit tell
// the cut that the text goes on).
void logLine(abstract::Report& report, const char* marker, const Json::Value& jValue)
{
    logLine(report, marker, t_common::JsonApp::toString(jValue, "  ", ConsoleBytes + 4));
}

}  // namespace

ClientHolder::ClientHolder(Type type, std::function<void(const std::string&)> report, Json::Value& configuration)
{
    switch (type) {
    case Http:
        pAbstract = new http::Client(configuration);
        break;
    case Usb:
        return;
    case Uart:
        pAbstract = new uart::Client(configuration);
        break;
    default:
        throw std::logic_error("Unknow transfer type: type(" + std::to_string(static_cast<uint32_t>(type)) + ")" +
                               "\n");
    }
    pAbstract->reportSet(std::move(report));
}

ClientHolder::~ClientHolder()
{
    delete pAbstract;
}

abstract::Client& ClientHolder::abstract()
{
    if (pAbstract == nullptr) {
        throw std::logic_error("Abstract is never initialized");
    }
    return *pAbstract;
}

ClientHolder& ClientHolder::configGet(Json::Value& jConfig)
{
    abstract().configGet(jConfig);
    logLine(abstract().report, Out, jConfig);
    return *this;
}

ClientHolder& ClientHolder::configSet(const Json::Value& jConfig)
{
    logLine(abstract().report, In, jConfig);
    abstract().configSet(jConfig);
    return *this;
}

ClientHolder& ClientHolder::fileDownload(Json::Value& jQuery)
{
    logLine(abstract().report, Out, jQuery);
    abstract().fileDownload(jQuery);
    return *this;
}

ClientHolder& ClientHolder::fileUpload(const Json::Value& jQuery)
{
    logLine(abstract().report, Out, jQuery);
    abstract().fileUpload(jQuery);
    return *this;
}

ClientHolder& ClientHolder::info()
{
    abstract().info();
    return *this;
}

ClientHolder& ClientHolder::request(const Json::Value& jQuery, Json::Value& jResponse, int32_t timeout)
{
    timeoutLatest = timeout;
    logLine(abstract().report, Out, jQuery);
    abstract().request(jQuery, jResponse, timeout);
    logLine(abstract().report, In, jResponse);
    return *this;
}

ClientHolder& ClientHolder::request(const Json::Value& jQuery, const std::function<void(Json::Value)>& fComplete,
                                    int32_t timeout)
{
    timeoutLatest = timeout;
    logLine(abstract().report, Out, jQuery);
    abstract().request(
        jQuery,
        [this, &fComplete](Json::Value jResponse) {
            logLine(abstract().report, In, jResponse);
            fComplete(jResponse);
        },
        timeout);
    return *this;
}

ClientHolder& ClientHolder::textRead(std::string& text)
{
    abstract().textRead(text);
    logLine(abstract().report, In, text);
    return *this;
}

ClientHolder& ClientHolder::textWrite(const std::string& text)
{
    logLine(abstract().report, Out, text);
    abstract().textWrite(text);
    return *this;
}

}  // namespace t_transfer

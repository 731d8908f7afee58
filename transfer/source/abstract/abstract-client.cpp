/*
 * Base of the transports: Report sends each text to the function set by reportSet or, without one,
 * to standard output, and Client answers every operation it does not override by printing that it
 * is not available and returning itself, so a transport overrides only what it offers.
 */
#include "abstract/abstract-client.h"

#include <iostream>

namespace t_transfer::abstract {

namespace {

// What an operation that the transport does not offer prints.
void notAvailable(const std::string& operation, const std::string& suffix = std::string())
{
    std::cout << operation + "is not available" + suffix + "\n" << std::endl;
}

}  // namespace

Report& Report::operator<<(const std::string& text)
{
    if (fReport) {
        fReport(text);
    } else {
        // Buffered as standard output is; the log's lines come in three
        // texts, and a flush of each would cost a system call.
        std::cout << text;
    }
    return *this;
}

Report& Report::operator<<(char text)
{
    // A single character goes through the string form, so it reaches the same function or standard
    // output.
    return *this << std::string(1, text);
}

Object::Object(const Json::Value& jConfig) : jConfig(jConfig) {}

Object& Object::reportSet(std::function<void(const std::string&)> fReport)
{
    // Replaces any earlier function; an empty one sends later texts back to standard output.
    report.fReport = std::move(fReport);
    return *this;
}

Client::Client(const Json::Value& jConfig) : Object(jConfig) {}

Client::~Client() = default;

Client& Client::configGet(Json::Value&)
{
    notAvailable("configGet");
    return *this;
}

Client& Client::configSet(const Json::Value&)
{
    notAvailable("configSet");
    return *this;
}

Client& Client::fileDownload(const Json::Value&)
{
    notAvailable("fileDownload");
    return *this;
}

Client& Client::fileUpload(const Json::Value&)
{
    notAvailable("fileUpload");
    return *this;
}

Client& Client::info()
{
    notAvailable("info");
    return *this;
}

Client& Client::request(const Json::Value&, Json::Value&, int32_t)
{
    notAvailable("request", " request");
    // jResponse is left as the caller passed it.
    return *this;
}

Client& Client::request(const Json::Value&, const std::function<void(Json::Value)>&, int32_t)
{
    notAvailable("request");
    return *this;
}

Client& Client::textRead(std::string&)
{
    notAvailable("textRead");
    return *this;
}

Client& Client::textWrite(const std::string&)
{
    notAvailable("textWrite");
    return *this;
}

}  // namespace t_transfer::abstract

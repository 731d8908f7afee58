#include "json-app.h"

#include "exception.h"
#include "json-text-writer.h"

#include <json/reader.h>
#include <json/writer.h>

#include <map>
#include <memory>
#include <sstream>

namespace t_common {

namespace {

// Building a reader or writer costs more than reading or writing a small
// document, so each thread keeps the ones it has built. A jsoncpp reader or
// writer keeps state while it works and is never shared between threads.
Json::CharReader& threadReader(std::unique_ptr<Json::CharReader>& reader)
{
    if (!reader) {
        reader.reset(Json::CharReaderBuilder().newCharReader());
    }
    return *reader;
}

// A few indentations are in use; any further ones get a writer of their own
// for the one call.
const size_t WritersKept = 4;
const size_t StreamKeptMax = 64 * 1024;

std::unique_ptr<Json::StreamWriter> writerBuilt(const std::string& indentation)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = indentation;
    return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
}

}  // namespace

Json::Value JsonApp::fromString(const std::string& description)
{
    if (description.empty()) {
        return Json::Value();
    }

    thread_local std::unique_ptr<Json::CharReader> reader;
    Json::Value value;
    std::string errors;
    const char* begin = description.data();
    bool isParsed = false;
    try {
        isParsed = threadReader(reader).parse(begin, begin + description.size(), &value, &errors);
    } catch (const Json::Exception& e) {
        // Raised rather than reported, such as "Exceeded stackLimit" for deep
        // nesting. The reader may have stopped half-way: it is not reused.
        reader.reset();
        errors = e.what();
        isParsed = false;
    }
    if (!isParsed) {
        throw LogicError(-1, "Parse JSON failed: errors(" + errors + ")\n");
    }
    return value;
}

std::string JsonApp::toString(const Json::Value& jValue, const std::string& indentation)
{
    std::string fast;
    fast.reserve(256);
    if (JsonTextWriter::write(jValue, indentation, fast)) {
        return fast;
    }

    thread_local std::map<std::string, std::unique_ptr<Json::StreamWriter>> writers;
    std::unique_ptr<Json::StreamWriter> own;
    Json::StreamWriter* writer = nullptr;
    const auto kept = writers.find(indentation);
    if (kept != writers.end()) {
        writer = kept->second.get();
    } else if (writers.size() < WritersKept) {
        writer = (writers[indentation] = writerBuilt(indentation)).get();
    } else {
        own = writerBuilt(indentation);
        writer = own.get();
    }

    // One stream per thread as well: making a stream costs as much as
    // writing a small document into it.
    thread_local std::ostringstream text;
    text.str(std::string());
    text.clear();
    try {
        writer->write(jValue, &text);
    } catch (...) {
        if (!own) {
            writers.erase(indentation);
        }
        throw;
    }
    std::string result = text.str();
    if (result.size() > StreamKeptMax) {
        // Do not keep the memory of a large document.
        text.str(std::string());
    }
    return result;
}

}  // namespace t_common

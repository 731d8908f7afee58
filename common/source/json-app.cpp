#include "json-app.h"

#include "exception.h"
#include "json-text-writer.h"

#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>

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

// A stream buffer that takes the first `mostBytes` bytes written to it into
// `text` and then stops the writer: the next byte raises Full.
class BudgetBuffer : public std::streambuf {
public:
    struct Full {};

    BudgetBuffer(std::string& text, size_t mostBytes) : text(text), mostBytes(mostBytes) {}

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        if (text.size() >= mostBytes) {
            throw Full();
        }
        text += traits_type::to_char_type(c);
        return c;
    }

    std::streamsize xsputn(const char* data, std::streamsize count) override
    {
        const size_t room = mostBytes - text.size();
        const size_t size = static_cast<size_t>(count);
        text.append(data, std::min(size, room));
        if (size > room) {
            throw Full();
        }
        return count;
    }

private:
    std::string& text;
    const size_t mostBytes;
};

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
    return toString(jValue, indentation, std::string::npos);
}

std::string JsonApp::toString(const Json::Value& jValue, const std::string& indentation, size_t mostBytes)
{
    std::string fast;
    fast.reserve(std::min<size_t>(256, mostBytes));
    if (JsonTextWriter::write(jValue, indentation, fast, mostBytes)) {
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
    // A writer that was stopped, or failed, half-way is not reused.
    const auto forget = [&] {
        if (!own) {
            writers.erase(indentation);
        }
    };

    if (mostBytes != std::string::npos) {
        std::string text;
        BudgetBuffer buffer(text, mostBytes);
        std::ostream stream(&buffer);
        // The buffer's Full passes through the stream to here.
        stream.exceptions(std::ios::badbit);
        try {
            writer->write(jValue, &stream);
        } catch (const BudgetBuffer::Full&) {
            forget();
        } catch (...) {
            forget();
            throw;
        }
        return text;
    }

    // One stream per thread as well: making a stream costs as much as
    // writing a small document into it.
    thread_local std::ostringstream text;
    text.str(std::string());
    text.clear();
    try {
        writer->write(jValue, &text);
    } catch (...) {
        forget();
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

#include "uart/uart-client.h"

#include "board-limits.h"
#include "exception.h"
#include "json-app.h"
#include "json-splitter.h"
#include "json-value-counter.h"

#include <vector>

namespace t_transfer::uart {

namespace {

// One document's text as JSON; false when it is not JSON text (nesting too
// deep included).
bool documentParse(const std::string& text, Json::Value& jValue)
{
    try {
        jValue = t_common::JsonApp::fromString(text);
        return true;
    } catch (const t_common::LogicError&) {
        return false;
    }
}

// Ids are compared by value, so an id the board echoes as 4000101.0 is
// still 4000101.
bool isSameValue(const Json::Value& a, const Json::Value& b)
{
    if (a.isNumeric() && b.isNumeric()) {
        if (a.isInt64() && b.isInt64()) {
            return a.asInt64() == b.asInt64();
        }
        if (a.isUInt64() && b.isUInt64()) {
            return a.asUInt64() == b.asUInt64();
        }
        return a.asDouble() == b.asDouble();
    }
    return a == b;
}

// Replies need not name their request; one that carries an "id" or a
// "function" other than the request's answers another request.
bool isOtherRequestReply(const Json::Value& jDocument, const Json::Value& jQuery)
{
    if (!jDocument.isObject() || !jQuery.isObject()) {
        return false;
    }
    for (const char* key : {"id", "function"}) {
        if (jDocument.isMember(key) && jQuery.isMember(key) && !isSameValue(jDocument[key], jQuery[key])) {
            return true;
        }
    }
    return false;
}

// A whole document that is not the request's reply: the request's own text
// coming back (a board console with echo on), or a reply to another
// request. The request's text is one whole document, so a reply never
// begins with it; a document that is that text is the echo. A document of
// more than `valuesMost` values is not parsed to find out: it stays with
// the reply, which is then refused for it.
bool isNotTheReply(const std::string& document, const Json::Value& jQuery, const std::string& written,
                   size_t valuesMost)
{
    if (document == written) {
        return true;
    }
    if (t_common::JsonValueCounter::count(document, valuesMost) > valuesMost) {
        return false;
    }
    Json::Value jDocument;
    return documentParse(document, jDocument) && isOtherRequestReply(jDocument, jQuery);
}

// What arrived less the whole documents up to the last one that is not the
// reply: such documents come before the request's reply.
std::string ownPart(const std::string& text, const Json::Value& jQuery, const std::string& written,
                    size_t valuesMost)
{
    std::string rest;
    size_t position = 0;
    size_t ownBegin = 0;
    for (const std::string& document : JsonSplitter::split(text, rest)) {
        position = text.find(document, position) + document.size();
        if (isNotTheReply(document, jQuery, written, valuesMost)) {
            ownBegin = position;
        }
    }
    return text.substr(ownBegin);
}

// The reply in `text`. When the text is whole documents of JSON text, the
// last one is the reply: those before it were left on the line by an
// earlier request. Otherwise the text is parsed as it stands, so a broken
// reply raises its parse error and an empty one gives a null reply. True
// when the reply was one whole document.
bool replyTake(const std::string& text, Json::Value& jResponse)
{
    std::string rest;
    const std::vector<std::string> documents = JsonSplitter::split(text, rest);
    if (!documents.empty() && rest.empty()) {
        Json::Value jDocument;
        bool isJson = true;
        for (const std::string& document : documents) {
            isJson = isJson && documentParse(document, jDocument);
        }
        if (isJson) {
            jResponse = jDocument;
            return true;
        }
    }
    jResponse = t_common::JsonApp::fromString(text);
    return false;
}

// The refusal of a reply beyond `limit` ("64 KiB", "1000 values") that
// came in on `port`.
t_common::BoardLimits::Exceeded replyRefusal(const std::string& port, const std::string& limit)
{
    return t_common::BoardLimits::Exceeded(
        port + ": " + t_common::BoardLimits::refusal("the reply", limit, "nothing of it was used"));
}

}  // namespace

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
    if (isDrainDue) {
        lineDrain();
    }
    // Whatever else is still on the line must not become the reply either.
    pUartHolder->inputDiscard();

    // Until a whole reply has been taken, the board may still be answering.
    isDrainDue = true;
    std::string own;
    try {
        const std::string written = t_common::JsonApp::toString(jQuery, "");
        pUartHolder->textWrite(written);
        own = replyRead(jQuery, written);
    } catch (...) {
        exchangeEnd = Clock::now();
        throw;
    }
    exchangeEnd = Clock::now();

    // A reply of very many small values would cost the parser seconds and
    // gigabytes even within the byte limit: it is refused unparsed (nothing
    // of it was parsed on the way either).
    if (t_common::JsonValueCounter::count(own, timing.replyValues) > timing.replyValues) {
        throw replyRefusal(pUartHolder->abstract().name, std::to_string(timing.replyValues) + " values");
    }
    isDrainDue = !replyTake(own, jResponse);
    return *this;
}

std::string Client::replyRead(const Json::Value& jQuery, const std::string& written)
{
    // The reply starts with the first read that brings bytes of it; reads
    // go on until it is one whole document or the budget has run out, so a
    // reply split by pauses, into however many pieces, is not cut.
    const auto deadline = Clock::now() + budget();
    std::string text;
    std::string piece;
    std::string own;
    do {
        pUartHolder->textRead(piece);
        if (piece.empty()) {
            continue;
        }
        text += piece;
        if (text.size() > timing.replyBytes) {
            throw replyRefusal(pUartHolder->abstract().name, t_common::BoardLimits::bytesText(timing.replyBytes));
        }
        own = ownPart(text, jQuery, written, timing.replyValues);
        if (JsonSplitter::isComplete(own)) {
            return own;
        }
    } while (Clock::now() < deadline);

    // Cut off by the budget: not a reply that is no JSON text.
    std::string rest;
    JsonSplitter::split(own, rest);
    if (!rest.empty()) {
        throw t_common::LogicError(1, pUartHolder->abstract().name + ": reply incomplete, " +
                                          std::to_string(own.size()) + " bytes read in " +
                                          std::to_string(budget().count()) + " ms\n");
    }
    return own;
}

std::chrono::milliseconds Client::budget() const
{
    return std::chrono::milliseconds(static_cast<int64_t>(timing.readCount) * timing.readTotalMs);
}

void Client::lineDrain()
{
    // Quiet since the failed exchange ended or since the last byte; at least
    // one read, which shows whether the line is still busy. A line that never
    // falls quiet is given up on after one read budget.
    const auto start = Clock::now();
    drainBudget = budget();
    const auto quiet = std::chrono::milliseconds(timing.drainQuietMs);
    auto quietSince = exchangeEnd;
    std::string piece;
    do {
        pUartHolder->textRead(piece);
        if (!piece.empty()) {
            quietSince = Clock::now();
        }
    } while (Clock::now() - quietSince < quiet && Clock::now() - start < drainBudget);
    isDrainDue = false;
}

}  // namespace t_transfer::uart

/*
 * Keeps a thread-safe, bounded log of a server's recent exchanges. add weighs an exchange's path
 * and documents and shrinks an oversized one to a digest. It then numbers it, appends it and
 * evicts the oldest entries under the mutex. list and last hand out copies under that same lock,
 * so callers never touch the deque.
 */
#include "exchange-history.h"

#include <initializer_list>

namespace board_sim {

namespace {

// What a member of an array or object costs beside its value: the node of
// the container's map and its key.
const size_t MemberCost = 64;

// Builds an object with only the listed keys whose values are scalars; a value that is not an
// object gives an empty object.
Json::Value digestOf(const Json::Value& jValue, std::initializer_list<const char*> keys)
{
    Json::Value jDigest(Json::objectValue);
    if (jValue.isObject()) {
        for (const char* key : keys) {
            const Json::Value* jMember = jValue.find(key, key + std::char_traits<char>::length(key));
            if (jMember != nullptr && !jMember->isArray() && !jMember->isObject()) {
                jDigest[key] = *jMember;
            }
        }
    }
    return jDigest;
}

}  // namespace

ExchangeHistory::ExchangeHistory(size_t countMax, size_t bytesMax) : countMax(countMax), bytesMax(bytesMax) {}

size_t ExchangeHistory::weightOf(const Json::Value& jValue)
{
    // Each node counts its own size, plus its string's bytes, or, for each member, MemberCost, the
    // key's length and the member's own weight, recursively.
    size_t weight = sizeof(Json::Value);
    if (jValue.isString()) {
        const char* begin = nullptr;
        const char* end = nullptr;
        if (jValue.getString(&begin, &end)) {
            weight += static_cast<size_t>(end - begin);
        }
    } else if (jValue.isArray() || jValue.isObject()) {
        for (auto it = jValue.begin(); it != jValue.end(); ++it) {
            const char* keyEnd = nullptr;
            const char* key = it.memberName(&keyEnd);
            weight += MemberCost + (key != nullptr ? static_cast<size_t>(keyEnd - key) : 0) + weightOf(*it);
        }
    }
    return weight;
}

void ExchangeHistory::add(Server::Exchange exchange)
{
    // A count limit of zero turns the history off: nothing is weighed or numbered.
    if (countMax == 0) {
        return;
    }
    size_t weight = exchange.path.size() + weightOf(exchange.request) + weightOf(exchange.reply);
    if (weight > bytesMax) {
        exchange.request = digestOf(exchange.request, {"function", "id", "generation"});
        exchange.reply = digestOf(exchange.reply, {"error", "message"});
        weight = exchange.path.size() + weightOf(exchange.request) + weightOf(exchange.reply);
    }
    std::lock_guard<std::mutex> lock(mutex);
    // The number is taken under the lock, so numbers rise in the order entries are appended.
    exchange.sequence = ++added;
    entries.push_back({std::move(exchange), weight});
    bytes += weight;
    // The newest entry always stays, even when it alone still exceeds bytesMax after being
    // digested.
    while (entries.size() > countMax || (bytes > bytesMax && entries.size() > 1)) {
        bytes -= entries.front().bytes;
        entries.pop_front();
    }
}

std::vector<Server::Exchange> ExchangeHistory::list() const
{
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<Server::Exchange> exchanges;
    exchanges.reserve(entries.size());
    for (const Entry& entry : entries) {
        exchanges.push_back(entry.exchange);
    }
    return exchanges;
}

std::optional<Server::Exchange> ExchangeHistory::last() const
{
    std::lock_guard<std::mutex> lock(mutex);
    if (entries.empty()) {
        return std::nullopt;
    }
    return entries.back().exchange;
}

}  // namespace board_sim

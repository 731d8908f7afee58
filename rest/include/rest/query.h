#pragma once

#include "base64.h"
#include "macros.h"
#include "rest/abstract.h"
#include "rest/bool.h"
#include "rest/rest-export.h"

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

// The skeleton of every request method.
//
// A request method builds one request document, sends it, takes its results
// from the reply and returns the request object. With REST_QUERY that is one
// statement that reads like the method's row in its command table:
//
//     Ae& Ae::configGet(Config& config, Generation generation)
//     {
//         REST_QUERY(ConfigGet).generation(generation).send().getRecord("config", config);
//         return *this;
//     }
//
//     Af& Af::configSet(const Config& config)
//     {
//         REST_QUERY(ConfigSet).put("algorithm", config.searchAlgorithm).put("oneshot", config.isOneshort).send();
//         return *this;
//     }
//
//     Sensor& Sensor::driverChange(const std::string& driverFileName)
//     {
//         REST_QUERY(DriverChange).put("driver.file", driverFileName).send(Query::TimeoutLong);
//         return *this;
//     }
//
// REST_QUERY(command) must be written in the body of the request method
// itself: it takes the method's own name and signature for "function"
// ("rest::Ae::configGet(...)", "rest::Awb::reset()"), and `command` (the
// enumerator of the class, e.g. ConfigGet) for "id".
//
// Then, in this order:
//  1. `.generation(g)` for the modules that have hardware generations;
//  2. the parameters:
//     - `.put(key, value)`: a named key with the JSON type that fits the
//       value: bool (also rest::Bool) as a boolean, uint32_t as an unsigned
//       number, every other integer and every enumeration as a signed int
//       (smaller integers widened: a uint16_t 65535 goes as 65535, an
//       int16_t -3 as -3), float and double as double (0.1f goes as
//       0.10000000149011612), texts as strings, a Json::Value unchanged;
//       `.put<As>(key, value)` first converts the value to `As`
//       (`.put<int>("tc1", config.tc1)` sends a signed int);
//     - `.putRecord(key, record)`: a fixed-layout record as the Base64 text
//       of its bytes, padding included (value-initialise records, so that
//       padding goes out as zero bytes);
//     - `.putBuffer(key, pBuffer, size)`: a plain byte block as Base64 text
//       (size 0 sends the empty text and reads nothing);
//  3. `.send()`: the blocking request with the standard time-out (2 s), or
//     `.send(seconds)`; `.send(jResponse)` makes the caller's document the
//     reply document (it then holds the reply even when the check fails);
//     `.send(fComplete, seconds)` is the callback form, which hands every
//     reply to `fComplete` and raises nothing for a failed reply;
//  4. the results, only ever after a successful reply, in the order the
//     method's description gives (each is written as soon as it is read):
//     - `.get(key, value)`: a named key with the conversion that fits the
//       destination: asBool for bool and rest::Bool, asUInt for uint32_t,
//       asInt for every other integer and enumeration (narrowed to the
//       destination, so 300 gives 44 in a uint8_t), asFloat, asDouble,
//       asString, and a Json::Value copied whole (null when absent);
//       `.get<As>(key, value)` reads with the conversion of `As` instead
//       (`.get<unsigned>("num.itp.points", config.numItpPoints)`,
//       `.get<int>("enable", isEnable)` for "non-zero is true");
//       an absent key reads as 0, false or the empty text;
//     - `.getRecord(key, record)`: decodes a Base64 record; a text that does
//       not give exactly sizeof(record) bytes (an absent key included)
//       raises t_common::LogicError 6 and leaves the record as it was;
//     - `.getBuffer(key, ppBuffer, size)`: decodes a plain byte block into a
//       new buffer from calloc that the caller releases with free().
//
// Failures: a failed request raises std::logic_error before any result is
// read; a wrong record size raises t_common::LogicError 6; a reply value of
// the wrong JSON type raises jsoncpp's own exception.
#define REST_QUERY(command) ::rest::Query(*this, METHOD_NAME, (command))

namespace rest {

class REST_API Query {
public:
    // Time-outs in seconds: every request, and the few that make the board
    // work longer (loading a calibration or a sensor driver), and a capture.
    static constexpr int Timeout = 2;
    static constexpr int TimeoutLong = 10;
    static constexpr int TimeoutCapture = 30;

    // {"function": function, "id": id}, to be sent through `owner`.
    Query(Abstract& owner, const std::string& function, int id);

    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // "generation" as an integer (the enumerator's value).
    template <typename G>
    Query& generation(G generation)
    {
        static_assert(std::is_enum_v<G> || std::is_integral_v<G>, "a generation is an enumerator");
        jQuery["generation"] = static_cast<Json::Int>(generation);
        return *this;
    }

    template <typename As = void, typename T>
    Query& put(const char* key, const T& value)
    {
        if constexpr (std::is_void_v<As>) {
            jQuery[key] = toJson(value);
        } else {
            jQuery[key] = toJson(static_cast<As>(value));
        }
        return *this;
    }

    template <typename T>
    Query& putRecord(const char* key, const T& record)
    {
        jQuery[key] = t_common::Base64::encode<T>(record);
        return *this;
    }

    // Raises std::invalid_argument for a null buffer of a non-zero size.
    Query& putBuffer(const char* key, const void* pBuffer, uint32_t size);

    Query& send(int timeout = Timeout);
    Query& send(Json::Value& jResponse, int timeout = Timeout);
    Query& send(const std::function<void(const Json::Value&)>& fComplete, int timeout);

    template <typename As = void, typename T>
    Query& get(const char* key, T& value)
    {
        const Json::Value& jValue = member(key);
        if constexpr (std::is_void_v<As>) {
            fromJson(jValue, value);
        } else {
            As read{};
            fromJson(jValue, read);
            value = static_cast<T>(read);
        }
        return *this;
    }

    template <typename T>
    Query& getRecord(const char* key, T& record)
    {
        t_common::Base64::decode<T>(member(key).asString(), record);
        return *this;
    }

    Query& getBuffer(const char* key, void** ppBuffer, uint32_t& size);

    // The request document as it stands, and the reply (after a send).
    const Json::Value& query() const { return jQuery; }
    const Json::Value& reply() const;

private:
    template <typename T>
    static Json::Value toJson(const T& value)
    {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, Bool>) {
            return Json::Value(static_cast<bool>(value));
        } else if constexpr (std::is_enum_v<T>) {
            return Json::Value(static_cast<Json::Int>(value));
        } else if constexpr (std::is_integral_v<T> && sizeof(T) == 8) {
            if constexpr (std::is_signed_v<T>) {
                return Json::Value(static_cast<Json::Int64>(value));
            } else {
                return Json::Value(static_cast<Json::UInt64>(value));
            }
        } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T> && sizeof(T) == 4) {
            return Json::Value(static_cast<Json::UInt>(value));
        } else if constexpr (std::is_integral_v<T>) {
            return Json::Value(static_cast<Json::Int>(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            return Json::Value(static_cast<double>(value));
        } else {
            return Json::Value(value);
        }
    }

    template <typename T>
    static void fromJson(const Json::Value& jValue, T& value)
    {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, Bool>) {
            value = jValue.asBool();
        } else if constexpr (std::is_enum_v<T>) {
            value = static_cast<T>(jValue.asInt());
        } else if constexpr (std::is_integral_v<T> && sizeof(T) == 8) {
            if constexpr (std::is_signed_v<T>) {
                value = static_cast<T>(jValue.asInt64());
            } else {
                value = static_cast<T>(jValue.asUInt64());
            }
        } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T> && sizeof(T) == 4) {
            value = static_cast<T>(jValue.asUInt());
        } else if constexpr (std::is_integral_v<T>) {
            value = static_cast<T>(jValue.asInt());
        } else if constexpr (std::is_same_v<T, float>) {
            value = jValue.asFloat();
        } else if constexpr (std::is_same_v<T, double>) {
            value = jValue.asDouble();
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = jValue.asString();
        } else {
            static_assert(std::is_same_v<T, Json::Value>, "no JSON conversion for this type");
            value = jValue;
        }
    }

    // The reply's member `key` (null when absent); raises std::logic_error
    // when the request has not been sent.
    const Json::Value& member(const char* key) const;

    Abstract& owner;
    Json::Value jQuery;
    Json::Value jOwnResponse;
    Json::Value* pResponse = nullptr;
};

}  // namespace rest

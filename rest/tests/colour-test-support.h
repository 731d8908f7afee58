#pragma once

#include "base64.h"
#include "board-sim/bytes.h"
#include "exception.h"
#include "json-app.h"
#include "record-bytes.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <string>

namespace rest::test {

// Fills a record with a byte pattern no reply gives, to see whether a
// failed call left it alone.
template <typename T>
void patternFill(T& record)
{
    recordFill(record, 0xA5);
}

template <typename T>
bool isPattern(const T& record)
{
    return bytesOfRecord(record) == std::string(sizeof record, '\xA5');
}

// The compact JSON text of a reply document.
inline std::string jsonText(const Json::Value& jReply)
{
    return t_common::JsonApp::toString(jReply, "");
}

// An auto-algorithm table as the table editor keeps it: "columns" and
// "rows" of values.
inline Json::Value tableSample(const char* column, double value)
{
    Json::Value jTable;
    jTable["columns"].append("gain");
    jTable["columns"].append(column);
    Json::Value jRow(Json::arrayValue);
    jRow.append(1.0);
    jRow.append(value);
    jTable["rows"].append(jRow);
    return jTable;
}

// A successful reply that carries `bytes` as Base64 text under `key`.
inline std::string recordReply(const std::string& key, const std::string& bytes)
{
    Json::Value jReply;
    jReply["error"] = 0;
    jReply[key] = t_common::Base64::encode(bytes.data(), static_cast<unsigned int>(bytes.size()));
    return jsonText(jReply);
}

// Runs `call` and expects the record template's size error.
template <typename Call>
void expectSizeError(Call call)
{
    try {
        call();
        ADD_FAILURE() << "no size error";
    } catch (const t_common::LogicError& e) {
        EXPECT_EQ(e.error, 6);
        EXPECT_STREQ(e.what(), "Base64 decode failed: object size not match");
    }
}

}  // namespace rest::test

#pragma once

#include "workbase-export.h"

#include <cstddef>
#include <string_view>

namespace t_common {

// Counts the values of JSON text without parsing it, in one pass and
// without memory of its own: every number, text, true, false, null, array
// and object, not the keys of objects. What a reply or a document will
// cost the parser is known before it runs.
//
// The text is walked as the JSON reader reads it: texts end at their
// closing quote (an escaped quote does not end one), comments ("/* */" and
// "//" to the end of the line) hold no values, and a text followed by ":"
// is a key. Text that is not JSON is counted all the same; the count never
// falls short of the values jsoncpp's reader builds from it before it
// fails. (libjvalue's lenient reader also reads a separator where a value
// belongs as null: its own limit on values, Reader::valuesMaxSet, bounds
// those.)
class WORKBASE_API JsonValueCounter {
public:
    // The number of values in `text`; `most` + 1 as soon as there are more
    // than `most`, so the walk stops early.
    static size_t count(std::string_view text, size_t most);
};

}  // namespace t_common

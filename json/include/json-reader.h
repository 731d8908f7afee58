#pragma once

#include "json-value.h"
#include "jvalue-export.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace t_json {

// Reads the library's lenient JSON dialect into a Value tree. Strings keep
// their text exactly as it stands between the quotes (a quote escaped by a
// backslash does not end a string); separators are tolerated rather than
// checked; an error inside an object is written on standard error and ends
// that object with the members read so far, while an error elsewhere raises
// std::logic_error ("t_json: ...").
//
// Reading stays linear in the length of the text whatever it holds: an
// error quotes at most kExcerptMax characters of its line, and one parse
// writes at most kErrorsShown errors, then one line "t_json: <n> more
// errors" for the rest (they are recovered from all the same).
class JVALUE_API Reader {
public:
    enum BlockType {
        BlockTypeArrayBegin = 0,
        BlockTypeArrayEnd = 1,
        BlockTypeBoolFalse = 2,
        BlockTypeBoolTrue = 3,
        BlockTypeColon = 4,
        BlockTypeComma = 5,
        BlockTypeDouble = 6,
        BlockTypeInt = 7,
        BlockTypeNull = 8,
        BlockTypeObjectBegin = 9,
        BlockTypeObjectEnd = 10,
        BlockTypeStreamEnd = 11,
        BlockTypeString = 12,
        BlockTypeUInt = 13,
        BlockTypeMax = 14,
    };

    // One token: its first character and the position just behind it.
    struct Block {
        BlockType blockType = BlockTypeStreamEnd;
        const char* pBegin = nullptr;
        const char* pEnd = nullptr;
    };

    // Containers nested deeper than this are rejected, unless the reader is
    // given another limit (depthMaxSet).
    static constexpr size_t kMaxDepth = 1000;
    // The longest excerpt of a line that an error quotes.
    static constexpr size_t kExcerptMax = 60;
    // The errors of one parse written on standard error one by one.
    static constexpr size_t kErrorsShown = 100;

    Reader() = default;

    // The deepest nesting of arrays and objects the reader accepts (the
    // document's own array or object is level 1). A container below that
    // depth is never read: it is an error, raised outside every object and
    // recovered from inside one, like any other error. A caller that wants
    // to refuse such a document asks depthExceeded() after the parse.
    Reader& depthMaxSet(size_t levels);
    size_t depthMax() const { return levelsMax; }

    // The most values the reader builds (every element of an array, every
    // member of an object and the document itself; a separator where a
    // value belongs counts, as it is read as null). Reading beyond it is an
    // error, raised outside every object and recovered from inside one; a
    // caller that refuses such a document reads strictly and asks
    // valuesExceeded() after the parse. No limit unless one is set.
    Reader& valuesMaxSet(size_t values);
    size_t valuesMax() const { return valuesMost; }

    // A strict reader recovers from no error: one inside an object is
    // raised like one outside every object, so the parse ends at the first
    // error and `value` stays as it was (depthExceeded() still tells a
    // nesting too deep from other errors). A text that ends inside an array
    // or object, or goes on after the value, is counted in errors() as
    // before. For a caller that refuses every document with an error anyway:
    // each error recovered from costs an exception, so a text of nothing but
    // errors (a hostile board's) would hold it for seconds per 16 MiB, while
    // read strictly it costs what its first error does. Off by default.
    Reader& strictSet(bool isStrict);
    bool strict() const { return isStrictRead; }

    // Reads one value from [pBegin, pEnd) into `value`; text after it is
    // ignored. Text without a value (empty, blanks only) leaves `value`
    // unchanged, and so does a failure: `value` receives the result only
    // when the whole read has succeeded.
    Reader& parse(const char* pBegin, const char* pEnd, Value& value);

    // What the last parse had to pass over to give its value: the errors it
    // recovered from inside objects (those written on standard error, shown
    // or only counted), the arrays and objects the text ended inside, and
    // text left after the value. 0 for a clean read, after which writing the
    // value gives back everything the text held.
    size_t errors() const { return errorTotal; }
    // Whether the last parse met a container nested deeper than depthMax().
    bool depthExceeded() const { return isDepthExceeded; }
    // Whether the last parse met more values than valuesMax().
    bool valuesExceeded() const { return isValuesExceeded; }
    // The numbers of the last parse that the value does not hold as the
    // text has them: beyond the range of their type (read as its largest or
    // smallest value, 18446744073709551616 as 18446744073709551615), or
    // with characters the number does not take (12abc read as 12). Writing
    // the value gives another number in their place. 0 when every number
    // is kept; then numberChanged() is empty, else it is the first such
    // number's text, cut after kExcerptMax characters with "...".
    size_t numbersChanged() const { return numberChangedTotal; }
    const std::string& numberChanged() const { return numberChangedFirst; }

private:
    Block blockGet();
    void blockDigitGet(Block& block);
    void ignoreSpaces();
    // The character at the reading position; a zero byte at the end.
    char current() const;
    bool readValue();
    void readArray();
    void readObject();
    void readString(const Block& block, Value& value) const;
    void readInt(const Block& block, Value& value);
    void readUInt(const Block& block, Value& value);
    void readDouble(const Block& block, Value& value);
    // Notes a number token whose value differs from its text.
    void numberCheck(const Block& block, bool isExact);
    void depthCheck();
    void errorReport(const char* text);
    void errorSummary();

    const char* pBegin = nullptr;
    const char* pCurrent = nullptr;
    const char* pEnd = nullptr;
    std::vector<Value*> nodes;
    size_t levelsMax = kMaxDepth;
    bool isDepthExceeded = false;
    size_t valuesMost = SIZE_MAX;
    size_t valueCount = 0;
    bool isValuesExceeded = false;
    bool isStrictRead = false;
    // Errors reported in the current parse (for the bound on messages).
    size_t errorCount = 0;
    size_t errorTotal = 0;
    size_t numberChangedTotal = 0;
    std::string numberChangedFirst;
};

// Reads the whole stream and parses it into `value`.
JVALUE_API std::istream& operator>>(std::istream& is, Value& value);

}  // namespace t_json

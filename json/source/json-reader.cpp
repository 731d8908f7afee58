#include "json-reader.h"

#include "number-text.h"

#include <cstring>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace t_json {

namespace {

// The characters between the quotes of a string token, exactly as they
// stand; an unterminated string runs to the end of the text.
std::string stringText(const Reader::Block& block)
{
    const char* const textBegin = block.pBegin + 1;
    const char* textEnd = block.pEnd;
    if (textEnd > textBegin && textEnd[-1] == '"' && !text::isEscaped(textBegin, textEnd - 1)) {
        --textEnd;
    }
    return std::string(textBegin, textEnd);
}

// The line from `p` up to its end, cut after `max` characters with "..."
// (never inside a UTF-8 sequence). Looks at no more than max + 1 characters,
// so a message costs the same on a line of any length.
std::string lineExcerpt(const char* p, const char* end, size_t max)
{
    const auto isLineEnd = [](char c) { return c == '\n' || c == '\r' || c == '\0'; };
    const char* lineEnd = p;
    while (lineEnd < end && static_cast<size_t>(lineEnd - p) < max && !isLineEnd(*lineEnd)) {
        ++lineEnd;
    }
    if (lineEnd == end || isLineEnd(*lineEnd)) {
        return std::string(p, lineEnd);
    }
    // Cut: step back to the first byte of a UTF-8 sequence, if need be.
    const char* cut = lineEnd;
    for (int back = 0; back < 3 && cut > p + 1 && (static_cast<unsigned char>(*cut) & 0xC0) == 0x80; ++back) {
        --cut;
    }
    if ((static_cast<unsigned char>(*cut) & 0xC0) == 0x80) {
        cut = lineEnd;
    }
    return std::string(p, cut) + "...";
}

}  // namespace

Reader& Reader::parse(const char* pBegin, const char* pEnd, Value& value)
{
    if (pBegin == nullptr || pEnd < pBegin) {
        pEnd = pBegin;
    }
    this->pBegin = pBegin;
    pCurrent = pBegin;
    this->pEnd = pEnd;

    // The value is read into a fresh node and handed over only when the read
    // has succeeded, so a failure leaves the caller's document as it was.
    Value result;
    nodes.clear();
    nodes.push_back(&result);
    errorCount = 0;
    errorTotal = 0;
    numberChangedTotal = 0;
    numberChangedFirst.clear();
    isDepthExceeded = false;
    valueCount = 0;
    isValuesExceeded = false;
    bool isStored = false;
    try {
        isStored = readValue();
        ignoreSpaces();
        if (isStored && current() != '\0') {
            // Text after the value: ignored, and so not read.
            ++errorTotal;
        }
    } catch (...) {
        nodes.clear();
        this->pBegin = pCurrent = this->pEnd = nullptr;
        errorSummary();
        throw;
    }
    nodes.clear();
    this->pBegin = pCurrent = this->pEnd = nullptr;
    errorSummary();
    if (isStored) {
        value.swap(result);
    }
    return *this;
}

void Reader::ignoreSpaces()
{
    while (pCurrent < pEnd && text::isSpace(*pCurrent)) {
        ++pCurrent;
    }
}

char Reader::current() const
{
    return pCurrent < pEnd ? *pCurrent : '\0';
}

Reader::Block Reader::blockGet()
{
    ignoreSpaces();
    Block block;
    block.pBegin = pCurrent;
    block.pEnd = pCurrent;

    // The end of the text and a zero byte end the stream; neither is
    // consumed, so every later read sees the end again.
    const char c = current();
    if (c == '\0') {
        block.blockType = BlockTypeStreamEnd;
        return block;
    }
    ++pCurrent;

    // A literal word must be followed by its remaining letters; on a
    // mismatch only its first letter has been consumed.
    const auto literal = [&](const char* rest, BlockType blockType, const char* error) {
        const size_t length = std::strlen(rest);
        if (static_cast<size_t>(pEnd - pCurrent) < length || std::memcmp(pCurrent, rest, length) != 0) {
            throw std::logic_error(error);
        }
        pCurrent += length;
        block.blockType = blockType;
    };

    switch (c) {
    case '"': {
        // Up to the next quote that no backslash escapes, or the end.
        const char* p = pCurrent;
        while (p < pEnd && !(*p == '"' && !text::isEscaped(pCurrent, p))) {
            ++p;
        }
        pCurrent = p < pEnd ? p + 1 : pEnd;
        block.blockType = BlockTypeString;
        break;
    }
    case ',':
        block.blockType = BlockTypeComma;
        break;
    case ':':
        block.blockType = BlockTypeColon;
        break;
    case '[':
        block.blockType = BlockTypeArrayBegin;
        break;
    case ']':
        block.blockType = BlockTypeArrayEnd;
        break;
    case '{':
        block.blockType = BlockTypeObjectBegin;
        break;
    case '}':
        block.blockType = BlockTypeObjectEnd;
        break;
    case 'f':
        literal("alse", BlockTypeBoolFalse, "t_json: block type FALSE not matched");
        break;
    case 'n':
        literal("ull", BlockTypeNull, "t_json: block type NULL not matched");
        break;
    case 't':
        literal("rue", BlockTypeBoolTrue, "t_json: block type TRUE not matched");
        break;
    case '-':
        block.blockType = BlockTypeInt;
        blockDigitGet(block);
        break;
    default:
        if (text::isDigit(c)) {
            block.blockType = BlockTypeUInt;
            blockDigitGet(block);
            break;
        }
        throw std::logic_error(std::string("t_json: Unexpected char: '") + c + "' in \"" +
                               lineExcerpt(block.pBegin, pEnd, kExcerptMax) + "\"");
    }
    block.pEnd = pCurrent;
    return block;
}

void Reader::blockDigitGet(Block& block)
{
    // A number runs on up to white space, a closing bracket or brace, a
    // comma or the end; a fraction or an exponent makes it a Double.
    for (; pCurrent < pEnd; ++pCurrent) {
        const char c = *pCurrent;
        if (text::isSpace(c) || c == ',' || c == ']' || c == '}' || c == '\0') {
            break;
        }
        if (c == '.' || c == 'e' || c == 'E') {
            block.blockType = BlockTypeDouble;
        }
    }
}

Reader& Reader::depthMaxSet(size_t levels)
{
    levelsMax = levels;
    return *this;
}

Reader& Reader::strictSet(bool isStrict)
{
    isStrictRead = isStrict;
    return *this;
}

Reader& Reader::valuesMaxSet(size_t values)
{
    valuesMost = values;
    return *this;
}

void Reader::depthCheck()
{
    // The node stack holds the container about to be read and every
    // container around it.
    if (nodes.size() > levelsMax) {
        isDepthExceeded = true;
        throw std::logic_error("t_json: Nesting is deeper than " + std::to_string(levelsMax) + " levels");
    }
}

bool Reader::readValue()
{
    // Every value read goes into a node of its own, made before this call.
    if (++valueCount > valuesMost) {
        isValuesExceeded = true;
        throw std::logic_error("t_json: More than " + std::to_string(valuesMost) + " values");
    }
    Value& node = *nodes.back();
    const Block block = blockGet();
    switch (block.blockType) {
    case BlockTypeNull:
        node = Value();
        return true;
    case BlockTypeBoolFalse:
        node = Value(false);
        return true;
    case BlockTypeBoolTrue:
        node = Value(true);
        return true;
    case BlockTypeString:
        readString(block, node);
        return true;
    case BlockTypeInt:
        readInt(block, node);
        return true;
    case BlockTypeUInt:
        readUInt(block, node);
        return true;
    case BlockTypeDouble:
        readDouble(block, node);
        return true;
    case BlockTypeArrayBegin:
        readArray();
        return true;
    case BlockTypeObjectBegin:
        readObject();
        return true;
    default:
        // Separators and the end: consumed, the node keeps its value.
        return false;
    }
}

void Reader::readArray()
{
    depthCheck();
    Value& node = *nodes.back();
    node = Value(ValueTypeArray);
    for (int index = 0;; ++index) {
        ignoreSpaces();
        if (current() == '\0') {
            // The text ended inside the array.
            ++errorTotal;
            return;
        }
        if (*pCurrent == ']') {
            ++pCurrent;
            return;
        }
        nodes.push_back(&node[index]);
        readValue();
        nodes.pop_back();
        // Normally the comma; whatever it is, it is consumed.
        if (blockGet().blockType == BlockTypeArrayEnd) {
            return;
        }
    }
}

void Reader::readObject()
{
    depthCheck();
    Value& node = *nodes.back();
    node = Value(ValueTypeObject);
    const size_t ownDepth = nodes.size();
    try {
        for (;;) {
            const Block keyBlock = blockGet();
            if (keyBlock.blockType == BlockTypeObjectEnd) {
                return;
            }
            if (keyBlock.blockType == BlockTypeStreamEnd) {
                // The text ended inside the object.
                ++errorTotal;
                return;
            }
            std::string key;
            if (keyBlock.blockType == BlockTypeString) {
                key = stringText(keyBlock);
            }
            // Normally the colon; whatever it is, it is consumed.
            blockGet();
            nodes.push_back(&node[key]);
            readValue();
            nodes.pop_back();
            const BlockType next = blockGet().blockType;
            if (next == BlockTypeObjectEnd) {
                return;
            }
            if (next == BlockTypeStreamEnd) {
                ++errorTotal;
                return;
            }
        }
    } catch (const std::exception& e) {
        if (isStrictRead) {
            throw;
        }
        errorReport(e.what());
        nodes.resize(ownDepth);
    }
}

void Reader::errorReport(const char* text)
{
    ++errorTotal;
    if (++errorCount <= kErrorsShown) {
        std::cerr << text << '\n';
    }
}

void Reader::errorSummary()
{
    if (errorCount > kErrorsShown) {
        std::cerr << "t_json: " << errorCount - kErrorsShown << " more errors\n";
    }
    errorCount = 0;
}

void Reader::readString(const Block& block, Value& value) const
{
    value = Value(stringText(block));
}

void Reader::readInt(const Block& block, Value& value)
{
    bool isExact = false;
    value = Value(static_cast<long long>(text::signedFromText(block.pBegin, block.pEnd, &isExact)));
    numberCheck(block, isExact);
}

void Reader::readUInt(const Block& block, Value& value)
{
    bool isExact = false;
    value = Value(static_cast<unsigned long long>(text::unsignedFromText(block.pBegin, block.pEnd, &isExact)));
    numberCheck(block, isExact);
}

void Reader::readDouble(const Block& block, Value& value)
{
    bool isExact = false;
    value = Value(text::doubleFromText(block.pBegin, block.pEnd, &isExact));
    numberCheck(block, isExact);
}

void Reader::numberCheck(const Block& block, bool isExact)
{
    if (isExact) {
        return;
    }
    if (numberChangedTotal++ == 0) {
        numberChangedFirst = lineExcerpt(block.pBegin, block.pEnd, kExcerptMax);
    }
}

std::istream& operator>>(std::istream& is, Value& value)
{
    // The whole stream, every byte value included.
    const std::string text{std::istreambuf_iterator<char>(is), std::istreambuf_iterator<char>()};
    is.setstate(std::ios::eofbit);
    Reader().parse(text.data(), text.data() + text.size(), value);
    return is;
}

}  // namespace t_json

/*
 * Finds where each JSON document in a text of consecutive documents ends, without parsing, and
 * returns the text of each whole one plus any unfinished tail. split skips blanks, then chooses an
 * end finder by the first character. containerEnd counts bracket depth and hands each string to
 * stringEnd; stringEnd honours backslash escapes; scalarEnd stops at a blank or the start of
 * another document. isComplete needs at least one document and no rest.
 */
#include "json-splitter.h"

namespace t_transfer {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// From `position` (just after an opening quote) to just after the closing
// quote; npos when the text ends first.
size_t stringEnd(const std::string& text, size_t position)
{
    bool isEscape = false;
    for (; position < text.size(); ++position) {
        const char c = text[position];
        if (isEscape) {
            isEscape = false;
        } else if (c == '\\') {
            isEscape = true;
        } else if (c == '"') {
            return position + 1;
        }
    }
    return std::string::npos;
}

// From the opening bracket at `position` to just after its closing one;
// npos when the text ends first.
size_t containerEnd(const std::string& text, size_t position)
{
    // Braces and brackets share one depth count, and pairs are not checked for matching; the
    // opening bracket at position takes depth to 1.
    int depth = 0;
    while (position < text.size()) {
        const char c = text[position];
        if (c == '"') {
            // Brackets inside strings are skipped: {"a":"}"} ends after its last brace, not at the
            // one in the string.
            position = stringEnd(text, position + 1);
            if (position == std::string::npos) {
                return position;
            }
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return position + 1;
        }
        ++position;
    }
    return std::string::npos;
}

// Never returns npos: a scalar running to the end of the text ends with it, so "12" alone counts
// as whole.
size_t scalarEnd(const std::string& text, size_t position)
{
    while (position < text.size() && !isBlank(text[position]) && text[position] != '{' && text[position] != '[' &&
           text[position] != '"') {
        ++position;
    }
    return position;
}

}  // namespace

std::vector<std::string> JsonSplitter::split(const std::string& text, std::string& rest)
{
    std::vector<std::string> documents;
    rest.clear();
    size_t position = 0;
    for (;;) {
        while (position < text.size() && isBlank(text[position])) {
            ++position;
        }
        if (position >= text.size()) {
            return documents;
        }

        const char first = text[position];
        size_t end = 0;
        if (first == '{' || first == '[') {
            end = containerEnd(text, position);
        } else if (first == '"') {
            end = stringEnd(text, position + 1);
        } else {
            end = scalarEnd(text, position + 1);
        }
        if (end == std::string::npos) {
            rest = text.substr(position);
            return documents;
        }
        documents.push_back(text.substr(position, end - position));
        position = end;
    }
}

bool JsonSplitter::isComplete(const std::string& text)
{
    std::string rest;
    // Example: "{} {" gives one document and rest "{", so false; "   " gives no document, so false
    // as well.
    return !split(text, rest).empty() && rest.empty();
}

}  // namespace t_transfer

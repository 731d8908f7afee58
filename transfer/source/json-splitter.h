#pragma once

#include <string>
#include <vector>

namespace t_transfer {

// Cuts a text into the texts of the JSON documents that follow one another
// in it, without parsing them: objects and arrays end at their closing
// bracket, strings at their closing quote, other values at a blank or at
// the start of the next document.
class JsonSplitter {
public:
    // The whole documents in order; `rest` receives the text of a last
    // document whose end has not arrived (empty when there is none).
    static std::vector<std::string> split(const std::string& text, std::string& rest);

    // True when the text holds at least one document and ends with a whole one.
    static bool isComplete(const std::string& text);
};

}  // namespace t_transfer

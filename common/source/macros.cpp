#include "macros.h"

namespace {

// Start of the qualified name that ends at `end`: just after the last blank
// before it that is not inside template arguments, or 0.
std::string::size_type qualifiedNameBegin(const std::string& text, std::string::size_type end)
{
    int depth = 0;
    for (std::string::size_type i = end; i > 0; --i) {
        const char c = text[i - 1];
        if (c == '>') {
            ++depth;
        } else if (c == '<' && depth > 0) {
            --depth;
        } else if (c == ' ' && depth == 0) {
            return i;
        }
    }
    return 0;
}

}  // namespace

std::string computeMethodName(const std::string& function, const std::string& prettyFunction)
{
    // The method's own name is the one that follows "::" right before the
    // parameter list; a free function's name stands at the start or after
    // a blank.
    std::string::size_type nameAt = std::string::npos;
    const std::string member = "::" + function + "(";
    const auto memberAt = prettyFunction.find(member);
    if (!function.empty() && memberAt != std::string::npos) {
        nameAt = memberAt + 2;
    } else if (!function.empty()) {
        const std::string free = function + "(";
        for (auto at = prettyFunction.find(free); at != std::string::npos; at = prettyFunction.find(free, at + 1)) {
            if (at == 0 || prettyFunction[at - 1] == ' ' || prettyFunction[at - 1] == '*' ||
                prettyFunction[at - 1] == '&') {
                nameAt = at;
                break;
            }
        }
    }
    if (nameAt == std::string::npos) {
        return function + "(...)";
    }

    const auto paren = nameAt + function.size();
    const auto begin = qualifiedNameBegin(prettyFunction, nameAt);
    const std::string name = prettyFunction.substr(begin, paren - begin);
    const bool noParameters = paren + 1 < prettyFunction.size() && prettyFunction[paren + 1] == ')';
    return name + (noParameters ? "()" : "(...)");
}

#pragma once

#include <functional>

namespace lumidesk::test {

// Lets the program run, as while a user waits, until `condition` holds
// (a timer has fired, a reply has been shown); whether it did. It gives up
// only after a time that no busy machine explains: a hang.
bool waitUntil(const std::function<bool()>& condition);

}  // namespace lumidesk::test

#pragma once

#include <functional>

namespace lumidesk::test {

// Whether `condition` comes to hold while other threads or processes (a
// server, a board, a child program) work, looked at every 10 ms. It gives
// up only after a time that no busy machine explains (60 s): a hang. The
// verdict is the condition, never how long it took.
bool eventually(const std::function<bool()>& condition);

}  // namespace lumidesk::test

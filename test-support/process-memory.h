#pragma once

#include <cstddef>
#include <functional>

namespace lumidesk::test {

// How far the resident memory of this process rises above where it stood,
// at its highest, while `action` runs: the kernel's high-water mark of the
// process, started afresh just before.
size_t residentRiseOf(const std::function<void()>& action);

// Whether this build runs under AddressSanitizer, which takes several times
// the time and memory of a plain build: bounds on either mean little there.
bool isSanitized();

}  // namespace lumidesk::test

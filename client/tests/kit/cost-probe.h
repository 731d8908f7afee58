#pragma once

#include "process-memory.h"

#include <QtGlobal>

#include <functional>

namespace lumidesk::test {

// What a user action cost the program: how long it held the window (the
// action runs on the window's thread, so the event loop stood still that
// long) and how far the resident memory rose above where it stood before,
// at its highest (residentRiseOf).
struct Cost {
    qint64 blockedMs = 0;
    qint64 memoryRiseBytes = 0;
};

Cost costOf(const std::function<void()>& action);

// A bound on the time an action may hold the window, for this build: the
// bound itself, or several times it under AddressSanitizer (isSanitized).
qint64 blockedBoundMs(qint64 plainMs);

}  // namespace lumidesk::test

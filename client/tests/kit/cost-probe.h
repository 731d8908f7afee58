#pragma once

#include "process-memory.h"

#include <QtGlobal>

#include <functional>

namespace lumidesk::test {

// What a user action cost the program: how long it held the window (the
// action runs on the window's thread, so the event loop stood still that
// long; for the record, never a verdict: it depends on the machine and its
// load) and how far the resident memory rose above where it stood before,
// at its highest (residentRiseOf).
struct Cost {
    qint64 blockedMs = 0;
    qint64 memoryRiseBytes = 0;
};

Cost costOf(const std::function<void()>& action);

}  // namespace lumidesk::test

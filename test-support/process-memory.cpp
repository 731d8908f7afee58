#include "process-memory.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace lumidesk::test {

namespace {

// A line "<key> <n> kB" of /proc/self/status, in kilobytes; 0 without it.
long statusKilobytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) == 0) {
            return std::stol(line.substr(key.size()));
        }
    }
    return 0L;
}

}  // namespace

size_t residentRiseOf(const std::function<void()>& action)
{
    // The high-water mark starts again from here.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKilobytes("VmRSS:");
    action();
    return static_cast<size_t>(std::max(0L, statusKilobytes("VmHWM:") - before)) * 1024;
}

bool isSanitized()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

}  // namespace lumidesk::test

#include "cost-probe.h"

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace lumidesk::test {

namespace {

// The resident memory of this process, in bytes.
qint64 residentBytes()
{
    FILE* pFile = std::fopen("/proc/self/statm", "r");
    if (pFile == nullptr) {
        return 0;
    }
    long size = 0;
    long resident = 0;
    const int read = std::fscanf(pFile, "%ld %ld", &size, &resident);
    std::fclose(pFile);
    return read == 2 ? qint64(resident) * sysconf(_SC_PAGESIZE) : 0;
}

}  // namespace

Cost costOf(const std::function<void()>& action)
{
    const qint64 before = residentBytes();
    std::atomic<qint64> highest{before};
    std::atomic<bool> isDone{false};
    std::thread sampler([&] {
        while (!isDone) {
            const qint64 now = residentBytes();
            qint64 seen = highest;
            while (now > seen && !highest.compare_exchange_weak(seen, now)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });

    QElapsedTimer timer;
    timer.start();
    try {
        action();
    } catch (...) {
        isDone = true;
        sampler.join();
        throw;
    }
    Cost cost;
    cost.blockedMs = timer.elapsed();
    isDone = true;
    sampler.join();
    cost.memoryRiseBytes = std::max<qint64>(0, std::max(highest.load(), residentBytes()) - before);
    return cost;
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

qint64 blockedBoundMs(qint64 plainMs)
{
    return isSanitized() ? 4 * plainMs : plainMs;
}

}  // namespace lumidesk::test

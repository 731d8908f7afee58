/*
 * Polls the condition, sleeping 10 ms between checks; it is tried first, so one already true
 * returns at once, and false comes only from a check made after the 60-second deadline.
 */
#include "eventually.h"

#include <chrono>
#include <thread>

namespace lumidesk::test {

bool eventually(const std::function<bool()>& condition)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace lumidesk::test

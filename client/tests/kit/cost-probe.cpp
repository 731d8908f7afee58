/*
 * Runs the action once inside residentRiseOf and times it there, so both figures come from the
 * same run.
 */
#include "cost-probe.h"

#include <QElapsedTimer>

namespace lumidesk::test {

Cost costOf(const std::function<void()>& action)
{
    Cost cost;
    cost.memoryRiseBytes = qint64(residentRiseOf([&] {
        QElapsedTimer timer;
        timer.start();
        action();
        cost.blockedMs = timer.elapsed();
    }));
    return cost;
}

}  // namespace lumidesk::test

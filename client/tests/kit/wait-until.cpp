/*
 * Wraps QTest's event processing: waitUntil waits at most 60000 ms for the condition, and
 * deliverPosted runs exactly eight event-loop passes.
 */
#include "wait-until.h"

#include <QCoreApplication>
#include <QTest>

namespace lumidesk::test {

bool waitUntil(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 60000);
}

void deliverPosted()
{
    for (int pass = 0; pass < 8; ++pass) {
        QCoreApplication::processEvents();
    }
}

}  // namespace lumidesk::test

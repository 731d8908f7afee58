#include "wait-until.h"

#include <QTest>

namespace lumidesk::test {

bool waitUntil(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 60000);
}

}  // namespace lumidesk::test

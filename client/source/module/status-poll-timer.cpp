#include "module/status-poll-timer.h"

#include "framework/abstract-widget.h"

#include <QTimer>

QTimer* statusPollTimer(AbstractWidget* pPage, int interval)
{
    auto* pTimer = new QTimer(pPage);
    pTimer->setInterval(interval);
    QObject::connect(pTimer, &QTimer::timeout, pPage, pPage->guarded([pPage] { pPage->updateStatus(); }));
    return pTimer;
}

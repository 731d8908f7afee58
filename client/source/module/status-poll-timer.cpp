/*
 * Creates a QTimer owned by the page that runs a poll each interval through the page's guarded
 * wrapper. By default the poll is the page's updateStatus. The caller must start the timer.
 */
#include "module/status-poll-timer.h"

#include "framework/abstract-widget.h"

#include <QTimer>

#include <utility>

QTimer* statusPollTimer(AbstractWidget* pPage, int interval)
{
    return statusPollTimer(pPage, [pPage] { pPage->updateStatus(); }, interval);
}

QTimer* statusPollTimer(AbstractWidget* pPage, std::function<void()> poll, int interval)
{
    auto* pTimer = new QTimer(pPage);
    pTimer->setInterval(interval);
    QObject::connect(pTimer, &QTimer::timeout, pPage, pPage->guarded(std::move(poll)));
    return pTimer;
}

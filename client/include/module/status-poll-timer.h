#pragma once

// Whole, for the pages that delete the base's timer before installing the
// poll.
#include <QTimer>

class AbstractWidget;

// A page's status poll: a stopped timer of `interval` ms, owned by the
// page, whose every tick re-reads the page (its updateStatus()); a failed
// read shows in the status bar and the timer keeps running.
//
// A page on the auto bases installs it as the base's auto timer, so that the
// bases' rules (showing and hiding the page, the module's state) start and
// stop the poll:
//
//     delete pTimer;
//     pTimer = statusPollTimer(this);
QTimer* statusPollTimer(AbstractWidget* pPage, int interval = 1000);

#pragma once

// Whole, for the pages that delete the base's timer before installing the
// poll.
#include <QTimer>

#include <functional>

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

// The same timer for a page whose tick reads less than its whole status
// (the live values alone): every tick runs `poll` instead, a failure shown
// in the status bar as above. The page starts and stops it itself:
//
//     pTimer = statusPollTimer(this, [this] { statusRead(); });
QTimer* statusPollTimer(AbstractWidget* pPage, std::function<void()> poll, int interval = 1000);

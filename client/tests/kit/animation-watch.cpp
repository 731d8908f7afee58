#include "animation-watch.h"

#include "wait-until.h"

#include <QCoreApplication>
#include <QEvent>

namespace lumidesk::test {

namespace {

AnimationWatch* installed = nullptr;

}  // namespace

AnimationWatch::AnimationWatch()
{
    connect(this, &QAnimationDriver::started, this, [this] { tick.start(16, Qt::PreciseTimer, this); });
    connect(this, &QAnimationDriver::stopped, this, [this] { tick.stop(); });
    install();
    installed = this;
}

AnimationWatch::~AnimationWatch()
{
    installed = nullptr;
}

bool AnimationWatch::waitForAnimationsToEnd()
{
    if (installed == nullptr) {
        return true;
    }
    // An animation asked to start starts a few posted events later.
    deliverPosted();
    const bool isEnded = waitUntil([] { return !installed->isRunning(); });
    // An animation that deletes itself when it stops does so later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return isEnded;
}

void AnimationWatch::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == tick.timerId()) {
        advance();
    }
}

}  // namespace lumidesk::test

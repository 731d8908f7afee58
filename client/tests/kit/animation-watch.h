#pragma once

#include <QAnimationDriver>
#include <QBasicTimer>

namespace lumidesk::test {

// Drives Qt's animations as Qt's own driver does, a tick every 16 ms, and
// tells whether any is running: a line edit's clear button fades in and
// out, and Qt leaks a fade that still runs when its line edit goes. The
// GUI test main installs one for the whole process.
class AnimationWatch : public QAnimationDriver {
public:
    AnimationWatch();
    ~AnimationWatch() override;

    AnimationWatch(const AnimationWatch&) = delete;
    AnimationWatch& operator=(const AnimationWatch&) = delete;

    // Lets the program run until no animation runs any more and those that
    // ended are deleted; whether it came to that (with waitUntil's patience,
    // which only a hang exhausts). True at once without an installed watch.
    static bool waitForAnimationsToEnd();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer tick;
};

}  // namespace lumidesk::test

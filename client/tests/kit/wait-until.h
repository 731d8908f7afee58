#pragma once

#include <functional>

namespace lumidesk::test {

// Lets the program run, as while a user waits, until `condition` holds
// (a timer has fired, a reply has been shown); whether it did. It gives up
// only after a time that no busy machine explains: a hang.
bool waitUntil(const std::function<bool()>& condition);

// Delivers what is posted and what that posts in turn (a layout, a repaint
// and what a repaint posts, an animation asked to start), in passes of the
// event loop that are counted rather than timed, so that a slow machine
// gets as many of them.
void deliverPosted();

}  // namespace lumidesk::test

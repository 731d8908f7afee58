#pragma once

#include "config/abstract.h"
#include "config/preferences/calibration.h"
#include "config/preferences/capture.h"
#include "config/preferences/server.h"
#include "config/preferences/window.h"

namespace cfg {

// "preferences.json": what the user sets in the preferences dialog. The
// file is read when the object is built, but the members take its values
// only when restore() is called.
class Preferences : public Abstract {
public:
    Preferences();
    // Stores the members into the document, which is then written.
    ~Preferences();

    // Members from the sections "calibration", "capture", "server", "window".
    void restore();
    // The same sections from the members; other keys of a section survive.
    void store();

    Calibration calibration;
    Capture capture;
    Server server;
    Window window;
};

}  // namespace cfg

/*
 * Keeps the calibration, capture, server and window sections in preferences.json, one root key
 * each; store runs in this destructor, before the base destructor writes the file.
 */
#include "config/preferences.h"

namespace cfg {

Preferences::Preferences()
    : Abstract("preferences.json")
{
}

Preferences::~Preferences()
{
    store();
}

void Preferences::restore()
{
    calibration.restore(jRoot["calibration"]);
    capture.restore(jRoot["capture"]);
    server.restore(jRoot["server"]);
    window.restore(jRoot["window"]);
}

void Preferences::store()
{
    calibration.store(jRoot["calibration"]);
    capture.store(jRoot["capture"]);
    server.store(jRoot["server"]);
    window.store(jRoot["window"]);
}

}  // namespace cfg

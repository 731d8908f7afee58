#pragma once

#include "config/preferences.h"
#include "config/setting.h"
#include "config/widget.h"

namespace cfg {

// All settings of the program: the three settings files. Built in member
// order and destroyed in reverse, so at exit "widget.json" is written first,
// then "setting.json", then "preferences.json".
class Config {
public:
    Preferences preferences;
    Setting setting;
    Widget widget;
};

}  // namespace cfg

// The one settings object of the program. It is built before main() (before
// the chip catalogue `chips`) and destroyed after main() returns, which is
// when the settings files are written.
extern cfg::Config config;

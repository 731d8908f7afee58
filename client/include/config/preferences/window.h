#pragma once

#include <QJsonValueRef>

namespace cfg {

// Section "window" of "preferences.json".
class Window {
public:
    // "auto.resize".
    void restore(QJsonValueRef settings);
    void store(QJsonValueRef settings) const;

    // Pages remember and restore the main window's size.
    bool isAutoResize = false;
};

}  // namespace cfg

#pragma once

#include <QJsonValueRef>
#include <QString>

namespace cfg {

// Section "calibration" of "preferences.json".
class Calibration {
public:
    // The working directory when the object is built.
    Calibration();

    // "save.path", taken only when it is not empty.
    void restore(QJsonValueRef settings);
    void store(QJsonValueRef settings) const;

    // The folder that calibration file dialogs start in.
    QString path;
};

}  // namespace cfg

#pragma once

#include "config/abstract.h"

#include <QString>

namespace cfg {

// "setting.json": what the program remembers by itself between runs.
class Setting : public Abstract {
public:
    // Reads the file and restores the members from it.
    Setting();
    // Stores the members into the document, which is then written.
    ~Setting();

    void restore();
    void store();

    // Read and written back unchanged.
    int inputIndex = 0;
    int ispIndex = 0;
    // The Template and the Transfer docks are shown.
    bool isViewTemplate = false;
    bool isViewTransfer = false;
    // The chip selected last.
    QString chipName;
};

}  // namespace cfg

#pragma once

#include "config/abstract.h"

namespace cfg {

// "widget.json": one entry per tuning page, keyed by the page's object
// name; the pages read and write their entries of `jRoot` themselves.
class Widget : public Abstract {
public:
    Widget();
};

}  // namespace cfg

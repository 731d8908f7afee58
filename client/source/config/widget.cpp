/*
 * Gives the widget settings their own widget.json, read at construction.
 */
#include "config/widget.h"

namespace cfg {

Widget::Widget()
    : Abstract("widget.json")
{
}

}  // namespace cfg

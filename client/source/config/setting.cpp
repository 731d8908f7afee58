/*
 * Keeps the chip name, input and ISP indexes and two view flags at the top level of setting.json.
 * The constructor restores them, and the destructor stores them before the base writes the file.
 * Missing keys read as empty, 0 or false.
 */
#include "config/setting.h"

namespace cfg {

Setting::Setting()
    : Abstract("setting.json")
{
    restore();
}

Setting::~Setting()
{
    store();
}

void Setting::restore()
{
    chipName = jRoot.value("chip.name").toString();
    inputIndex = jRoot.value("input.index").toInt();
    ispIndex = jRoot.value("isp.index").toInt();
    isViewTemplate = jRoot.value("view.template").toBool();
    isViewTransfer = jRoot.value("view.transfer").toBool();
}

void Setting::store()
{
    jRoot.insert("chip.name", chipName);
    jRoot.insert("input.index", inputIndex);
    jRoot.insert("isp.index", ispIndex);
    jRoot.insert("view.template", isViewTemplate);
    jRoot.insert("view.transfer", isViewTransfer);
}

}  // namespace cfg

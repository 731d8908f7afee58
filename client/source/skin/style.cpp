/*
 * Switches the whole application to Qt's Fusion style.
 */
#include "skin/style.h"

#include <QApplication>
#include <QStyleFactory>

namespace skin {

void Style::Talvix()
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

}  // namespace skin

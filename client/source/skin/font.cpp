/*
 * Sets the application-wide font to Segoe UI at 10 points, falling back to DejaVu Sans.
 */
#include "skin/font.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace skin {

void Font::Talvix()
{
    QFont font("Segoe UI", 10);
    font.setFamilies({"Segoe UI", "DejaVu Sans"});
    font.setStyleHint(QFont::Monospace);
    QApplication::setFont(font);
}

}  // namespace skin

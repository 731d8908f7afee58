/*
 * Builds a dialog. Unless its layout comes from a setup UI, it adds a vertical layout holding a
 * scroll area whose grid layout is kept for subclasses to fill.
 */
#include "framework/abstract-dialog.h"

#include "framework/scroll-area-grid.h"

#include <QVBoxLayout>

AbstractDialog::AbstractDialog(QWidget* pParent, Qt::WindowFlags flags, bool isSetupUi)
    : QDialog(pParent, flags)
{
    if (isSetupUi) {
        return;
    }
    pGridLayoutScrollArea = framework::scrollAreaGridAdd(new QVBoxLayout(this));
}

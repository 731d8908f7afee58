/*
 * Opens a preferences dialog that stacks the calibration, capture and server pages in a tool box.
 * The dialog deletes itself when closed.
 */
#include "preferences/preferences-dialog.h"

#include "preferences/calibration-widget.h"
#include "preferences/capture-widget.h"
#include "preferences/server-widget.h"

#include <QIcon>
#include <QToolBox>
#include <QVBoxLayout>

PreferencesDialog::PreferencesDialog(QWidget* pParent)
    : QDialog(pParent)
{
    setWindowTitle(tr("Preferences"));
    // Closing the dialog deletes it along with its pages.
    setAttribute(Qt::WA_DeleteOnClose);

    pToolBox = new QToolBox();
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pToolBox, 0);
    // The pages are made without a parent, and addItem adopts them into the tool box.
    pToolBox->addItem(new CalibrationWidget(nullptr), QIcon(":/images/calibration-615-512.png"),
                      tr("Calibration Settings"));
    pToolBox->addItem(new CaptureWidget(nullptr), QIcon(":/images/screenshot.png"), tr("Capture Settings"));
    pToolBox->addItem(new ServerWidget(nullptr), QIcon(":/images/refresh.png"), tr("Server Settings"));

    // The size hint is taken after the pages are added, so the minimum size is one and a half
    // times what they need.
    setMinimumSize(sizeHint() * 1.5);
}

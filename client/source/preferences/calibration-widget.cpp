/*
 * Builds the calibration preferences page: a read-only save-folder row whose Browse button writes
 * the chosen folder into config.preferences.calibration.path.
 */
#include "preferences/calibration-widget.h"

#include "config/config.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

CalibrationWidget::CalibrationWidget(QWidget* pParent)
    : SettingsAbstractWidget(pParent, "calibration")
{
    const preferences::FolderRow folderRow =
        preferences::folderRowAdd(pGridLayoutScrollArea, 0, config.preferences.calibration.path);
    pLineEditOutputDir = folderRow.pLineEdit;
    connect(folderRow.pPushButton, &QPushButton::clicked, this, [this] {
        const QString path = preferences::folderChoose(this);
        // A cancelled dialog returns an empty path, which leaves both the field and the config as
        // they were.
        if (!path.isEmpty()) {
            pLineEditOutputDir->setText(path);
            config.preferences.calibration.path = path;
        }
    });
    // The expanding spacer pushes the row to the top of the page.
    pGridLayoutScrollArea->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
}

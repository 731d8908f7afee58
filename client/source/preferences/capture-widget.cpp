/*
 * Builds the capture preferences page: the save folder, the snapshot image type and which
 * automatic routines are locked. Each control writes straight into config.preferences.capture as
 * it changes, so the page has no separate save step. folderBrowse turns down the program's working
 * folder, and the AF lock is shown but cannot be changed.
 */
#include "preferences/capture-widget.h"

#include "config/config.h"
#include "local-files.h"
#include "rest/camera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// The image types a capture can ask for; RGB (4) is not offered.
const struct {
    // The untranslated label, which is marked for translation in the CaptureWidget context.
    const char* text;
    // The snapshot type stored in each combo item's data.
    rest::Camera::SnapshotType type;
} imageTypes[] = {
    {QT_TRANSLATE_NOOP("CaptureWidget", "RAW08 (*.pgm)"), rest::Camera::Raw08},
    {QT_TRANSLATE_NOOP("CaptureWidget", "RAW10 (*.pgm)"), rest::Camera::Raw10},
    {QT_TRANSLATE_NOOP("CaptureWidget", "RAW12 (*.pgm)"), rest::Camera::Raw12},
    {QT_TRANSLATE_NOOP("CaptureWidget", "RAW16 (*.pgm)"), rest::Camera::Raw16},
    {QT_TRANSLATE_NOOP("CaptureWidget", "YUV/RGB (*.yuv/*.ppm)"), rest::Camera::Yuv},
};

}  // namespace

CaptureWidget::CaptureWidget(QWidget* pParent)
    : SettingsAbstractWidget(pParent, "capture")
{
    cfg::Capture& capture = config.preferences.capture;

    const preferences::FolderRow folderRow = preferences::folderRowAdd(pGridLayoutScrollArea, 0, capture.path);
    pLineEditOutputDir = folderRow.pLineEdit;
    connect(folderRow.pPushButton, &QPushButton::clicked, this, &CaptureWidget::folderBrowse);

    pComboBoxImageType = new QComboBox();
    for (const auto& imageType : imageTypes) {
        // Each label is translated in the same context it was marked in, and the type is kept as
        // an int in the item data.
        pComboBoxImageType->addItem(QCoreApplication::translate("CaptureWidget", imageType.text), static_cast<int>(imageType.type));
    }
    // A stored type that is not offered (RGB) stays stored until the user picks one.
    const int index = pComboBoxImageType->findData(static_cast<int>(capture.snapshotType));
    if (index >= 0) {
        pComboBoxImageType->setCurrentIndex(index);
    }
    connect(pComboBoxImageType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        // The type is read from the item data rather than the index, so it does not depend on the
        // list's order.
        config.preferences.capture.snapshotType =
            static_cast<rest::Camera::SnapshotType>(pComboBoxImageType->itemData(index).toInt());
    });
    pGridLayoutScrollArea->addWidget(new QLabel(tr("Image Type")), 1, 0);
    pGridLayoutScrollArea->addWidget(pComboBoxImageType, 1, 1, 1, 2);

    auto* pLocks = new QHBoxLayout();
    // Each box writes through a reference straight into the config's flag, so toggling needs no
    // slot on the page.
    const auto lockBox = [pLocks](const QString& text, bool& isLocked) {
        auto* pCheckBox = new QCheckBox(text);
        pCheckBox->setChecked(isLocked);
        connect(pCheckBox, &QCheckBox::toggled, [&isLocked](bool isChecked) { isLocked = isChecked; });
        pLocks->addWidget(pCheckBox);
        return pCheckBox;
    };
    pCheckBoxAe = lockBox(tr("AE"), capture.isAe);
    pCheckBoxAf = lockBox(tr("AF"), capture.isAf);
    pCheckBoxAwb = lockBox(tr("AWB"), capture.isAwb);
    // The AF box still shows the stored value but cannot be toggled.
    pCheckBoxAf->setEnabled(false);
    pGridLayoutScrollArea->addWidget(new QLabel(tr("Lock Routine")), 2, 0);
    pGridLayoutScrollArea->addLayout(pLocks, 2, 1, 1, 2);

    // The expanding spacer pushes the rows to the top.
    pGridLayoutScrollArea->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
}

void CaptureWidget::folderBrowse()
{
    const QString path = preferences::folderChoose(this);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) {
        return;
    }
    // Captures are converted next to the program's working files; the
    // working folder is never a capture folder, by whichever name.
    if (LocalFiles::isSameFolder(path, QDir::currentPath())) {
        QMessageBox::information(this, tr("Select Directory"),
                                 tr("Cannot save file to %1, change another directory").arg(QDir::currentPath()));
        return;
    }
    // The config changes only after the folder has passed the check above.
    pLineEditOutputDir->setText(path);
    config.preferences.capture.path = path;
}

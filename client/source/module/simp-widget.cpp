/*
 * Builds the super impose panel: an enable switch, two mutually exclusive mode groups (overlay
 * offsets and a key colour), an image loader and a preview. Each slider change sends a Simp record
 * for its own mode. The record carries the board-side name of the last loaded image, taken from
 * the path shown in the file label. Key colours are converted from RGB to clamped YCbCr in integer
 * arithmetic. The enable switch locks the mode controls while super impose is on, and updateStatus
 * mirrors the board's enable state into the switch without echoing it back.
 */
#include "module/simp-widget.h"

#include "local-files.h"

#include "control/slider-spin-widget.h"
#include "module/image-label.h"
#include "shortcut/no-signals.h"

#include "file-system.h"
#include "transfer-client.h"

#include <rest/simp.h>

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

#include <json/value.h>

#include <algorithm>
#include <stdexcept>

namespace {

// v / 1024 rounded down, for negative v too.
int floorDiv1024(int v)
{
    // Integer division truncates toward zero, so negatives are pushed by 1023 before dividing. For
    // example, v = -1 gives -1, v = -1024 gives -1, and v = -1025 gives -2.
    return v >= 0 ? v / 1024 : -((-v + 1023) / 1024);
}

}  // namespace

// Integer RGB-to-YCbCr with coefficients scaled by 1024, with Y clamped to 16..235 and Cb, Cr to
// 16..240. For pure red (255, 0, 0): Y = 67065/1024 = 65, +16 = 81; Cb = floor(-38505/1024) = -38,
// +128 = 90; Cr = 114495/1024 = 111, +128 = 239.
SImpWidget::YCbCr SImpWidget::keyColor(int r, int g, int b)
{
    return {std::clamp(floorDiv1024(263 * r + 516 * g + 100 * b) + 16, 16, 235),
            std::clamp(floorDiv1024(-151 * r - 297 * g + 449 * b) + 128, 16, 240),
            std::clamp(floorDiv1024(449 * r - 376 * g - 72 * b) + 128, 16, 240)};
}

SImpWidget::SImpWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Super Impose")
{
}

void SImpWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pCheckBoxEnable = new QCheckBox(tr("Enable Super Impose"));
    pGridLayoutScrollArea->addWidget(pCheckBoxEnable, 0, 0, 1, 2);
    // Not guarded here: enableSet guards its own board call and then always updates the lock.
    connect(pCheckBoxEnable, &QCheckBox::toggled, this, [this](bool isChecked) { enableSet(isChecked); });

    const auto overlay = guarded([this] { overlayChanged(); });
    pGroupBoxOverlay = new QGroupBox(tr("Overlay Mode"));
    pGroupBoxOverlay->setCheckable(true);
    auto* pOverlayLayout = new QGridLayout(pGroupBoxOverlay);
    // Offsets run 0..1920 and 0..1080, and any change sends an overlay record.
    pSliderSpinWidgetOffsetX = new SliderSpinWidget(tr("Offset X"), 0, 1920, 0, overlay);
    pSliderSpinWidgetOffsetY = new SliderSpinWidget(tr("Offset Y"), 0, 1080, 0, overlay);
    pOverlayLayout->addWidget(pSliderSpinWidgetOffsetX, 0, 0);
    pOverlayLayout->addWidget(pSliderSpinWidgetOffsetY, 1, 0);
    pGridLayoutScrollArea->addWidget(pGroupBoxOverlay, 1, 0, 1, 2);

    const auto keyColour = guarded([this] { keyColorChanged(); });
    pGroupBoxKeyColor = new QGroupBox(tr("Key Color Mode"));
    pGroupBoxKeyColor->setCheckable(true);
    auto* pKeyLayout = new QGridLayout(pGroupBoxKeyColor);
    pLabelColor = new QLabel();
    pLabelColor->setObjectName("pLabelColor");
    pLabelColor->setBackgroundRole(QPalette::Dark);
    pLabelColor->setAutoFillBackground(true);
    pLabelColor->setFixedWidth(150);
    pLabelColor->setScaledContents(true);
    pKeyLayout->addWidget(pLabelColor, 0, 0, 3, 1);
    pSliderSpinWidgetRed = new SliderSpinWidget(tr("Red"), 0, 255, 0, keyColour);
    pSliderSpinWidgetGreen = new SliderSpinWidget(tr("Green"), 0, 255, 0, keyColour);
    pSliderSpinWidgetBlue = new SliderSpinWidget(tr("Blue"), 0, 255, 0, keyColour);
    pKeyLayout->addWidget(pSliderSpinWidgetRed, 0, 1);
    pKeyLayout->addWidget(pSliderSpinWidgetGreen, 1, 1);
    pKeyLayout->addWidget(pSliderSpinWidgetBlue, 2, 1);
    pGridLayoutScrollArea->addWidget(pGroupBoxKeyColor, 2, 0, 1, 2);

    // Exactly one mode is checked; an unchecked group locks its rows.
    pGroupBoxOverlay->setChecked(true);
    // Both states are set before the handlers below are connected, so the starting state triggers
    // neither handler.
    pGroupBoxKeyColor->setChecked(false);
    // Each toggle sets the other group to the opposite state. The chain ends because setting a
    // group to the state it already has emits no toggle.
    connect(pGroupBoxOverlay, &QGroupBox::toggled, pGroupBoxKeyColor, [this](bool on) {
        pGroupBoxKeyColor->setChecked(!on);
    });
    connect(pGroupBoxKeyColor, &QGroupBox::toggled, pGroupBoxOverlay, [this](bool on) {
        pGroupBoxOverlay->setChecked(!on);
    });

    pPushButtonLoadImage = new QPushButton(tr("Load Image..."));
    pLabelFileName = new QLabel();
    pLabelFileName->setObjectName("pLabelFileName");
    pGridLayoutScrollArea->addWidget(pPushButtonLoadImage, 3, 0);
    pGridLayoutScrollArea->addWidget(pLabelFileName, 3, 1);
    pGridLayoutScrollArea->setColumnStretch(1, 1);
    connect(pPushButtonLoadImage, &QPushButton::clicked, this, guarded([this] { loadImage(); }));

    pImageLabel = new ImageLabel();
    pImageLabel->setMinimumHeight(160);
    pGridLayoutScrollArea->addWidget(pImageLabel, 4, 0, 1, 2);
    pGridLayoutScrollArea->setRowStretch(4, 1);

    // Fills the swatch from the sliders' starting values.
    updateKeyColorPreview();
}

std::string SImpWidget::boardFileName() const
{
    // The file label holds the full local path, but the board knows the file only by its last
    // part.
    return t_common::FileSystem::filenameGetFromPath(pLabelFileName->text().toStdString());
}

void SImpWidget::loadImage()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open Image"), QDir::homePath() + "/Pictures");
    if (path.isEmpty()) {
        return;
    }
    // Converted to 32-bit RGB for the preview. A file QImage cannot read gives a null image, which
    // only shows a message.
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        QMessageBox::information(this, tr("Super Impose"), tr("Cannot load image %1.").arg(path));
        return;
    }
    // The board stores the upload under the path's last part, and the
    // records name it so: it has to be a name of a file of its own.
    const std::string name = t_common::FileSystem::filenameGetFromPath(path.toStdString());
    // The name is checked before the preview, the label or the upload change, so a refused name
    // leaves the panel as it was.
    if (!LocalFiles::isPlainName(name)) {
        throw std::invalid_argument("Not a file name for the board: \"" + name + "\"");
    }

    pImageLabel->setImage(image);
    pLabelFileName->setText(path);
    Json::Value jQuery;
    jQuery["path"] = path.toStdString();
    // The query carries the local path, so the file on disk is uploaded, not the converted preview
    // image.
    clientHolder().fileUpload(jQuery);
}

void SImpWidget::overlayChanged()
{
    // The preview takes the new offset before the record is sent, so it moves even if sending
    // fails.
    const int x = static_cast<int>(pSliderSpinWidgetOffsetX->value());
    const int y = static_cast<int>(pSliderSpinWidgetOffsetY->value());
    pImageLabel->setOffset(x, y);

    rest::Simp::Config record;
    record.fileName = boardFileName();
    // Only the overlay part of the mode union is filled; the record goes out with the current
    // image name.
    record.config.Mode = FOTRIX_SIMP_MODE_OVERLAY;
    record.config.SimpModeConfig.Overlay.OffsetX = static_cast<uint32_t>(x);
    record.config.SimpModeConfig.Overlay.OffsetY = static_cast<uint32_t>(y);
    rest::Simp().configSet(record);
}

void SImpWidget::keyColorChanged()
{
    updateKeyColorPreview();
    // Each channel is at most 240 after clamping, so the uint8_t casts below keep the value.
    const YCbCr colour = keyColor(static_cast<int>(pSliderSpinWidgetRed->value()),
                                  static_cast<int>(pSliderSpinWidgetGreen->value()),
                                  static_cast<int>(pSliderSpinWidgetBlue->value()));

    rest::Simp::Config record;
    record.fileName = boardFileName();
    record.config.Mode = FOTRIX_SIMP_MODE_KEYCOLORING;
    record.config.SimpModeConfig.KeyColoring.Y = static_cast<uint8_t>(colour.y);
    record.config.SimpModeConfig.KeyColoring.Cb = static_cast<uint8_t>(colour.cb);
    record.config.SimpModeConfig.KeyColoring.Cr = static_cast<uint8_t>(colour.cr);
    rest::Simp().configSet(record);
}

void SImpWidget::updateKeyColorPreview()
{
    // A 1x1 pixmap of the colour, stretched to the label's full size because the label scales its
    // contents.
    QPixmap swatch(1, 1);
    swatch.fill(QColor(static_cast<int>(pSliderSpinWidgetRed->value()), static_cast<int>(pSliderSpinWidgetGreen->value()),
                       static_cast<int>(pSliderSpinWidgetBlue->value()), 255));
    pLabelColor->setPixmap(swatch);
}

void SImpWidget::controlsEnable(bool isEnable)
{
    // The enable switch itself is not in this list, so it stays usable while the rest is locked.
    for (QWidget* pWidget : std::initializer_list<QWidget*>{pGroupBoxOverlay, pGroupBoxKeyColor, pPushButtonLoadImage,
                                                             pLabelFileName, pImageLabel}) {
        pWidget->setEnabled(isEnable);
    }
}

void SImpWidget::enableSet(bool isEnable)
{
    // The board call goes through guarded. The lock then follows the switch's state, not the
    // board's answer.
    guarded([isEnable] { rest::Simp().enableSet(isEnable); })();
    controlsEnable(!pCheckBoxEnable->isChecked());
}

void SImpWidget::updateStatus()
{
    bool isEnable = false;
    rest::Simp().enableGet(isEnable);
    // Set without signals so the refresh does not call enableSet and send the state back.
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    controlsEnable(!isEnable);
    statusBarLabelLed(isEnable, isEnable ? "SIMP ON" : "SIMP OFF");
}

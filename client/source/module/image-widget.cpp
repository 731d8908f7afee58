/*
 * Lets the user pick a PGM test image and asks the board to load it as input. The image comes
 * either from a local file, which is uploaded, or from the board's files through the Remote
 * submenu. The name on the image button is the state shared by upload, activate, remove and load.
 * load refuses while the button still shows the placeholder; otherwise it sends that name with the
 * LSB choice. It then fills the width, height, format and Bayer labels from the metadata the board
 * returns. download and remove act on a board file name passed in by the menu.
 */
#include "module/image-widget.h"

#include "board-file-menu.h"
#include "config/config.h"
#include "local-files.h"
#include "transfer-client.h"

#include <rest/file-system.h>
#include <rest/image.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <json/value.h>

#include <stdexcept>

namespace {

// Stored untranslated and compared through tr() in load and remove, so the button text and those
// checks use the same translation.
const char* const ImagePlaceholder = QT_TRANSLATE_NOOP("ImageWidget", "Select Image (*.pgm)");

// Names the raw formats the Format label can show; any other type leaves it empty.
QString formatText(PicBufType_t type)
{
    switch (type) {
    case PIC_BUF_TYPE_RAW8:
        return "RAW8";
    case PIC_BUF_TYPE_RAW16:
        return "RAW16";
    case PIC_BUF_TYPE_RAW10:
        return "RAW10";
    default:
        return QString();
    }
}

// Short Bayer order names for the Bayer Pattern label; any other layout leaves it empty.
QString bayerText(PicBufLayout_t layout)
{
    switch (layout) {
    case PIC_BUF_LAYOUT_BAYER_RGRGGBGB:
        return "RGGB";
    case PIC_BUF_LAYOUT_BAYER_GRGRBGBG:
        return "GRBG";
    case PIC_BUF_LAYOUT_BAYER_GBGBRGRG:
        return "GBRG";
    case PIC_BUF_LAYOUT_BAYER_BGBGGRGR:
        return "BGGR";
    default:
        return QString();
    }
}

}  // namespace

ImageWidget::ImageWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Image Control"),
      removeAsk(this, QMessageBox::Question, tr("Warning: This action can't be undone"),
                QMessageBox::Yes | QMessageBox::No),
      noImage(this, QMessageBox::Information, tr("Oops"), QMessageBox::Ok)
{
}

void ImageWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    auto* pGroupBox = new QGroupBox(tr("Image Settings"));
    auto* pGrid = new QGridLayout(pGroupBox);
    pPushButtonImageList = new QPushButton(tr(ImagePlaceholder));
    auto* pMenu = new QMenu(pPushButtonImageList);
    pPushButtonImageList->setMenu(pMenu);
    QAction* pActionLocal = pMenu->addAction(tr("Local"));
    pMenuRemote = pMenu->addMenu(tr("Remote"));
    pCheckBoxLsb = new QCheckBox(tr("LSB"));
    pPushButtonChangeImage = new QPushButton(tr("Change Image"));
    pGrid->addWidget(new QLabel(tr("Image File")), 0, 0);
    pGrid->addWidget(pPushButtonImageList, 0, 1, 1, 2);
    pGrid->addWidget(pCheckBoxLsb, 1, 1);
    pGrid->addWidget(pPushButtonChangeImage, 1, 2);
    pGrid->setColumnStretch(1, 1);
    pGridLayoutScrollArea->addWidget(pGroupBox, 0, 0, 1, 2);

    // Row 0 holds the settings group, so the four metadata rows take rows 1 to 4 and row 5 takes
    // the spare height.
    int row = 1;
    // ppLabel is the address of the member, so each new label is stored where load later fills it.
    for (auto [text, ppLabel] : {std::pair{tr("Width"), &pLabelImageWidth},
                                 std::pair{tr("Height"), &pLabelImageHeight},
                                 std::pair{tr("Format"), &pLabelImageFormat},
                                 std::pair{tr("Bayer Pattern"), &pLabelImageBayerPattern}}) {
        *ppLabel = new QLabel(tr("Not Found"));
        pGridLayoutScrollArea->addWidget(new QLabel(text), row, 0);
        pGridLayoutScrollArea->addWidget(*ppLabel, row, 1);
        ++row;
    }
    pGridLayoutScrollArea->setColumnStretch(1, 1);
    pGridLayoutScrollArea->setRowStretch(row, 1);

    connect(pActionLocal, &QAction::triggered, this, guarded([this] { upload(); }));
    // The second text is a plural form chosen by count through %n.
    BoardFileMenu::Texts texts{tr("test images"), [](int count) {
                                   return tr("%n image name(s) of the board are not plain file names and are not "
                                             "offered",
                                             "", count);
                               }};
    // In order: choosing a name only puts it on the button, downloading saves a local copy, and
    // removing deletes it on the board.
    BoardFileMenu::Commands commands{[this](const std::string& name) { activate(name); },
                                     [this](const std::string& name) { download(name); },
                                     [this](const std::string& name) { remove(name); }};
    new BoardFileMenu(pMenuRemote, "pgm", texts, commands, [this](const QString& text) { statusMessage(text); });
    connect(pPushButtonChangeImage, &QPushButton::clicked, this, guarded([this] { load(); }));
}

void ImageWidget::upload()
{
    // The dialog starts in the capture folder from the preferences.
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Select File"), config.preferences.capture.path, tr("PGM (*.pgm)"));
    // A cancelled dialog uploads nothing, and the button keeps its name.
    if (path.isEmpty()) {
        return;
    }
    // The board stores the file under its base name, and "Change Image"
    // asks for it by that name.
    const std::string name = LocalFiles::plainName(QFileInfo(path).fileName().toStdString());
    Json::Value jQuery;
    jQuery["path"] = QFileInfo(path).absoluteFilePath().toStdString();
    // The button shows the new name only after fileUpload returns; if that throws, the previous
    // choice stays.
    clientHolder().fileUpload(jQuery);
    pPushButtonImageList->setText(QString::fromStdString(name));
}

void ImageWidget::activate(const std::string& name)
{
    pPushButtonImageList->setText(QString::fromStdString(name));
}

void ImageWidget::download(const std::string& name)
{
    const QString folder = config.preferences.calibration.path;
    // Saved to the calibration folder, not the capture folder that uploads start from, replacing a
    // local file of the same name.
    LocalFiles::download(clientHolder(), name, folder, LocalFiles::boardName(name), LocalFiles::Replace);
    statusMessage(tr("Save file %1 to %2").arg(QString::fromStdString(name), folder));
}

void ImageWidget::remove(const std::string& name)
{
    LocalFiles::plainName(name);
    // Nothing is removed unless the user answers Yes.
    if (removeAsk.exec(tr("Are you sure to remove this file from remote?")) != QMessageBox::Yes) {
        return;
    }
    rest::FileSystem().remove(name);
    // If the removed file was the chosen one, the button goes back to the placeholder, so load
    // asks for a new choice.
    if (pPushButtonImageList->text() == QString::fromStdString(name)) {
        pPushButtonImageList->setText(tr(ImagePlaceholder));
    }
}

void ImageWidget::load()
{
    const QString text = pPushButtonImageList->text();
    // The placeholder is still shown, so nothing has been chosen and no request is sent.
    if (text == tr(ImagePlaceholder)) {
        noImage.exec(tr("Please select image"));
        return;
    }
    // This local config hides the member of the same name: it carries isLsb into load and is read
    // back for the metadata afterwards.
    rest::Image::Config config;
    config.isLsb = pCheckBoxLsb->isChecked();
    rest::Image().load(LocalFiles::plainName(text.toStdString()), config);

    // The labels are filled only after load returns, so a throw there leaves the old values shown.
    const PicBufPlane_t& raw = config.metaData.Data.raw;
    pLabelImageWidth->setText(QString::number(raw.PicWidthPixel));
    pLabelImageHeight->setText(QString::number(raw.PicHeightPixel));
    pLabelImageFormat->setText(formatText(config.metaData.Type));
    pLabelImageBayerPattern->setText(bayerText(config.metaData.Layout));
}

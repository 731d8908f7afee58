/*
 * A dewarp calibration page. The user sets the board's corner counts, the pattern, the lens model
 * and that model's options, then picks JPEG images. calibrate turns these into
 * clb::Merrow::DewarpParameters through parametersGet and runs DewarpLibrary::fCalibration on the
 * GUI thread under a wait cursor. It then emits calibrationDone with the result. The output file
 * name is built from `clock`, which clockSet replaces, and the folder comes from the preferences
 * in `config`.
 */
#include "module/dewarp-calibration-widget.h"

#include "config/config.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

// The wait cursor over the whole application while the GUI thread is busy;
// the previous cursor comes back however the work ends.
class WaitCursor {
public:
    // The constructor pushes the wait cursor and the destructor pops it. An early return or an
    // exception therefore still restores the previous cursor.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is deleted, because a copy would restore the cursor a second time.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

std::string utf8(const QString& text)
{
    // The UTF-8 bytes are copied into a std::string, so non-ASCII paths reach the library intact.
    return text.toUtf8().toStdString();
}

// A group box with `buttons` one below the other.
QGroupBox* columnGroup(const QString& title, std::initializer_list<QAbstractButton*> buttons)
{
    auto* pGroupBox = new QGroupBox(title);
    auto* pLayout = new QVBoxLayout(pGroupBox);
    for (QAbstractButton* pButton : buttons) {
        pLayout->addWidget(pButton);
    }
    return pGroupBox;
}

}  // namespace

DewarpCalibrationWidget::DewarpCalibrationWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Dewarp")
{
    // Registering DewarpResult lets it travel through queued signal connections, such as one to
    // calibrationDone.
    qRegisterMetaType<clb::Merrow::DewarpResult>("clb::Merrow::DewarpResult");
}

void DewarpCalibrationWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    // The target's inner corners (or circles) across and down.
    auto* pGroupBoxCorner = new QGroupBox(tr("Board Size Corner"));
    auto* pCornerLayout = new QGridLayout(pGroupBoxCorner);
    pSpinBoxCornerHorizontal = new QSpinBox();
    pSpinBoxCornerVertical = new QSpinBox();
    pCornerLayout->addWidget(new QLabel(tr("Horizontal")), 0, 0);
    pCornerLayout->addWidget(pSpinBoxCornerHorizontal, 0, 1);
    pCornerLayout->addWidget(new QLabel(tr("Vertical")), 1, 0);
    pCornerLayout->addWidget(pSpinBoxCornerVertical, 1, 1);
    for (QSpinBox* pBox : {pSpinBoxCornerHorizontal, pSpinBoxCornerVertical}) {
        // Both counts are limited to 5 through 10. The defaults of 9 and 7 are set at the end of
        // controlsBuild.
        pBox->setRange(5, 10);
    }
    pGridLayoutScrollArea->addWidget(pGroupBoxCorner, 0, 0);

    // Each group's radio buttons exclude each other only.
    pRadioButtonAcircles = new QRadioButton(tr("Acircles"));
    pRadioButtonChessboard = new QRadioButton(tr("Chessboard"));
    pRadioButtonCircles = new QRadioButton(tr("Circles"));
    pGridLayoutScrollArea->addWidget(
        columnGroup(tr("Pattern"), {pRadioButtonAcircles, pRadioButtonChessboard, pRadioButtonCircles}), 0, 1);

    // The lens model shows the options of that model only.
    pRadioButtonFisheye = new QRadioButton(tr("Fisheye"));
    // On a switch, both buttons emit toggled, and each handler sets both boxes to the same final
    // state. The order of the two signals therefore does not matter.
    connect(pRadioButtonFisheye, &QRadioButton::toggled, this, [this](bool isChecked) {
        pGroupBoxFisheye->setVisible(isChecked);
        pGroupBoxWideAngle->setVisible(!isChecked);
    });
    pRadioButtonWideAngle = new QRadioButton(tr("Wide Angle"));
    connect(pRadioButtonWideAngle, &QRadioButton::toggled, this, [this](bool isChecked) {
        pGroupBoxWideAngle->setVisible(isChecked);
        pGroupBoxFisheye->setVisible(!isChecked);
    });
    pGridLayoutScrollArea->addWidget(columnGroup(tr("Mode"), {pRadioButtonFisheye, pRadioButtonWideAngle}), 0, 2);

    pCheckBoxFisheyeCheckCond = new QCheckBox(tr("Check Condition Number"));
    pCheckBoxFisheyeFixSkew = new QCheckBox(tr("Fix Skew"));
    pCheckBoxFisheyeRecomputeExtrinsic = new QCheckBox(tr("Recompute Extrinsic"));
    pGroupBoxFisheye = columnGroup(
        tr("Fisheye"), {pCheckBoxFisheyeCheckCond, pCheckBoxFisheyeFixSkew, pCheckBoxFisheyeRecomputeExtrinsic});
    pCheckBoxWideAngleFixAspectRatio = new QCheckBox(tr("Fix Aspect Ratio"));
    pCheckBoxWideAngleFixPrincipalPoint = new QCheckBox(tr("Fix Principal Point"));
    pCheckBoxWideAngleZeroTangentDist = new QCheckBox(tr("Zero Tangential Distortion"));
    pGroupBoxWideAngle = columnGroup(tr("Wide Angle"), {pCheckBoxWideAngleFixAspectRatio,
                                                        pCheckBoxWideAngleFixPrincipalPoint,
                                                        pCheckBoxWideAngleZeroTangentDist});
    // Both option boxes start hidden. Checking Fisheye at the end of the build fires the handler,
    // which shows the Fisheye box.
    pGroupBoxFisheye->hide();
    pGroupBoxWideAngle->hide();
    auto* pOptionsLayout = new QVBoxLayout();
    pOptionsLayout->addWidget(pGroupBoxFisheye);
    pOptionsLayout->addWidget(pGroupBoxWideAngle);
    pGridLayoutScrollArea->addLayout(pOptionsLayout, 0, 3);

    pPushButtonLoadImage = new QPushButton(tr("Select Images to Calibrate"));
    // The whole pick-and-calibrate step runs in a guarded handler.
    connect(pPushButtonLoadImage, &QPushButton::clicked, this, guarded([this] { calibrate(); }));
    pGridLayoutScrollArea->addWidget(pPushButtonLoadImage, 1, 0, 1, 2);
    // A stretch on row 2 and column 4 takes up the spare space, so the controls stay packed at the
    // top left.
    pGridLayoutScrollArea->setRowStretch(2, 1);
    pGridLayoutScrollArea->setColumnStretch(4, 1);

    // The defaults are set after the connections, so the toggled handler runs and shows only the
    // Fisheye options.
    pSpinBoxCornerHorizontal->setValue(9);
    pSpinBoxCornerVertical->setValue(7);
    pRadioButtonChessboard->setChecked(true);
    pRadioButtonFisheye->setChecked(true);
    for (QCheckBox* pBox : {pCheckBoxFisheyeCheckCond, pCheckBoxFisheyeFixSkew, pCheckBoxFisheyeRecomputeExtrinsic}) {
        pBox->setChecked(true);
    }
}

void DewarpCalibrationWidget::clockSet(std::function<QDateTime()> now)
{
    clock = std::move(now);
}

clb::Merrow::DewarpParameters DewarpCalibrationWidget::parametersGet(const QStringList& images) const
{
    clb::Merrow::DewarpParameters parameters;
    // Named by the second it starts in, in the calibration folder of the
    // preferences; the library writes the file.
    parameters.outputFileName = utf8(config.preferences.calibration.path + "/dewarp_" +
                                     clock().toString("yyyy-MM-dd_HH-mm-ss") + ".yml");
    parameters.width = pSpinBoxCornerHorizontal->value();
    parameters.height = pSpinBoxCornerVertical->value();
    parameters.aspectRatio = 1.0f;
    // The frame count equals the number of images picked, which is at least 1 because calibrate
    // returns early on an empty list.
    parameters.frameNumbers = images.size();

    // Chessboard is checked during the build, and exclusive radio buttons cannot be unchecked by a
    // click. So after the build, one of these branches always runs.
    if (pRadioButtonAcircles->isChecked()) {
        parameters.pattern = clb::Merrow::Acircles;
    } else if (pRadioButtonCircles->isChecked()) {
        parameters.pattern = clb::Merrow::Circles;
    } else if (pRadioButtonChessboard->isChecked()) {
        parameters.pattern = clb::Merrow::Chessboard;
    }

    // The two models share the options' three bytes: only the chosen
    // model's options go out.
    if (pRadioButtonFisheye->isChecked()) {
        parameters.mode = clb::Merrow::Fisheye;
        parameters.modeConfig.fisheye = {pCheckBoxFisheyeCheckCond->isChecked(), pCheckBoxFisheyeFixSkew->isChecked(),
                                         pCheckBoxFisheyeRecomputeExtrinsic->isChecked()};
    } else if (pRadioButtonWideAngle->isChecked()) {
        parameters.mode = clb::Merrow::WideAngle;
        parameters.modeConfig.wideAngle = {pCheckBoxWideAngleFixAspectRatio->isChecked(),
                                           pCheckBoxWideAngleFixPrincipalPoint->isChecked(),
                                           pCheckBoxWideAngleZeroTangentDist->isChecked()};
    }

    // The image paths are passed in the order the dialog returned them.
    for (const QString& image : images) {
        parameters.images.push_back(utf8(image));
    }
    return parameters;
}

void DewarpCalibrationWidget::calibrate()
{
    const QStringList images =
        QFileDialog::getOpenFileNames(this, tr("Select File"), QDir::currentPath(), tr("Image (*.jpg)"));
    // If the dialog is cancelled it returns an empty list, and nothing is calibrated.
    if (images.isEmpty()) {
        return;
    }
    const clb::Merrow::DewarpParameters parameters = parametersGet(images);
    // Value-initialising the result sets to zero any fields the library leaves unwritten.
    clb::Merrow::DewarpResult result{};

    // The library and the tuning page's send that the result starts both
    // block the GUI thread.
    WaitCursor waitCursor;
    // This call blocks until the calibration finishes. The cursor stays in the wait state until
    // the method returns, which includes the time the calibrationDone receivers spend if they run
    // directly.
    DewarpLibrary::fCalibration(parameters, result);
    emit calibrationDone(result);
}

#include "module/demosaic2-page-depurple.h"

#include "shortcut/no-signals.h"

#include <QComboBox>
#include <QLabel>

namespace {

using DePurple = rest::DeMosaic::Config::V2::DePurple;

}  // namespace

DeMosaic2PageDePurple::DeMosaic2PageDePurple(QWidget* pParent)
    : DeMosaic2Page(pParent)
    , controls([this] { edited(controls, pDePurple); })
{
}

void DeMosaic2PageDePurple::controlsBuild()
{
    DeMosaic2Page::controlsBuild();
    linesAdd(controls, {check({}, tr("Enable DePurple"), &pCheckBoxEnable, recordField(&DePurple::isEnable))});

    // The items stand for the modes Off, Red, Blue and RedBlue (0 to 3) in
    // this order; a mode the board reports beyond them shows "Off" and stays
    // on the board until the user picks an item.
    pComboBoxCbCrMode = new QComboBox();
    pComboBoxCbCrMode->addItems({"Off", "Red", "Blue", "Red & Blue"});
    QComboBox* pBox = pComboBoxCbCrMode;
    controls.bind([pBox] { return double(pBox->currentIndex()); },
                  [pBox](double mode) {
                      shortcut::NoSignals::setCurrentIndex(pBox, mode >= DePurple::Red && mode <= DePurple::RedBlue
                                                                     ? int(mode)
                                                                     : int(DePurple::Off));
                  },
                  recordField(&DePurple::cbCrMode));
    connect(pComboBoxCbCrMode, &QComboBox::currentTextChanged, this, [this] { edited(controls, pDePurple); });
    const int line = lineNext();
    pGridLayoutScrollArea->addWidget(new QLabel(tr("Cb Cr Mode")), line, 0);
    pGridLayoutScrollArea->addWidget(pComboBoxCbCrMode, line, 1, Qt::AlignLeft);

    // Below 8 the board's threshold is shown as 8 and kept as it is.
    linesAdd(controls, {
        row({}, tr("Saturation Shrink"), &pSliderSpinWidgetSaturationShrink, 0, 8,
            recordField(&DePurple::saturationShrink)),
        row({}, tr("Threshold"), &pSliderSpinWidgetThreshold, 8, 255, recordField(&DePurple::threshold)),
    });
    linesEnd();
}

void DeMosaic2PageDePurple::updateStatus()
{
    shown(controls, pDePurple);
}

/*
 * Shows the board's live chromatic aberration correction: read-only red and blue coefficients,
 * centre offsets, a fixed ratio and limits, and a correction plot. Enabling, from the box or a
 * read, greys the three groups and starts a poll timer. Each start from a stopped timer first
 * reads the sensor width that the plot uses. Each poll reads the status, shows it in the boxes and
 * plots the curves from the boxes' values. Disabling or hiding the page stops the timer.
 */
#include "module/cac-widget.h"

#include "control/cac-plot.h"
#include "module/status-poll-timer.h"
#include "shortcut/no-signals.h"

#include "board-limits.h"
#include "shown-text.h"

#include "rest/cac.h"
#include "rest/sensor.h"

#include <QCheckBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

#include <limits>

namespace {

// Read-only, no buttons, 4 decimals, range -16 to 15.9375; values outside the range are clamped,
// so a read of 20.0 shows 15.9375.
QDoubleSpinBox* coefficientBox()
{
    auto* pBox = new QDoubleSpinBox();
    pBox->setReadOnly(true);
    pBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    pBox->setDecimals(4);
    pBox->setRange(-16.0, 15.9375);
    pBox->setMaximumWidth(90);
    return pBox;
}

QSpinBox* offsetBox()
{
    auto* pBox = new QSpinBox();
    pBox->setReadOnly(true);
    pBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Offsets show 0 to 8191, clamped like the coefficients.
    pBox->setRange(0, 8191);
    pBox->setMaximumWidth(90);
    return pBox;
}

// A caption that may take two lines where the page is narrow.
QLabel* wrapped(const QString& text)
{
    auto* pLabel = new QLabel(text);
    pLabel->setWordWrap(true);
    return pLabel;
}

QLineEdit* fixedText(const QString& text)
{
    auto* pEdit = new QLineEdit(text);
    // A disabled field that only shows a fixed value.
    pEdit->setEnabled(false);
    pEdit->setMaximumWidth(90);
    return pEdit;
}

}  // namespace

CacWidget::CacWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Chromatic Aberration Correction")
{
}

void CacWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pCheckBoxEnable = new QCheckBox(tr("Enable Chromatic Aberration Correction"));
    pGridLayoutScrollArea->addWidget(pCheckBoxEnable, 0, 0, 1, 2);
    connect(pCheckBoxEnable, &QCheckBox::toggled, this, guarded([this](bool isChecked) { enableSet(isChecked); }));

    pGroupBox = new QGroupBox();
    auto* pGridCoefficients = new QGridLayout(pGroupBox);
    pGridCoefficients->addWidget(wrapped(tr("Linear Coeff")), 0, 1);
    pGridCoefficients->addWidget(wrapped(tr("Square Coeff")), 0, 2);
    pGridCoefficients->addWidget(wrapped(tr("Cubical Coeff")), 0, 3);
    pDoubleSpinBoxRedLinearCoeff = coefficientBox();
    pDoubleSpinBoxRedSquareCoeff = coefficientBox();
    pDoubleSpinBoxRedCubicalCoeff = coefficientBox();
    pDoubleSpinBoxBlueLinearCoeff = coefficientBox();
    pDoubleSpinBoxBlueSquareCoeff = coefficientBox();
    pDoubleSpinBoxBlueCubicalCoeff = coefficientBox();
    pGridCoefficients->addWidget(wrapped(tr("Red Parameters")), 1, 0);
    pGridCoefficients->addWidget(pDoubleSpinBoxRedLinearCoeff, 1, 1);
    pGridCoefficients->addWidget(pDoubleSpinBoxRedSquareCoeff, 1, 2);
    pGridCoefficients->addWidget(pDoubleSpinBoxRedCubicalCoeff, 1, 3);
    pGridCoefficients->addWidget(wrapped(tr("Blue Parameters")), 2, 0);
    pGridCoefficients->addWidget(pDoubleSpinBoxBlueLinearCoeff, 2, 1);
    pGridCoefficients->addWidget(pDoubleSpinBoxBlueSquareCoeff, 2, 2);
    pGridCoefficients->addWidget(pDoubleSpinBoxBlueCubicalCoeff, 2, 3);
    pGridLayoutScrollArea->addWidget(pGroupBox, 1, 0);

    pGroupBox2 = new QGroupBox();
    auto* pGridCentre = new QGridLayout(pGroupBox2);
    // The ratio and limits are fixed text, not read from the board.
    pLineEditRatio = fixedText("1.0");
    pSpinBoxCenterHoriOffset = offsetBox();
    pSpinBoxCenterVertOffset = offsetBox();
    pGridCentre->addWidget(new QLabel(tr("Ratio k_xy")), 0, 0);
    pGridCentre->addWidget(pLineEditRatio, 0, 1);
    pGridCentre->addWidget(wrapped(tr("Center Horizontal Offset")), 1, 0);
    pGridCentre->addWidget(pSpinBoxCenterHoriOffset, 1, 1);
    pGridCentre->addWidget(new QLabel(tr("Pixel")), 1, 2);
    pGridCentre->addWidget(wrapped(tr("Center Vertical Offset")), 2, 0);
    pGridCentre->addWidget(pSpinBoxCenterVertOffset, 2, 1);
    pGridCentre->addWidget(new QLabel(tr("Lines")), 2, 2);
    pGridLayoutScrollArea->addWidget(pGroupBox2, 1, 1);

    pGroupBox3 = new QGroupBox();
    auto* pGridLimits = new QGridLayout(pGroupBox3);
    pLineEditHoriLimit = fixedText("64");
    pLineEditVertLimit = fixedText("48");
    pGridLimits->addWidget(new QLabel(tr("Horizontal Limit ( 0 ~ 64 )")), 0, 0);
    pGridLimits->addWidget(pLineEditHoriLimit, 0, 1);
    pGridLimits->addWidget(new QLabel(tr("/16 = Number of Max Horizontal Pixel Displacement")), 0, 2);
    pGridLimits->addWidget(new QLabel(tr("Vertical Limit ( 0 ~ 64 )")), 1, 0);
    pGridLimits->addWidget(pLineEditVertLimit, 1, 1);
    pGridLimits->addWidget(new QLabel(tr("/16 = Number of Max Vertical Lines Displacement")), 1, 2);
    pGridLayoutScrollArea->addWidget(pGroupBox3, 2, 0, 1, 2);

    pCacPlot = new CacPlot();
    pCacPlot->setMinimumHeight(260);
    // No curve until the board tells the correction.
    pCacPlot->plot(0, 0, 0, 0, 0, 0, 0, 0);
    pGridLayoutScrollArea->addWidget(pCacPlot, 3, 0, 1, 2);
    pGridLayoutScrollArea->setRowStretch(3, 1);

    // Each tick reads and shows the status; follow starts and stops the timer.
    pTimer = statusPollTimer(this, [this] { statusShow(); });
}

void CacWidget::enableSet(bool isEnable)
{
    rest::Cac().enableSet(isEnable);
    follow(isEnable);
}

void CacWidget::follow(bool isEnable)
{
    // The groups grey out while the correction runs.
    pGroupBox->setEnabled(!isEnable);
    pGroupBox2->setEnabled(!isEnable);
    pGroupBox3->setEnabled(!isEnable);
    if (isEnable) {
        // The width is read only when polling starts, not on every read while it runs.
        if (!pTimer->isActive()) {
            sensorWidthRead();
        }
        pTimer->start();
    } else {
        pTimer->stop();
    }
}

void CacWidget::sensorWidthRead()
{
    try {
        rest::Sensor::Status status{};
        rest::Sensor().statusGet(status);
        const uint32_t width = status.resolutionCollection.resolution.width;
        // Only a width from 1 to the int maximum replaces the last one; a width of 0 keeps it.
        if (width > 0 && width <= static_cast<uint32_t>(std::numeric_limits<int>::max())) {
            sensorWidth = static_cast<int>(width);
        }
    } catch (const std::exception& e) {
        // The board's message, as the traces show it: on one line, cut.
        qDebug("CAC: sensor width unknown, the plot takes %d pixels: %s", sensorWidth,
               t_common::ShownText::line(e.what(), t_common::BoardLimits::consoleTextBytes).c_str());
    }
}

void CacWidget::statusShow()
{
    rest::Cac::Status status{};
    rest::Cac().statusGet(status);

    // The record holds blue first and red second.
    const rest::Cac::Status::Coeff& blue = status.coeff[0];
    const rest::Cac::Status::Coeff& red = status.coeff[1];
    pDoubleSpinBoxRedLinearCoeff->setValue(red.linear);
    pDoubleSpinBoxRedSquareCoeff->setValue(red.square);
    pDoubleSpinBoxRedCubicalCoeff->setValue(red.cubical);
    pDoubleSpinBoxBlueLinearCoeff->setValue(blue.linear);
    pDoubleSpinBoxBlueSquareCoeff->setValue(blue.square);
    pDoubleSpinBoxBlueCubicalCoeff->setValue(blue.cubical);
    // Offsets outside 0 to 8191 are clamped for display, while the plot gets the raw horizontal
    // offset.
    pSpinBoxCenterHoriOffset->setValue(status.hCenterOffset);
    pSpinBoxCenterVertOffset->setValue(status.vCenterOffset);

    // The curves as the numbers show them; the centre where the board has it.
    pCacPlot->plot(pDoubleSpinBoxRedLinearCoeff->value(), pDoubleSpinBoxRedSquareCoeff->value(),
                   pDoubleSpinBoxRedCubicalCoeff->value(), pDoubleSpinBoxBlueLinearCoeff->value(),
                   pDoubleSpinBoxBlueSquareCoeff->value(), pDoubleSpinBoxBlueCubicalCoeff->value(), sensorWidth,
                   status.hCenterOffset);
}

void CacWidget::updateStatus()
{
    bool isEnable = false;
    rest::Cac().enableGet(isEnable);
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    // Follows the board's state, which also sets the groups and the timer.
    follow(isEnable);
}

void CacWidget::hideEvent(QHideEvent* pEvent)
{
    AbstractWidget::hideEvent(pEvent);
    // A later read restarts polling if the board reports the correction enabled.
    pTimer->stop();
}

/*
 * Builds the white balance panel: four gain rows and a 3x3 colour correction matrix with one
 * offset per row, all mirrored into one Wb record. Any edit sends a record built from every
 * control, and updateStatus reads the record back without signals. While AWB is on, the panel is
 * disabled and a 500 ms timer keeps rereading the board so the shown values follow AWB; hiding the
 * panel stops that timer. The tables below pair each position in the accessor arrays with a label
 * and a record field.
 */
#include "module/wb-widget.h"

#include "control/slider-spin-widget.h"
#include "rest/awb.h"
#include "rest/wb.h"
#include "shortcut/no-signals.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdint>

namespace {

// Poll period while AWB runs.
const int TimerInterval = 500;  // ms

// The gain rows, in the order of WbWidget::gainRows().
struct GainRow {
    const char* text;
    // A member pointer into the gains struct, so one loop can read or write each gain by position.
    float FotrixWbGains_t::*field;
};
const std::array<GainRow, 4> GainRows = {{
    {"Red", &FotrixWbGains_t::Red},
    {"Green.R", &FotrixWbGains_t::GreenR},
    {"Green.B", &FotrixWbGains_t::GreenB},
    {"Blue", &FotrixWbGains_t::Blue},
}};
// Gains span 1.0..3.999, shown to three decimals.
const double GainMin = 1.0;
const double GainMax = 3.999;
const int GainDecimals = 3;

// The matrix rows with their offsets, in the order of WbWidget::offsetBoxes().
struct MatrixRow {
    const char* text;
    int16_t FotrixCcOffset_t::*offset;
};
const std::array<MatrixRow, 3> MatrixRows = {{
    {"Red", &FotrixCcOffset_t::Red},
    {"Green", &FotrixCcOffset_t::Green},
    {"Blue", &FotrixCcOffset_t::Blue},
}};
// Coefficient range and step as the spin boxes offer them; offsets are whole numbers in
// -2048..2047.
const double CoefficientMin = -8.0;
const double CoefficientMax = 7.996;
const double CoefficientStep = 0.004;
const int CoefficientDecimals = 3;
const int OffsetMin = -2048;
const int OffsetMax = 2047;
// Grid columns of the matrix group: label, three coefficients, a gap, offset.
const int OffsetColumn = 5;

}  // namespace

WbWidget::WbWidget(QWidget* pParent)
    : AbstractWidget(pParent, "White Balance")
{
}

void WbWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pGroupBoxWhiteBalance = new QGroupBox(tr("White Balance Gains"));
    auto* pGainLayout = new QVBoxLayout(pGroupBoxWhiteBalance);
    // Each label comes from the table entry at the same position as the row in gainRows().
    pSliderSpinWidgetRed = new SliderSpinWidget(tr(GainRows[0].text));
    pSliderSpinWidgetGreenR = new SliderSpinWidget(tr(GainRows[1].text));
    pSliderSpinWidgetGreenB = new SliderSpinWidget(tr(GainRows[2].text));
    pSliderSpinWidgetBlue = new SliderSpinWidget(tr(GainRows[3].text));
    for (SliderSpinWidget* pRow : gainRows()) {
        pRow->setRange(GainMin, GainMax);
        pRow->setDecimals(GainDecimals);
        pGainLayout->addWidget(pRow);
    }
    pGridLayoutScrollArea->addWidget(pGroupBoxWhiteBalance, 0, 0);

    pGroupBoxColorCorrection = new QGroupBox(tr("Color Correction Matrix (X-Talk)"));
    auto* pMatrixLayout = new QGridLayout(pGroupBoxColorCorrection);
    pMatrixLayout->addWidget(new QLabel(tr("Offset")), 0, OffsetColumn);
    pDoubleSpinBoxRed1 = new QDoubleSpinBox();
    pDoubleSpinBoxRed2 = new QDoubleSpinBox();
    pDoubleSpinBoxRed3 = new QDoubleSpinBox();
    pDoubleSpinBoxGreen1 = new QDoubleSpinBox();
    pDoubleSpinBoxGreen2 = new QDoubleSpinBox();
    pDoubleSpinBoxGreen3 = new QDoubleSpinBox();
    pDoubleSpinBoxBlue1 = new QDoubleSpinBox();
    pDoubleSpinBoxBlue2 = new QDoubleSpinBox();
    pDoubleSpinBoxBlue3 = new QDoubleSpinBox();
    pSpinBoxOffsetRed = new QSpinBox();
    pSpinBoxOffsetGreen = new QSpinBox();
    pSpinBoxOffsetBlue = new QSpinBox();
    const std::array<QDoubleSpinBox*, 9> matrix = matrixBoxes();
    const std::array<QSpinBox*, 3> offsets = offsetBoxes();
    for (int row = 0; row < int(MatrixRows.size()); ++row) {
        pMatrixLayout->addWidget(new QLabel(tr(MatrixRows[row].text)), row + 1, 0);
        for (int column = 0; column < 3; ++column) {
            // Matrix boxes are row-major: row r, column c is index 3r + c, the same index
            // configSet uses for Coeff. For example, Green column 2 is index 5.
            QDoubleSpinBox* pBox = matrix[3 * row + column];
            pBox->setRange(CoefficientMin, CoefficientMax);
            pBox->setDecimals(CoefficientDecimals);
            pBox->setSingleStep(CoefficientStep);
            // One finished entry is one edit.
            pBox->setKeyboardTracking(false);
            pMatrixLayout->addWidget(pBox, row + 1, column + 1);
        }
        QSpinBox* pOffset = offsets[row];
        pOffset->setRange(OffsetMin, OffsetMax);
        // With tracking on, each typed digit would emit valueChanged and send a record, so -2048
        // would go out as -2, -20, -204 and then -2048.
        pOffset->setKeyboardTracking(false);
        pMatrixLayout->addWidget(pOffset, row + 1, OffsetColumn);
    }
    // Widens the gap column between the coefficients and the offsets.
    pMatrixLayout->setColumnMinimumWidth(OffsetColumn - 1, 12);
    pGridLayoutScrollArea->addWidget(pGroupBoxColorCorrection, 1, 0);
    pGridLayoutScrollArea->setRowStretch(2, 1);

    // Not started here: updateStatus starts it only while AWB is on.
    pTimer = new QTimer(this);
    pTimer->setInterval(TimerInterval);

    for (SliderSpinWidget* pRow : gainRows()) {
        // Not guarded at the connection, because configSet guards its own body.
        connect(pRow, &SliderSpinWidget::valueChanged, this, [this] { configSet(); });
    }
    for (QDoubleSpinBox* pBox : matrix) {
        connect(pBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { configSet(); });
    }
    for (QSpinBox* pBox : offsets) {
        connect(pBox, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { configSet(); });
    }
    // Each tick rereads the record and then repaints.
    connect(pTimer, &QTimer::timeout, this, guarded([this] {
                updateStatus();
                update();
            }));
}

std::array<QDoubleSpinBox*, 9> WbWidget::matrixBoxes() const
{
    return {pDoubleSpinBoxRed1,   pDoubleSpinBoxRed2,   pDoubleSpinBoxRed3,
            pDoubleSpinBoxGreen1, pDoubleSpinBoxGreen2, pDoubleSpinBoxGreen3,
            pDoubleSpinBoxBlue1,  pDoubleSpinBoxBlue2,  pDoubleSpinBoxBlue3};
}

std::array<QSpinBox*, 3> WbWidget::offsetBoxes() const
{
    return {pSpinBoxOffsetRed, pSpinBoxOffsetGreen, pSpinBoxOffsetBlue};
}

std::array<SliderSpinWidget*, 4> WbWidget::gainRows() const
{
    return {pSliderSpinWidgetRed, pSliderSpinWidgetGreenR, pSliderSpinWidgetGreenB, pSliderSpinWidgetBlue};
}

void WbWidget::configSet()
{
    guarded([this] {
        // Zero-initialised and filled from every control, so the board gets the panel's whole
        // state, not a merge with its own values.
        rest::Wb::Config record{};
        const std::array<QDoubleSpinBox*, 9> matrix = matrixBoxes();
        for (size_t i = 0; i < matrix.size(); ++i) {
            record.ccMatrix.Coeff[i] = static_cast<float>(matrix[i]->value());
        }
        const std::array<QSpinBox*, 3> offsets = offsetBoxes();
        for (size_t i = 0; i < offsets.size(); ++i) {
            // Offsets limited to -2048..2047 fit int16_t unchanged.
            record.ccOffset.*MatrixRows[i].offset = static_cast<int16_t>(offsets[i]->value());
        }
        const std::array<SliderSpinWidget*, 4> gains = gainRows();
        for (size_t i = 0; i < gains.size(); ++i) {
            record.wbGains.*GainRows[i].field = static_cast<float>(gains[i]->value());
        }
        rest::Wb().configSet(record);
    })();
}

void WbWidget::updateStatus()
{
    bool isAwb = false;
    rest::Awb().enableGet(isAwb);
    // The timer runs only while AWB is on; calling start() on a running timer restarts its
    // interval.
    if (isAwb) {
        pTimer->start();
    } else {
        pTimer->stop();
    }
    // The whole panel is disabled while AWB owns the gains.
    setEnabled(!isAwb);
    if (isAwb) {
        statusBarLabelLed(false, "WB off - disable AWB to turn WB on");
    } else {
        statusBarLabelLed(true, "WB on - enable AWB to turn WB off");
    }

    rest::Wb::Config record{};
    rest::Wb().configGet(record);
    const std::array<SliderSpinWidget*, 4> gains = gainRows();
    for (size_t i = 0; i < gains.size(); ++i) {
        // Set without signals, so a refresh, including each timer tick, sends nothing back.
        shortcut::NoSignals::setValue(gains[i], record.wbGains.*GainRows[i].field);
    }
    const std::array<QDoubleSpinBox*, 9> matrix = matrixBoxes();
    for (size_t i = 0; i < matrix.size(); ++i) {
        shortcut::NoSignals::setValue(matrix[i], record.ccMatrix.Coeff[i]);
    }
    const std::array<QSpinBox*, 3> offsets = offsetBoxes();
    for (size_t i = 0; i < offsets.size(); ++i) {
        shortcut::NoSignals::setValue(offsets[i], record.ccOffset.*MatrixRows[i].offset);
    }
}

void WbWidget::hideEvent(QHideEvent* pEvent)
{
    AbstractWidget::hideEvent(pEvent);
    // A hidden panel stops polling.
    pTimer->stop();
}

/*
 * Builds the Rgbir page: an enable check box, seven slider rows, two rows of four defect-pixel
 * threshold boxes, and a three-by-four colour matrix. Every edit goes through configEdit, which
 * reads the whole config from the board, applies that one change and sends the config back. The
 * updateStatus function reads the enable flag and the config in one chained request. It then fills
 * every control and enables the children opposite to the flag.
 */
#include "module/rgbir-widget.h"

#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace {

using Config = rest::Rgbir::Config;

// This is the number of boxes in each threshold row and each matrix row. The matrix loops index
// cc_mtx as Columns * r + k, which reaches cc_mtx[11].
const int Columns = 4;

}  // namespace

RgbirWidget::RgbirWidget(QWidget* pParent)
    : EnableAutoSliderAbstractWidget(pParent, "Rgbir", 0)
{
}

void RgbirWidget::controlsBuild()
{
    EnableAutoSliderAbstractWidget::controlsBuild();
    // A slider edit reports its row index. The configEdit call then puts that row's value into the
    // freshly read config through sliders.put.
    rows = sliders.sliderRows({{"dmscThreshold", 0, 255, 0, recordField(&Config::dmscThreshold)},
                               {"ir_threshold", 0, 4096, 0, recordField(&Config::ir_threshold)},
                               {"l_threshold", 0, 4096, 0, recordField(&Config::l_threshold)},
                               {"bls_r", 0, 4095, 0, recordField(&Config::bls_r)},
                               {"bls_g", 0, 4095, 0, recordField(&Config::bls_g)},
                               {"bls_b", 0, 4095, 0, recordField(&Config::bls_b)},
                               {"bls_ir", 0, 4095, 0, recordField(&Config::bls_ir)}},
                              guarded([this](int index) {
                                  configEdit([this, index](Config& config) { sliders.put(index, config); });
                              }));
    pCheckBoxEnable->setText(tr("Enable Rgbir"));
    // The slider rows start at grid row 0. The returned row is where the threshold groups and the
    // matrix continue.
    int row = sliderRowsAdd(pGridLayoutSliderSpinWidgetCollection, 0, rows, 2);
    // These assignments follow the order of the list given to sliderRows above.
    pSliderSpinWidgetDmscthreshold = rows[0];
    pSliderSpinWidgetIrthreshold = rows[1];
    pSliderSpinWidgetIthreshold = rows[2];
    pSliderSpinWidgetBlsRed = rows[3];
    pSliderSpinWidgetBlsGreen = rows[4];
    pSliderSpinWidgetBlsBlue = rows[5];
    pSliderSpinWidgetBlsIr = rows[6];

    // The defect-pixel thresholds: a label and four boxes in one row.
    for (auto [ppGroup, pBoxes, name, text, member] :
         {std::tuple{&pGroupBoxDpccth, &SpinBoxDpccths, "pGroupBoxDpccth", "Dpcc_th", &Config::dpccTh},
          std::tuple{&pGroupBoxDpccmidth, &SpinBoxDpccmidths, "pGroupBoxDpccmidth", "Dpcc_mid_th",
                     &Config::dpccMidTh}}) {
        // The group is stored through ppGroup, so pGroupBoxDpccth and pGroupBoxDpccmidth are set
        // as the loop runs.
        auto* pGroup = *ppGroup = new QGroupBox();
        pGroup->setObjectName(name);
        auto* pLayout = new QHBoxLayout(pGroup);
        auto* pLabel = new QLabel(tr(text));
        // Both rows' boxes line up under each other.
        pLabel->setMinimumWidth(pLabel->fontMetrics().horizontalAdvance(tr("Dpcc_mid_th")));
        pLayout->addWidget(pLabel);
        for (int k = 0; k < Columns; ++k) {
            auto* pBox = new QSpinBox();
            pBox->setRange(0, 4095);
            // One report per finished entry, not one per key.
            pBox->setKeyboardTracking(false);
            pLayout->addWidget(pBox, 1);
            pBoxes->append(pBox);
            connect(pBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
                    guarded([this, pBox, member = member, k](int) {
                        configEdit([pBox, member, k](Config& config) {
                            (config.*member)[k] = recordValue<uint16_t>(pBox->value());
                        });
                    }));
        }
        pGridLayoutSliderSpinWidgetCollection->addWidget(pGroup, row++, 0, 1, 2);
    }

    // The colour matrix, row by row: cc_mtx[4 r + k].
    pGroupBoxCcmtx = new QGroupBox(tr("Ccmtx"));
    pGroupBoxCcmtx->setObjectName("pGroupBoxCcmtx");
    auto* pMatrixLayout = new QGridLayout(pGroupBoxCcmtx);
    QVector<QDoubleSpinBox*>* matrixRows[3] = {&SpinBoxCcmtx1s, &SpinBoxCcmtx2s, &SpinBoxCcmtx3s};
    for (int r = 0; r < 3; ++r) {
        // An empty label fills column 0, which puts the four boxes in columns 1 to 4.
        pMatrixLayout->addWidget(new QLabel(), r, 0);
        for (int k = 0; k < Columns; ++k) {
            auto* pBox = new QDoubleSpinBox();
            pBox->setRange(-8.0, 8.0);
            pBox->setKeyboardTracking(false);
            pMatrixLayout->addWidget(pBox, r, 1 + k);
            matrixRows[r]->append(pBox);
            // For example, row 2 box 3 writes cc_mtx[11], and row 0 box 0 writes cc_mtx[0].
            const int entry = Columns * r + k;
            connect(pBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                    guarded([this, pBox, entry](double) {
                        configEdit([pBox, entry](Config& config) { config.cc_mtx[entry] = pBox->value(); });
                    }));
        }
    }
    pGridLayoutSliderSpinWidgetCollection->addWidget(pGroupBoxCcmtx, row++, 0, 1, 2);
    // The stretch goes on the row after the last used row, which keeps the controls at the top.
    pGridLayoutScrollArea->setRowStretch(pGridLayoutScrollArea->rowCount(), 1);
}

// This is a read-modify-write in two requests, so an edit changes only its own field and keeps the
// board's other fields. An empty change sends back exactly what was read.
void RgbirWidget::configEdit(const Change& change)
{
    Config config{};
    rest::Rgbir request;
    request.configGet(config);
    if (change) {
        change(config);
    }
    request.configSet(config);
}

void RgbirWidget::configSet()
{
    // With no change, the board's own config is sent back as it is.
    configEdit({});
}

void RgbirWidget::enableSet(bool isEnable)
{
    rest::Rgbir().enableSet(isEnable);
    // The children are given the opposite of the flag, the same as in updateStatus.
    childrenWidgetsEnableSet(!isEnable);
}

void RgbirWidget::updateStatus()
{
    bool isEnable = false;
    Config config{};
    rest::Rgbir().enableGet(isEnable).configGet(config);

    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    childrenWidgetsEnableSet(!isEnable);
    sliders.fill(config);
    for (int k = 0; k < Columns; ++k) {
        // Each box gets its slot from the config: threshold k, and matrix row r box k from
        // cc_mtx[Columns * r + k]. This matches the connections made in controlsBuild.
        shortcut::NoSignals::setValue(SpinBoxDpccths[k], config.dpccTh[k]);
        shortcut::NoSignals::setValue(SpinBoxDpccmidths[k], config.dpccMidTh[k]);
        shortcut::NoSignals::setValue(SpinBoxCcmtx1s[k], config.cc_mtx[k]);
        shortcut::NoSignals::setValue(SpinBoxCcmtx2s[k], config.cc_mtx[Columns + k]);
        shortcut::NoSignals::setValue(SpinBoxCcmtx3s[k], config.cc_mtx[2 * Columns + k]);
    }
}

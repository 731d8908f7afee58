/*
 * Builds the region-of-interest page: a resolution box, a WindowNum slider, and a grid of
 * WindowMax windows, each with x, y, width, height and weight. The controls are bound to fields of
 * the page's record config through the controls object. The updateStatus function reads the ROI
 * config, the AE enable flag and the sensor status. It then enables the page, limits the boxes to
 * the current resolution, fills the controls and shows WindowNum rows. Apply reads the resolution
 * again, takes the controls into config, and refuses any window that goes past the resolution
 * before sending config.
 */
#include "module/roi-widget.h"

#include "control/slider-spin-widget.h"
#include "module/sensor-resolution.h"
#include "shortcut/no-signals.h"

#include <rest/ae.h>
#include <rest/sensor.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

#include <cmath>

namespace {

using Config = rest::Roi::Config;
using Window = rest::Roi::RoiWindow;

// The field `member` of window `index`.
RecordControls<Config>::Field windowField(int index, uint32_t Window::*member)
{
    // The lambda returns a reference into record.roi[index], so reads and writes both reach that
    // window's member. The index must lie within roi.
    return recordField<Config>([index, member](Config& record) -> uint32_t& { return record.roi[index].*member; });
}

// A window's spin box: what the user typed is taken only on Apply.
QSpinBox* windowBox(RecordControls<Config>& controls, RecordControls<Config>::Field field)
{
    auto* pBox = new QSpinBox();
    // This range is replaced by the sensor resolution in updateStatus.
    pBox->setRange(0, 1920);
    controls.bind([pBox] { return double(pBox->value()); },
                  [pBox](double value) { shortcut::NoSignals::setValue(pBox, recordValue<int>(value)); },
                  std::move(field));
    return pBox;
}

}  // namespace

RoiWidget::RoiWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Region Of Interested")
{
}

void RoiWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pComboBoxResolution = new QComboBox();
    pComboBoxResolution->setEditable(false);
    // WindowNum runs from 1 to 16. Moving it only changes which rows are visible.
    pSliderSpinWidgetWindownum = controls.sliderRow(tr("WindowNum"), 1, 16, 0, recordField(&Config::windowNum));

    pGroupBoxRegionOfInterested = new QGroupBox();
    auto* pGrid = new QGridLayout(pGroupBoxRegionOfInterested);
    int column = 1;
    // The headers start at column 1, which leaves column 0 for the ROI-n labels.
    for (const QString& title : {tr("X Coordinate"), tr("Y Coordinate"), tr("Image Width"), tr("Image Height"),
                                 tr("Weight")}) {
        pGrid->addWidget(new QLabel(title), 0, column++);
    }
    for (int i = 0; i < WindowMax; ++i) {
        Labelnums.append(new QLabel(tr("ROI-%1").arg(i + 1)));
        SpinBoxRoixStarts.append(windowBox(controls, windowField(i, &Window::xStart)));
        SpinBoxRoiyStarts.append(windowBox(controls, windowField(i, &Window::yStart)));
        SpinBoxRoiWidths.append(windowBox(controls, windowField(i, &Window::width)));
        SpinBoxRoiHeights.append(windowBox(controls, windowField(i, &Window::height)));
        auto* pWeight = new QDoubleSpinBox();
        pWeight->setRange(0, 100);
        // The weight is bound directly to the window's float field.
        controls.bind(pWeight, recordField<Config>([i](Config& record) -> float& { return record.roi[i].weight; }));
        SpinBoxRoiWeights.append(pWeight);

        // Row 0 holds the headers, so window i sits in grid row i + 1.
        const int row = i + 1;
        pGrid->addWidget(Labelnums[i], row, 0);
        pGrid->addWidget(SpinBoxRoixStarts[i], row, 1);
        pGrid->addWidget(SpinBoxRoiyStarts[i], row, 2);
        pGrid->addWidget(SpinBoxRoiWidths[i], row, 3);
        pGrid->addWidget(SpinBoxRoiHeights[i], row, 4);
        pGrid->addWidget(SpinBoxRoiWeights[i], row, 5);
    }

    auto* pPushButtonApply = new QPushButton(tr("Apply"));

    int row = 0;
    pGridLayoutScrollArea->addWidget(new QLabel(tr("Resolution")), row++, 0);
    pGridLayoutScrollArea->addWidget(pComboBoxResolution, row++, 0);
    pGridLayoutScrollArea->addWidget(pSliderSpinWidgetWindownum, row++, 0);
    pGridLayoutScrollArea->addWidget(pGroupBoxRegionOfInterested, row++, 0);
    pGridLayoutScrollArea->addWidget(pPushButtonApply, row++, 0);
    pGridLayoutScrollArea->setRowStretch(row, 1);

    // Changing WindowNum only shows or hides rows. Nothing is sent until Apply.
    connect(pSliderSpinWidgetWindownum, &SliderSpinWidget::valueChanged, this,
            [this](double value) { rowsShow(int(value)); });
    connect(pPushButtonApply, &QPushButton::clicked, this, guarded([this] { configSet(); }));
}

// The first count windows are shown and the rest are hidden. For example, count 3 shows ROI-1 to
// ROI-3, and a count of WindowMax or more shows them all.
void RoiWidget::rowsShow(int count)
{
    for (int i = 0; i < WindowMax; ++i) {
        const bool isShown = i < count;
        for (QWidget* pWidget : std::initializer_list<QWidget*>{Labelnums[i], SpinBoxRoixStarts[i], SpinBoxRoiyStarts[i],
                                                                SpinBoxRoiWidths[i], SpinBoxRoiHeights[i],
                                                                SpinBoxRoiWeights[i]}) {
            pWidget->setVisible(isShown);
        }
    }
}

void RoiWidget::updateStatus()
{
    Config record{};
    rest::Roi().configGet(record);
    bool isEnable = false;
    rest::Ae().enableGet(isEnable, rest::Ae::V2);
    rest::Sensor::Status status{};
    rest::Sensor().statusGet(status);

    // The whole page is enabled only when the AE V2 enable flag is set.
    setEnabled(isEnable);
    const rest::Sensor::Config::Resolution& resolution = status.resolutionCollection.resolution;
    resolutionShow(pComboBoxResolution, resolution);
    for (int i = 0; i < WindowMax; ++i) {
        // The x and width boxes are limited by the resolution width, and the y and height boxes by
        // its height.
        shortcut::NoSignals::setRange(SpinBoxRoixStarts[i], 0, resolution.width);
        shortcut::NoSignals::setRange(SpinBoxRoiWidths[i], 0, resolution.width);
        shortcut::NoSignals::setRange(SpinBoxRoiyStarts[i], 0, resolution.height);
        shortcut::NoSignals::setRange(SpinBoxRoiHeights[i], 0, resolution.height);
    }
    // Every window, the hidden ones too, shows what the board holds.
    config = record;
    // config keeps this record, so Apply starts from the values last read from the board.
    controls.fill(config);
    // min keeps a stored windowNum above WindowMax from showing more rows than exist.
    rowsShow(int(std::min<uint32_t>(config.windowNum, WindowMax)));
}

void RoiWidget::refusalShow(const QString& text)
{
    // The refusal is shown in the status bar, which is then turned red.
    statusMessage(text, 2000);
    if (QStatusBar* pStatusBar = statusBar()) {
        pStatusBar->setStyleSheet("color:red");
    }
}

void RoiWidget::configSet()
{
    // Checked with controls.hasFilled before anything is taken from the controls or sent.
    recordReadRequire(controls.hasFilled());
    rest::Sensor::Status status{};
    rest::Sensor().statusGet(status);
    // These are widened to 64 bits so that xStart + width cannot wrap. In 32 bits, 0xFFFFFFF0 +
    // 0x20 would wrap to 0x10 and pass the check.
    const uint64_t width = status.resolutionCollection.resolution.width;
    const uint64_t height = status.resolutionCollection.resolution.height;

    // The edits stay in the page's record, also when a window is refused.
    controls.take(config);
    // Every window in config.roi is checked, hidden ones included, and the first window that fails
    // stops the Apply. Within a window, the width is checked before the height.
    for (const Window& window : config.roi) {
        if (uint64_t(window.xStart) + window.width > width) {
            refusalShow(tr("Width is Out of Bounds"));
            return;
        }
        if (uint64_t(window.yStart) + window.height > height) {
            refusalShow(tr("Height is Out of Bounds"));
            return;
        }
    }
    // The config is sent only when every window fits inside the resolution.
    rest::Roi().configSet(config);
}

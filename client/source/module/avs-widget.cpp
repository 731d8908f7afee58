/*
 * Drives the video stabilization page: an enable box, a checkable group of five damping sliders,
 * live displacement and offset labels, and a plot of the damping points. A poll timer reads the
 * live status while the module is enabled. enableSet and updateStatus start or stop it, and hiding
 * the page stops it. updateStatus keeps the board's config record, fills the controls and plots
 * its points. configSet overlays the group state and slider values on that record and sends it.
 */
#include "module/avs-widget.h"

#include "module/status-poll-timer.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QVector>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_symbol.h>

#include <algorithm>
#include <cstdio>

namespace {

using Config = rest::Avs::Config;

// Formats both values with a sign: (3, -2) gives "+3,-2"; two 16-bit values need at most 13 of the
// 32 characters.
QString pairText(const std::pair<int16_t, int16_t>& pair)
{
    char text[32];
    std::snprintf(text, sizeof text, "%+d,%+d", pair.first, pair.second);
    return QString::fromLatin1(text);
}

}  // namespace

AvsWidget::AvsWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Auto Video Stabilization")
{
}

void AvsWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pCheckBoxEnable = new QCheckBox(tr("Enable Auto Video Stabilization"));
    pGridLayoutScrollArea->addWidget(pCheckBoxEnable, 0, 0, 1, 2);

    pGroupBoxUseParams = new QGroupBox(tr("Use Params"));
    // The group's check box is the record's use-params flag; the group starts checked.
    pGroupBoxUseParams->setCheckable(true);
    pGroupBoxUseParams->setChecked(true);
    auto* pGridLayoutParams = new QGridLayout(pGroupBoxUseParams);
    pGridLayoutScrollArea->addWidget(pGroupBoxUseParams, 1, 0, 1, 2);

    // The parameter rows: caption, range, decimals, field and step.
    const QVector<SliderSpinWidget*> params = rows.sliderRows(
        {{tr("Damp Number of Interpolation Points"), 1, 65535, 0, recordField(&Config::numItpPoints), 1},
         {tr("Damp Theta"), 0, 1, 4, recordField(&Config::theta), 0.1},
         {tr("Damp Base Gain"), 0, 1, 4, recordField(&Config::baseGain), 0.01},
         {tr("Damp Fall Off"), 0, 1, 4, recordField(&Config::fallOff), 0.01},
         {tr("Damp Acceleration"), 0, 99.99, 4, recordField(&Config::acceleration), 0.1}},
        guarded([this](int) { configSet(); }));
    // The five rows fill the group's grid from row 0, and the named pointers below follow the
    // table's order.
    sliderRowsAdd(pGridLayoutParams, 0, params);
    pSliderSpinWidgetDampNumOfInterpolationPoints = params[0];
    pSliderSpinWidgetDampTheta = params[1];
    pSliderSpinWidgetDampBase = params[2];
    pSliderSpinWidgetDampFallOff = params[3];
    pSliderSpinWidgetDampAcceleration = params[4];

    pGridLayoutScrollArea->addWidget(new QLabel(tr("Displacement")), 2, 0);
    pLabelDisplacement = new QLabel(tr("Not Found"));
    pGridLayoutScrollArea->addWidget(pLabelDisplacement, 2, 1);
    pGridLayoutScrollArea->addWidget(new QLabel(tr("Offset")), 3, 0);
    pLabelOffset = new QLabel(tr("Not Found"));
    pGridLayoutScrollArea->addWidget(pLabelOffset, 3, 1);

    // The timer's callback reads and shows the live displacement and offset.
    pTimer = statusPollTimer(this, [this] { statusRead(); });

    pPlotDamp = new QwtPlot(QwtText(tr("Damping Function")));
    pPlotDamp->setCanvasBackground(QColor(0, 0, 96));
    // Both axes run from -0.1 to 1.1 in steps of 0.1, a margin around the unit square.
    pPlotDamp->setAxisScale(QwtPlot::xBottom, -0.1, 1.1, 0.1);
    pPlotDamp->setAxisScale(QwtPlot::yLeft, -0.1, 1.1, 0.1);
    pPlotDamp->plotLayout()->setAlignCanvasToScales(true);
    pPlotDamp->setMinimumHeight(260);
    auto* pGrid = new QwtPlotGrid();
    pGrid->setMajorPen(QPen(QColor(128, 128, 160), 0, Qt::DotLine));
    pGrid->attach(pPlotDamp);
    pPlotCurveDamp = new QwtPlotCurve();
    pPlotCurveDamp->setPen(QPen(QColor(64, 128, 255), 2));
    pPlotCurveDamp->setRenderHint(QwtPlotItem::RenderAntialiased);
    pPlotCurveDamp->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::gray), QPen(Qt::blue), QSize(8, 8)));
    pPlotCurveDamp->attach(pPlotDamp);
    pGridLayoutScrollArea->addWidget(pPlotDamp, 4, 0, 1, 2);
    pGridLayoutScrollArea->setRowStretch(4, 1);

    connect(pCheckBoxEnable, &QCheckBox::toggled, this, guarded([this](bool isChecked) { enableSet(isChecked); }));
    connect(pGroupBoxUseParams, &QGroupBox::toggled, this, guarded([this](bool isChecked) {
                // The sliders follow the box before the new flag is sent.
                useParamsFollow(isChecked);
                configSet();
            }));
}

void AvsWidget::useParamsFollow(bool isUseParams)
{
    // Only the group's children change, not the group, so its check box stays usable to turn the
    // parameters back on.
    for (QWidget* pChild : pGroupBoxUseParams->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        pChild->setEnabled(isUseParams);
    }
}

void AvsWidget::enableSet(bool isEnable)
{
    // The timer follows the requested state, not a read of it.
    rest::Avs().enableSet(isEnable);
    if (isEnable) {
        pTimer->start();
    } else {
        pTimer->stop();
    }
}

void AvsWidget::configSet()
{
    // Sending needs a kept record from a read that filled the rows; fields without a control go
    // back as read.
    recordReadRequire(rows.hasFilled());
    config.isUseParams = pGroupBoxUseParams->isChecked();
    rows.take(config);
    rest::Avs().configSet(config);
}

void AvsWidget::statusRead()
{
    rest::Avs::Status status{};
    rest::Avs().statusGet(status);
    pLabelDisplacement->setText(pairText(status.displacement));
    pLabelOffset->setText(pairText(status.offset));
}

void AvsWidget::updateStatus()
{
    bool isEnable = false;
    Config read{};
    rest::Avs().enableGet(isEnable).configGet(read);
    config = read;

    if (isEnable) {
        pTimer->start();
    } else {
        pTimer->stop();
    }
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    shortcut::NoSignals::setChecked(pGroupBoxUseParams, config.isUseParams);
    useParamsFollow(config.isUseParams);
    statusBarLabelLed(isEnable, isEnable ? "AVS ON" : "AVS OFF");
    rows.fill(config);

    pPlotDamp->setTitle(config.isUseParams ? tr("Damping function (from parameters)")
                                           : tr("Damping function (explicit itp. pts)"));
    // The board's count, kept within the points a record holds.
    const int count = std::clamp<int32_t>(config.dampCount, 0, rest::Avs::DampPointsMax);
    // Only the first count points of x and y are plotted; a count of 0 or below gives an empty
    // curve.
    pPlotCurveDamp->setSamples(QVector<double>(config.x, config.x + count), QVector<double>(config.y, config.y + count));
    pPlotDamp->replot();
}

void AvsWidget::hideEvent(QHideEvent* pEvent)
{
    AbstractWidget::hideEvent(pEvent);
    // updateStatus restarts the timer if the board reports the module enabled.
    pTimer->stop();
}

/*
 * Shows the second auto-exposure generation: enabling also refreshes the status, and each plot
 * update reads the status, spreads its histogram over 256 bins and plots them.
 */
#include "module/ae2-widget.h"

#include <algorithm>

Ae2Widget::Ae2Widget(QWidget* pParent)
    : AeWidget(pParent, "Auto Exposure 2", rest::Ae::V2)
{
}

void Ae2Widget::enableSet(bool isEnable)
{
    AeWidget::enableSet(isEnable);
    if (isEnable) {
        // Also starts the statistics.
        updateStatus();
    }
}

void Ae2Widget::updateStatusPlot()
{
    const rest::Ae::Status status = statusRead();
    const std::array<unsigned int, 256> bins = histogramBins(status.histogram.v2);
    plotsShow(status, unsigned(bins.size()), bins.data());
}

std::array<unsigned int, 256> Ae2Widget::histogramBins(const rest::Ae::Status::histogram::V2& histogram)
{
    std::array<unsigned int, 256> bins{};
    const bool isCoarse = std::any_of(std::begin(histogram._16), std::end(histogram._16),
                                      [](unsigned int bin) { return bin != 0; });
    for (size_t i = 0; i < bins.size(); ++i) {
        // Any nonzero coarse bin selects the coarse histogram: plotted bin 37 shows coarse bin 2
        // (37/16), so each coarse value fills 16 bins; otherwise the fine bins are copied one to
        // one.
        bins[i] = isCoarse ? histogram._16[i / 16] : histogram._256[i];
    }
    return bins;
}

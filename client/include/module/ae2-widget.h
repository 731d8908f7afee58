#pragma once

#include "module/ae-widget.h"

#include <array>

// "Auto Exposure 2": the auto exposure page for the algorithm's generation
// V2, whose status carries a 256-bin histogram. Switching AE on re-reads
// the page at once, so the plots start without a separate read.
class Ae2Widget : public AeWidget {
public:
    explicit Ae2Widget(QWidget* pParent);

    void enableSet(bool isEnable) override;
    void updateStatusPlot() override;

    // The 256 bins the histogram shows: the coarse 16 bins, each repeated
    // over its 16 luminance values, when any of them is non-zero, else the
    // fine 256 bins as they come.
    static std::array<unsigned int, 256> histogramBins(const rest::Ae::Status::histogram::V2& histogram);
};

/*
 * Gives tests one main window holding a single AE page, already shown, with the request log
 * emptied. boardSet and boardConfig talk to the board through rest::Ae directly; boardSet then
 * refreshes the page so it shows the new board state, and each helper clears the log so tests see
 * only their own requests. sample returns one fixed configuration, and the remaining helpers find
 * the page's controls by their visible text.
 */
#include "ae-board.h"

#include "control/hist-plot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include <qwt_plot_histogram.h>

namespace lumidesk::test {

AeBoard::AeBoard(const QString& pageName, rest::Ae::Generation generation)
    : name(pageName),
      generation(generation),
      board(QVector<ChipPage>{ChipPage(pageName)}),
      page(board.showPage<AeWidget>(pageName))
{
    board.requestsClear();
}

void AeBoard::boardSet(const rest::Ae::Config& config, bool isEnable)
{
    // Configuration is written before the enable flag, both with the generation the board was
    // built for.
    rest::Ae().configSet(config, generation).enableSet(isEnable, generation);
    board.refreshStatus();
    board.requestsClear();
}

rest::Ae::Config AeBoard::boardConfig()
{
    rest::Ae::Config config{};
    rest::Ae().configGet(config, generation);
    board.requestsClear();
    return config;
}

rest::Ae::Config AeBoard::sample()
{
    rest::Ae::Config config{};
    // Only v2 fields are set; everything else keeps the zero value from the {} initialization.
    config.v2.isBypass = true;
    config.v2.mode = rest::Ae::Config::V1::ModeFix;
    config.v2.dampingOver = 0.25f;
    config.v2.dampingUnder = 0.75f;
    config.v2.setPoint = 120.0f;
    config.v2.tolerance = 12.5f;
    config.v2.ecm.flickerPeriod = rest::Ae::Config::V1::Ecm::FlickerPeriod100Hz;
    config.v2.ecm.isAfps = true;
    config.v2.dummy = 77;
    return config;
}

QCheckBox* AeBoard::enable()
{
    return qobject_cast<QCheckBox*>(buttonOf(page, "Enable Auto Exposure"));
}

QPushButton* AeBoard::reset()
{
    return qobject_cast<QPushButton*>(buttonOf(page, "Reset"));
}

QCheckBox* AeBoard::afps()
{
    return beside<QCheckBox>(page, "AFPS");
}

QComboBox* AeBoard::flicker()
{
    return beside<QComboBox>(page, "Flicker Avoidance Period");
}

QComboBox* AeBoard::mode()
{
    return beside<QComboBox>(page, "Scene Evaluation Mode");
}

SliderSpinWidget* AeBoard::row(const QString& text)
{
    return sliderRow(page, text);
}

SliderSpinWidget* AeBoard::sampleInterval()
{
    return sliderRow(page, "Sample Interval (second)");
}

QTabWidget* AeBoard::tabs()
{
    return page.findChild<QTabWidget*>();
}

QTimer* AeBoard::timer()
{
    return pageTimer(page);
}

}  // namespace lumidesk::test

namespace lumidesk::test {

std::vector<double> AeBoard::histogramShown()
{
    std::vector<double> bins;
    // Only histogram items are listed, which is what lets the static_cast stand; the bins of all
    // such items are appended in plot order.
    for (QwtPlotItem* pItem : page.findChild<HistPlot*>()->itemList(QwtPlotItem::Rtti_PlotHistogram)) {
        auto* pHistogram = static_cast<QwtPlotHistogram*>(pItem);
        for (size_t i = 0; i < pHistogram->dataSize(); ++i) {
            bins.push_back(pHistogram->sample(int(i)).value);
        }
    }
    return bins;
}

}  // namespace lumidesk::test

#pragma once

#include "board-window.h"
#include "page-controls.h"

#include "module/ae-widget.h"
#include "rest/ae.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;

namespace lumidesk::test {

// An auto exposure page ("Auto Exposure" or "Auto Exposure 2") shown in a
// main window on the simulated board, with its controls found as a user
// finds them.
class AeBoard {
public:
    AeBoard(const QString& pageName, rest::Ae::Generation generation);

    // Stores `config` and the on/off state on the board and lets the page
    // read them ("Refresh Status"); the requests seen are cleared after.
    void boardSet(const rest::Ae::Config& config, bool isEnable);
    // The configuration the board holds now.
    rest::Ae::Config boardConfig();
    // A configuration a board could hold, every field away from its default.
    static rest::Ae::Config sample();

    QCheckBox* enable();
    QPushButton* reset();
    QCheckBox* afps();
    QComboBox* flicker();
    QComboBox* mode();
    SliderSpinWidget* row(const QString& text);
    SliderSpinWidget* sampleInterval();
    QTabWidget* tabs();
    QTimer* timer();
    // The bins the histogram plot shows.
    std::vector<double> histogramShown();

    const QString name;
    const rest::Ae::Generation generation;
    BoardWindow board;
    AeWidget& page;
};

}  // namespace lumidesk::test

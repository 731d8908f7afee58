#pragma once

// What the dewarp page tests share: the page test kit, a stand-in for the
// calibration library, and the dewarp page on the simulated board.

#include "board-window.h"
#include "modal-watcher.h"
#include "page-controls.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "config/config.h"
#include "module/dewarp-calibration-widget.h"
#include "module/dewarp-library.h"
#include "module/dewarp-tuning-widget.h"
#include "module/dewarp-widget.h"

#include <rest/dewarp.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace lumidesk::test {

// The calibration library's two calls answered by the test while it
// lives: each call is recorded, with the cursor it ran under, and answered
// with `result` (or `yamlResult`), or with the exception text `failure`
// (or `yamlFailure`) when that is not empty.
class LibraryStub {
public:
    LibraryStub()
        : savedCalibration(DewarpLibrary::fCalibration)
        , savedFromYaml(DewarpLibrary::fCalibrationFromYaml)
    {
        DewarpLibrary::fCalibration = [this](clb::Merrow::DewarpParameters parameters,
                                             clb::Merrow::DewarpResult& out) {
            calls.push_back(parameters);
            const QCursor* pCursor = QApplication::overrideCursor();
            cursors.push_back(pCursor ? pCursor->shape() : Qt::ArrowCursor);
            if (!failure.empty()) {
                throw std::runtime_error(failure);
            }
            out = result;
            return returned;
        };
        DewarpLibrary::fCalibrationFromYaml = [this](std::string fileName, clb::Merrow::DewarpResult& out) {
            yamlFiles.push_back(fileName);
            if (!yamlFailure.empty()) {
                throw std::runtime_error(yamlFailure);
            }
            out = yamlResult;
        };
    }
    ~LibraryStub()
    {
        DewarpLibrary::fCalibration = savedCalibration;
        DewarpLibrary::fCalibrationFromYaml = savedFromYaml;
    }
    LibraryStub(const LibraryStub&) = delete;
    LibraryStub& operator=(const LibraryStub&) = delete;

    // The library's own calls again while the stub lives, for a test of
    // how the pages load the library.
    void libraryUse()
    {
        DewarpLibrary::fCalibration = savedCalibration;
        DewarpLibrary::fCalibrationFromYaml = savedFromYaml;
    }

    clb::Merrow::DewarpResult result{{812.5, 0, 957.25, 0, 813.75, 541.125, 0, 0, 1},
                                     {-0.0412345, 0.0023456, -0.0034567, 0.0004567}};
    clb::Merrow::DewarpResult yamlResult{{701.5, 0.25, 940.75, 0, 702.125, 530.5, 0, 0, 1},
                                         {-0.031, 0.0051, -0.0011, 0.00021}};
    int returned = 0;
    std::string failure;
    std::string yamlFailure;

    std::vector<clb::Merrow::DewarpParameters> calls;
    std::vector<Qt::CursorShape> cursors;
    std::vector<std::string> yamlFiles;

private:
    DewarpLibrary::Calibration savedCalibration;
    DewarpLibrary::CalibrationFromYaml savedFromYaml;
};

// The calibration folder of the preferences, put back as it was when the
// object goes: tests that choose a folder of their own leave the next test
// the program's default (its working directory at start).
class CalibrationFolderKept {
public:
    CalibrationFolderKept() = default;
    ~CalibrationFolderKept() { config.preferences.calibration.path = before; }
    CalibrationFolderKept(const CalibrationFolderKept&) = delete;
    CalibrationFolderKept& operator=(const CalibrationFolderKept&) = delete;

private:
    const QString before = config.preferences.calibration.path;
};

// The "Dewarp" page in the main window on the simulated board, with the
// library answered by `library`.
class DewarpBoard {
public:
    DewarpBoard()
    {
        page = &board.showPage<DewarpWidget>("Dewarp");
        calibration = page->findChild<DewarpCalibrationWidget*>();
        tuning = page->findChild<DewarpTuningWidget*>();
        if (!calibration || !tuning) {
            throw std::logic_error("the dewarp page lacks a sub-page");
        }
    }

    // The "Module" box above the sub-pages.
    QComboBox* module() { return beside<QComboBox>(*page, "Module"); }
    // Shows a sub-page as a user does.
    void choose(const QString& title) { userChoose(module(), title); }

    // The tuning page's tabs (built when the page has not been shown yet).
    QTabWidget* tabs()
    {
        tuning->ensureBuilt();
        return tuning->findChild<QTabWidget*>();
    }
    DewarpTuningWidget::DistortionWidget* distortion()
    {
        return dynamic_cast<DewarpTuningWidget::DistortionWidget*>(tabs()->widget(0));
    }
    DewarpTuningWidget::FishEyeWidget* fishEye()
    {
        return dynamic_cast<DewarpTuningWidget::FishEyeWidget*>(tabs()->widget(1));
    }
    DewarpTuningWidget::PerspectiveWidget* perspective()
    {
        return dynamic_cast<DewarpTuningWidget::PerspectiveWidget*>(tabs()->widget(2));
    }

    // Chooses `images` in the calibration page's file chooser (none:
    // cancels it).
    void calibrate(const QStringList& images)
    {
        ModalWatcher modals;
        modals.then(images.isEmpty() ? ModalWatcher::reject() : ModalWatcher::chooseFiles(images));
        userClick(buttonOf(*calibration, "Select Images to Calibrate"));
    }

    CalibrationFolderKept calibrationFolder;
    LibraryStub library;
    BoardWindow board{{{"Dewarp"}}};
    DewarpWidget* page = nullptr;
    DewarpCalibrationWidget* calibration = nullptr;
    DewarpTuningWidget* tuning = nullptr;
};

// The last dewarp configuration the board received, and the user map
// beside it.
inline rest::Dewarp::Config lastConfig(const BoardWindow& board)
{
    const auto sets = requestsOf(board, "rest::Dewarp::configSet");
    if (sets.empty()) {
        ADD_FAILURE() << "no dewarp configuration was sent";
        return rest::Dewarp::Config();
    }
    return recordOf<rest::Dewarp::Config>(sets.back());
}

}  // namespace lumidesk::test

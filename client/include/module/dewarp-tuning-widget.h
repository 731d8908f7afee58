#pragma once

#include "framework/abstract-widget.h"
#include "module/dewarp-library.h"

#include <rest/dewarp.h>

#include <QByteArray>
#include <QString>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The "Tuning" page of "Dewarp": switches the board's dewarp block on and
// off and gives it the lens model (camera matrix and distortion
// coefficients, from a calibration or from a calibration file), the
// perspective matrix, the fisheye split mode and an optional user map,
// thinned out to a grid.
//
// The parameters go to the board when the module is switched on from the
// page and when a calibration result arrives; they can be changed only
// while the module is off. The page keeps no copy of the module record:
// each send starts from the request layer's defaults.
class DewarpTuningWidget : public AbstractWidget {
    Q_OBJECT

public:
    // The "Perspective" tab: a 3 x 3 matrix, filled from the board or from
    // a calibration file ("Load from File").
    class PerspectiveWidget : public AbstractWidget {
    public:
        explicit PerspectiveWidget(QWidget* pParent);

        // What a calibration file gives the tab beyond its matrix; nothing here.
        virtual void resultLoaded(clb::Merrow::DewarpResult result);

        QPushButton* pPushButtonLoadFile = nullptr;
        QDoubleSpinBox* pDoubleSpinBoxes3x3[9] = {};

    protected:
        void controlsBuild() override;

    private:
        void load();
    };

    // The "Distortion Correction" tab: the camera matrix and eight
    // distortion coefficients.
    class DistortionWidget : public PerspectiveWidget {
    public:
        explicit DistortionWidget(QWidget* pParent);

        // The file's four coefficients into the first four boxes.
        void resultLoaded(clb::Merrow::DewarpResult result) override;

        QDoubleSpinBox* pDoubleSpinBoxes8x1[8] = {};

    protected:
        void controlsBuild() override;
    };

    // The "Fisheye Dewarp" tab: which split lines divide the fisheye view.
    class FishEyeWidget : public AbstractWidget {
    public:
        // The digits name the horizontal and the upper and lower vertical
        // split lines (1: the line is set).
        enum Mode { Mode_000, Mode_011, Mode_100, Mode_101, Mode_110, Mode_111, Mode_Max };

        explicit FishEyeWidget(QWidget* pParent);

        // The dewarp type and split lines of `mode` into `params`.
        static void paramsGet(Mode mode, dewarp_parameters& params);
        // The mode that the split lines of `params` give; Mode_Max when
        // none does (no horizontal line and unequal vertical lines).
        static Mode modeGet(dewarp_parameters params);

        QComboBox* pComboBoxMode = nullptr;

    protected:
        void controlsBuild() override;
    };

    explicit DewarpTuningWidget(QWidget* pParent);

    // The sampled grid of a user map: every 16th entry across and down from
    // the first, and always the last column and row.
    struct GridMap {
        uint32_t cols = 0;
        uint32_t rows = 0;
        QByteArray bytes;  // cols x rows entries as they are in the file, row by row
    };
    // The grid of the `width` x `height` entries at `pEntries` (32-bit
    // words, row by row); both above 0.
    static GridMap createGridMap(uint32_t width, uint32_t height, const uchar* pEntries);

    // Builds the record from the tabs and sends it, with the sampled user
    // map beside it (also written to "user_map.bin" in the working
    // directory). Failures are thrown to the caller.
    void configSet();
    using AbstractWidget::configSet;

public slots:
    // A calibration: its matrix and coefficients into the boxes, then sent
    // at once, whether or not the module is on. Failures are thrown.
    void configSet(clb::Merrow::DewarpResult result);
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    // The sampled grid of the user map file `path` into `map`. A file that
    // does not open leaves `map` empty (with a message); one that is not a
    // whole user map raises std::runtime_error before anything is read.
    void mapGet(const QString& path, QByteArray& map);

    QCheckBox* pCheckBoxEnable = nullptr;
    QLineEdit* pLineEditMapPath = nullptr;
    QPushButton* pPushButtonLoadMap = nullptr;
    QTabWidget* pTabWidget = nullptr;
    DistortionWidget* pDistortionWidget = nullptr;
    FishEyeWidget* pFishEyeWidget = nullptr;
    PerspectiveWidget* pPerspectiveWidget = nullptr;
};

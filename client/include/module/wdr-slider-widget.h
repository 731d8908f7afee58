#pragma once

#include "framework/enable-auto-level-slider-abstract-widget.h"
#include "framework/enable-slider-abstract-widget.h"
#include "framework/table-editor-dialog.h"
#include "module/record-controls.h"

#include "control/slider-spin-widget.h"
#include "rest/wdr.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <optional>
#include <type_traits>
#include <vector>

// The shape of the WDR pages of generations 2 to 5: slider rows (and, on
// generation 5, check boxes) that map one to one onto the fields of the
// module record of the page's generation, on the plain slider base
// (generation 2) or the auto-level base (3 to 5, with working mode, Level
// and the auto-algorithm table).
//
// The page keeps the record as the board last gave it; an edit writes the
// fields of the controls the user changed and sends the whole record.
template <typename Base>
class WdrSliderWidget : public Base {
    static constexpr bool isAutoPage = std::is_base_of_v<EnableAutoLevelSliderAbstractWidget, Base>;

public:
    using Config = rest::Wdr::Config;

    // What toggling the module locks at once; the next read sets the lock
    // from the board in any case.
    enum class EnableLock {
        // Nothing.
        None,
        // Every control but the enable box and "Level" is enabled exactly
        // when the module is off.
        Controls,
        // As Controls, and in Auto mode the slider rows stay locked.
        ControlsAndAutoRows,
    };

    // One slider row; without a range the row keeps its default one.
    struct Row {
        QString text;
        std::optional<std::pair<double, double>> range;
        int decimals;
        RecordField<Config> field;
    };
    // A labelled check box in the reserved area, built after row `after`.
    struct Box {
        QString text;
        int after;
        RecordField<Config> field;
    };
    struct Shape {
        QString name;
        // "WDR3": the LED reads "WDR3 ON" / "WDR3 OFF".
        QString ledName;
        rest::Wdr::Generation generation;
        bool isResetShown;
        EnableLock enableLock;
        std::vector<Row> rows;
        std::vector<Box> boxes = {};
    };

    WdrSliderWidget(QWidget* pParent, const Shape& shape)
        : Base(pParent, shape.name, int(shape.rows.size())),
          generation(shape.generation),
          ledName(shape.ledName),
          enableLock(shape.enableLock),
          shape(shape)
    {
    }

    // The page's copy of the module record.
    const Config& record() const { return config; }

    void configSet() override
    {
        recordReadRequire(controls.hasFilled());
        controls.take(config);
        rest::Wdr().configSet(config, generation);
    }
    using Base::configSet;

    void enableSet(bool isEnable) override
    {
        rest::Wdr().enableSet(isEnable, generation);
        if (enableLock == EnableLock::None) {
            return;
        }
        // In Manual mode the slider rows stay locked with the rest until the
        // next read unlocks them.
        this->childrenWidgetsEnableSet(!isEnable);
        if constexpr (isAutoPage) {
            if (enableLock == EnableLock::ControlsAndAutoRows && this->isAuto()) {
                this->workModeChanged(true);
            }
        }
    }

    void reset() override
    {
        rest::Wdr().reset(generation);
        updateStatus();
    }

    void editTable()
    {
        Json::Value jTable;
        rest::Wdr().tableGet(jTable, generation);
        TableEditorDialog dialog(jTable, this);
        if (dialog.exec() == QDialog::Accepted) {
            Json::Value jNewTable;
            dialog.tableGet(jNewTable);
            rest::Wdr().tableSet(jNewTable, generation);
        }
    }

    void updateStatus() override
    {
        bool isEnable = false;
        Config board{};
        rest::Wdr().enableGet(isEnable, generation).configGet(board, generation);
        config = board;
        shortcut::NoSignals::setChecked(this->pCheckBoxEnable, isEnable);
        this->childrenWidgetsEnableSet(!isEnable);
        this->statusBarLabelLed(isEnable, ledName + (isEnable ? " ON" : " OFF"));
        controls.fill(config);
        if constexpr (isAutoPage) {
            this->workModeChanged(config.v3.isAuto);
        }
    }

protected:
    // The rows named and bound as the shape says, the boxes after their
    // rows, and for the auto pages the mode box and "Level".
    void controlsBuild() override
    {
        Base::controlsBuild();
        this->pPushButtonRest->setVisible(shape.isResetShown);

        for (int i = 0; i < int(shape.rows.size()); ++i) {
            const Row& row = shape.rows[size_t(i)];
            SliderSpinWidget* pRow = this->sliderSpinWidgets[i];
            pRow->setText(row.text);
            if (row.range) {
                pRow->setRange(row.range->first, row.range->second);
            }
            pRow->setDecimals(row.decimals);
            controls.bind(pRow, row.field);
            for (const Box& box : shape.boxes) {
                if (box.after == i) {
                    controls.bind(boxAdd(box.text), box.field);
                }
            }
        }
        if constexpr (isAutoPage) {
            // The records of generations 3 to 5 all begin with isAuto and autoLevel.
            controls.bindIndex(this->pComboBoxWorkMode, recordField(&Config::v3, &Config::V3::isAuto));
            controls.bind(this->pSliderSpinWidgetLevel, recordField(&Config::v3, &Config::V3::autoLevel));
        }
        this->pGridLayoutScrollArea->setRowStretch(this->pGridLayoutScrollArea->rowCount(), 1);
    }

private:
    QCheckBox* boxAdd(const QString& text)
    {
        QGridLayout* pGrid = this->pGridLayoutReserved;
        const int row = pGrid->rowCount();
        pGrid->addWidget(new QLabel(text), row, 0);
        auto* pBox = new QCheckBox();
        pGrid->addWidget(pBox, row, 1);
        QObject::connect(pBox, &QCheckBox::toggled, this, this->guarded([this] { configSet(); }));
        return pBox;
    }

    const rest::Wdr::Generation generation;
    const QString ledName;
    const EnableLock enableLock;
    // What controlsBuild() builds.
    const Shape shape;
    Config config{};
    RecordControls<Config> controls;
};

#pragma once

#include "control/slider-spin-widget.h"
#include "framework/abstract-widget.h"
#include "module/record-controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QString>

#include <utility>
#include <vector>

// Base of the tabs of the demosaic 2 page. A tab shows part of the page's
// kept record through pointers the page gives it; each committed edit is
// written there and then valueChanged() is emitted, upon which the page
// sends the whole record. A tab's updateStatus() shows the record in its
// controls and sends nothing.
//
// A tab's controls come from a table of lines, one control per line, each
// on its record field:
//
//     linesAdd(controls, {check({}, tr("DeMoire"), &pCheckBoxEnable, recordField(&Demoire::isEnable)),
//                         row(tr("Edge"), tr("T1"), &pSliderSpinWidgetEdgeT1, 0, 511, ...)});
class DeMosaic2Page : public AbstractWidget {
    Q_OBJECT

public:
    explicit DeMosaic2Page(QWidget* pParent);

signals:
    void valueChanged();

protected:
    // The tab's grid: its lines across the width; a tab adds them.
    void controlsBuild() override;

    // One line of a tab: a check box, or a slider row with no decimals.
    // Lines that follow each other with the same group title share one
    // group box; an empty title puts the control into the tab's own grid.
    template <typename Block>
    struct Line {
        QString group;
        QString label;
        QCheckBox** ppCheckBox;
        SliderSpinWidget** ppRow;
        double min;
        double max;
        RecordField<Block> field;
    };

    template <typename Block>
    static Line<Block> check(QString group, QString label, QCheckBox** ppCheckBox, RecordField<Block> field)
    {
        return {std::move(group), std::move(label), ppCheckBox, nullptr, 0.0, 0.0, std::move(field)};
    }

    template <typename Block>
    static Line<Block> row(QString group, QString label, SliderSpinWidget** ppRow, double min, double max,
                           RecordField<Block> field)
    {
        return {std::move(group), std::move(label), nullptr, ppRow, min, max, std::move(field)};
    }

    // Builds the lines' controls into their members, binds each to its
    // field in `controls`, and lays them out below what the tab holds.
    template <typename Block>
    void linesAdd(RecordControls<Block>& controls, const std::vector<Line<Block>>& lines)
    {
        QGroupBox* pGroup = nullptr;
        QGridLayout* pGroupGrid = nullptr;
        for (const Line<Block>& line : lines) {
            QWidget* pControl = nullptr;
            if (line.ppCheckBox) {
                *line.ppCheckBox = new QCheckBox(line.label);
                controls.bind(*line.ppCheckBox, line.field);
                pControl = *line.ppCheckBox;
            } else {
                *line.ppRow = controls.sliderRow(line.label, line.min, line.max, 0, line.field);
                pControl = *line.ppRow;
            }
            if (line.group.isEmpty()) {
                pGroup = nullptr;
                lineAdd(pControl);
                continue;
            }
            if (!pGroup || pGroup->title() != line.group) {
                pGroup = new QGroupBox(line.group);
                pGroupGrid = new QGridLayout(pGroup);
                lineAdd(pGroup);
            }
            pGroupGrid->addWidget(pControl, pGroupGrid->count(), 0);
        }
    }

    // Puts `pWidget` on the next line of the tab, across the tab's width.
    void lineAdd(QWidget* pWidget);
    // The tab's next free line.
    int lineNext() const;
    // After the last line: the space left stays below the controls.
    void linesEnd();

    // The edit of a control of `controls` goes into `pBlock`, and the page
    // hears of it.
    template <typename Block>
    void edited(RecordControls<Block>& controls, Block* pBlock)
    {
        if (pBlock) {
            controls.take(*pBlock);
        }
        emit valueChanged();
    }

    // Shows `pBlock` in `controls`, signals blocked.
    template <typename Block>
    static void shown(RecordControls<Block>& controls, const Block* pBlock)
    {
        if (pBlock) {
            controls.fill(*pBlock);
        }
    }
};

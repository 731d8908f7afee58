/*
 * Builds a panel that switches global wide dynamic range on the board and picks one tone-mapping
 * curve from a fixed set of tables. controlsBuild creates the enable box, the plot and a group
 * with one radio per table. curveInsert ties each radio to a curve it stores in choices. Checking
 * a radio runs curveChosen, which plots that curve and writes it as the V1 config. updateStatus
 * reads the enable flag and curve back from the board, then checks the matching radio, or plots
 * the board's curve when no radio matches.
 */
#include "module/wdr1-widget.h"

#include "control/wdr-plot.h"
#include "module/wdr-curve.h"
#include "rest/wdr.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

Wdr1Widget::Wdr1Widget(QWidget* pParent)
    : AbstractWidget(pParent, "Global Wide Dynamic Range", false)
{
}

void Wdr1Widget::controlsBuild()
{
    // The base build runs first, and the rows below go into its scroll-area grid.
    AbstractWidget::controlsBuild();
    pCheckBoxEnable = new QCheckBox(tr("Enable Global Wide Dynamic Range"));
    pGridLayoutScrollArea->addWidget(pCheckBoxEnable, 0, 0);
    connect(pCheckBoxEnable, &QCheckBox::toggled, this, guarded([this](bool isChecked) { enableSet(isChecked); }));

    pWdrPlot = new WdrPlot(QString(), this);
    pGridLayoutScrollArea->addWidget(pWdrPlot, 1, 0);

    pGroupBoxCurves = new QGroupBox(tr("Tone Mapping Curve"));
    // The grid made here becomes the group's layout, and curveInsert reads it back through
    // layout().
    new QGridLayout(pGroupBoxCurves);
    pGridLayoutScrollArea->addWidget(pGroupBoxCurves, 2, 0);

    for (const WdrCurve::Table& table : WdrCurve::tables()) {
        // One radio is added per table, in the order tables() returns them.
        curveInsert(new WdrCurve(table.name, QString(), table.curve));
    }
}

Wdr1Widget::~Wdr1Widget() = default;

void Wdr1Widget::curveInsert(WdrCurve* pCurve)
{
    auto* pRadio = new QRadioButton(pCurve->name);
    // The cast holds because the group's layout is always the QGridLayout made in controlsBuild.
    auto* pGrid = static_cast<QGridLayout*>(pGroupBoxCurves->layout());
    // The row is the item count, so each radio goes under the last one: the third radio lands in
    // row 2.
    pGrid->addWidget(pRadio, pGrid->count(), 0);
    // choices owns the curve, so the raw pointer captured below stays valid for as long as the
    // entry does.
    choices.push_back({pRadio, std::unique_ptr<WdrCurve>(pCurve)});
    connect(pRadio, &QRadioButton::toggled, this, guarded([this, pCurve](bool isChecked) {
                // A switch between auto-exclusive radios toggles the old one off and the new one
                // on, so only the checked side sends, once per switch.
                if (isChecked) {
                    curveChosen(pCurve);
                }
            }));
}

void Wdr1Widget::curveChosen(WdrCurve* pCurve)
{
    pWdrPlot->insertCurve(Qt::Horizontal, Qt::blue, pCurve->title, pCurve);
    // The record is zero-initialised and only its v1 curve is set before it is sent.
    rest::Wdr::Config record{};
    record.v1.curve = pCurve->wdrCurve;
    rest::Wdr().configSet(record, rest::Wdr::V1);
}

void Wdr1Widget::enableSet(bool isEnable)
{
    rest::Wdr().enableSet(isEnable, rest::Wdr::V1);
    // The curve group can only be used while wide dynamic range is off.
    pGroupBoxCurves->setEnabled(!isEnable);
}

void Wdr1Widget::updateStatus()
{
    bool isEnable = false;
    rest::Wdr::Config record{};
    rest::Wdr().enableGet(isEnable, rest::Wdr::V1).configGet(record, rest::Wdr::V1);

    // Setting the box without signals keeps the board's state from being sent straight back
    // through enableSet.
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    pGroupBoxCurves->setEnabled(!isEnable);

    // Checking the board's curve runs its handler with signals live, which
    // draws it and sends it back once.
    bool isKnown = false;
    for (const Choice& choice : choices) {
        const bool isSame = choice.pCurve->isSame(record.v1.curve);
        choice.pRadio->setChecked(isSame);
        // This stays true once any radio matches the board's curve.
        isKnown = isKnown || isSame;
    }
    if (!isKnown) {
        // A curve none of the radios stands for: no radio stays checked, and
        // the plot shows the board's curve rather than the last choice.
        for (const Choice& choice : choices) {
            if (choice.pRadio->isChecked()) {
                // An auto-exclusive radio that is checked ignores setChecked(false), so
                // exclusivity is lifted for the uncheck and then restored.
                choice.pRadio->setAutoExclusive(false);
                shortcut::NoSignals::setChecked(choice.pRadio, false);
                choice.pRadio->setAutoExclusive(true);
            }
        }
        // The board's curve gets an empty name and the title "Curve on the board" for the plot.
        WdrCurve boardCurve(QString(), tr("Curve on the board"), record.v1.curve);
        pWdrPlot->insertCurve(Qt::Horizontal, Qt::blue, boardCurve.title, &boardCurve);
    }
}

/*
 * Checks GammaAbstractWidget, a frame with an exclusive curve button group, a user-definitions
 * group holding an x-scale combo box and a gamma spin box, and a PlotWidget with one curve.
 * GammaEditor adds the four curve buttons as a page would. It overrides the configSet hook to
 * count runs, note how many points were plotted at that moment, compute 17 curve points and emit
 * valueChanged. The fixture shows the editor so real mouse and key events reach it. Tests then
 * compare the curve's samples with curvePoints, check the fixed axes and plot colours, and take
 * images.
 */
#include "control/gamma-abstract-widget.h"
#include "control/plot-widget.h"

#include "widget-shot.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_div.h>
#include <qwt_symbol.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An editor as a gamma page builds one: four curve buttons and a hook that
// computes 17 points of a gamma curve on the chosen x scale.
class GammaEditor : public GammaAbstractWidget {
public:
    // The base frame has the group box and button group but, as its own test shows, no radio
    // buttons. This constructor creates the four and stacks them in the group box.
    GammaEditor()
    {
        auto* pLayout = new QVBoxLayout(pGroupBoxCurve);
        pRadioButtonStandard = add("Standard Curve (2.2)", CurveIdStandard);
        pRadioButtonExp13_G45 = add("Curve Exp13_G45", CurveIdExp13G45);
        pRadioButtonG45_G8 = add("Curve G45_G8", CurveIdG45Gb);
        pRadioButtonUser = add("User Curve", CurveIdUser);
        for (QRadioButton* pButton :
             {pRadioButtonStandard, pRadioButtonExp13_G45, pRadioButtonG45_G8, pRadioButtonUser}) {
            pLayout->addWidget(pButton);
        }
    }

    void configSet() override
    {
        // The point count is read after the base configSet and before points is set, so it shows
        // what the plot held while the hook ran.
        GammaAbstractWidget::configSet();
        ++hookRuns;
        plottedAtHook = pPlotWidget->pQwtPlotCurve->dataSize();
        // Only the user curve takes the spin box value. Every other curve id is drawn with gamma
        // 2.2.
        const double gamma =
            pButtonGroupCurve->checkedId() == CurveIdUser ? pDoubleSpinBoxGamma->value() : 2.2;
        // Combo index 1 is the Equidistant entry and index 0 is Logarithmic.
        points = curvePoints(pComboBoxXScale->currentIndex() == 1, gamma);
        emit valueChanged();
    }

    // Both scales reach x = 4096 after 16 steps: 16 × 256 equidistantly, or 4 × 64 + 4 × 128 + 3 ×
    // 256 + 5 × 512 logarithmically. Each y is 1024 · (x / 4096)^(1/gamma), so the last point is
    // always (4096, 1024). With gamma 1 and equal steps, the second point is (256, 64).
    static QVector<QPointF> curvePoints(bool equidistant, double gamma)
    {
        static const int logarithmicSteps[16] = {64,  64,  64,  64,  128, 128, 128, 128,
                                                 256, 256, 256, 512, 512, 512, 512, 512};
        QVector<QPointF> result;
        double x = 0.0;
        for (int i = 0; i < 17; ++i) {
            if (i > 0) {
                x += equidistant ? 256 : logarithmicSteps[i - 1];
            }
            result += QPointF(x, 1024.0 * std::pow(x / 4096.0, 1.0 / gamma));
        }
        return result;
    }

    // Tests compare this count before and after an input to see whether the input reached
    // configSet.
    int hookRuns = 0;
    // How many points the plot held when the hook ran.
    size_t plottedAtHook = 0;

private:
    QRadioButton* add(const QString& text, int id)
    {
        // Each button is a child of the curve group box and is registered under its id, so
        // checkedId and button(id) find it.
        auto* pButton = new QRadioButton(text, pGroupBoxCurve);
        pButtonGroupCurve->addButton(pButton, id);
        return pButton;
    }
};

// Reads the curve's samples back in order, for comparison with curvePoints.
QVector<QPointF> plotted(const GammaAbstractWidget& editor)
{
    const QwtPlotCurve* pCurve = editor.pPlotWidget->pQwtPlotCurve;
    QVector<QPointF> result;
    for (size_t i = 0; i < pCurve->dataSize(); ++i) {
        result += pCurve->sample(static_cast<int>(i));
    }
    return result;
}

void expectAxes(QwtPlot& plot)
{
    // The scales follow the fixed ranges at the next replot.
    plot.updateAxes();
    // These ranges reach a little beyond the curve's extent of 0..4096 by 0..1024: 0 to 4100 on x
    // and -10 to 1040 on y.
    EXPECT_DOUBLE_EQ(plot.axisScaleDiv(QwtPlot::xBottom).lowerBound(), 0.0);
    EXPECT_DOUBLE_EQ(plot.axisScaleDiv(QwtPlot::xBottom).upperBound(), 4100.0);
    EXPECT_DOUBLE_EQ(plot.axisScaleDiv(QwtPlot::yLeft).lowerBound(), -10.0);
    EXPECT_DOUBLE_EQ(plot.axisScaleDiv(QwtPlot::yLeft).upperBound(), 1040.0);
}

class GammaAbstractWidgetTest : public ::testing::Test {
protected:
    // The editor is shown and waited on until exposed, so isVisible reflects the group box's own
    // state and simulated clicks and keys reach the child widgets.
    GammaAbstractWidgetTest()
    {
        editor.resize(700, 600);
        editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
    }

    // On the button's indicator: a radio button takes clicks only on its
    // indicator and text, not on the rest of its row.
    void click(int id)
    {
        QAbstractButton* pButton = editor.pButtonGroupCurve->button(id);
        // The y is the button's middle, so the click lands level with the indicator.
        QTest::mouseClick(pButton, Qt::LeftButton, Qt::NoModifier, QPoint(8, pButton->height() / 2));
    }

    GammaEditor editor;
};

TEST(GammaAbstractWidget, StartsWithItsControlsAndNothingChosen)
{
    // A bare frame with no subclass shows the base defaults: nothing checked, user definitions
    // hidden, no points, and gamma at the spin box's minimum of 1.0.
    GammaAbstractWidget frame(nullptr);
    EXPECT_EQ(frame.pGroupBoxCurve->title(), "Curve");
    EXPECT_EQ(frame.pGroupBoxUserDefinitions->title(), "User Definitions");
    EXPECT_TRUE(frame.pGroupBoxUserDefinitions->isHidden());
    EXPECT_EQ(frame.pButtonGroupCurve->checkedId(), -1);
    EXPECT_TRUE(frame.pButtonGroupCurve->exclusive());
    EXPECT_EQ(frame.pRadioButtonStandard, nullptr);
    EXPECT_EQ(frame.pRadioButtonUser, nullptr);
    EXPECT_TRUE(frame.points.isEmpty());

    ASSERT_EQ(frame.pComboBoxXScale->count(), 2);
    EXPECT_EQ(frame.pComboBoxXScale->itemText(0), "Logarithmic");
    EXPECT_EQ(frame.pComboBoxXScale->itemText(1), "Equidistant");
    EXPECT_EQ(frame.pComboBoxXScale->currentIndex(), 0);

    EXPECT_DOUBLE_EQ(frame.pDoubleSpinBoxGamma->minimum(), 1.0);
    EXPECT_DOUBLE_EQ(frame.pDoubleSpinBoxGamma->maximum(), 4.0);
    EXPECT_EQ(frame.pDoubleSpinBoxGamma->decimals(), 2);
    EXPECT_DOUBLE_EQ(frame.pDoubleSpinBoxGamma->singleStep(), 0.01);
    EXPECT_DOUBLE_EQ(frame.pDoubleSpinBoxGamma->value(), 1.0);

    // The labels are found through the form layout that holds the fields, not by searching the
    // child widgets.
    auto* pForm = qobject_cast<QFormLayout*>(frame.pGroupBoxUserDefinitions->layout());
    ASSERT_NE(pForm, nullptr);
    auto* pScaleLabel = qobject_cast<QLabel*>(pForm->labelForField(frame.pComboBoxXScale));
    auto* pGammaLabel = qobject_cast<QLabel*>(pForm->labelForField(frame.pDoubleSpinBoxGamma));
    ASSERT_NE(pScaleLabel, nullptr);
    ASSERT_NE(pGammaLabel, nullptr);
    EXPECT_EQ(pScaleLabel->text(), "Scaling (x-axis)");
    EXPECT_EQ(pGammaLabel->text(), "Gamma");

    expectAxes(*frame.pPlotWidget->pQwtPlot);
    EXPECT_EQ(frame.pPlotWidget->pQwtPlotCurve->dataSize(), 0u);
}

TEST(GammaAbstractWidget, PlotIsWhiteOnDarkBlueWithGreyDots)
{
    PlotWidget plotWidget(nullptr);
    const QwtPlot* pPlot = plotWidget.pQwtPlot;
    EXPECT_EQ(pPlot->canvasBackground().color(), QColor(Qt::darkBlue));
    EXPECT_EQ(pPlot->canvasBackground().style(), Qt::SolidPattern);

    const QwtPlotItemList grids = pPlot->itemList(QwtPlotItem::Rtti_PlotGrid);
    ASSERT_EQ(grids.size(), 1);
    const auto* pGrid = static_cast<const QwtPlotGrid*>(grids.first());
    EXPECT_EQ(pGrid->majorPen().color(), QColor(Qt::white));
    EXPECT_EQ(pGrid->majorPen().style(), Qt::DotLine);
    EXPECT_EQ(pGrid->minorPen().color(), QColor(Qt::gray));
    EXPECT_EQ(pGrid->minorPen().style(), Qt::DotLine);
    EXPECT_EQ(pGrid->majorPen().widthF(), 0.0);

    const QwtPlotCurve* pCurve = plotWidget.pQwtPlotCurve;
    EXPECT_EQ(pCurve->plot(), pPlot);
    EXPECT_TRUE(pCurve->title().isEmpty());
    EXPECT_EQ(pCurve->pen().color(), QColor(Qt::white));
    EXPECT_EQ(pCurve->pen().style(), Qt::SolidLine);
    ASSERT_NE(pCurve->symbol(), nullptr);
    EXPECT_EQ(pCurve->symbol()->style(), QwtSymbol::Ellipse);
    EXPECT_EQ(pCurve->symbol()->size(), QSize(8, 8));
    EXPECT_EQ(pCurve->symbol()->brush().color(), QColor(Qt::gray));
    EXPECT_EQ(pCurve->symbol()->pen().color(), QColor(Qt::white));
}

TEST_F(GammaAbstractWidgetTest, UserDefinitionsShowOnlyWithTheUserCurve)
{
    EXPECT_FALSE(editor.pGroupBoxUserDefinitions->isVisible());
    EXPECT_EQ(editor.hookRuns, 0);

    struct Step {
        int id;
        bool userDefinitionsShown;
    };
    // Each other curve follows the user curve, so every hiding step comes after a showing one.
    // Every click runs the hook exactly once, whatever it changes.
    const Step steps[] = {
        {GammaAbstractWidget::CurveIdUser, true},
        {GammaAbstractWidget::CurveIdStandard, false},
        {GammaAbstractWidget::CurveIdUser, true},
        {GammaAbstractWidget::CurveIdG45Gb, false},
        {GammaAbstractWidget::CurveIdUser, true},
        {GammaAbstractWidget::CurveIdExp13G45, false},
    };
    int runs = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        click(step.id);
        EXPECT_EQ(editor.pButtonGroupCurve->checkedId(), step.id);
        EXPECT_EQ(editor.pGroupBoxUserDefinitions->isVisible(), step.userDefinitionsShown);
        EXPECT_EQ(editor.hookRuns, ++runs);
    }
}

TEST_F(GammaAbstractWidgetTest, AClickRunsTheHookAndThenPlotsItsPoints)
{
    QSignalSpy changed(&editor, &GammaAbstractWidget::valueChanged);
    click(GammaAbstractWidget::CurveIdStandard);

    // One click emits valueChanged once, from the hook.
    EXPECT_EQ(changed.count(), 1);
    // The plot still held the old (no) points while the hook ran ...
    EXPECT_EQ(editor.plottedAtHook, 0u);
    // ... and shows the hook's points after it.
    const QVector<QPointF> expected = GammaEditor::curvePoints(false, 2.2);
    EXPECT_EQ(plotted(editor), expected);
    ASSERT_EQ(plotted(editor).size(), 17);
    // Point 4 lies at x = 4 × 64 = 256 on the logarithmic scale.
    EXPECT_EQ(plotted(editor)[4], QPointF(256.0, 1024.0 * std::pow(256.0 / 4096.0, 1 / 2.2)));
    EXPECT_EQ(plotted(editor).last(), QPointF(4096.0, 1024.0));
    expectAxes(*editor.pPlotWidget->pQwtPlot);
}

TEST_F(GammaAbstractWidgetTest, XScaleComboRunsTheHook)
{
    click(GammaAbstractWidget::CurveIdUser);
    const int runs = editor.hookRuns;
    editor.pComboBoxXScale->setFocus();
    // With the combo focused, Down moves to index 1, Equidistant. The spin box still holds its
    // default 1.0, so the curve is linear and point 1 is 256 / 4096 × 1024 = 64.
    QTest::keyClick(editor.pComboBoxXScale, Qt::Key_Down);

    EXPECT_EQ(editor.pComboBoxXScale->currentIndex(), 1);
    EXPECT_EQ(editor.hookRuns, runs + 1);
    EXPECT_EQ(plotted(editor), GammaEditor::curvePoints(true, 1.0));
    EXPECT_EQ(plotted(editor)[1], QPointF(256.0, 64.0));

    QTest::keyClick(editor.pComboBoxXScale, Qt::Key_Up);
    EXPECT_EQ(editor.pComboBoxXScale->currentIndex(), 0);
    EXPECT_EQ(editor.hookRuns, runs + 2);
    EXPECT_EQ(plotted(editor), GammaEditor::curvePoints(false, 1.0));
}

TEST_F(GammaAbstractWidgetTest, GammaStepsByOneHundredthWithinOneToFour)
{
    click(GammaAbstractWidget::CurveIdUser);
    QDoubleSpinBox* pSpin = editor.pDoubleSpinBoxGamma;
    pSpin->setFocus();
    const int runs = editor.hookRuns;

    QTest::keyClick(pSpin, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(pSpin->value(), 1.01);
    EXPECT_EQ(editor.hookRuns, runs + 1);
    EXPECT_EQ(plotted(editor), GammaEditor::curvePoints(false, 1.01));

    // Up to 1.01 ran the hook once. Of these two Downs only the first changes the value, back to
    // 1.00, so only one more run follows.
    QTest::keyClick(pSpin, Qt::Key_Down);
    QTest::keyClick(pSpin, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(pSpin->value(), 1.0) << "no step below 1.00";
    EXPECT_EQ(editor.hookRuns, runs + 2);

    pSpin->setValue(4.0);
    // The count is taken after setValue(4.0), so only the Up press at the top is measured. It
    // changes nothing and runs no hook.
    const int atTop = editor.hookRuns;
    QTest::keyClick(pSpin, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(pSpin->value(), 4.0) << "no step above 4.00";
    EXPECT_EQ(editor.hookRuns, atTop);
}

TEST_F(GammaAbstractWidgetTest, TypedGammaOutsideOneToFourIsNotTaken)
{
    click(GammaAbstractWidget::CurveIdUser);
    QDoubleSpinBox* pSpin = editor.pDoubleSpinBoxGamma;
    pSpin->setFocus();

    // Valid entries are taken as typed (to two decimals); keys that would
    // leave the range are refused or the entry is clamped, so the value
    // never leaves 1.00..4.00.
    struct Entry {
        const char* typed;
        double value;  // 0 for an entry out of range
    };
    const Entry entries[] = {
        {"2.50", 2.5}, {"0.50", 0.0}, {"4.50", 0.0}, {"9", 0.0}, {"-1", 0.0}, {"0", 0.0},
        {"4", 4.0},    {"1", 1.0},    {"3.333", 3.33},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.typed);
        // Ctrl+A selects the whole entry so the typed text replaces it, and Return confirms it.
        QTest::keyClick(pSpin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(pSpin, entry.typed);
        QTest::keyClick(pSpin, Qt::Key_Return);
        if (entry.value != 0.0) {
            EXPECT_DOUBLE_EQ(pSpin->value(), entry.value);
        }
        EXPECT_GE(pSpin->value(), 1.0);
        EXPECT_LE(pSpin->value(), 4.0);
        // Whatever the spin box kept, the plotted curve matches that value.
        EXPECT_EQ(plotted(editor), GammaEditor::curvePoints(false, pSpin->value()));
    }
}

TEST(GammaAbstractWidget, ReplotOfNoPointsShowsAnEmptyPlotWithTheFixedAxes)
{
    GammaAbstractWidget frame(nullptr);
    // Points are assigned directly and replot is called without the hook, so the curve holds
    // exactly what points holds: first 17 samples, then none.
    frame.points = GammaEditor::curvePoints(false, 2.2);
    frame.replot();
    EXPECT_EQ(frame.pPlotWidget->pQwtPlotCurve->dataSize(), 17u);

    frame.points.clear();
    frame.replot();
    EXPECT_EQ(frame.pPlotWidget->pQwtPlotCurve->dataSize(), 0u);
    expectAxes(*frame.pPlotWidget->pQwtPlot);

    // Even the empty plot, with its grid and axes, must draw more than two colours.
    frame.resize(600, 500);
    const QImage image = lumidesk::test::shoot(frame, "gamma-empty");
    EXPECT_GT(lumidesk::test::colourCount(image), 2);
}

TEST_F(GammaAbstractWidgetTest, RendersTheStandardCurve)
{
    click(GammaAbstractWidget::CurveIdStandard);
    const QImage editorImage = lumidesk::test::shoot(editor, "gamma-standard");
    ASSERT_FALSE(editorImage.isNull());
    EXPECT_GT(lumidesk::test::colourCount(editorImage), 10);

    click(GammaAbstractWidget::CurveIdUser);
    QTest::keyClick(editor.pComboBoxXScale, Qt::Key_Down);
    editor.pDoubleSpinBoxGamma->setValue(3.0);
    lumidesk::test::shoot(editor, "gamma-user-equidistant-3");

    // The canvas is dark blue and carries the white curve and grey dots.
    const QImage canvas = editor.pPlotWidget->pQwtPlot->canvas()->grab().toImage();
    // The canvas is grabbed on its own, after the user curve at gamma 3 on the equidistant scale
    // was drawn, so the colours come from the plot alone.
    EXPECT_TRUE(lumidesk::test::anyPixel(canvas, [](const QColor& c) { return c == QColor(Qt::darkBlue); }));
    EXPECT_TRUE(lumidesk::test::anyPixel(canvas, [](const QColor& c) { return c == QColor(Qt::white); }));
    EXPECT_TRUE(lumidesk::test::anyPixel(canvas, [](const QColor& c) { return c == QColor(Qt::gray); }));
}

}  // namespace

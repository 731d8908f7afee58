/*
 * Builds a panel with a "Curve" group of exclusive buttons, a "User Definitions" group and a plot
 * beneath. The user group holds an x-axis scaling choice and a gamma value from 1.00 to 4.00. A
 * click on any button of the group, or an edit of either control, calls changed. changed shows the
 * user group only while the CurveIdUser button is checked, then draws whatever points holds at
 * that moment.
 */
#include "control/gamma-abstract-widget.h"

#include "control/plot-widget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

GammaAbstractWidget::GammaAbstractWidget(QWidget* pParent)
    : QWidget(pParent)
{
    auto* pMainLayout = new QVBoxLayout(this);
    auto* pOptionsLayout = new QHBoxLayout();
    pMainLayout->addLayout(pOptionsLayout);

    pGroupBoxCurve = new QGroupBox(tr("Curve"), this);
    pOptionsLayout->addWidget(pGroupBoxCurve);
    pButtonGroupCurve = new QButtonGroup(this);
    pButtonGroupCurve->setExclusive(true);
    // Fires on clicks only, not on checks made from code.
    connect(pButtonGroupCurve, qOverload<QAbstractButton*>(&QButtonGroup::buttonClicked), this,
            &GammaAbstractWidget::changed);

    pGroupBoxUserDefinitions = new QGroupBox(tr("User Definitions"), this);
    pOptionsLayout->addWidget(pGroupBoxUserDefinitions);
    auto* pFormLayout = new QFormLayout(pGroupBoxUserDefinitions);

    pComboBoxXScale = new QComboBox(pGroupBoxUserDefinitions);
    pComboBoxXScale->addItem(tr("Logarithmic"));
    pComboBoxXScale->addItem(tr("Equidistant"));
    pFormLayout->addRow(new QLabel(tr("Scaling (x-axis)"), pGroupBoxUserDefinitions), pComboBoxXScale);

    pDoubleSpinBoxGamma = new QDoubleSpinBox(pGroupBoxUserDefinitions);
    pDoubleSpinBoxGamma->setRange(1.0, 4.0);
    pDoubleSpinBoxGamma->setDecimals(2);
    pDoubleSpinBoxGamma->setSingleStep(0.01);
    pDoubleSpinBoxGamma->setValue(1.0);
    pFormLayout->addRow(new QLabel(tr("Gamma"), pGroupBoxUserDefinitions), pDoubleSpinBoxGamma);

    // Connected only now that the controls hold their first values, so
    // building the frame runs no hook.
    connect(pComboBoxXScale, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &GammaAbstractWidget::changed);
    connect(pDoubleSpinBoxGamma, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &GammaAbstractWidget::changed);

    pPlotWidget = new PlotWidget(this);
    pMainLayout->addWidget(pPlotWidget);

    QwtPlot* pPlot = pPlotWidget->pQwtPlot;
    // The axes have fixed ranges, so the curve is drawn against the same frame whatever its data.
    pPlot->setAxisScale(QwtPlot::xBottom, 0.0, 4100.0);
    pPlot->setAxisScale(QwtPlot::yLeft, -10.0, 1040.0);

    // Stays hidden until configSet finds the user curve checked.
    pGroupBoxUserDefinitions->hide();
}

void GammaAbstractWidget::configSet()
{
    // checkedId gives -1 while no button is checked, so the group then stays hidden.
    pGroupBoxUserDefinitions->setVisible(pButtonGroupCurve->checkedId() == CurveIdUser);
}

void GammaAbstractWidget::replot()
{
    pPlotWidget->pQwtPlotCurve->setSamples(points);
    pPlotWidget->pQwtPlot->replot();
}

void GammaAbstractWidget::changed()
{
    // Visibility is set first, then the curve is drawn from the current points.
    configSet();
    replot();
}

#pragma once

#include <QPointF>
#include <QVector>
#include <QWidget>

class PlotWidget;
class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QRadioButton;

// Common frame of the gamma curve editors: a "Curve" group into which the
// derived editor puts one radio button per curve choice (registered in
// pButtonGroupCurve under its CurveId), a "User Definitions" group with the
// x-axis scaling and the gamma exponent of the user curve (shown only while
// the user curve is chosen) and a plot of `points` below them.
//
// Every user change of a control runs configSet() and then replot().
class GammaAbstractWidget : public QWidget {
    Q_OBJECT

public:
    enum CurveId {
        CurveIdStandard = 0,
        CurveIdG45Gb = 1,
        CurveIdExp13G45 = 2,
        CurveIdUser = 3,
        CurveIdSum = 4,
    };

    explicit GammaAbstractWidget(QWidget* pParent = nullptr);

    // Hands `points` to the plot curve and replots.
    void replot();

    // The curve's points as plotted; filled by the derived editor.
    QVector<QPointF> points;

    PlotWidget* pPlotWidget = nullptr;
    QButtonGroup* pButtonGroupCurve = nullptr;
    // Created by the derived editor in pGroupBoxCurve.
    QRadioButton* pRadioButtonStandard = nullptr;
    QRadioButton* pRadioButtonExp13_G45 = nullptr;
    QRadioButton* pRadioButtonG45_G8 = nullptr;
    QRadioButton* pRadioButtonUser = nullptr;
    QComboBox* pComboBoxXScale = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxGamma = nullptr;
    QGroupBox* pGroupBoxCurve = nullptr;
    QGroupBox* pGroupBoxUserDefinitions = nullptr;

public slots:
    // Shows "User Definitions" exactly while the user curve is checked.
    // Derived editors run this first, then recompute `points` and their
    // curve record and emit valueChanged().
    virtual void configSet();

signals:
    void valueChanged();

private:
    void changed();
};

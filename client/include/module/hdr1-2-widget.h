#pragma once

#include "framework/abstract-widget.h"
#include "module/record-controls.h"

#include "rest/hdr.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class SliderSpinWidget;

// The group of four slider rows of one exposure combination: exposure
// ratio, extension bit and the transition range, whose Begin never stays
// above its End.
class CombineWidget : public QWidget {
    Q_OBJECT

public:
    CombineWidget(QString title, QWidget* pParent);

    QGroupBox* pGroupBox = nullptr;
    SliderSpinWidget* pSliderSpinWidgetExposureRatio = nullptr;
    SliderSpinWidget* pSliderSpinWidgetExtensionBit = nullptr;
    SliderSpinWidget* pSliderSpinWidgetTransRangeBegin = nullptr;
    SliderSpinWidget* pSliderSpinWidgetTransRangeEnd = nullptr;

signals:
    void valueChanged();
};

// The HDR 1.2 page: two ("2DOL") or three ("3DOL") exposures, each
// combination with its ratio, extension bit and transition range, and the
// base frame. It has no module switch: "Native Hdr" only locks the page.
class Hdr1_2Widget : public AbstractWidget {
    Q_OBJECT

public:
    Hdr1_2Widget(QWidget* pParent, QString name);

    QCheckBox* pCheckBoxNative = nullptr;
    CombineWidget* pCombineWidgetLongShort = nullptr;
    CombineWidget* pCombineWidgetLongShortVeryShort = nullptr;
    QGroupBox* pGroupBoxMode = nullptr;
    QGroupBox* pGroupBoxBaseFrame = nullptr;
    QRadioButton* pRadioButton2Dol = nullptr;
    QRadioButton* pRadioButton3Dol = nullptr;
    QRadioButton* pRadioButtonLong = nullptr;
    QRadioButton* pRadioButtonShort = nullptr;

    // Sends the record with the controls' edits.
    void configSet();

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    // The record as last read; a send changes only what the user edited.
    rest::Hdr::Config config{};
    RecordControls<rest::Hdr::Config::V1_2> controls;
};

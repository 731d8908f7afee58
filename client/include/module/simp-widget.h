#pragma once

#include "framework/abstract-widget.h"

#include <string>

class ImageLabel;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class SliderSpinWidget;

// "Super Impose": lays a picture over the video, either as an overlay at a
// pixel offset or through a key colour that turns transparent. The user
// loads a local picture, which is previewed and uploaded to the board, and
// then moves the offsets or picks the key colour; each change is sent at
// once. The board's record is never read back: the controls hold the
// page's last values. While the module is on only the enable box is usable.
class SImpWidget : public AbstractWidget {
    Q_OBJECT

public:
    explicit SImpWidget(QWidget* pParent);

    // The key colour (0..255 each) as the stage's Y, Cb and Cr: BT.601 in
    // integer arithmetic, divisions by 1024 rounding down (also below zero),
    // then kept within 16..235 (Y) and 16..240 (Cb, Cr).
    struct YCbCr {
        int y;
        int cb;
        int cr;
    };
    static YCbCr keyColor(int red, int green, int blue);

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    void loadImage();
    void overlayChanged();
    void keyColorChanged();
    void updateKeyColorPreview();
    void enableSet(bool isEnable);
    // Every control but the enable box usable exactly when `isEnable`.
    void controlsEnable(bool isEnable);
    // The board's name of the loaded picture (empty before one is loaded).
    std::string boardFileName() const;

    ImageLabel* pImageLabel = nullptr;
    QCheckBox* pCheckBoxEnable = nullptr;
    QLabel* pLabelColor = nullptr;
    QLabel* pLabelFileName = nullptr;
    QPushButton* pPushButtonLoadImage = nullptr;
    QGroupBox* pGroupBoxKeyColor = nullptr;
    QGroupBox* pGroupBoxOverlay = nullptr;
    SliderSpinWidget* pSliderSpinWidgetRed = nullptr;
    SliderSpinWidget* pSliderSpinWidgetGreen = nullptr;
    SliderSpinWidget* pSliderSpinWidgetBlue = nullptr;
    SliderSpinWidget* pSliderSpinWidgetOffsetX = nullptr;
    SliderSpinWidget* pSliderSpinWidgetOffsetY = nullptr;
};

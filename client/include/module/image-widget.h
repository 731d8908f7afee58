#pragma once

#include "control/reused-message-box.h"
#include "framework/abstract-widget.h"

#include <string>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;

// "Image Control", a page of the input page: the still test images (PGM)
// that the board can feed into the ISP instead of the sensor. The image
// button's menu uploads a local image ("Local") and offers each image of
// the board ("Remote") to activate, download or remove; "Change Image"
// makes the activated image the ISP's input and shows its description.
//
// The board's file names are taken only when each is a plain name of a
// file of its own (LocalFiles::isPlainName), before they reach a menu, a
// path, a request or a local file; "Remote" is a BoardFileMenu.
class ImageWidget : public AbstractWidget {
    Q_OBJECT

public:
    explicit ImageWidget(QWidget* pParent);

protected:
    void controlsBuild() override;

private:
    void upload();
    void activate(const std::string& name);
    void download(const std::string& name);
    void remove(const std::string& name);
    void load();

    QCheckBox* pCheckBoxLsb = nullptr;
    QLabel* pLabelImageBayerPattern = nullptr;
    QLabel* pLabelImageFormat = nullptr;
    QLabel* pLabelImageHeight = nullptr;
    QLabel* pLabelImageWidth = nullptr;
    QPushButton* pPushButtonChangeImage = nullptr;
    QPushButton* pPushButtonImageList = nullptr;
    QMenu* pMenuRemote = nullptr;

    ReusedMessageBox removeAsk;
    ReusedMessageBox noImage;
};

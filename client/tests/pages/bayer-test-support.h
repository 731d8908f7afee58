#pragma once

// What the Bayer and noise page tests include: the page test kit and the
// status bar's LED.

#include "board-window.h"
#include "page-controls.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "main-window.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStatusBar>
#include <QString>

namespace lumidesk::test {

// The status bar's LED: whether it shows the green image, and its tool tip.
struct Led {
    bool isGreen;
    bool isRed;
    QString tip;
};

inline Led ledOf(BoardWindow& board)
{
    auto* pLed = board.led();
    const QImage image = pLed->pixmap(Qt::ReturnByValue).toImage();
    return {image == QPixmap(":/images/green.png").toImage(), image == QPixmap(":/images/red.png").toImage(),
            pLed->toolTip()};
}

}  // namespace lumidesk::test

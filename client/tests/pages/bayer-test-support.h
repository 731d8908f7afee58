#pragma once

// What the Bayer and noise page tests include: the page test kit.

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

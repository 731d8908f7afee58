#pragma once

// What the colour-stage page tests include: the page test kit (the board,
// the finders, the request checks, the shots).

#include "board-window.h"
#include "page-controls.h"
#include "widget-shot.h"

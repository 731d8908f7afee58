#pragma once

#include "framework/abstract-widget.h"

class QComboBox;
class QStackedWidget;

// A page of pages: a "Module" box above a stack, one entry per sub-page.
// Each sub-page is a page of its own to the framework: it reads the board
// when it is chosen (and so shown) and on "Refresh Status" while shown.
class MultiWidget : public AbstractWidget {
public:
    MultiWidget(QWidget* pParent, QString name);

    // Adds `pWidget` (the stack takes it) under the entry `name`; the first
    // sub-page added is the one shown. The page's controls must be built:
    // the pages built of pages add theirs in their controlsBuild().
    void addWidget(QWidget* pWidget, QString name);

protected:
    // The "Module" box and the stack.
    void controlsBuild() override;

    QComboBox* pComboBox = nullptr;
    QStackedWidget* pStackedWidget = nullptr;
};

#pragma once

#include "framework/abstract-dialog.h"

// Help > About: the product logo, the versions of the program's own parts
// ("Client End") and those the board's tuning server reports ("Server
// End", left out when the board does not answer). The board is asked while
// the dialog is built, so it appears once the answer is in or the request
// has timed out.
class AboutDialog : public AbstractDialog {
public:
    explicit AboutDialog(QWidget* pParent);
};

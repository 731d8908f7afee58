#pragma once

#include "framework/abstract-widget.h"

#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;

// Base of the preference pages: a page of the page framework, so that
// showing it runs configGet() and updateStatus() like any tuning page.
//
// The object name is the page's section in "preferences.json"
// ("calibration", "capture", "server"); it is set only after the base has
// restored its size, which therefore reads the "widget.json" entry under
// the empty name, while the size stored at destruction goes under the
// section name.
class SettingsAbstractWidget : public AbstractWidget {
public:
    SettingsAbstractWidget(QWidget* pParent, QString name);
};

namespace preferences {

// The row "Save Path" [folder, read-only] [Browse...] of the calibration
// and capture pages.
struct FolderRow {
    QLineEdit* pLineEdit;
    QPushButton* pPushButton;
};
FolderRow folderRowAdd(QGridLayout* pGrid, int row, const QString& path);

// Asks for a folder: "Select Directory", starting in the working directory,
// symbolic links shown as they are. Empty when the user cancels.
QString folderChoose(QWidget* pParent);

}  // namespace preferences

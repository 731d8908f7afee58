/*
 * Provides a base for preference pages, which build their controls as soon as they are made. It
 * also provides two helpers: one adds a "Save Path" row with a read-only folder field and a Browse
 * button, and the other asks for a folder.
 */
#include "preferences/settings-abstract-widget.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SettingsAbstractWidget::SettingsAbstractWidget(QWidget* pParent, QString name)
    : AbstractWidget(pParent, QString())
{
    // The object name identifies the page.
    setObjectName(name);
    // The preference pages build their controls as they are made.
    ensureBuilt();
}

namespace preferences {

// The label, field and button take columns 0, 1 and 2 of the given row.
FolderRow folderRowAdd(QGridLayout* pGrid, int row, const QString& path)
{
    FolderRow folderRow{new QLineEdit(path), new QPushButton(QObject::tr("Browse..."))};
    // The field is read-only, so a path only changes through the Browse button.
    folderRow.pLineEdit->setReadOnly(true);
    pGrid->addWidget(new QLabel(QObject::tr("Save Path")), row, 0);
    pGrid->addWidget(folderRow.pLineEdit, row, 1);
    pGrid->addWidget(folderRow.pPushButton, row, 2);
    return folderRow;
}

QString folderChoose(QWidget* pParent)
{
    // The dialog starts in the current directory and returns an empty string when cancelled. With
    // DontResolveSymlinks, a linked folder comes back as chosen.
    return QFileDialog::getExistingDirectory(pParent, QObject::tr("Select Directory"), QDir::currentPath(),
                                             QFileDialog::DontResolveSymlinks);
}

}  // namespace preferences

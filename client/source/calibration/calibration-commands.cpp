#include "calibration/calibration-commands.h"

#include "config/config.h"
#include "control/status-message.h"
#include "file-system.h"
#include "local-files.h"
#include "main-window.h"
#include "rest/camera.h"
#include "rest/file-system.h"
#include "transfer-client.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

#include <exception>
#include <vector>

namespace {

QString qText(const std::string& text)
{
    return QString::fromStdString(text);
}

// A board name as a menu title: "&" shows as itself, not as a mnemonic.
QString menuTitle(const std::string& name)
{
    return qText(name).replace('&', "&&");
}

}  // namespace

CalibrationCommands::CalibrationCommands(MainWindow& window, QAction* pLocal, QMenu* pRemote, QAction* pExport)
    : QObject(&window)
    , window(window)
    , pRemote(pRemote)
{
    connect(pLocal, &QAction::triggered, this, &CalibrationCommands::local);
    connect(pRemote, &QMenu::aboutToShow, this, &CalibrationCommands::remoteFill);
    connect(pExport, &QAction::triggered, this, &CalibrationCommands::exportAll);
}

template <typename F>
void CalibrationCommands::guarded(F action)
{
    try {
        action();
    } catch (const std::exception& e) {
        status(QString::fromUtf8(e.what()));
    }
}

void CalibrationCommands::status(const QString& text)
{
    StatusMessage::show(window.statusBar(), text);
}

void CalibrationCommands::local()
{
    const QString fileName = QFileDialog::getOpenFileName(&window, tr("Select File"), config.preferences.calibration.path,
                                                          tr("XML (*.xml)"));
    if (fileName.isEmpty()) {
        return;
    }
    guarded([&] {
        Json::Value jQuery;
        jQuery["path"] = fileName.toStdString();
        window.clientHolder().fileUpload(jQuery);
        status(tr("Upload file from ") + fileName);
        rest::Camera().calibrationSet(QFileInfo(fileName).fileName().toStdString(), false);
    });
}

void CalibrationCommands::remoteFill()
{
    pRemote->clear();
    guarded([&] {
        std::vector<std::string> names;
        rest::FileSystem().list(names, "xml", ".");
        if (names.empty()) {
            pRemote->addAction(tr("Not Found"));
            return;
        }
        for (const std::string& name : names) {
            QMenu* pFile = pRemote->addMenu(menuTitle(name));
            connect(pFile->addAction(tr("Activate")), &QAction::triggered, this, [this, name] { activate(name); });
            connect(pFile->addAction(tr("Download")), &QAction::triggered, this, [this, name] { download(name); });
            connect(pFile->addAction(tr("Remove")), &QAction::triggered, this, [this, name] { remove(name); });
        }
    });
}

void CalibrationCommands::activate(const std::string& name)
{
    guarded([&] {
        rest::Camera().calibrationSet(t_common::FileSystem::filenameGetFromPath(name), false);
        emit window.refresh();
    });
}

void CalibrationCommands::download(const std::string& name)
{
    guarded([&] {
        const QString folder = config.preferences.calibration.path;
        const QString localName = LocalFiles::boardName(name);
        LocalFiles::Existing existing = LocalFiles::FreeName;
        if (QFileInfo::exists(folder + "/" + localName)) {
            // The user picked this file: the copy here may be replaced, if
            // they say so.
            if (QMessageBox::question(&window, tr("Download"),
                                      tr("%1 already exists in %2.\nDo you want to replace it?").arg(localName, folder),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
                return;
            }
            existing = LocalFiles::Replace;
        }
        const QString saved = LocalFiles::download(window.clientHolder(), name, folder, localName, existing);
        status(tr("Save file ") + QFileInfo(saved).fileName() + tr(" to ") + folder);
    });
}

void CalibrationCommands::remove(const std::string& name)
{
    const auto answer = QMessageBox::question(&window, tr("Warning: This action can't be undone"),
                                              tr("Are you sure to remove this file from remote?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes) {
        return;
    }
    guarded([&] { rest::FileSystem().remove(name); });
}

void CalibrationCommands::exportAll()
{
    const QString folder = config.preferences.calibration.path;
    if (!QDir(folder).exists()) {
        QMessageBox::information(&window, tr("Calibration Settings"), tr("The save directory does not exist."),
                                 QMessageBox::Ok);
        return;
    }
    guarded([&] {
        std::string name;
        rest::Camera().calibrationGet(name, false);
        const QString localName = LocalFiles::boardName(name);
        const QString saved = LocalFiles::download(window.clientHolder(), name, folder, localName, LocalFiles::FreeName);
        status(tr("Save ") + QFileInfo(saved).fileName() + tr(" to ") + folder);
    });
}

/*
 * Connects the calibration menu entries of the main window. These are uploading and activating a
 * local XML file, a board file menu offering activate, download and remove, and exporting the
 * board's current calibration file. Every board call runs inside guarded(), so a thrown
 * std::exception becomes a status-bar message. Files land in the calibration save folder from the
 * preferences. Names from the board menu reach these commands already passed through
 * LocalFiles::plainName.
 */
#include "calibration/calibration-commands.h"

#include "board-file-menu.h"
#include "config/config.h"
#include "control/status-message.h"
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

CalibrationCommands::CalibrationCommands(MainWindow& window, QAction* pLocal, QMenu* pRemote, QAction* pExport)
    : QObject(&window)
    , window(window)
{
    connect(pLocal, &QAction::triggered, this, &CalibrationCommands::local);
    // The first text names the list in the refusal message of the board file menu. The lambda
    // words the note shown when some names were left out, pluralised by the count.
    BoardFileMenu::Texts texts{tr("calibration files"), [](int count) {
                                   return tr("%n calibration file name(s) of the board are not plain file names "
                                             "and are not offered",
                                             "", count);
                               }};
    BoardFileMenu::Commands commands{[this](const std::string& name) { activate(name); },
                                     [this](const std::string& name) { download(name); },
                                     [this](const std::string& name) { remove(name); }};
    // The menu object is parented to pRemote through its QObject base, and its status lines go to
    // this window's status bar.
    new BoardFileMenu(pRemote, "xml", texts, commands, [this](const QString& text) { status(text); });
    connect(pExport, &QAction::triggered, this, &CalibrationCommands::exportAll);
}

// Only std::exception is caught; anything else thrown by the action propagates.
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
    // The dialog starts in the calibration save folder, and an empty result means the user
    // cancelled.
    const QString fileName = QFileDialog::getOpenFileName(&window, tr("Select File"), config.preferences.calibration.path,
                                                          tr("XML (*.xml)"));
    if (fileName.isEmpty()) {
        return;
    }
    guarded([&] {
        Json::Value jQuery;
        jQuery["path"] = fileName.toStdString();
        // The upload comes first, and calibrationSet then receives only the file name without its
        // folder. If the upload throws, nothing is activated.
        window.clientHolder().fileUpload(jQuery);
        status(tr("Upload file from ") + fileName);
        rest::Camera().calibrationSet(QFileInfo(fileName).fileName().toStdString(), false);
    });
}

void CalibrationCommands::activate(const std::string& name)
{
    // "../x.xml" would load the board's x.xml, another file than the one
    // chosen.
    guarded([&] {
        rest::Camera().calibrationSet(LocalFiles::plainName(name), false);
        // The refresh signal is emitted only after calibrationSet returns without throwing.
        emit window.refresh();
    });
}

void CalibrationCommands::download(const std::string& name)
{
    guarded([&] {
        const QString folder = config.preferences.calibration.path;
        const QString localName = LocalFiles::boardName(name);
        LocalFiles::Existing existing = LocalFiles::FreeName;
        // The user is asked only when a local copy already exists, and the default answer is No.
        // On No the method returns without writing anything.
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
        // The status line names the file from the path that download returns, not from localName.
        const QString saved = LocalFiles::download(window.clientHolder(), name, folder, localName, existing);
        status(tr("Save file ") + QFileInfo(saved).fileName() + tr(" to ") + folder);
    });
}

void CalibrationCommands::remove(const std::string& name)
{
    guarded([&] {
        const std::string& plain = LocalFiles::plainName(name);
        const auto answer = QMessageBox::question(&window, tr("Warning: This action can't be undone"),
                                                  tr("Are you sure to remove this file from remote?"),
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        // Only a Yes answer removes the file from the board.
        if (answer == QMessageBox::Yes) {
            rest::FileSystem().remove(plain);
        }
    });
}

void CalibrationCommands::exportAll()
{
    const QString folder = config.preferences.calibration.path;
    // The folder is checked before any board call. A missing folder gets a message box, not a
    // status line.
    if (!QDir(folder).exists()) {
        QMessageBox::information(&window, tr("Calibration Settings"), tr("The save directory does not exist."),
                                 QMessageBox::Ok);
        return;
    }
    guarded([&] {
        std::string name;
        // calibrationGet fills name with the file name the board reports.
        rest::Camera().calibrationGet(name, false);
        const QString localName = LocalFiles::boardName(name);
        // Unlike download(), an export never asks about an existing copy and always passes
        // FreeName.
        const QString saved = LocalFiles::download(window.clientHolder(), name, folder, localName, LocalFiles::FreeName);
        status(tr("Save ") + QFileInfo(saved).fileName() + tr(" to ") + folder);
    });
}

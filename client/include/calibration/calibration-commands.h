#pragma once

#include <QObject>
#include <QString>

#include <string>

class MainWindow;
class QAction;
class QMenu;

// The File menu's calibration commands: the board keeps its tuning
// settings in XML calibration files, and these move them between the
// calibration folder of the preferences and the board.
//  - "Local": uploads a file the user picks and has the board load it;
//  - "Remote": the board's files, each with "Activate", "Download" and
//    "Remove" (the list is read again each time the menu opens; see
//    BoardFileMenu for what of the board's list is offered);
//  - "Export All Settings": the board saves its calibration into a new
//    file, which is downloaded.
// Failures go to the main window's status bar.
class CalibrationCommands : public QObject {
    Q_OBJECT

public:
    CalibrationCommands(MainWindow& window, QAction* pLocal, QMenu* pRemote, QAction* pExport);

    void local();
    // The commands of a file of "Remote"; a name that is not the plain name
    // of a file of its own is refused in the status bar and nothing is
    // sent.
    void activate(const std::string& name);
    void download(const std::string& name);
    void remove(const std::string& name);
    void exportAll();

private:
    // Runs `action`; an exception derived from std::exception ends it and
    // shows its text in the status bar.
    template <typename F>
    void guarded(F action);
    void status(const QString& text);

    MainWindow& window;
};

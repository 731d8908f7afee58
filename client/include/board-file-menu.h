#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QMenu;

// A menu of the board's files of one extension, read afresh from the board
// each time it is about to show (the File menu's calibration files, the
// test images of "Image Control"): one submenu per file, titled with its
// name, in the order of the board's list, holding "Activate", "Download"
// and "Remove" for that file. A board without such files gives the single
// entry "Not Found", which does nothing; a failed list leaves the menu
// empty, with the failure in the status bar.
//
// What a board may send is bounded here:
//  - a list of more than t_common::BoardLimits::menuEntries names is
//    refused as a whole, like a failed list: the menu stays empty and the
//    status bar names the limit (the entries of an earlier list are gone
//    too, for they may name files that are no longer there);
//  - a name that is not the plain name of a file of its own
//    (LocalFiles::isPlainName: "../x.xml", "a/b.xml", a bidirectional
//    control) is left out, and the status bar says how many were;
//  - a file's submenu gets its three entries only when it is about to
//    show, so that a long list opens at once.
// A command runs only for a plain name; its exceptions (std::exception)
// go to the status bar.
class BoardFileMenu : public QObject {
    Q_OBJECT

public:
    // What the entries of a file's submenu do with the file's name.
    struct Commands {
        std::function<void(const std::string& name)> activate;
        std::function<void(const std::string& name)> download;
        std::function<void(const std::string& name)> remove;
    };
    // The messages about the board's list.
    struct Texts {
        // What the list holds, as a message names it: "calibration files".
        QString what;
        // The status bar's text when `count` names were left out.
        std::function<QString(int count)> leftOut;
    };
    using Status = std::function<void(const QString& text)>;

    // Fills `pMenu` (which owns the new object) with the board's files of
    // `extension` in the board folder "." each time it is about to show.
    BoardFileMenu(QMenu* pMenu, std::string extension, Texts texts, Commands commands, Status status);

    // Reads the board's list and fills the menu.
    void fill();

    // The board's file names of `extension` in its folder ".", in the
    // board's order, as far as they are plain: a list of more than
    // BoardLimits::menuEntries names is refused (entriesCheck), the names
    // that are not plain are left out and their count goes to `status`
    // (texts.leftOut). The request's exceptions pass.
    static std::vector<std::string> plainNames(const std::string& extension, const Texts& texts,
                                               const Status& status);

    // Refuses a list of `count` names from the board that would become a
    // menu or a list (std::length_error, naming the limit) when it holds
    // more than BoardLimits::menuEntries; `what` names what it holds.
    static void entriesCheck(size_t count, const QString& what);

    // `name` as the title of a menu entry: "&" shows as itself, not as a
    // mnemonic.
    static QString entryTitle(const std::string& name);

private:
    void fileMenuFill(QMenu* pFile, const std::string& name);
    // Runs `command` for `name` when it is plain; failures to the status
    // bar.
    void run(const std::function<void(const std::string&)>& command, const std::string& name);

    QMenu* pMenu;
    std::string extension;
    Texts texts;
    Commands commands;
    Status status;
};

/*
 * Fills a menu of the board's files with one extension each time the menu is about to show. The
 * board's list is refused when it is longer than BoardLimits::menuEntries, and names that are not
 * plain file names are dropped. Each remaining name gets a submenu of Activate, Download and
 * Remove, which runs the caller's commands. Errors at every step go to the status callback and do
 * not leave the Qt slot.
 */
#include "board-file-menu.h"

#include "board-limits.h"
#include "local-files.h"
#include "rest/file-system.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

using t_common::BoardLimits;

BoardFileMenu::BoardFileMenu(QMenu* pMenu, std::string extension, Texts texts, Commands commands, Status status)
    : QObject(pMenu)
    , pMenu(pMenu)
    , extension(std::move(extension))
    , texts(std::move(texts))
    , commands(std::move(commands))
    , status(std::move(status))
{
    // The list is read again on each opening, so it follows files that were added to or removed
    // from the board since the last one.
    connect(pMenu, &QMenu::aboutToShow, this, &BoardFileMenu::fill);
}

void BoardFileMenu::entriesCheck(size_t count, const QString& what)
{
    // A count equal to the limit still passes, and one more throws. fill() then shows that refusal
    // and offers no entry.
    if (count <= size_t(BoardLimits::menuEntries)) {
        return;
    }
    throw std::length_error(
        BoardLimits::refusal(tr("The board's list of %1 (%2 names)").arg(what).arg(count).toStdString(),
                             tr("%1 names").arg(BoardLimits::menuEntries).toStdString(),
                             tr("none is offered").toStdString()));
}

QString BoardFileMenu::entryTitle(const std::string& name)
{
    // A single '&' in a menu title marks a shortcut letter, so doubling it shows the name as it
    // is: "a&b.xml" becomes "a&&b.xml".
    return QString::fromStdString(name).replace('&', "&&");
}

void BoardFileMenu::fill()
{
    // The submenus of the last showing go with their entries; clear() would
    // leave them to the menu until it is destroyed.
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->menu() && pAction->menu()->parent() == pMenu) {
            pAction->menu()->deleteLater();
        }
    }
    // The menu is cleared before the board is asked, so a failed listing leaves it empty rather
    // than stale.
    pMenu->clear();
    std::vector<std::string> names;
    try {
        names = plainNames(extension, texts, status);
    } catch (const std::exception& e) {
        status(QString::fromUtf8(e.what()));
        return;
    }
    for (const std::string& name : names) {
        // Each file's submenu stays empty until it first opens. The lambda holds its own copy of
        // the name.
        QMenu* pFile = pMenu->addMenu(entryTitle(name));
        connect(pFile, &QMenu::aboutToShow, this, [this, pFile, name] { fileMenuFill(pFile, name); });
    }
    // The menu is empty here when the board listed nothing or every name was left out.
    if (pMenu->isEmpty()) {
        pMenu->addAction(tr("Not Found"));
    }
}

std::vector<std::string> BoardFileMenu::plainNames(const std::string& extension, const Texts& texts,
                                                   const Status& status)
{
    std::vector<std::string> names;
    rest::FileSystem().list(names, extension, ".");
    entriesCheck(names.size(), texts.what);
    // The stable partition keeps the board's order among the plain names and moves the others
    // behind them, so a single erase drops them all.
    const auto plainEnd = std::stable_partition(names.begin(), names.end(), &LocalFiles::isPlainName);
    const int leftOut = int(names.end() - plainEnd);
    names.erase(plainEnd, names.end());
    if (leftOut > 0) {
        status(texts.leftOut(leftOut));
    }
    return names;
}

void BoardFileMenu::fileMenuFill(QMenu* pFile, const std::string& name)
{
    // A submenu is filled only once; later openings find the three actions already there.
    if (!pFile->isEmpty()) {
        return;
    }
    // The pairs point at the members of commands, so each action calls this object's stored
    // function.
    const std::pair<QString, std::function<void(const std::string&)>*> entries[] = {
        {tr("Activate"), &commands.activate}, {tr("Download"), &commands.download}, {tr("Remove"), &commands.remove}};
    for (const auto& [text, pCommand] : entries) {
        connect(pFile->addAction(text), &QAction::triggered, this, [this, pCommand, name] { run(*pCommand, name); });
    }
}

void BoardFileMenu::run(const std::function<void(const std::string&)>& command, const std::string& name)
{
    try {
        // Any std::exception, whether from plainName or from the command, becomes a status line.
        command(LocalFiles::plainName(name));
    } catch (const std::exception& e) {
        status(QString::fromUtf8(e.what()));
    }
}

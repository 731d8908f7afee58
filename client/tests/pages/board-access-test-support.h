#pragma once

// What the tests of the board access pages share: the page test kit, and
// a user's way through a page's drop-down menus.

#include "board-window.h"
#include "modal-watcher.h"
#include "page-controls.h"
#include "user-actions.h"
#include "widget-shot.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace lumidesk::test {

// The push button of `root` that carries a drop-down menu.
inline QPushButton* menuButton(QWidget& root)
{
    for (QPushButton* pButton : root.findChildren<QPushButton*>()) {
        if (pButton->menu()) {
            return pButton;
        }
    }
    throw std::logic_error("no button with a menu");
}

// Opens `pMenu` as a user does (it fills itself as it is about to show)
// and returns the texts of its entries.
inline QStringList menuOpen(QMenu* pMenu)
{
    pMenu->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    QStringList texts;
    for (QAction* pAction : pMenu->actions()) {
        texts << pAction->text();
    }
    return texts;
}

// Opens `pMenu`, picks its entry `text` and lets the menu close.
inline void menuChoose(QMenu* pMenu, const QString& text)
{
    menuOpen(pMenu);
    QAction* pAction = actionOf(pMenu->actions(), text);
    pMenu->hide();
    pAction->trigger();
    QCoreApplication::processEvents();
}

// The submenu `text` of `pMenu`, after opening `pMenu`.
inline QMenu* submenuOf(QMenu* pMenu, const QString& text)
{
    menuOpen(pMenu);
    QMenu* pSubmenu = actionOf(pMenu->actions(), text)->menu();
    pMenu->hide();
    if (!pSubmenu) {
        throw std::logic_error("no submenu " + text.toStdString());
    }
    return pSubmenu;
}

}  // namespace lumidesk::test

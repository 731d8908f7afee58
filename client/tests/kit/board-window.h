#pragma once

#include "chip-folder.h"

#include "board-sim/server.h"

#include <QString>
#include <QVector>

#include <json/value.h>

#include <memory>
#include <vector>

class AbstractWidget;
class CentralWidget;
class MainWindow;
class QAction;

namespace lumidesk::test {

// A main window connected to a simulated tuning server, as a user meets the
// program: the server (board_sim::Server) listens on a free loopback port
// with its file area in the test's folder, a chip file names the pages, the
// preferences point at the server, and the window starts with that chip
// selected and shows itself (offscreen).
//
//     BoardWindow board({{"Auto Exposure"}});
//     auto& page = board.showPage<AeWidget>("Auto Exposure");
//     board.requestsClear();
//     ... change a control as a user would ...
//     ASSERT_EQ(board.requests().size(), 1u);
//     EXPECT_EQ(board.requests()[0]["id"].asInt(), ...);
//
// Every page class of the program is registered (pagesRegister), as in the
// program. The program's globals (`config`, `chips`) are set for the window
// and put back to their first state when the fixture goes, so tests do not
// leak settings into each other.
class BoardWindow {
public:
    struct Options {
        QVector<ChipPage> pages;
        QString chipName = "Simulated";
        int inputMax = 2;
        int ispMax = 1;
        bool isShown = true;
    };

    explicit BoardWindow(const QVector<ChipPage>& pages = {});
    explicit BoardWindow(const Options& options);
    ~BoardWindow();

    BoardWindow(const BoardWindow&) = delete;
    BoardWindow& operator=(const BoardWindow&) = delete;

    board_sim::Server& board() { return *pBoard; }
    MainWindow& window() { return *pWindow; }

    // The request documents the board received since the window was built
    // or since requestsClear(), oldest first.
    std::vector<Json::Value> requests() const;
    void requestsClear();
    // The "function" texts of requests(), for messages and quick checks.
    std::vector<std::string> functions() const;

    // The page container and its pages.
    CentralWidget& container();
    // The page at `index` of the container.
    AbstractWidget* page(int index);
    // Clicks the Template dock's row of the first page named `name` and
    // returns that page, now shown.
    AbstractWidget& showPage(const QString& name);
    template <typename Page>
    Page& showPage(const QString& name)
    {
        return dynamic_cast<Page&>(showPage(name));
    }

    // The tool bar's or a menu's action of that text (mnemonics ignored).
    QAction* action(const QString& text);
    // "Refresh Status".
    void refreshStatus();
    // The status bar's message.
    QString statusText() const;

private:
    std::unique_ptr<board_sim::Server> pBoard;
    std::unique_ptr<MainWindow> pWindow;
    size_t requestsSeen = 0;
};

}  // namespace lumidesk::test

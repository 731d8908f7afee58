#pragma once

// The GUI test kit: what every GUI test of lumidesk stands on.
//
// - The test main (gui-test-main.cpp) gives each test executable a
//   QApplication on the offscreen platform and the resource images, moves
//   the process into a temporary HOME and working directory before the
//   program's globals (`config`, `chips`) are built, and runs every test in
//   a fresh folder on top of that. No test touches the real home folder.
// - ModalWatcher (modal-watcher.h) answers message boxes, file and input
//   dialogs and any exec() in order, keeps what they showed, and fails the
//   test on a modal window nobody expected: no test blocks on one.
// - ChipFolder (chip-folder.h) writes chip description files into the
//   folder "chip" of the working directory, where the catalogue looks.
//
// A page test, once the main window exists, reads like the user's session:
// a simulated tuning server (board_sim::Server) on a free loopback port, a
// chip naming the page, a main window connected to that server, the page
// shown; then the test changes a control as a user would and asserts the
// request the board received and the values the controls show:
//
//     TEST(AutoExposurePage, SetPointEditSendsTheWholeRecord)
//     {
//         BoardWindow window({{"Auto Exposure"}});   // server + chip + window
//         auto& page = window.showPage<AeWidget>("Auto Exposure");
//         QTest::keyClicks(page.row("Set Point").lineEdit(), "120\n");
//         EXPECT_EQ(window.board().lastExchange().request["id"], ...);
//         EXPECT_EQ(page.row("Set Point").value(), 120);
//     }
//
// BoardWindow (board-window.h, the main-window fixture, with every request
// recorded by the server) comes with the main window itself, in the page
// test kit (lumidesk_page_test_kit): it also makes the board answer
// otherwise (boardFails, boardReplies, boardEditSet) and holds its files.
// Its companions there: page-controls.h finds a page's controls as a user
// sees them and decodes the records a request carried, user-actions.h edits
// them as a user does. view-actions.h acts on item views.

#include "chip-folder.h"
#include "modal-watcher.h"

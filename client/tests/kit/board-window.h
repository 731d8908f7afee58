#pragma once

#include "chip-folder.h"
#include "json-print.h"

#include "board-sim/server.h"
#include "module/document-download.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

#include <json/value.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AbstractWidget;
class CentralWidget;
class MainWindow;
class QAction;
class QLabel;

namespace lumidesk::test {

// A change the board makes to its own replies: `edit` sees each request and
// may change the board's reply to it (a hostile file name, a refusal).
using ReplyEdit = std::function<void(const Json::Value& jRequest, Json::Value& jReply)>;

// The time bound of a whole-document download (DocumentDownload), `ms`
// for as long as the object lives.
class DocumentTimeMax {
public:
    explicit DocumentTimeMax(long ms) : before(DocumentDownload::timeMaxMs) { DocumentDownload::timeMaxMs = ms; }
    ~DocumentTimeMax() { DocumentDownload::timeMaxMs = before; }

    DocumentTimeMax(const DocumentTimeMax&) = delete;
    DocumentTimeMax& operator=(const DocumentTimeMax&) = delete;

    // The bound as it stood before this object changed it.
    long beforeMs() const { return before; }

private:
    long before;
};

// `edit` applied to the board's replies to the command `id`.
ReplyEdit onCommand(int id, std::function<void(Json::Value& jReply)> edit);

// A board's reply: a success carrying `fields` (an "error" or "message"
// among them stays as it is).
Json::Value replySuccess(const Json::Value& fields = Json::Value(Json::objectValue));
// A board's reply: the failure `message`.
Json::Value replyFailure(const std::string& message);
// A board's reply: a success whose record `key` holds `size` zero bytes (a
// record of the wrong size, say).
Json::Value replyRecord(const std::string& key, unsigned int size);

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
// program. A reply a test sets (boardReplies) is made when it is set, not
// when the request comes. While the window lives every request waits at
// least TimeoutLeastSeconds for its reply, and a whole-document download
// may take as long: a large reply reaches the page however busy the
// machine is. A test of a time-out sets the time-outs back to the
// program's own (rest::Abstract::timeoutLeastSet(0), DocumentTimeMax of
// documentTimeOwnMs()). The program's globals (`config`, `chips`) are set
// for the window and put back to their first state when the fixture goes,
// so tests do not leak settings into each other.
class BoardWindow {
public:
    struct Options {
        QVector<ChipPage> pages;
        QString chipName = "Simulated";
        int inputMax = 2;
        int ispMax = 1;
        bool isShown = true;
    };

    // The least time-out of a request while the window lives, in seconds:
    // far beyond any test's need, within the test's own time limit.
    static constexpr int TimeoutLeastSeconds = 60;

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
    // The board's reply to its latest request of that "function";
    // std::logic_error when there is none.
    Json::Value lastReply(const std::string& function) const;

    // What a user sees when the board fails: the board answers every
    // request of command `id` with the error `message` ("Server: <message>"
    // in the status bar), with `reply` as it stands (a record of the wrong
    // size, say), or with no reply at all, until boardRecovers(id). The
    // board still handles the request as it would.
    void boardFails(int id, const std::string& message);
    void boardReplies(int id, const Json::Value& reply);
    void boardSilent(int id);
    void boardRecovers(int id);
    // The same for the requests of that "function" text
    // ("rest::Ae::configGet(...)"), as the board's log names them.
    void boardFails(const std::string& function, const std::string& message);
    void boardReplies(const std::string& function, const Json::Value& reply);
    void boardRecovers(const std::string& function);
    // From now on `edit` changes the board's own replies (empty: none);
    // answers set by "function" go out instead of the edited reply.
    void boardEditSet(ReplyEdit edit);

    // The board's files: the path of the board file `name` in the board's
    // file area (what GET "/<name>" serves), and a file written there (its
    // folders made).
    QString boardPath(const std::string& name) const;
    void boardWrite(const std::string& name, const QByteArray& bytes);
    // The board's log lines ("GET /a.xml -> 200, 5 bytes") since the
    // window was built or since requestsClear(), oldest first.
    std::vector<std::string> boardLog() const;

    // The page container and its pages.
    CentralWidget& container();
    // The page at `index` of the container, its controls built (a page not
    // shown yet has none of its own otherwise).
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
    // How long the status bar keeps its message, in ms, as its own timer
    // says (QStatusBar runs one while a message has a time-out); 0 while
    // the message stays until it is replaced.
    int statusTimeoutMs() const;
    // The program's own time bound of a whole-document download, in ms, as
    // it stood before the window gave downloads more: what a page sends
    // with DocumentTimeMax bound(board.documentTimeOwnMs()).
    long documentTimeOwnMs() const { return documentTime.beforeMs(); }
    // The status bar's LED (the label named "LED"), or null.
    QLabel* led() const;

private:
    struct Answers;
    struct SettingsBefore;

    std::unique_ptr<SettingsBefore> pBefore;
    // A calibration file of 16 MiB, say, gets time enough too.
    DocumentTimeMax documentTime{long(TimeoutLeastSeconds) * 1000};
    std::shared_ptr<Answers> pAnswers;
    std::unique_ptr<board_sim::Server> pBoard;
    std::unique_ptr<MainWindow> pWindow;
    uint64_t requestsSeen = 0;
    size_t logSeen = 0;
};

// The requests whose "function" starts with `function` (the whole text,
// "rest::Ca::configSet(...)", or its start, "rest::Ca::configSet"), among
// `requests` or among the board's requests since requestsClear().
std::vector<Json::Value> requestsOf(const std::vector<Json::Value>& requests, const std::string& function);
std::vector<Json::Value> requestsOf(const BoardWindow& board, const std::string& function);
// The "id" of each of the board's requests since requestsClear(), oldest
// first.
std::vector<int> requestIds(const BoardWindow& board);
// `request` without what carries the time of day it was sent (the
// calibration request's "time"): two requests sent a second apart compare
// equal.
Json::Value timeless(Json::Value request);
// Whether any request writes to the board (anything but a Get).
bool anyWrite(const std::vector<Json::Value>& requests);
// The board's requests since requestsClear() only read ("a read sends
// nothing back"); the failure names the first that writes.
::testing::AssertionResult onlyReads(const BoardWindow& board);

// The status bar's LED: whether it shows the green or the red image, and
// its tool tip.
struct Led {
    bool isGreen;
    bool isRed;
    QString tip;
};
Led ledOf(const BoardWindow& board);

// The board's main window at its minimum size, rendered (and kept as
// <name>.png where LUMIDESK_SHOTS says): a page as a user with a small
// screen sees it.
QImage shootSmallest(BoardWindow& board, const QString& name);

}  // namespace lumidesk::test

/*
 * Builds the main-window fixture. The constructor starts a simulated board on a free port, sends
 * its log lines and reply edits through a shared, mutex-guarded Answers, writes a chip file, saves
 * and redirects the global settings, and creates the window last. The destructor destroys the
 * window first, then stops the board and restores the settings. Request and log queries read what
 * the board recorded and skip whatever lies at or below the marks requestsClear() sets. The free
 * helpers build reply documents, filter requests by their "function" text and read the window's
 * status bar.
 */
#include "board-window.h"
#include "page-controls.h"

#include "base64.h"
#include "chip/chip.h"
#include "config/config.h"
#include "json-app.h"
#include "main-window.h"
#include "module/central-widget.h"
#include "module/pages.h"
#include "rest/abstract.h"
#include "widget-shot.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

namespace lumidesk::test {

// What the test makes the board answer, and what the board logged; shared
// with the server's threads.
struct BoardWindow::Answers {
    // Guards both edit and log: the server's threads read the edit and append lines while the test
    // thread sets the edit or reads the log.
    std::mutex mutex;
    ReplyEdit edit;
    // Only grows; boardLog() hides the first logSeen lines rather than erasing them.
    std::vector<std::string> log;
};

ReplyEdit onCommand(int id, std::function<void(Json::Value& jReply)> edit)
{
    return [id, edit](const Json::Value& jRequest, Json::Value& jReply) {
        // The "id" is compared as an int; a request without one reads as 0.
        if (jRequest["id"].asInt() == id) {
            edit(jReply);
        }
    };
}

Json::Value replySuccess(const Json::Value& fields)
{
    // Anything but an object is replaced by an empty object, so replySuccess() with no argument
    // gives {"error":0,"message":""}.
    Json::Value jReply = fields.isObject() ? fields : Json::Value(Json::objectValue);
    if (!jReply.isMember("error")) {
        jReply["error"] = 0;
    }
    if (!jReply.isMember("message")) {
        jReply["message"] = "";
    }
    return jReply;
}

Json::Value replyFailure(const std::string& message)
{
    Json::Value jReply;
    jReply["error"] = 1;
    jReply["message"] = message;
    return jReply;
}

Json::Value replyRecord(const std::string& key, unsigned int size)
{
    const std::string bytes(size, '\0');
    Json::Value jReply = replySuccess();
    // The record is `size` zero bytes, Base64-encoded under `key`: a size of 3 gives four Base64
    // characters.
    jReply[key] = t_common::Base64::encode(bytes.data(), size);
    return jReply;
}

// The settings the window changes, as they were before it.
struct BoardWindow::SettingsBefore {
    QString type;
    int index;
    QVector<cfg::Server::Http::Host> hosts;
    QString chipName;
    bool isViewTemplate;
    bool isViewTransfer;
};

BoardWindow::BoardWindow(const QVector<ChipPage>& pages)
    : BoardWindow(Options{pages})
{
}

BoardWindow::BoardWindow(const Options& options) : pAnswers(std::make_shared<Answers>())
{
    board_sim::Server::Options serverOptions;
    // Port 0 lets the system choose a free port; pBoard->port() reads back the one it chose when
    // the preferences are set below.
    serverOptions.port = 0;
    serverOptions.root = (QDir::currentPath() + "/board").toStdString();
    // Each lambda holds its own shared_ptr to Answers, so Answers stays alive for as long as the
    // server keeps the lambda.
    serverOptions.log = [answers = pAnswers](const std::string& line) {
        std::lock_guard<std::mutex> lock(answers->mutex);
        answers->log.push_back(line);
    };
    pBoard = std::make_unique<board_sim::Server>(serverOptions);
    pBoard->replyEditSet([answers = pAnswers](const Json::Value& jRequest, Json::Value& jReply) {
        ReplyEdit edit;
        {
            // The edit is copied under the lock and called outside it, so a slow edit does not
            // hold the mutex while boardEditSet() replaces it.
            std::lock_guard<std::mutex> lock(answers->mutex);
            edit = answers->edit;
        }
        if (edit) {
            edit(jRequest, jReply);
        }
    });
    pBoard->start();

    // Every page of the program, as the program registers them.
    pagesRegister(PageRegistry::instance());
    // The chip file is written before searchChips(), so the catalogue finds the chip that chipName
    // selects below.
    ChipFolder().write("simulated.xml", options.chipName, options.inputMax, options.ispMax, options.pages);
    chips.searchChips();

    // Everything the fixture changes is saved before the first change, for the destructor to put
    // back.
    pBefore.reset(new SettingsBefore{config.preferences.server.type, config.preferences.server.http.index,
                                     config.preferences.server.http.collection, config.setting.chipName,
                                     config.setting.isViewTemplate, config.setting.isViewTransfer});
    config.preferences.server.type = "http";
    // The only host is the board on loopback at the port it bound; index 0 selects it.
    config.preferences.server.http.collection = {{"127.0.0.1", static_cast<unsigned short>(pBoard->port())}};
    config.preferences.server.http.index = 0;
    config.setting.chipName = options.chipName;
    config.setting.isViewTemplate = true;
    config.setting.isViewTransfer = true;

    // The board runs in this process, on a machine that may be busy with
    // much else: its replies get time enough, however large (and so do the
    // documents a page downloads whole: documentTime).
    rest::Abstract::timeoutLeastSet(TimeoutLeastSeconds);

    // Created only after the settings point at the board and the chip.
    pWindow = std::make_unique<MainWindow>();
    if (options.isShown) {
        pWindow->resize(1280, 800);
        pWindow->show();
        // Even offscreen, the window must be exposed before a test clicks or renders it.
        // EXPECT_TRUE records a failure, and the fixture goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pWindow.get()));
    }
}

BoardWindow::~BoardWindow()
{
    // The window goes while the board still runs; then time-outs return to the program's own, the
    // board stops, and the settings are restored.
    pWindow.reset();
    rest::Abstract::timeoutLeastSet(0);
    pBoard->stop();
    const SettingsBefore& before = *pBefore;
    config.preferences.server.type = before.type;
    config.preferences.server.http.index = before.index;
    config.preferences.server.http.collection = before.hosts;
    config.setting.chipName = before.chipName;
    config.setting.isViewTemplate = before.isViewTemplate;
    config.setting.isViewTransfer = before.isViewTransfer;
}

std::vector<Json::Value> BoardWindow::requests() const
{
    std::vector<Json::Value> documents;
    for (const board_sim::Server::Exchange& exchange : pBoard->exchanges()) {
        // With requestsSeen at 7 after a clear, exchanges 8, 9 and so on are returned; at 0, every
        // exchange counts.
        if (exchange.sequence > requestsSeen) {
            documents.push_back(exchange.request);
        }
    }
    return documents;
}

void BoardWindow::requestsClear()
{
    const std::vector<board_sim::Server::Exchange> exchanges = pBoard->exchanges();
    // With no exchanges yet, the mark stays where it was.
    requestsSeen = exchanges.empty() ? requestsSeen : exchanges.back().sequence;
    std::lock_guard<std::mutex> lock(pAnswers->mutex);
    // The log gets its own mark, so boardLog() also starts from this point.
    logSeen = pAnswers->log.size();
}

void BoardWindow::boardFails(int id, const std::string& message)
{
    boardReplies(id, replyFailure(message));
}

void BoardWindow::boardReplies(int id, const Json::Value& reply)
{
    // The reply is serialized at this call, so later changes to `reply` do not reach the board.
    pBoard->replyReplace(id, t_common::JsonApp::toString(reply, ""));
}

void BoardWindow::boardSilent(int id)
{
    // An empty reply text stands for no reply at all.
    pBoard->replyReplace(id, std::string());
}

void BoardWindow::boardRecovers(int id)
{
    pBoard->replyRestore(id);
}

void BoardWindow::boardFails(const std::string& function, const std::string& message)
{
    boardReplies(function, replyFailure(message));
}

void BoardWindow::boardReplies(const std::string& function, const Json::Value& reply)
{
    pBoard->replyReplace(function, t_common::JsonApp::toString(reply, ""));
}

void BoardWindow::boardRecovers(const std::string& function)
{
    pBoard->replyRestore(function);
}

void BoardWindow::boardEditSet(ReplyEdit edit)
{
    std::lock_guard<std::mutex> lock(pAnswers->mutex);
    pAnswers->edit = std::move(edit);
}

QString BoardWindow::boardPath(const std::string& name) const
{
    // Joins `name` onto the board's root, so "a/b.xml" lands in a subfolder.
    return QString::fromStdString((pBoard->root() / name).string());
}

void BoardWindow::boardWrite(const std::string& name, const QByteArray& bytes)
{
    const QString path = boardPath(name);
    // In a void function, ASSERT_* returns on failure, so nothing is written when the folders
    // cannot be made; the path goes into the failure message.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath())) << qPrintable(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    ASSERT_EQ(file.write(bytes), bytes.size()) << qPrintable(path);
}

std::vector<std::string> BoardWindow::boardLog() const
{
    std::lock_guard<std::mutex> lock(pAnswers->mutex);
    // min keeps the start within the log, giving an empty result rather than an iterator past the
    // end.
    return std::vector<std::string>(pAnswers->log.begin() + std::min(logSeen, pAnswers->log.size()), pAnswers->log.end());
}

std::vector<std::string> BoardWindow::functions() const
{
    std::vector<std::string> texts;
    for (const Json::Value& jRequest : requests()) {
        texts.push_back(jRequest["function"].asString());
    }
    return texts;
}

Json::Value BoardWindow::lastReply(const std::string& function) const
{
    const std::vector<board_sim::Server::Exchange> exchanges = pBoard->exchanges();
    // Searches from the newest exchange and compares the whole function text, unlike requestsOf's
    // prefix match.
    for (auto it = exchanges.rbegin(); it != exchanges.rend(); ++it) {
        if (it->request["function"].asString() == function) {
            return it->reply;
        }
    }
    throw std::logic_error("the board has received no request " + function);
}

CentralWidget& BoardWindow::container()
{
    // dynamic_cast gives null when there is no central widget or it is of another class.
    auto* pContainer = dynamic_cast<CentralWidget*>(pWindow->centralWidget());
    if (!pContainer) {
        throw std::logic_error("the main window has no page container");
    }
    return *pContainer;
}

AbstractWidget* BoardWindow::page(int index)
{
    // A null widget for an out-of-range index, or a widget that is not a page, returns null
    // without being built.
    auto* pPage = dynamic_cast<AbstractWidget*>(container().stack()->widget(index));
    // A page builds its controls when first shown; a test looks at them
    // before that.
    if (pPage) {
        pPage->ensureBuilt();
    }
    return pPage;
}

AbstractWidget& BoardWindow::showPage(const QString& name)
{
    // The first tree view among the window's children serves as the Template dock; only its
    // top-level rows in column 0 are compared.
    auto* pTree = pWindow->findChild<QTreeView*>();
    QAbstractItemModel* pModel = pTree->model();
    for (int row = 0; row < pModel->rowCount(); ++row) {
        const QModelIndex index = pModel->index(row, 0);
        if (pModel->data(index).toString() == name) {
            pTree->setCurrentIndex(index);
            // Processing events lets the selection change switch the stacked widget before
            // currentWidget() is read.
            QCoreApplication::processEvents();
            auto* pPage = dynamic_cast<AbstractWidget*>(container().stack()->currentWidget());
            if (!pPage) {
                throw std::logic_error("no page is shown for " + name.toStdString());
            }
            return *pPage;
        }
    }
    throw std::logic_error("the Template dock has no row " + name.toStdString());
}

QAction* BoardWindow::action(const QString& text)
{
    return actionOf(*pWindow, text);
}

void BoardWindow::refreshStatus()
{
    action("Refresh Status")->trigger();
}

QString BoardWindow::statusText() const
{
    return pWindow->statusBar()->currentMessage();
}

int BoardWindow::statusTimeoutMs() const
{
    // Only direct children are searched. The first active timer gives the time-out; with none
    // active, the message has no time-out and 0 is returned.
    for (const QTimer* pTimer : pWindow->statusBar()->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (pTimer->isActive()) {
            return pTimer->interval();
        }
    }
    return 0;
}

QLabel* BoardWindow::led() const
{
    return pWindow->statusBar()->findChild<QLabel*>("LED");
}

namespace {

bool isRead(const std::string& function)
{
    // A read is any function text containing "Get(", as "rest::Ae::configGet(...)" does; every
    // other text counts as a write.
    return function.find("Get(") != std::string::npos;
}

}  // namespace

std::vector<Json::Value> requestsOf(const std::vector<Json::Value>& requests, const std::string& function)
{
    std::vector<Json::Value> found;
    for (const Json::Value& jRequest : requests) {
        // rfind(function, 0) == 0 tests for a prefix: "rest::Ca::configSet" matches
        // "rest::Ca::configSet(...)".
        if (jRequest["function"].asString().rfind(function, 0) == 0) {
            found.push_back(jRequest);
        }
    }
    return found;
}

std::vector<Json::Value> requestsOf(const BoardWindow& board, const std::string& function)
{
    return requestsOf(board.requests(), function);
}

std::vector<int> requestIds(const BoardWindow& board)
{
    std::vector<int> result;
    for (const Json::Value& request : board.requests()) {
        result.push_back(request["id"].asInt());
    }
    return result;
}

Json::Value timeless(Json::Value request)
{
    // Only calibrationGet requests lose "time"; the rest return unchanged. `request` is taken by
    // value, so the caller's document is untouched.
    if (request.isObject() && request["function"].asString().rfind("rest::Camera::calibrationGet", 0) == 0) {
        request.removeMember("time");
    }
    return request;
}

bool anyWrite(const std::vector<Json::Value>& requests)
{
    for (const Json::Value& jRequest : requests) {
        if (!isRead(jRequest["function"].asString())) {
            return true;
        }
    }
    return false;
}

::testing::AssertionResult onlyReads(const BoardWindow& board)
{
    for (const std::string& function : board.functions()) {
        if (!isRead(function)) {
            // Stops at the first write and names it in the failure.
            return ::testing::AssertionFailure() << "the page sent " << function;
        }
    }
    return ::testing::AssertionSuccess();
}

QImage shootSmallest(BoardWindow& board, const QString& name)
{
    MainWindow& window = board.window();
    // Processing events after the resize lets the layout settle at the minimum size before the
    // render.
    window.resize(window.minimumSize());
    QCoreApplication::processEvents();
    return shoot(window, name);
}

Led ledOf(const BoardWindow& board)
{
    QLabel* pLed = board.led();
    if (!pLed) {
        // Without an LED: neither colour and an empty tip.
        return {false, false, QString()};
    }
    const QImage image = pLed->pixmap(Qt::ReturnByValue).toImage();
    // Compares the shown pixmap with each resource image; an image matching neither gives false
    // for both.
    return {image == QPixmap(":/images/green.png").toImage(), image == QPixmap(":/images/red.png").toImage(),
            pLed->toolTip()};
}

}  // namespace lumidesk::test

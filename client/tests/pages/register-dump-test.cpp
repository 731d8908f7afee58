// Register dumps of the ISP register page: every module's register map in
// one JSON file, as the board describes it.

#include "isp-register-page.h"

#include "modal-watcher.h"
#include "user-actions.h"

#include "board-limits.h"
#include "json-app.h"
#include "main-window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace lumidesk::test {
namespace {

// A dump without the value of the frame counter, which moves.
Json::Value withoutFrameCounter(Json::Value jDump)
{
    // A module whose "map" is null, as a failed module's is, holds no registers, so the inner loop
    // visits nothing for it.
    for (Json::Value& jModule : jDump) {
        for (Json::Value& jRegister : jModule["map"]) {
            // Only the register with exactly this name is touched; every other register keeps its
            // value and is still compared.
            if (jRegister["name"] == "frame_counter") {
                // Only "value" goes: the register's name and other members stay, so the comparison
                // still covers where the frame counter sits in the map.
                jRegister.removeMember("value");
            }
        }
    }
    // The dump is taken and returned by value, so the caller's dump keeps its frame counter.
    return jDump;
}

// The dump's progress dialogs as they appeared: what each showed then, and
// what the test does at that moment, before the first module is read.
class ProgressWatch : public QObject {
public:
    // Captured at the Show event, because the dialog is gone once the dump is done and can no
    // longer be asked.
    struct Seen {
        QString title;
        QString label;
        int maximum;
        Qt::WindowModality modality;
        // True only when the dialog has a push button child and the first one found reads
        // "Cancel".
        bool isCancellable;
        int width;
    };

    // With no `onShow` the watch only records. Watching the whole application catches a dialog the
    // page creates inside the click, which no test holds a pointer to beforehand.
    explicit ProgressWatch(std::function<void(QProgressDialog&)> onShow = {})
        : onShow(std::move(onShow))
    {
        qApp->installEventFilter(this);
    }
    // Removing the filter keeps a later test's events from reaching a watch that no longer exists.
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

    QVector<Seen> seen;

protected:
    // Always returns false, so every event still reaches its object: the watch observes and never
    // blocks a dialog.
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        // For any object that is no progress dialog this is null, and the event is let through
        // untouched.
        auto* pDialog = qobject_cast<QProgressDialog*>(pObject);
        if (pEvent->type() == QEvent::Show && pDialog != nullptr) {
            QPushButton* pCancel = pDialog->findChild<QPushButton*>();
            seen.append({pDialog->windowTitle(), pDialog->labelText(), pDialog->maximum(),
                         pDialog->windowModality(), pCancel != nullptr && pCancel->text() == "Cancel",
                         pDialog->width()});
            // Runs inside the Show event itself, so whatever it arranges (a queued click, a silent
            // or stopped board) is in place before the dump goes on.
            if (onShow) {
                onShow(*pDialog);
            }
        }
        return false;
    }

private:
    std::function<void(QProgressDialog&)> onShow;
};

class RegisterDump : public IspRegisterPage {
protected:
    // Every file goes to the current directory, which RegisterDumpStopped's TearDown lists to
    // prove nothing else was written.
    QString path(const QString& name) { return QDir::current().filePath(name); }

    // Clicks the button and chooses `fileName` in its dialog; the name the
    // dialog proposed.
    QString dumpTo(const QString& buttonText, const QString& fileName)
    {
        // Stays empty if no file dialog ever opened.
        QString proposed;
        ModalWatcher modals;
        // The first modal must be the file dialog. A failed ASSERT_TRUE here only leaves the
        // lambda, but it still marks the test as failed.
        modals.then([&proposed, fileName](QWidget* pModal) {
            auto* pDialog = qobject_cast<QFileDialog*>(pModal);
            ASSERT_TRUE(pDialog);
            // The dialog's preselected file is the name it proposes; `value(0)` gives an empty
            // string if there is none.
            proposed = pDialog->selectedFiles().value(0);
            // An empty name cancels the dialog. Tests use this when they want only the proposal,
            // or want a dump that never starts.
            if (fileName.isEmpty()) {
                pDialog->reject();
            } else {
                ModalWatcher::chooseFile(fileName)(pModal);
            }
        });
        // An existing file brings an overwrite question after the file dialog, so a Yes is queued
        // second. With an empty name this check is false and nothing is queued.
        if (QFileInfo::exists(fileName)) {
            modals.then(ModalWatcher::press(QMessageBox::Yes));
        }
        // `modals` lives until the function returns, so its queued answers are in place for every
        // dialog the click opens.
        userClick(button(buttonText));
        return proposed;
    }

    // The dump in `fileName`, whose text must be the one writer's text of
    // the whole document, however the page wrote it.
    Json::Value dumpOf(const QString& fileName)
    {
        // The raw bytes are kept as they are, so that the check below sees the file's exact text.
        const std::string text = bytesOf(fileName).toStdString();
        const Json::Value jDump = t_common::JsonApp::fromString(text);
        // Parsing and writing again with two-space indentation must give the same text back. This
        // proves the file is exactly one document in that form, with no trailing or leftover
        // bytes.
        EXPECT_EQ(text, t_common::JsonApp::toString(jDump, "  "));
        return jDump;
    }
};

TEST_F(RegisterDump, DumpAllWritesEveryModuleWithItsMap)
{
    const QString fileName = path("all.json");
    // Created before the click, so the one progress dialog is seen when it shows.
    ProgressWatch progress;
    dumpTo("Dump All", fileName);
    // A window-modal progress dialog names the module read, and is gone
    // when the dump is done.
    ASSERT_EQ(progress.seen.size(), 1);
    // Counts are 1-based (module 1 of 4) while module ids start at 0.
    EXPECT_EQ(progress.seen[0].label, "Reading module 1 of 4 (Main Control)");
    EXPECT_EQ(progress.seen[0].maximum, 4);
    EXPECT_EQ(progress.seen[0].modality, Qt::WindowModal);
    EXPECT_TRUE(progress.seen[0].isCancellable);
    // After the dump no progress dialog is left as a child of the page.
    EXPECT_TRUE(page->findChildren<QProgressDialog*>().isEmpty());

    // One module list, then one register list per module in list order.
    const auto asked = requestsOf(board, "rest::Reg::statusGet");
    // The module list, then one register list per module: 1 + 4 = 5 requests for the four board
    // modules.
    ASSERT_EQ(asked.size(), 1u + BoardModules.size());
    // The module list request is the one without a "module.id".
    EXPECT_FALSE(asked[0].isMember("module.id"));
    // Request 1 + i asks for id i, so the modules are read in list order, ids 0 to 3.
    for (int i = 0; i < BoardModules.size(); ++i) {
        EXPECT_EQ(asked[1 + i]["module.id"].asInt(), i);
    }
    // No request of any other kind reached the board.
    EXPECT_EQ(board.requests().size(), asked.size());

    const Json::Value jDump = dumpOf(fileName);
    ASSERT_TRUE(jDump.isArray());
    ASSERT_EQ(jDump.size(), static_cast<Json::ArrayIndex>(BoardModules.size()));
    for (int i = 0; i < BoardModules.size(); ++i) {
        const Json::Value& jModule = jDump[i];
        EXPECT_EQ(jModule["module.id"].asInt(), i);
        EXPECT_EQ(jModule["description"].asString(), BoardModules[i].toStdString());
        // jsoncpp keeps an object's members sorted by name, so this checks for exactly these three
        // members and no others.
        EXPECT_EQ(jModule.getMemberNames(), (std::vector<std::string>{"description", "map", "module.id"}));
        ASSERT_TRUE(jModule["map"].isArray());
        EXPECT_GT(jModule["map"].size(), 0u);
    }
    // The map exactly as the board gave it.
    EXPECT_EQ(jDump[3]["map"], board.lastReply("rest::Reg::statusGet(...)")["registers"]);
    // Indented by two spaces.
    EXPECT_TRUE(bytesOf(fileName).startsWith("[\n  {\n    \"description\"")) << bytesOf(fileName).left(40).toStdString();
}

TEST_F(RegisterDump, AModuleWhoseMapFailsIsDumpedWithANullMap)
{
    // The hook turns only module 1's register list reply into a failure; the module list and the
    // other modules are answered as usual.
    board.boardEditSet([](const Json::Value& jRequest, Json::Value& jReply) {
        // The module list request has no "module.id", which reads as null and never equals 1, so
        // the hook leaves it alone.
        if (jRequest["id"].asInt() == RegStatusGet && jRequest["module.id"] == 1) {
            jReply = replyFailure("module 1 is asleep");
        }
    });
    const QString fileName = path("gap.json");
    dumpTo("Dump All", fileName);
    // The board's own failure text reaches the status bar behind "Server: ".
    EXPECT_EQ(board.statusText(), "Server: module 1 is asleep");
    const Json::Value jDump = dumpOf(fileName);
    ASSERT_EQ(jDump.size(), static_cast<Json::ArrayIndex>(BoardModules.size()));
    // The failed module keeps its place and its description from the list; only its map is null,
    // and the member is still written (checked on the next line).
    EXPECT_TRUE(jDump[1]["map"].isNull());
    EXPECT_TRUE(jDump[1].isMember("map"));
    EXPECT_EQ(jDump[1]["description"].asString(), "Black Level");
    // A failure at module 1 does not stop the dump: the modules after it are still read.
    EXPECT_TRUE(jDump[2]["map"].isArray());
    EXPECT_TRUE(jDump[3]["map"].isArray());
}

// What the page showed before a dump that wrote nothing is still shown.
class RegisterDumpStopped : public RegisterDump {
protected:
    // Black Level is chosen and kept.json holds "kept" before each test, so TearDown has a known
    // page and file to compare against.
    void SetUp() override
    {
        RegisterDump::SetUp();
        blackLevelSelected();
        bytesWrite(path("kept.json"), "kept");
    }
    // These checks run after every test of this fixture: the file, the list of .json files in the
    // directory, the chosen module, its five rows, the selected row 1 and its address 0x00000104
    // must all be as SetUp left them.
    void TearDown() override
    {
        EXPECT_EQ(bytesOf(path("kept.json")), "kept") << "the file is left as it was";
        // Only kept.json may be there, so a stopped dump must leave behind no other .json file,
        // partial or complete.
        EXPECT_EQ(QDir::current().entryList({"*.json"}), QStringList{"kept.json"});
        EXPECT_EQ(moduleButton()->text(), "Black Level");
        EXPECT_EQ(rowCount(), 5);
        EXPECT_EQ(view()->selectionModel()->selectedRows().value(0).row(), 1);
        EXPECT_EQ(box("ad")->text(), "0x00000104");
        // The base TearDown comes last, so the checks above run while the page still exists.
        RegisterDump::TearDown();
    }
};

TEST_F(RegisterDumpStopped, CancelWritesNothingAndSaysSo)
{
    // Queued rather than clicked at once, so the click waits for the event loop and the dump has
    // started when it lands.
    ProgressWatch progress([](QProgressDialog& dialog) {
        // Clicked as a user would: the click waits until the dump takes
        // events, between two modules.
        QMetaObject::invokeMethod(dialog.findChild<QPushButton*>(), "click", Qt::QueuedConnection);
    });
    // kept.json exists, so dumpTo also answers Yes to the overwrite question.
    dumpTo("Dump All", path("kept.json"));
    ASSERT_EQ(progress.seen.size(), 1);
    EXPECT_EQ(board.statusText(),
              "ISP Register: the dump was cancelled before module 1 of 4 (Main Control); nothing was written");
    // The cancel is seen before any module is read, so only the list request went out.
    EXPECT_EQ(requestsOf(board, "rest::Reg::statusGet").size(), 1u) << "the module list only";
}

// A Cancel clicked while a module's register list is on its way is seen
// when the dump next takes events: before the next module, or, at the last
// module, before the file is committed.
TEST_F(RegisterDumpStopped, ACancelWhileAListIsOnItsWayWritesNothingAndSaysSo)
{
    // `moduleId` is the register list during which Cancel is clicked, `when` is the wording of the
    // status text, and `requests` is the expected number of statusGet requests: the list plus the
    // modules asked for.
    struct Case {
        int moduleId;
        QString when;
        size_t requests;
    };
    // Id 1 is module 2 of 4, and its cancel shows before module 3, after 1 + 2 = 3 requests. Id 3
    // is the last module, and its cancel shows after it, before the file is committed, after 1 + 4
    // = 5 requests.
    const Case cases[] = {
        {1, "before module 3 of 4 (Exposure Statistics)", 3},
        {3, "after module 4 of 4 (Colour Gains)", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moduleId);
        // Requests are cleared for each case, so the counts are per case.
        board.requestsClear();
        // The click lambda captures `pDialog` by reference, so it reads the dialog recorded at
        // Show when the click finally runs.
        QProgressDialog* pDialog = nullptr;
        ProgressWatch progress([&pDialog](QProgressDialog& dialog) { pDialog = &dialog; });
        board.boardEditSet([&pDialog, &c](const Json::Value& jRequest, Json::Value&) {
            if (jRequest["id"].asInt() == RegStatusGet && jRequest["module.id"] == c.moduleId) {
                // Clicked as a user would, while the reply is on its way.
                QMetaObject::invokeMethod(
                    qApp, [&pDialog] { pDialog->findChild<QPushButton*>()->click(); }, Qt::QueuedConnection);
            }
        });
        dumpTo("Dump All", path("kept.json"));
        // The hook captures locals of this iteration, so it is removed before they go out of scope
        // and before TearDown.
        board.boardEditSet({});
        EXPECT_EQ(board.statusText(), "ISP Register: the dump was cancelled " + c.when + "; nothing was written");
        EXPECT_EQ(requestsOf(board, "rest::Reg::statusGet").size(), c.requests);
    }
}

// A list that comes back null (an HTTP reply without a body, a serial line
// that stays silent) is no answer: the dump stops there.
TEST_F(RegisterDumpStopped, ABoardThatFallsSilentStopsTheDump)
{
    // `stoppedAt` and `missing` fill the two parts of the status text; `requests` counts the
    // statusGet requests that went out.
    struct Case {
        const char* what;
        bool isSilentFromTheStart;
        QString stoppedAt;
        QString missing;
        size_t requests;
    };
    // Silent from the start, only the list request goes out. Silenced after the list came back,
    // module 1's list is asked for once and unanswered: 2 requests.
    const Case cases[] = {
        {"silent from the start", true, "the module list", "no module list came back", 1},
        {"silent after its module list", false, "module 1 of 4 (Main Control)", "no register list came back", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board.requestsClear();
        // Silencing before the click leaves even the module list without an answer.
        if (c.isSilentFromTheStart) {
            board.boardSilent(RegStatusGet);
        }
        // In the second case the silence starts when the progress dialog shows, after the module
        // list has come back.
        ProgressWatch progress([this](QProgressDialog&) { board.boardSilent(RegStatusGet); });
        dumpTo("Dump All", path("kept.json"));
        EXPECT_EQ(board.statusText(),
                  QString("ISP Register: the dump stopped at %1, the board did not answer: %2; nothing was written")
                      .arg(c.stoppedAt, c.missing));
        // The dump asks nothing more once a reply stays silent.
        EXPECT_EQ(requestsOf(board, "rest::Reg::statusGet").size(), c.requests) << "nothing asked after the silence";
        // The board answers again, for the next case and for TearDown.
        board.boardRecovers(RegStatusGet);
    }
}

TEST_F(RegisterDumpStopped, ABoardThatNoLongerAnswersStopsTheDump)
{
    // Stopping the board when the dialog shows turns the first module's request into a failed HTTP
    // POST.
    ProgressWatch progress([this](QProgressDialog&) { board.board().stop(); });
    dumpTo("Dump All", path("kept.json"));
    ASSERT_EQ(progress.seen.size(), 1);
    const QString message = board.statusText();
    // The transport's error text can vary, so only the prefix up to "HTTP POST [" and the suffix
    // are checked.
    EXPECT_TRUE(message.startsWith("ISP Register: the dump stopped at module 1 of 4 (Main Control), the board did "
                                   "not answer: HTTP POST ["))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith("; nothing was written")) << message.toStdString();
}

TEST_F(RegisterDumpStopped, ADumpBeyondItsLimitStopsAndWritesNothing)
{
    // The whole dump of the board's four modules takes `size` bytes: one
    // byte less is refused at the last module.
    page->dump(path("whole.json"), -1);
    // `dump(…, -1)` writes the whole dump. Its byte size is the measure for the limit below.
    const qint64 size = QFileInfo(path("whole.json")).size();
    ASSERT_GT(size, 0);
    QFile::remove(path("whole.json"));
    // One byte below the whole size: the limit is crossed only when the last module's map is
    // added, so the refusal names module 4 of 4.
    page->dumpLimitSet(size_t(size) - 1);
    dumpTo("Dump All", path("kept.json"));
    // Sizes are formatted with the same BoardLimits text the page uses, so the expected message
    // does not depend on the unit chosen.
    const auto bytes = [](qint64 count) {
        return QString::fromStdString(t_common::BoardLimits::bytesText(size_t(count)));
    };
    EXPECT_EQ(board.statusText(), QString("ISP Register: the register dump (%1 with module 4 of 4 (Colour Gains)) "
                                          "exceeds %2, the most that lumidesk accepts from a board; nothing was "
                                          "written")
                                      .arg(bytes(size), bytes(size - 1)));

    // A limit equal to the size is accepted, so a dump of exactly the limit is written in full.
    page->dumpLimitSet(size_t(size));
    page->dump(path("whole.json"), -1);
    EXPECT_EQ(QFileInfo(path("whole.json")).size(), size) << "a dump of the limit's size is written";
    QFile::remove(path("whole.json"));
}

TEST_F(RegisterDump, AFailedModuleListDumpsTheListReadBefore)
{
    // Choosing the module reads the module list before the hook below is set.
    chooseModule("Main Control");
    board.boardEditSet([](const Json::Value& jRequest, Json::Value& jReply) {
        // Only the module list request, the one without a "module.id", fails; register lists are
        // answered.
        if (jRequest["id"].asInt() == RegStatusGet && !jRequest.isMember("module.id")) {
            jReply = replyFailure("list unavailable");
        }
    });
    const QString fileName = path("kept.json");
    dumpTo("Dump", fileName);
    EXPECT_EQ(dumpOf(fileName).size(), static_cast<Json::ArrayIndex>(BoardModules.size()));
}

TEST_F(RegisterDump, ALongModuleNameIsCutInTheDialogWhichStaysWithinTheWindow)
{
    // 300 characters, far wider than the window, so the label must be cut.
    const std::string name(300, 'M');
    // The module list reply is the one with a "name" member, so only the first module's
    // description changes.
    board.boardEditSet(onCommand(RegStatusGet, [&name](Json::Value& jReply) {
        if (jReply.isMember("name")) {
            jReply["name"][0]["description"] = name;
        }
    }));
    ProgressWatch progress;
    dumpTo("Dump All", path("long.json"));
    ASSERT_EQ(progress.seen.size(), 1);
    const QString label = progress.seen[0].label;
    // The label keeps its start and is cut at the end of the name, where an ellipsis (U+2026)
    // comes just before the closing parenthesis.
    EXPECT_TRUE(label.startsWith("Reading module 1 of 4 (MMMM")) << label.toStdString();
    EXPECT_TRUE(label.endsWith(QString(QChar(0x2026)) + ")")) << label.toStdString();
    // The dialog is no wider than the main window, so Cancel stays on screen.
    EXPECT_LE(progress.seen[0].width, board.window().width()) << "its Cancel within reach";
    // The dump keeps the full name, even though the dialog shows it cut.
    EXPECT_EQ(dumpOf(path("long.json"))[0]["description"].asString(), name) << "the dump keeps the whole name";
}

TEST_F(RegisterDump, AModuleListEntryWithoutAUsableIdIsSkippedAndSaidSo)
{
    board.boardEditSet(onCommand(RegStatusGet, [](Json::Value& jReply) {
        if (jReply.isMember("name")) {
            Json::Value jOdd(Json::objectValue);
            // 1 << 32 = 4294967296, outside the range of both int and uint32, so no request can
            // use this id.
            jOdd["module.id"] = Json::Int64(1) << 32;
            jOdd["description"] = "Beyond";
            // The entry is inserted at position 2, between the real modules.
            jReply["name"].insert(2, jOdd);
        }
    }));
    const QString fileName = path("skipped.json");
    dumpTo("Dump All", fileName);
    EXPECT_TRUE(board.statusText().contains("1 entry of the board's module list skipped"))
        << board.statusText().toStdString();
    const auto asked = requestsOf(board, "rest::Reg::statusGet");
    // The skipped entry gets no request, and the real ids 0 to 3 are still asked for in order.
    ASSERT_EQ(asked.size(), 1u + BoardModules.size()) << "no request for the entry skipped";
    for (int i = 0; i < BoardModules.size(); ++i) {
        EXPECT_EQ(asked[1 + i]["module.id"].asInt(), i);
    }
    const Json::Value jDump = dumpOf(fileName);
    ASSERT_EQ(jDump.size(), static_cast<Json::ArrayIndex>(BoardModules.size()));
    // Index 2 is the board's third module, not the inserted entry, so the skipped entry leaves no
    // gap in the dump.
    EXPECT_EQ(jDump[2]["description"].asString(), "Exposure Statistics");
}

TEST_F(RegisterDump, AModuleListBeyondTheLimitDumpsTheListReadBefore)
{
    // The module list is read when the menu opens, before the hook is set. Hiding the menu keeps
    // it from standing in the way of the dump.
    moduleMenuOpen()->hide();
    board.boardEditSet(onCommand(RegStatusGet, [](Json::Value& jReply) {
        if (jReply.isMember("name")) {
            const Json::Value jFirst = jReply["name"][0];
            // menuEntries + 1 entries, 1001 as the message below says, each a copy of the first
            // entry.
            jReply["name"].resize(t_common::BoardLimits::menuEntries + 1);
            for (Json::Value& jModule : jReply["name"]) {
                jModule = jFirst;
            }
        }
    }));
    const QString fileName = path("kept.json");
    dumpTo("Dump All", fileName);
    EXPECT_EQ(board.statusText(), "ISP Register: the board's module list (1001 entries) exceeds 1000 entries, the "
                                  "most that lumidesk accepts from a board; the dump holds the modules read before");
    const Json::Value jDump = dumpOf(fileName);
    // The oversized list is refused, and the dump holds the four modules of the list read before.
    ASSERT_EQ(jDump.size(), static_cast<Json::ArrayIndex>(BoardModules.size()));
    for (int i = 0; i < BoardModules.size(); ++i) {
        EXPECT_EQ(jDump[i]["description"].asString(), BoardModules[i].toStdString());
        EXPECT_TRUE(jDump[i]["map"].isArray());
    }
}

TEST_F(RegisterDump, ARegisterListBeyondTheLimitIsDumpedAsNull)
{
    board.boardEditSet([](const Json::Value& jRequest, Json::Value& jReply) {
        if (jRequest["id"].asInt() == RegStatusGet && jRequest["module.id"] == 1) {
            // registerEntries + 1 = 100001 entries; the entries added by resize are null.
            jReply["registers"].resize(t_common::BoardLimits::registerEntries + 1);
        }
    });
    const QString fileName = path("refused.json");
    dumpTo("Dump All", fileName);
    EXPECT_EQ(board.statusText(),
              "ISP Register: the board's register list of module 1 (100001 registers) exceeds 100000 registers, the "
              "most that lumidesk accepts from a board; its map is dumped as null");
    const Json::Value jDump = dumpOf(fileName);
    ASSERT_EQ(jDump.size(), static_cast<Json::ArrayIndex>(BoardModules.size()));
    EXPECT_TRUE(jDump[1].isMember("map"));
    // Only the oversized module's map is null; the modules after it are still dumped.
    EXPECT_TRUE(jDump[1]["map"].isNull());
    EXPECT_TRUE(jDump[2]["map"].isArray());
    EXPECT_TRUE(jDump[3]["map"].isArray());
}

TEST_F(RegisterDump, AnEmptyModuleListDumpsNull)
{
    board.boardEditSet(onCommand(RegStatusGet, [](Json::Value& jReply) {
        if (jReply.isMember("name")) {
            // The module list comes back as an empty array.
            jReply["name"] = Json::Value(Json::arrayValue);
        }
    }));
    const QString fileName = path("empty.json");
    dumpTo("Dump All", fileName);
    // Trimmed, so that a trailing newline does not matter; an empty list dumps a bare null.
    EXPECT_EQ(bytesOf(fileName).trimmed(), "null");
}

TEST_F(RegisterDump, DumpAndDumpAllWriteTheSameAndReplaceAWholeFile)
{
    // Colour Gains is the last module, so Dump, which reads up to the chosen module, covers the
    // same modules as Dump All.
    chooseModule("Colour Gains");
    const QString one = path("one.json");
    const QString all = path("two.json");
    // 100000 bytes of 'x' to be overwritten; a dump that only wrote over the start would leave
    // some of them behind.
    bytesWrite(all, QByteArray(100000, 'x'));
    dumpTo("Dump", one);
    dumpTo("Dump All", all);
    // The same but for the frame counter, which counts on between the two.
    EXPECT_EQ(withoutFrameCounter(dumpOf(one)), withoutFrameCounter(dumpOf(all)));
    // The dump is shorter than the old content, so the file must have been truncated.
    EXPECT_LT(bytesOf(all).size(), 100000) << "nothing of the old content stays";
    EXPECT_TRUE(dumpOf(all).isArray());
}

TEST_F(RegisterDump, TheDialogProposesANameInTheWorkingDirectory)
{
    // With no module chosen Dump All proposes a fixed name; Dump turns the module's space into an
    // underscore (next check).
    EXPECT_EQ(dumpTo("Dump All", QString()), path("VISTREL_register_dump.json"));
    chooseModule("Black Level");
    EXPECT_EQ(dumpTo("Dump", QString()), path("Black_Level_register_dump.json"));
}

TEST_F(RegisterDump, AHostileModuleDescriptionStaysABaseName)
{
    board.boardEditSet(onCommand(RegStatusGet, [](Json::Value& jReply) {
        if (jReply.isMember("name")) {
            // A description with parent-directory parts and slashes, set on the third module.
            jReply["name"][2]["description"] = "../../etc/cron.d/x";
        }
    }));
    chooseModule("../../etc/cron.d/x");
    const QString proposed = dumpTo("Dump", QString());
    // The proposed file stays in the working directory.
    EXPECT_EQ(QFileInfo(proposed).absolutePath(), QDir::currentPath());
    // Slashes become underscores, and the leading '.' gets a '_' before it, so the name stays a
    // base name.
    EXPECT_EQ(QFileInfo(proposed).fileName(), "_.._.._etc_cron.d_x_register_dump.json");
}

TEST_F(RegisterDump, ACancelledDialogAsksTheBoardNothing)
{
    dumpTo("Dump All", QString());
    dumpTo("Dump", QString());
    // Both dialogs are cancelled, so the board is asked nothing and no .json file is made.
    EXPECT_TRUE(board.requests().empty());
    EXPECT_TRUE(QDir::current().entryList({"*.json"}).isEmpty());
}

TEST_F(RegisterDump, AFileThatCannotBeWrittenIsReportedBeforeAnyRequest)
{
    // The folder "missing" does not exist, so the file cannot be created.
    const QString fileName = path("missing/dump.json");
    page->dump(fileName, -1);
    EXPECT_TRUE(board.statusText().contains("missing")) << board.statusText().toStdString();
    EXPECT_TRUE(board.statusText().contains("failed")) << board.statusText().toStdString();
    // The file is tried before the board is asked anything.
    EXPECT_TRUE(board.requests().empty());
}

TEST_F(RegisterDump, AModuleIdStopsBeforeTheFirstGreaterId)
{
    const QString fileName = path("upto.json");
    // Id 1 dumps ids 0 and 1, and stops before id 2.
    page->dump(fileName, 1);
    const Json::Value jDump = dumpOf(fileName);
    ASSERT_EQ(jDump.size(), 2u);
    EXPECT_EQ(jDump[1]["module.id"].asInt(), 1);
    // The list plus the two modules dumped: 3 requests.
    EXPECT_EQ(requestsOf(board, "rest::Reg::statusGet").size(), 3u);
}

}  // namespace
}  // namespace lumidesk::test

// The ISP register page on the simulated board: the module menu, the
// register table, the three value boxes and Write with its log.

#include "isp-register-page.h"

#include "page-controls.h"
#include "user-actions.h"
#include "view-actions.h"
#include "widget-shot.h"

#include "board-limits.h"
#include "main-window.h"
#include "control/register-number.h"
#include "module/page-registry.h"
#include "module/pages.h"
#include "rest/reg.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QDir>
#include <QErrorMessage>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace lumidesk::test {
namespace {

enum { Permission, Address, Name, Default, Value, Description };

TEST(IspRegisterRegistry, TheContainerBuildsThePageWithItsOwnName)
{
    pagesRegister(PageRegistry::instance());
    std::unique_ptr<AbstractWidget> pPage(PageRegistry::instance().create("ISP Register"));
    ASSERT_TRUE(dynamic_cast<IspRegisterWidget*>(pPage.get()));
    EXPECT_EQ(pPage->objectName(), "ISP Register");
}

TEST_F(IspRegisterPage, ShowingReadsNothingAndWriteWaitsForARegister)
{
    board.showPage("ISP Register");
    board.refreshStatus();
    EXPECT_TRUE(board.requests().empty());
    // No LED of its own: the grey one of the page base.
    const Led led = ledOf(board);
    EXPECT_FALSE(led.isGreen);
    EXPECT_FALSE(led.isRed);
    EXPECT_TRUE(led.tip.isEmpty());
    EXPECT_EQ(moduleButton()->text(), "Select ISP Module");
    EXPECT_EQ(rowCount(), 0);
    EXPECT_FALSE(button("Write")->isEnabled());
    EXPECT_TRUE(box("ad")->isReadOnly());
    EXPECT_EQ(model()->columnCount(), 6);
    QStringList headers;
    for (int column = 0; column < model()->columnCount(); ++column) {
        headers << model()->headerData(column, Qt::Horizontal).toString();
    }
    EXPECT_EQ(headers, (QStringList{"Permission", "Address", "Name", "Default", "Value", "Description"}));
    for (const char* text : {"Read", "Load", "Save", "Dump", "Dump All"}) {
        EXPECT_TRUE(button(text)->isEnabled()) << text;
    }
}

TEST_F(IspRegisterPage, TheMenuListsTheBoardsModulesEachTimeItOpens)
{
    QMenu* pMenu = moduleMenuOpen();
    pMenu->hide();
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["id"].asInt(), RegStatusGet);
    EXPECT_FALSE(board.requests()[0].isMember("module.id"));
    QStringList texts;
    QList<int> ids;
    for (QAction* pAction : pMenu->actions()) {
        texts << pAction->text();
        ids << pAction->data().toInt();
    }
    EXPECT_EQ(texts, BoardModules);
    EXPECT_EQ(ids, (QList<int>{0, 1, 2, 3}));

    moduleMenuOpen()->hide();
    EXPECT_EQ(board.requests().size(), 2u);
    EXPECT_EQ(pMenu->actions().size(), 4) << "rebuilt, not appended";
}

TEST_F(IspRegisterPage, AFailedModuleListKeepsTheLastMenu)
{
    moduleMenuOpen()->hide();
    board.boardFails(RegStatusGet, "register bus busy");
    QMenu* pMenu = moduleMenuOpen();
    pMenu->hide();
    EXPECT_EQ(board.statusText(), "Server: register bus busy");
    EXPECT_EQ(pMenu->actions().size(), 4);
}

TEST_F(IspRegisterPage, ChoosingAModuleShowsItsRegistersInThePermissionColours)
{
    chooseModule("Main Control");
    EXPECT_EQ(moduleButton()->text(), "Main Control");
    const auto lists = requestsOf(board, "rest::Reg::statusGet");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[1]["module.id"].asInt(), 0);
    EXPECT_FALSE(anyWrite(board.requests()));

    const Json::Value jRegisters = board.lastReply("rest::Reg::statusGet(...)")["registers"];
    ASSERT_EQ(rowCount(), static_cast<int>(jRegisters.size()));
    for (int row = 0; row < rowCount(); ++row) {
        EXPECT_EQ(cell(row, Address).toStdString(), jRegisters[row]["address"].asString());
        EXPECT_EQ(cell(row, Name).toStdString(), jRegisters[row]["name"].asString());
        EXPECT_EQ(cell(row, Default).toStdString(), jRegisters[row]["value.default"].asString());
        EXPECT_EQ(cell(row, Value).toStdString(), jRegisters[row]["value"].asString());
        EXPECT_EQ(cell(row, Description).toStdString(), jRegisters[row]["description"].asString());
        for (int column = 0; column < 6; ++column) {
            EXPECT_FALSE(isCellEditable(row, column));
        }
    }
}

// Permissions as the board may send them: the text shown, its colour and
// whether the register can be written.
struct PermissionCase {
    Json::Value permission;
    const char* text;
    QColor colour;
    bool isWritable;
};

TEST_F(IspRegisterPage, EveryPermissionHasItsTextColourAndLock)
{
    const std::vector<PermissionCase> cases{{1, "R/W", QColor(0, 0, 155), true},
                                            {2, "W", QColor(0, 155, 0), true},
                                            {0, "R", QColor(155, 0, 0), false},
                                            {3, "R", QColor(155, 0, 0), false},
                                            {7, "R", QColor(155, 0, 0), false},
                                            {-1, "R", QColor(155, 0, 0), false},
                                            // Beyond int: no 1 by truncation.
                                            {Json::Int64(4294967297), "R", QColor(155, 0, 0), false},
                                            {Json::UInt64(1) << 63, "R", QColor(155, 0, 0), false},
                                            {1.5, "R", QColor(155, 0, 0), false}};
    registerListsEdit(board, [&cases](Json::Value& jRegisters) {
        Json::Value jRegister = jRegisters[0];
        jRegisters = Json::Value(Json::arrayValue);
        for (const PermissionCase& permission : cases) {
            jRegister["permission"] = permission.permission;
            jRegisters.append(jRegister);
        }
    });
    chooseModule("Main Control");
    ASSERT_EQ(rowCount(), static_cast<int>(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].permission.toStyledString());
        const int row = static_cast<int>(i);
        EXPECT_EQ(cell(row, Permission), cases[i].text);
        for (int column = 0; column < 6; ++column) {
            EXPECT_EQ(cellColour(row, column), cases[i].colour);
        }
        selectRow(row);
        EXPECT_EQ(button("Write")->isEnabled(), cases[i].isWritable);
        for (const char* label : {"0x", "0d", "0b"}) {
            EXPECT_EQ(box(label)->isEnabled(), cases[i].isWritable) << label;
        }
    }
}

TEST_F(IspRegisterPage, AFailedRegisterListLeavesTheTableEmpty)
{
    chooseModule("Main Control");
    board.boardFails(RegStatusGet, "no such module");
    chooseModule("Black Level");
    EXPECT_EQ(board.statusText(), "Server: no such module");
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(moduleButton()->text(), "Black Level");
}

TEST_F(IspRegisterPage, RepliesOfTheWrongShapeShowNothingOfThem)
{
    board.boardEditSet(onCommand(RegStatusGet, [](Json::Value& jReply) {
        if (jReply.isMember("name")) {
            jReply["name"].append("not a module");
            jReply["name"].append(Json::Value(Json::objectValue));
            jReply["name"][0]["description"] = Json::Value(Json::objectValue);
        } else {
            jReply["registers"].append(42);
            jReply["registers"][0]["name"] = Json::Value(Json::arrayValue);
            jReply["registers"][0]["permission"] = "1";
        }
    }));
    QMenu* pMenu = moduleMenuOpen();
    pMenu->hide();
    ASSERT_EQ(pMenu->actions().size(), 4) << "entries without a module id are left out";
    EXPECT_EQ(pMenu->actions()[0]->text(), "");
    chooseModule("Black Level");
    ASSERT_EQ(rowCount(), 5);
    EXPECT_EQ(cell(0, Name), "");
    EXPECT_EQ(cell(0, Permission), "R") << "a permission that is no integer is read-only";

    registerListsEdit(board, [](Json::Value& jRegisters) { jRegisters = "garbage"; });
    chooseModule("Black Level");
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(IspRegisterPage, SelectingARegisterShowsItsValueInThreeBasesAndArmsNothing)
{
    registerListsEdit(board, [](Json::Value& jRegisters) { jRegisters[1]["value"] = "1F"; });
    chooseModule("Black Level");
    selectRow(1);
    EXPECT_EQ(box("ad")->text(), "0x00000104");
    EXPECT_EQ(box("0x")->text(), "1F");
    EXPECT_EQ(box("0d")->text(), "31");
    EXPECT_EQ(box("0b")->text(), "11111");
    board.requestsClear();
    userClick(button("Write"));
    EXPECT_TRUE(board.requests().empty()) << "a selection alone never arms Write";
    EXPECT_FALSE(QFileInfo::exists(page->logFileName()));
}

// One entry typed into one box: what the other boxes show and what Write
// then sends to black_level_0.
struct Entry {
    const char* name;
    const char* label;
    const char* typed;
    const char* hex;
    const char* dec;
    const char* bin;
    uint32_t sent;
    const char* logged;
};

std::ostream& operator<<(std::ostream& os, const Entry& entry)
{
    return os << entry.name;
}

class IspRegisterEntry : public IspRegisterPage, public ::testing::WithParamInterface<Entry> {};

TEST_P(IspRegisterEntry, ConvertsAndWriteSendsExactlyTheValue)
{
    const Entry& entry = GetParam();
    blackLevelSelected();
    typeOver(box(entry.label), entry.typed);
    EXPECT_EQ(box("0x")->text(), entry.hex);
    EXPECT_EQ(box("0d")->text(), entry.dec);
    EXPECT_EQ(box("0b")->text(), entry.bin);
    EXPECT_TRUE(errorDialogs().isEmpty());
    EXPECT_TRUE(board.requests().empty()) << "typing sends nothing";

    userClick(button("Write"));
    // The write, then the module's registers read again.
    ASSERT_EQ(board.requests().size(), 2u);
    const Json::Value jWrite = board.requests()[0];
    EXPECT_EQ(board.requests()[1]["id"].asInt(), RegStatusGet);
    EXPECT_EQ(board.requests()[1]["module.id"].asInt(), 1);
    EXPECT_EQ(jWrite["function"].asString(), "rest::Reg::configSet(...)");
    EXPECT_EQ(jWrite["id"].asInt(), RegConfigSet);
    EXPECT_EQ(jWrite["address"].asUInt(), 0x104u);
    EXPECT_EQ(jWrite["value"].asUInt(), entry.sent);

    // The log names the register, its value when selected and the text sent.
    EXPECT_TRUE(bytesOf(page->logFileName()).startsWith("<?xml version=\"1.0\"?>\n<VISTREL_1>\n    <Black_Level>\n"));
    const QDomDocument log = xmlOf(page->logFileName());
    ASSERT_EQ(tagsOf(log.documentElement()), QStringList{"Black_Level"});
    const QVector<QDomElement> written = elementsOf(elementsOf(log.documentElement())[0]);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].tagName(), "black_level_0");
    EXPECT_EQ(written[0].attribute("address"), "0x00000104");
    EXPECT_EQ(written[0].attribute("PreValue"), "0x00000040");
    EXPECT_EQ(written[0].attribute("size"), "[1 1]");
    EXPECT_EQ(written[0].attribute("type"), "uint32_t");
    EXPECT_EQ(written[0].text(), entry.logged);

    // The Value column shows what the board holds now; the selection, the
    // boxes and what Write sends stay.
    EXPECT_EQ(registerNumber(cell(1, Value), 16), entry.sent);
    EXPECT_EQ(view()->selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_EQ(box("0x")->text(), entry.hex);
    EXPECT_EQ(box("0d")->text(), entry.dec);
    EXPECT_EQ(box("0b")->text(), entry.bin);
    const auto again = writeClick();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["value"].asUInt(), entry.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, IspRegisterEntry,
    ::testing::Values(Entry{"Decimal", "0d", "255", "ff", "255", "11111111", 255, "0xff"},
                      Entry{"Binary", "0b", "101", "0x5", "5", "101", 5, "0x5"},
                      Entry{"HexWithPrefix", "0x", "0x1F", "0x1F", "31", "11111", 0x1F, "0x1F"},
                      Entry{"HexUpperPrefix", "0x", "0X2a", "0X2a", "42", "101010", 0x2A, "0x2a"},
                      Entry{"HexInAnotherForm", "0x", "40", "40", "64", "1000000", 0x40, "0x40"},
                      Entry{"LargestWord", "0d", "4294967295", "ffffffff", "4294967295",
                            "11111111111111111111111111111111", 0xFFFFFFFFu, "0xffffffff"}),
    [](const auto& info) { return std::string(info.param.name); });

// Entries that do not convert: the box's error dialog, the boxes show what
// the board holds at the selected register, and Write has nothing to send.
// `hex` is what the hexadecimal box then shows, as a format of that value.
struct BadEntry {
    const char* name;
    const char* label;
    const char* typed;
    const char* error;
    const char* hex;
};

std::ostream& operator<<(std::ostream& os, const BadEntry& entry)
{
    return os << entry.name;
}

class IspRegisterBadEntry : public IspRegisterPage, public ::testing::WithParamInterface<BadEntry> {
protected:
    // The entry refused while the board holds `held` at black_level_0.
    void refusedWhileTheBoardHolds(uint32_t held)
    {
        const BadEntry& entry = GetParam();
        board.requestsClear();
        typeOver(box(entry.label), entry.typed);
        const QVector<QErrorMessage*> dialogs = errorDialogs();
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(errorText(dialogs[0]), entry.error);
        dialogs[0]->close();
        EXPECT_EQ(box("0x")->text(), QString::asprintf(entry.hex, held));
        EXPECT_EQ(box("0d")->text(), QString::number(held));
        EXPECT_EQ(box("0b")->text(), QString::number(held, 2));
        EXPECT_TRUE(board.requests().empty());
        EXPECT_TRUE(writeClick().empty()) << "nothing typed since the refusal is sent";
    }
};

TEST_P(IspRegisterBadEntry, IsRefusedAndRestoresWhatTheBoardHolds)
{
    blackLevelSelected();
    {
        SCOPED_TRACE("at the register's selection");
        refusedWhileTheBoardHolds(0x40);
    }

    typeOver(box("0x"), "0x00000050");
    ASSERT_EQ(writeClick().size(), 1u);
    ASSERT_EQ(cell(1, Value), "0x00000050");
    {
        SCOPED_TRACE("after a Write");
        refusedWhileTheBoardHolds(0x50);
    }

    registerListsEdit(board, [](Json::Value& jRegisters) { jRegisters[1]["value"] = "0x00000077"; });
    userClick(button("Read"));
    ASSERT_EQ(cell(1, Value), "0x00000077");
    {
        SCOPED_TRACE("after a Read that shows the board changed it");
        refusedWhileTheBoardHolds(0x77);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, IspRegisterBadEntry,
    ::testing::Values(BadEntry{"HexLetter", "0x", "g", "HexText input error", "0x%08X"},
                      BadEntry{"HexCleared", "0x", "", "HexText input error", "0x%08X"},
                      BadEntry{"HexPrefixThenLetter", "0x", "0xg", "HexText input error", "0x%08X"},
                      BadEntry{"HexSpace", "0x", " ", "HexText input error", "0x%08X"},
                      BadEntry{"DecCleared", "0d", "", "DecText input error", "%x"},
                      BadEntry{"DecSign", "0d", "-", "DecText input error", "%x"},
                      BadEntry{"DecBeyond32Bits", "0d", "4294967296", "DecText input error", "%x"},
                      BadEntry{"BinDigitTwo", "0b", "2", "BinText input error", "0x%x"},
                      BadEntry{"BinCleared", "0b", "", "BinText input error", "0x%x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IspRegisterPage, AHexEntryRefusedLeavesWriteUnarmed)
{
    blackLevelSelected();
    typeOver(box("0x"), "zz");
    userClick(button("Write"));
    EXPECT_TRUE(board.requests().empty());
}

TEST_F(IspRegisterPage, ThePrefixAloneWaitsForItsDigitsAndWriteRefusesIt)
{
    blackLevelSelected();
    typeOver(box("0x"), "0x");
    EXPECT_TRUE(errorDialogs().isEmpty());
    EXPECT_EQ(box("0d")->text(), "");
    EXPECT_EQ(box("0b")->text(), "");
    userClick(button("Write"));
    EXPECT_TRUE(board.requests().empty());
    EXPECT_TRUE(board.statusText().contains("\"0x\" is not a hexadecimal number")) << board.statusText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(page->logFileName()));
}

TEST_F(IspRegisterPage, OneErrorDialogServesEveryErrorOfItsKind)
{
    blackLevelSelected();
    typeOver(box("0x"), "g");
    typeOver(box("0x"), "h");
    typeOver(box("0d"), "x");
    EXPECT_EQ(errorDialogs().size(), 1) << "hexadecimal and decimal errors share one dialog";
    typeOver(box("0b"), "3");
    EXPECT_EQ(errorDialogs().size(), 2);
    for (QErrorMessage* pDialog : errorDialogs()) {
        pDialog->close();
    }
    typeOver(box("0x"), "g");
    ASSERT_EQ(errorDialogs().size(), 1);
    EXPECT_EQ(page->findChildren<QErrorMessage*>().size(), 2) << "dialogs are reused, not made anew";
    EXPECT_EQ(errorDialogs()[0]->parent(), page);
}

TEST_F(IspRegisterPage, WriteSendsAgainAndEveryWriteIsLogged)
{
    blackLevelSelected();
    typeOver(box("0d"), "100");
    userClick(button("Write"));
    userClick(button("Write"));
    const auto writes = requestsOf(board, "rest::Reg::configSet");
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[1]["value"].asUInt(), 100u);

    board.boardFails(RegConfigSet, "register locked");
    userClick(button("Write"));
    EXPECT_EQ(board.statusText(), "Server: register locked");
    EXPECT_EQ(elementsOf(xmlOf(page->logFileName()).documentElement()).size(), 3) << "a failed write is logged too";
    EXPECT_EQ(QFileInfo(page->logFileName()).absolutePath(), QDir::currentPath());
    EXPECT_TRUE(QFileInfo(page->logFileName()).fileName().contains(QRegularExpression("^\\d{8}-\\d{6}\\.xml$")));
}

// A value typed is what Write sends, on every press, whatever the table
// shows the register holding: a value read may be stale, and a write-only
// register shows no state at all. `before` runs between the register's
// selection and the typing, `between` between the two presses of Write.
class IspRegisterResend;
struct Resend {
    const char* name;
    const char* module;
    int row;
    uint32_t address;
    std::function<void(IspRegisterResend&)> before;
    const char* typed;
    uint32_t value;
    std::function<void(IspRegisterResend&)> between;
};

std::ostream& operator<<(std::ostream& os, const Resend& resend)
{
    return os << resend.name;
}

class IspRegisterResend : public IspRegisterPage, public ::testing::WithParamInterface<Resend> {
public:
    // What the cases do.
    using IspRegisterPage::box;
    using IspRegisterPage::button;
    using IspRegisterPage::cell;
    using IspRegisterPage::chooseModule;

    // The Register page's ISP group writes `value` to `address`; then the
    // ISP register page is shown again.
    void writtenOnTheRegisterPage(uint32_t address, uint32_t value)
    {
        QGroupBox* pIsp = groupOf(board.showPage("Register"), "ISP");
        userType(beside<QSpinBox>(*pIsp, "Address"), QString::number(address, 16));
        userType(beside<QSpinBox>(*pIsp, "Value"), QString::number(value, 16));
        userClick(controlOf<QPushButton>(*pIsp, "Write"));
        board.showPage("ISP Register");
    }
};

TEST_P(IspRegisterResend, EveryPressSendsWhatWasTyped)
{
    const Resend& resend = GetParam();
    chooseModule(resend.module);
    ASSERT_EQ(cell(resend.row, Address), QString::asprintf("0x%08X", resend.address));
    selectRow(resend.row);
    if (resend.before) {
        resend.before(*this);
    }
    typeOver(box("0x"), resend.typed);
    for (const char* press : {"first press", "second press"}) {
        SCOPED_TRACE(press);
        if (press[0] == 's' && resend.between) {
            resend.between(*this);
        }
        const auto writes = writeClick();
        ASSERT_EQ(writes.size(), 1u) << "a value typed is never dropped";
        EXPECT_EQ(writes[0]["address"].asUInt(), resend.address);
        EXPECT_EQ(writes[0]["value"].asUInt(), resend.value);
        EXPECT_EQ(registerNumber(cell(resend.row, Value), 16), resend.value) << "read back";
    }
    EXPECT_EQ(elementsOf(xmlOf(page->logFileName()).documentElement()).size(), 2) << "each press is logged";
}

INSTANTIATE_TEST_SUITE_P(
    Write, IspRegisterResend,
    ::testing::Values(
        // The read back shows the value typed: the next press sends it again.
        Resend{"PressedAgain", "Black Level", 1, 0x104, nullptr, "0x00000050", 0x50, nullptr},
        Resend{"PressedAgainAfterARead", "Black Level", 1, 0x104, nullptr, "0x00000050", 0x50,
               [](IspRegisterResend& test) { userClick(test.button("Read")); }},
        Resend{"PressedAgainAfterTheModuleIsChosenAgain", "Black Level", 1, 0x104, nullptr, "0x00000050", 0x50,
               [](IspRegisterResend& test) { test.chooseModule("Black Level"); }},
        // interrupt_clear: write 1 to clear an interrupt, and 1 again for
        // the next one, though the list shows the 1 written before.
        Resend{"WriteOnlyRegisterTypedAgain", "Main Control", 4, 0x10,
               [](IspRegisterResend& test) { ASSERT_EQ(test.cell(4, Permission), "W"); }, "0x00000001", 1,
               [](IspRegisterResend& test) { typeOver(test.box("0x"), "0x00000001"); }},
        // The table still shows 0x40, read before the board's register
        // changed; what was typed is what the board must hold.
        Resend{"WrittenOnTheRegisterPage", "Black Level", 1, 0x104,
               [](IspRegisterResend& test) {
                   test.writtenOnTheRegisterPage(0x104, 0x50);
                   ASSERT_EQ(test.cell(1, Value), "0x00000040");
               },
               "0x00000040", 0x40, nullptr},
        Resend{"ChangedOnTheBoard", "Black Level", 1, 0x104,
               [](IspRegisterResend& test) {
                   // The board's own algorithms, say: no read by the page.
                   rest::Reg().configSet(0x104, 0x50);
                   ASSERT_EQ(test.cell(1, Value), "0x00000040");
               },
               "0x00000040", 0x40, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads of the register list that change where black_level_0 stands, or
// whether the table holds it, while a value typed for it is armed: the board
// changes the list by `edit` and "Read" reads it, or (no `edit`) the module
// is chosen again. After the read the highlighted row is the register Write
// writes to (`highlighted`), or none (-1) in a new table or when the list no
// longer holds it; the boxes, the address box and the armed Write stay. A
// click on another row then selects what it shows.
struct Follow {
    const char* name;
    std::function<void(Json::Value& jRegisters)> edit;
    int highlighted;
    // What the hexadecimal box shows after a refused entry: the register's
    // value as last read.
    const char* lastRead;
};

std::ostream& operator<<(std::ostream& os, const Follow& follow)
{
    return os << follow.name;
}

class IspRegisterFollow : public IspRegisterPage, public ::testing::WithParamInterface<Follow> {};

TEST_P(IspRegisterFollow, TheHighlightedRowIsTheRegisterWriteWritesTo)
{
    const Follow& follow = GetParam();
    blackLevelSelected();
    // Meanwhile another client changes the register on the board.
    rest::Reg().configSet(0x104, 0x77);
    typeOver(box("0x"), "0x00000077");
    if (follow.edit) {
        registerListsEdit(board, follow.edit);
        userClick(button("Read"));
    } else {
        chooseModule("Black Level");
    }

    const QModelIndexList highlighted = view()->selectionModel()->selectedRows();
    if (follow.highlighted < 0) {
        EXPECT_TRUE(highlighted.isEmpty());
    } else {
        ASSERT_EQ(highlighted.size(), 1);
        EXPECT_EQ(highlighted[0].row(), follow.highlighted);
        EXPECT_EQ(cell(follow.highlighted, Address), "0x00000104");
        EXPECT_EQ(view()->currentIndex().row(), follow.highlighted);
    }
    EXPECT_EQ(box("ad")->text(), "0x00000104");
    EXPECT_EQ(box("0x")->text(), "0x00000077");
    EXPECT_EQ(box("0d")->text(), "119");
    auto writes = writeClick();
    ASSERT_EQ(writes.size(), 1u) << "what was typed is sent, though the list shows it";
    EXPECT_EQ(writes[0]["address"].asUInt(), 0x104u);
    EXPECT_EQ(writes[0]["value"].asUInt(), 0x77u);
    typeOver(box("0x"), "g");
    for (QErrorMessage* pDialog : errorDialogs()) {
        pDialog->close();
    }
    EXPECT_EQ(box("0x")->text(), follow.lastRead);
    EXPECT_TRUE(writeClick().empty());

    // Row 1 (row 0 when row 1 is the one highlighted) selects the register
    // it shows, and Write writes there.
    const int other = follow.highlighted == 1 ? 0 : 1;
    const QString address = cell(other, Address);
    selectRow(other);
    EXPECT_EQ(box("ad")->text(), address);
    EXPECT_EQ(box("0x")->text(), cell(other, Value));
    typeOver(box("0x"), "0x00000099");
    writes = writeClick();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]["address"].asUInt(), registerNumber(address, 16));
    EXPECT_EQ(writes[0]["value"].asUInt(), 0x99u);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, IspRegisterFollow,
    ::testing::Values(// A new table: no row highlighted, its value as read all the same.
                      Follow{"ModuleChosenAgain", nullptr, -1, "0x00000077"},
                      Follow{"ARegisterMoreAhead",
                             [](Json::Value& jRegisters) {
                                 Json::Value jAhead = jRegisters[0];
                                 jAhead["address"] = "0x000000FC";
                                 jRegisters.insert(0, jAhead);
                             },
                             2, "0x00000077"},
                      Follow{"ARegisterFewerAhead",
                             [](Json::Value& jRegisters) {
                                 Json::Value jRemoved;
                                 jRegisters.removeIndex(0, &jRemoved);
                             },
                             0, "0x00000077"},
                      // As many rows: the view would keep row 1 selected,
                      // which now shows black_level_1.
                      Follow{"SwappedWithTheNext",
                             [](Json::Value& jRegisters) { std::swap(jRegisters[1], jRegisters[2]); }, 2,
                             "0x00000077"},
                      // Row 1 becomes another register: nothing in the list
                      // is black_level_0, whose value stays as read before.
                      Follow{"GoneFromTheList",
                             [](Json::Value& jRegisters) {
                                 jRegisters[1]["address"] = "0x00000114";
                                 jRegisters[1]["name"] = "black_level_4";
                             },
                             -1, "0x00000040"}),
    [](const auto& info) { return std::string(info.param.name); });

// A Write whose read back fails: the table keeps what it showed, and every
// value typed is still sent, for the register still selected or selected
// again in the list read before the Write.
class IspRegisterWriteNotReadBack : public IspRegisterPage, public ::testing::WithParamInterface<bool> {};

TEST_P(IspRegisterWriteNotReadBack, EveryValueIsSent)
{
    const bool isSelectedAgain = GetParam();
    blackLevelSelected();
    board.boardFails(RegStatusGet, "register bus busy");
    typeOver(box("0x"), "0x00000050");
    ASSERT_EQ(writeClick().size(), 1u);
    EXPECT_EQ(board.statusText(), "Server: register bus busy");
    EXPECT_EQ(cell(1, Value), "0x00000040") << "the table keeps what it showed";
    board.boardRecovers(RegStatusGet);
    if (isSelectedAgain) {
        selectRow(0);
        selectRow(1);
        ASSERT_EQ(box("0x")->text(), "0x00000040") << "the row as read before the Write";
    }

    typeOver(box("0x"), "0x00000040");
    auto writes = writeClick();
    ASSERT_EQ(writes.size(), 1u) << "the board keeps 0x50 otherwise";
    EXPECT_EQ(writes[0]["value"].asUInt(), 0x40u);
    writes = writeClick();
    ASSERT_EQ(writes.size(), 1u) << "read back as 0x40, and sent again";
    EXPECT_EQ(writes[0]["value"].asUInt(), 0x40u);
}

INSTANTIATE_TEST_SUITE_P(Register, IspRegisterWriteNotReadBack, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SelectedAgain" : "StillSelected"; });

// What goes wrong in one press of Write, in the status bar in the order it
// happened: a write that fails is never hidden by the read that follows it.
struct WriteFailure {
    const char* name;
    bool isWriteFailing;
    bool isLogBroken;
    bool isReadFailing;
    // The status bar's message, its parts in order; "<log>" stands for the
    // write log's failure.
    QStringList status;
};

std::ostream& operator<<(std::ostream& os, const WriteFailure& failure)
{
    return os << failure.name;
}

class IspRegisterWriteFailure : public IspRegisterPage, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(IspRegisterWriteFailure, EveryFailureOfThePressIsShownTheWritesFirst)
{
    const WriteFailure& failure = GetParam();
    blackLevelSelected();
    typeOver(box("0x"), "0x00000050");
    if (failure.isWriteFailing) {
        board.boardFails(RegConfigSet, "register locked");
    }
    if (failure.isLogBroken) {
        bytesWrite(page->logFileName(), "not a log");
    }
    if (failure.isReadFailing) {
        board.boardFails(RegStatusGet, "register bus busy");
    }
    ASSERT_EQ(writeClick().size(), 1u);
    QStringList expected = failure.status;
    if (failure.isLogBroken) {
        QDomDocument unread;
        QString reason;
        ASSERT_FALSE(RegisterValueFile::read(page->logFileName(), unread, reason));
        expected.replaceInStrings("<log>", QString("ISP Register: logging the write to %1 failed: %2")
                                               .arg(QDir::toNativeSeparators(page->logFileName()), reason));
    }
    EXPECT_EQ(board.statusText(), expected.join("; "));
}

INSTANTIATE_TEST_SUITE_P(
    Write, IspRegisterWriteFailure,
    ::testing::Values(
        WriteFailure{"WriteFails", true, false, false, {"Server: register locked"}},
        WriteFailure{"ReadBackFails", false, false, true, {"Server: register bus busy"}},
        WriteFailure{"WriteAndReadBackFail", true, false, true,
                     {"Server: register locked", "Server: register bus busy"}},
        WriteFailure{"WriteLogAndReadBackFail", true, true, true,
                     {"Server: register locked", "<log>", "Server: register bus busy"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Another module's table says nothing of the selected register: Write
// keeps it and sends every value typed, also once its own module is chosen
// again.
TEST_F(IspRegisterPage, AnotherModulesTableLeavesWriteOnTheSelectedRegister)
{
    blackLevelSelected();
    chooseModule("Colour Gains");
    ASSERT_EQ(rowCount(), 2);
    EXPECT_TRUE(view()->selectionModel()->selectedRows().isEmpty());
    EXPECT_TRUE(writeClick().empty()) << "a selection alone never arms Write";
    typeOver(box("0x"), "0x00000040");
    for (int i = 0; i < 2; ++i) {
        const auto writes = writeClick();
        ASSERT_EQ(writes.size(), 1u) << "write " << i;
        EXPECT_EQ(writes[0]["address"].asUInt(), 0x104u);
        EXPECT_EQ(writes[0]["value"].asUInt(), 0x40u);
    }
    EXPECT_TRUE(view()->selectionModel()->selectedRows().isEmpty()) << "the read back of another module";

    typeOver(box("0x"), "zz");
    EXPECT_EQ(box("0x")->text(), "0x00000040");
    EXPECT_EQ(box("0d")->text(), "64");
    EXPECT_TRUE(writeClick().empty());

    // Its module read again: the board holds 0x40 there, and a value typed
    // is sent all the same.
    chooseModule("Black Level");
    typeOver(box("0x"), "0x00000040");
    const auto writes = writeClick();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]["value"].asUInt(), 0x40u);
}

TEST_F(IspRegisterPage, WriteStaysArmedForTheSelectedRegisterAfterAModuleChange)
{
    blackLevelSelected();
    typeOver(box("0d"), "7");
    chooseModule("Colour Gains");
    EXPECT_EQ(box("ad")->text(), "0x00000104");
    EXPECT_EQ(box("0d")->text(), "7");
    const auto writes = writeClick();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]["address"].asUInt(), 0x104u);
    EXPECT_EQ(writes[0]["value"].asUInt(), 7u);
    // The log names the register written, under its own module.
    const QDomElement entry = elementsOf(xmlOf(page->logFileName()).documentElement()).value(0);
    EXPECT_EQ(entry.tagName(), "Black_Level");
    EXPECT_EQ(tagsOf(entry), QStringList{"black_level_0"});
}

TEST_F(IspRegisterPage, AnAddressThatIsNoNumberIsNeverWritten)
{
    registerListsEdit(board, [](Json::Value& jRegisters) { jRegisters[1]["address"] = "0x1O4"; });
    chooseModule("Black Level");
    selectRow(1);
    typeOver(box("0d"), "1");
    board.requestsClear();
    userClick(button("Write"));
    EXPECT_TRUE(board.requests().empty());
    EXPECT_TRUE(board.statusText().contains("\"0x1O4\" is not a hexadecimal number")) << board.statusText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(page->logFileName()));
}

TEST_F(IspRegisterPage, AValueTextThatIsNoNumberShowsAsItIsAndArmsNothing)
{
    registerListsEdit(board, [](Json::Value& jRegisters) { jRegisters[1]["value"] = "n/a"; });
    chooseModule("Black Level");
    selectRow(1);
    EXPECT_EQ(box("0x")->text(), "n/a");
    EXPECT_EQ(box("0d")->text(), "");
    EXPECT_EQ(box("0b")->text(), "");
    board.requestsClear();
    userClick(button("Write"));
    EXPECT_TRUE(board.requests().empty());
    typeOver(box("0x"), "3");
    const auto writes = writeClick();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]["value"].asUInt(), 3u);
    EXPECT_EQ(elementsOf(elementsOf(xmlOf(page->logFileName()).documentElement())[0])[0].attribute("PreValue"), "0xn/a");
}

TEST_F(IspRegisterPage, ReadWaitsForAModule)
{
    userClick(button("Read"));
    EXPECT_TRUE(board.requests().empty());
    EXPECT_EQ(board.statusText(), "ISP Register: choose an ISP module before reading its registers");
}

TEST_F(IspRegisterPage, ReadShowsWhatTheBoardHoldsAndKeepsTheSelectionAndTheBoxes)
{
    blackLevelSelected();
    typeOver(box("0d"), "100");
    // Meanwhile the board's black_level_0 has changed.
    registerListsEdit(board, [](Json::Value& jRegisters) { jRegisters[1]["value"] = "0x00000055"; });
    userClick(button("Read"));
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["id"].asInt(), RegStatusGet);
    EXPECT_EQ(board.requests()[0]["module.id"].asInt(), 1);
    EXPECT_EQ(cell(1, Value), "0x00000055");
    EXPECT_EQ(rowCount(), 5);
    EXPECT_EQ(view()->selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_EQ(box("ad")->text(), "0x00000104");
    EXPECT_EQ(box("0d")->text(), "100");
    EXPECT_EQ(box("0x")->text(), "64");

    // A read that fails or brings no list keeps the table and says why.
    board.boardFails(RegStatusGet, "register bus busy");
    userClick(button("Read"));
    EXPECT_EQ(board.statusText(), "Server: register bus busy");
    EXPECT_EQ(cell(1, Value), "0x00000055");
    board.boardRecovers(RegStatusGet);
    registerListsEdit(board, [](Json::Value& jRegisters) { jRegisters = "garbage"; });
    userClick(button("Read"));
    EXPECT_EQ(board.statusText(), "ISP Register: the board's reply holds no register list; the table keeps the "
                                  "registers it showed");
    EXPECT_EQ(rowCount(), 5);
    EXPECT_EQ(cell(1, Value), "0x00000055");
    EXPECT_EQ(view()->selectionModel()->selectedRows().value(0).row(), 1);

    // Write still sends what was typed, and logs the value as selected.
    const auto writes = writeClick();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]["address"].asUInt(), 0x104u);
    EXPECT_EQ(writes[0]["value"].asUInt(), 100u);
    EXPECT_EQ(elementsOf(elementsOf(xmlOf(page->logFileName()).documentElement())[0])[0].attribute("PreValue"),
              "0x00000040");
}

// A module of more registers than 16 bits count: the register selected is
// the one written and logged, not one 65536 rows before it.
TEST_F(IspRegisterPage, WriteGoesToTheRegisterSelectedAmongSeventyThousand)
{
    boardLists(board, Json::Value(), registerList(70000));
    chooseModule("Main Control");
    ASSERT_EQ(rowCount(), 70000);
    selectRow(69999);
    EXPECT_EQ(box("ad")->text(), "0x000545BC");
    EXPECT_EQ(box("0d")->text(), "69999");
    typeOver(box("0d"), "5");
    const auto writes = writeClick();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]["address"].asUInt(), 0x10000u + 4u * 69999u);
    EXPECT_EQ(writes[0]["value"].asUInt(), 5u);

    const QVector<QDomElement> written = elementsOf(elementsOf(xmlOf(page->logFileName()).documentElement()).value(0));
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].tagName(), "reg_69999");
    EXPECT_EQ(written[0].attribute("address"), "0x000545BC");
    EXPECT_EQ(written[0].attribute("PreValue"), "0x0001116F");
}

// Module list entries that name no module a request could ask for, each
// among the board's four modules: skipped and counted in the status bar,
// while ids up to the largest int are offered.
struct ModuleIdCase {
    const char* name;
    Json::Value id;
    bool isOffered;
};

std::ostream& operator<<(std::ostream& os, const ModuleIdCase& entry)
{
    return os << entry.name;
}

class IspRegisterModuleId : public IspRegisterPage, public ::testing::WithParamInterface<ModuleIdCase> {};

TEST_P(IspRegisterModuleId, IsSkippedAndSaidOrOfferedWithItsOwnId)
{
    const ModuleIdCase& entry = GetParam();
    Json::Value jModules(Json::arrayValue);
    for (int i = 0; i < BoardModules.size(); ++i) {
        Json::Value& jModule = jModules.append(Json::Value(Json::objectValue));
        jModule["module.id"] = i;
        jModule["description"] = BoardModules[i].toStdString();
        if (i == 1) {
            Json::Value& jOdd = jModules.append(Json::Value(Json::objectValue));
            jOdd["description"] = "Odd";
            if (!entry.id.isNull()) {
                jOdd["module.id"] = entry.id;
            }
        }
    }
    boardLists(board, jModules, Json::Value());

    QMenu* pMenu = moduleMenuOpen();
    pMenu->hide();
    QStringList texts;
    for (QAction* pAction : pMenu->actions()) {
        texts << pAction->text();
    }
    QStringList expected = BoardModules;
    if (entry.isOffered) {
        expected.insert(2, "Odd");
        EXPECT_FALSE(board.statusText().contains("skipped")) << board.statusText().toStdString();
    } else {
        EXPECT_EQ(board.statusText(), "ISP Register: 1 entry of the board's module list skipped: no \"module.id\" "
                                      "from 0 to 2147483647");
    }
    ASSERT_EQ(texts, expected);

    // Each module offered asks for its own id.
    for (const QString& module : expected) {
        board.requestsClear();
        chooseModule(module);
        const auto lists = requestsOf(board, "rest::Reg::statusGet");
        ASSERT_EQ(lists.size(), 2u) << module.toStdString();
        EXPECT_EQ(lists[1]["module.id"].asInt(), module == "Odd" ? entry.id.asInt() : BoardModules.indexOf(module))
            << module.toStdString();
    }
    EXPECT_FALSE(anyWrite(board.requests()));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, IspRegisterModuleId,
    ::testing::Values(ModuleIdCase{"BeyondInt", Json::Int64(1) << 32, false},
                      ModuleIdCase{"JustBeyondInt", Json::Int64(2147483648), false},
                      ModuleIdCase{"BeyondInt64", Json::UInt64(18446744073709551615u), false},
                      ModuleIdCase{"Negative", -1, false}, ModuleIdCase{"Fraction", 1.5, false},
                      ModuleIdCase{"Text", "7", false}, ModuleIdCase{"Flag", true, false},
                      ModuleIdCase{"Missing", Json::Value(), false}, ModuleIdCase{"LargestInt", 2147483647, true},
                      ModuleIdCase{"WholeNumberWritten1e1", 10.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IspRegisterPage, EveryEntryThatNamesNoModuleIsCounted)
{
    board.boardEditSet(onCommand(RegStatusGet, [](Json::Value& jReply) {
        if (jReply.isMember("name")) {
            jReply["name"].append("not a module");
            jReply["name"].append(Json::Value(Json::objectValue));
            jReply["name"][0]["module.id"] = -3;
        }
    }));
    QMenu* pMenu = moduleMenuOpen();
    pMenu->hide();
    EXPECT_EQ(pMenu->actions().size(), 3);
    EXPECT_TRUE(board.statusText().startsWith("ISP Register: 3 entries of the board's module list skipped"))
        << board.statusText().toStdString();
}

// The longest lists the page takes, and one entry more: a list beyond the
// limit is refused whole and the page keeps what it showed.
TEST_F(IspRegisterPage, TheMenuTakesAsManyModulesAsItsLimitAndKeepsItsEntriesBeyond)
{
    const int limit = t_common::BoardLimits::menuEntries;
    Json::Value jModules(Json::arrayValue);
    for (int i = 0; i < limit; ++i) {
        Json::Value& jModule = jModules.append(Json::Value(Json::objectValue));
        jModule["module.id"] = i;
        jModule["description"] = "Module " + std::to_string(i);
    }
    boardLists(board, jModules, Json::Value());
    QMenu* pMenu = moduleMenuOpen();
    pMenu->hide();
    ASSERT_EQ(pMenu->actions().size(), limit);
    EXPECT_EQ(pMenu->actions().back()->text(), "Module 999");

    jModules.append(jModules[0]);
    boardLists(board, jModules, Json::Value());
    moduleMenuOpen()->hide();
    EXPECT_EQ(board.statusText(), "ISP Register: the board's module list (1001 entries) exceeds 1000 entries, the "
                                  "most that lumidesk accepts from a board; the menu keeps the modules read before");
    ASSERT_EQ(pMenu->actions().size(), limit) << "the entries of the list read before";
    chooseModule("Module 1");
    EXPECT_EQ(requestsOf(board, "rest::Reg::statusGet").back()["module.id"].asInt(), 1);
}

TEST_F(IspRegisterPage, TheTableTakesAsManyRegistersAsItsLimitAndKeepsItsRowsBeyond)
{
    const int limit = t_common::BoardLimits::registerEntries;
    // Registers of no texts at all: the limit counts registers, not bytes.
    Json::Value jRegisters(Json::arrayValue);
    jRegisters.resize(limit);
    for (Json::Value& jRegister : jRegisters) {
        jRegister = Json::Value(Json::objectValue);
    }
    boardLists(board, Json::Value(), jRegisters);
    chooseModule("Main Control");
    EXPECT_EQ(rowCount(), limit);

    // A selection and a value armed for Write, then one register too many.
    boardLists(board, Json::Value(), registerList(3));
    chooseModule("Black Level");
    selectRow(2);
    typeOver(box("0d"), "9");
    jRegisters.append(Json::Value(Json::objectValue));
    boardLists(board, Json::Value(), jRegisters);
    chooseModule("Colour Gains");
    EXPECT_EQ(board.statusText(),
              "ISP Register: the board's register list (100001 registers) exceeds 100000 registers, the most that "
              "lumidesk accepts from a board; the table keeps the registers it showed");
    EXPECT_EQ(moduleButton()->text(), "Black Level");
    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(cell(2, Name), "reg_2");
    EXPECT_EQ(view()->selectionModel()->selectedRows().value(0).row(), 2);

    // Save keeps the module that the table shows.
    const QString fileName = QDir::current().filePath("kept.xml");
    page->registerFileCreate(fileName);
    EXPECT_EQ(tagsOf(xmlOf(fileName).documentElement()), QStringList{"Black_Level"});
    const auto writes = writeClick();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]["address"].asUInt(), 0x10008u);
    EXPECT_EQ(writes[0]["value"].asUInt(), 9u);
}

// Texts of tens of thousands of characters: the cells show their start and
// "…", files and the write log get them whole.
TEST_F(IspRegisterPage, LongRegisterTextsAreShownCutAndWrittenWhole)
{
    Json::Value jRegisters = registerList(2);
    const std::string name = "reg_" + std::string(70000, 'n');
    jRegisters[1]["name"] = name;
    jRegisters[1]["description"] = std::string(70000, 'd');
    boardLists(board, Json::Value(), jRegisters);
    chooseModule("Main Control");
    const QString cutMark(QChar(0x2026));
    // What a cell shows takes at most the limit, its "…" (three bytes)
    // included.
    const int shown = int(t_common::BoardLimits::cellTextBytes) - 3;
    EXPECT_EQ(cell(1, Description), QString(shown, 'd') + cutMark);
    EXPECT_EQ(cell(1, Name), QString::fromStdString(name.substr(0, size_t(shown))) + cutMark);
    EXPECT_EQ(cell(0, Description), "register 0");
    EXPECT_LT(view()->columnWidth(Description), 5000) << "sized to what the cells show";

    const QString fileName = QDir::current().filePath("long.xml");
    page->registerFileCreate(fileName);
    EXPECT_EQ(elementsOf(elementsOf(xmlOf(fileName).documentElement()).value(0)).value(1).tagName().toStdString(),
              name);

    selectRow(1);
    typeOver(box("0d"), "3");
    userClick(button("Write"));
    const QDomElement logged = elementsOf(elementsOf(xmlOf(page->logFileName()).documentElement()).value(0)).value(0);
    EXPECT_EQ(logged.tagName().toStdString(), name);
}

// Sizing the columns measures the first rows of the table and the longest
// text of each column, wherever it stands, and not every row.
TEST_F(IspRegisterPage, AColumnIsAsWideAsItsLongestTextFarDownTheTable)
{
    Json::Value jRegisters = registerList(5000);
    jRegisters[4000]["name"] = "a_register_whose_name_is_much_longer_than_the_others";
    boardLists(board, Json::Value(), jRegisters);
    chooseModule("Main Control");
    const QModelIndex longest = model()->index(4000, Name);
    EXPECT_GE(view()->columnWidth(Name), view()->sizeHintForIndex(longest).width());
    EXPECT_GT(view()->columnWidth(Name), view()->sizeHintForIndex(model()->index(0, Name)).width() * 3);
}

// Far down the table too, the longest text is the longest a cell shows:
// line breaks and tabs written out take more room than they are long.
TEST_F(IspRegisterPage, AColumnIsAsWideAsTheLongestTextItShows)
{
    Json::Value jRegisters = registerList(3000);
    jRegisters[2000]["name"] = std::string(50, 'n');
    jRegisters[2500]["name"] = "r" + std::string(30, '\t');
    boardLists(board, Json::Value(), jRegisters);
    chooseModule("Main Control");
    EXPECT_GE(view()->columnWidth(Name), view()->sizeHintForIndex(model()->index(2500, Name)).width());
}

// A text cut in a cell never splits a character that takes two UTF-16
// units.
TEST_F(IspRegisterPage, ACutTextKeepsItsCharactersWhole)
{
    Json::Value jRegisters = registerList(1);
    // Letters, then characters beyond the 16-bit plane (four bytes each),
    // the cut falling inside the first of them.
    const size_t letters = t_common::BoardLimits::cellTextBytes - 4;
    jRegisters[0]["description"] = std::string(letters, 'a') + "\xF0\x9F\x98\x80\xF0\x9F\x98\x80";
    boardLists(board, Json::Value(), jRegisters);
    chooseModule("Main Control");
    EXPECT_EQ(cell(0, Description), QString(int(letters), 'a') + QChar(0x2026));
}

// The table shows one line per register, as many rows as its height takes:
// a text of several lines from the board shows on one line, its breaks
// written out, and sets no row's height, the first row's least of all.
TEST_F(IspRegisterPage, ATextOfSeveralLinesShowsOnOneLineInARowOfOneLine)
{
    chooseModule("Main Control");
    const int lineHeight = view()->visualRect(model()->index(1, Description)).height();
    ASSERT_GT(lineHeight, 0);

    Json::Value jRegisters = registerList(4);
    jRegisters[0]["description"] = "bit 0: on\nbit 1: off\nbit 2: " + std::string(300, '\n');
    jRegisters[2]["name"] = "reg\r\n_2";
    jRegisters[3]["description"] = "a\tb";
    boardLists(board, Json::Value(), jRegisters);
    chooseModule("Black Level");
    EXPECT_EQ(cell(0, Description).left(30).toStdString(), "bit 0: on\\x0abit 1: off\\x0abit");
    EXPECT_TRUE(cell(0, Description).endsWith(QChar(0x2026)));
    EXPECT_EQ(cell(2, Name).toStdString(), "reg\\x0d\\x0a_2");
    EXPECT_EQ(cell(3, Description).toStdString(), "a\\x09b");
    for (int row = 0; row < rowCount(); ++row) {
        for (int column : {Name, Description}) {
            EXPECT_EQ(view()->visualRect(model()->index(row, column)).height(), lineHeight)
                << "row " << row << ", column " << column;
        }
    }
}

TEST_F(IspRegisterPage, RendersInTheMainWindowAtItsSmallestSize)
{
    chooseModule("Main Control");
    selectRow(1);
    EXPECT_TRUE(showsContent(shootSmallest(board, "isp-register")));
    board.window().resize(1000, 650);
    EXPECT_TRUE(showsContent(shoot(board.window(), "isp-register-large")));
}

}  // namespace
}  // namespace lumidesk::test

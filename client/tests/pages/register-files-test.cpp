// Register value files of the ISP register page: Save, Load, and what they
// do to files a user already has. Files are checked by parsing them.

#include "isp-register-page.h"

#include "modal-watcher.h"
#include "user-actions.h"
#include "view-actions.h"

#include "main-window.h"

#include "control/register-number.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QErrorMessage>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace lumidesk::test {
namespace {

// Column indexes of the register table as `cell` takes them; Value is 4, the bare 4 used further
// down.
enum { Permission, Address, Name, Default, Value, Description };

// The page with "Black Level" chosen, black_level_0 written to 0x55 on the
// board and the module read again, so that its Value and Default differ.
class RegisterFiles : public IspRegisterPage {
protected:
    // Write 0x55 to row 1 and then read the module again, so that the board's Value (0x55) and
    // Default (0x40) differ. Requests are cleared last, so each test counts only its own.
    void SetUp() override
    {
        IspRegisterPage::SetUp();
        blackLevelSelected();
        // Typed as "55" with no prefix; the load test below still finds that text in the box.
        typeOver(box("0x"), "55");
        userClick(button("Write"));
        chooseModule("Black Level");
        ASSERT_EQ(cell(1, Value), "0x00000055");
        ASSERT_EQ(cell(1, Default), "0x00000040");
        board.requestsClear();
    }

    QString path(const QString& name) { return QDir::current().filePath(name); }

    // `isExisting` queues a Yes for the overwrite question that Save asks about an existing file.
    void save(const QString& fileName, bool isExisting)
    {
        ModalWatcher modals;
        modals.then(ModalWatcher::chooseFile(fileName));
        if (isExisting) {
            modals.then(ModalWatcher::press(QMessageBox::Yes));
        }
        userClick(button("Save"));
    }
    // Load asks no overwrite question, so only the file is chosen.
    void load(const QString& fileName)
    {
        ModalWatcher modals;
        modals.then(ModalWatcher::chooseFile(fileName));
        userClick(button("Load"));
    }
    QStringList values()
    {
        QStringList texts;
        for (int row = 0; row < rowCount(); ++row) {
            texts << cell(row, Value);
        }
        return texts;
    }
    // Like `values`, for any column index.
    QStringList column(int index)
    {
        QStringList texts;
        for (int row = 0; row < rowCount(); ++row) {
            texts << cell(row, index);
        }
        return texts;
    }
};

TEST_F(RegisterFiles, SaveToANewFileWritesTheDefaultsAndLoadPutsThemBack)
{
    const QString fileName = path("black.xml");
    // A new file gets the Defaults, not the Values (checked on each register below).
    save(fileName, false);
    const QByteArray text = bytesOf(fileName);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\"?>\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("DOCTYPE"));
    // Module elements are indented by 4 and registers by 8.
    EXPECT_TRUE(text.contains("\n    <Black_Level>\n        <black_control ")) << "indented by 4";

    const QDomDocument document = xmlOf(fileName);
    EXPECT_EQ(document.documentElement().tagName(), "VISTREL_1");
    ASSERT_EQ(tagsOf(document.documentElement()), QStringList{"Black_Level"});
    const QVector<QDomElement> registers = elementsOf(elementsOf(document.documentElement())[0]);
    ASSERT_EQ(registers.size(), rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(registers[row].tagName(), cell(row, Name));
        EXPECT_EQ(registers[row].attribute("address"), cell(row, Address));
        // Every register is written as "[1 1]" in size and "uint32_t" in type.
        EXPECT_EQ(registers[row].attribute("size"), "[1 1]");
        EXPECT_EQ(registers[row].attribute("type"), "uint32_t");
        // Exactly three attributes: address, size and type.
        EXPECT_EQ(registers[row].attributes().count(), 3);
        EXPECT_EQ(registers[row].text(), cell(row, Default));
    }

    load(fileName);
    // Load puts each Default into the Value column.
    EXPECT_EQ(values(), column(Default));
    // Neither Save nor Load sends anything to the board.
    EXPECT_TRUE(board.requests().empty()) << "files never reach the board";
}

// Loaded values show in the Value column, but they are no value of the
// board's: Write sends what is typed, the loaded value and the board's own
// alike, and the read back shows what the board holds.
TEST_F(RegisterFiles, WriteSendsWhatIsTypedWhateverWasLoaded)
{
    const QString fileName = path("black.xml");
    save(fileName, false);
    // The Value column now shows the saved Default 0x40 while the board still holds 0x55.
    load(fileName);
    ASSERT_EQ(cell(1, Value), "0x00000040");
    selectRow(1);
    EXPECT_EQ(box("0x")->text(), "0x00000040");
    // `writeClick` returns the writes sent; selecting a row fills the box but sends nothing.
    EXPECT_TRUE(writeClick().empty()) << "a selection alone never arms Write";

    // The board already holds 0x55, yet what is typed is still sent.
    typeOver(box("0x"), "0x00000055");
    auto writes = writeClick();
    ASSERT_EQ(writes.size(), 1u) << "what the board holds, typed, is sent too";
    EXPECT_EQ(writes[0]["value"].asUInt(), 0x55u);
    EXPECT_EQ(cell(1, Value), "0x00000055") << "read back";
    // "g" is no hex digit and is refused: the box keeps 0x00000055, and the decimal box shows 85 =
    // 0x55.
    typeOver(box("0x"), "g");
    EXPECT_EQ(box("0x")->text(), "0x00000055");
    EXPECT_EQ(box("0d")->text(), "85");
    // The refused input arms nothing, so Write sends nothing.
    EXPECT_TRUE(writeClick().empty());

    load(fileName);
    typeOver(box("0x"), "0x00000040");
    writes = writeClick();
    // The table shows the loaded 0x40 but the board holds 0x55; typing 0x40 sends it to row 1's
    // address 0x104.
    ASSERT_EQ(writes.size(), 1u) << "the board keeps 0x55 otherwise";
    EXPECT_EQ(writes[0]["address"].asUInt(), 0x104u);
    EXPECT_EQ(writes[0]["value"].asUInt(), 0x40u);
    EXPECT_EQ(cell(1, Value), "0x00000040");
}

// What of the view's rows the window drew anew while `action` ran and the
// window then showed its changes: what the user sees change on screen.
QRegion paintedBy(QAbstractItemView& view, const std::function<void()>& action)
{
    // Adds up the region of every paint event the viewport gets while it is installed.
    struct Recorder : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* pEvent) override
        {
            if (pEvent->type() == QEvent::Paint) {
                painted += static_cast<QPaintEvent*>(pEvent)->region();
            }
            // Only watches; the paint still happens.
            return false;
        }
    } recorder;
    // Whatever was still to be drawn from before.
    QApplication::processEvents();
    // Installed after pending paints are flushed, so only paints caused by `action` count.
    view.viewport()->installEventFilter(&recorder);
    action();
    // The repaints `action` scheduled are delivered here, while the recorder still listens.
    QApplication::processEvents();
    // Removed before `recorder`, a local, is destroyed.
    view.viewport()->removeEventFilter(&recorder);
    return recorder.painted;
}

TEST_F(RegisterFiles, LoadDrawsTheValuesItPutsIntoTheTable)
{
    const QString fileName = path("black.xml");
    save(fileName, false);
    ASSERT_EQ(cell(1, Value), "0x00000055");
    // Row 1's Value cell, which Load changes from 0x55 to the saved 0x40.
    const QRect loaded = view()->visualRect(model()->index(1, Value));
    // The cell must be on screen, or no paint would ever cover it.
    ASSERT_TRUE(view()->viewport()->rect().contains(loaded));
    const QRegion painted = paintedBy(*view(), [&] { page->registerFileLoad(fileName); });
    EXPECT_TRUE(painted.contains(loaded)) << "the table still shows the value it had";
    EXPECT_EQ(cell(1, Value), "0x00000040");
}

TEST_F(RegisterFiles, SaveOverTheModuleWritesTheValuesByPlaceAndKeepsTheRest)
{
    const QString fileName = path("kept.xml");
    // The file has another module, a register with an extra attribute, a comment, an empty
    // element, and seven registers against the table's five.
    bytesWrite(fileName, "<?xml version=\"1.0\"?>\n"
                         "<VISTREL_1>\n"
                         "  <Main_Control><main_control>0x1</main_control></Main_Control>\n"
                         "  <Black_Level>\n"
                         "    <first address=\"0xA\" note=\"mine\">old0</first>\n"
                         "    <!-- the second register -->\n"
                         "    <second>old1</second>\n"
                         "    <third/>\n"
                         "    <fourth>old3</fourth>\n"
                         "    <fifth>old4</fifth>\n"
                         "    <sixth>beyond the table</sixth>\n"
                         "    <seventh>also beyond</seventh>\n"
                         "  </Black_Level>\n"
                         "</VISTREL_1>\n");
    // Register texts are replaced by position, not by tag name.
    save(fileName, true);

    const QDomDocument document = xmlOf(fileName);
    ASSERT_EQ(tagsOf(document.documentElement()), (QStringList{"Main_Control", "Black_Level"}));
    const QDomElement module = elementsOf(document.documentElement())[1];
    const QVector<QDomElement> registers = elementsOf(module);
    // All seven elements stay; the two beyond the table's five rows keep their text.
    ASSERT_EQ(registers.size(), 7);
    for (int row = 0; row < rowCount(); ++row) {
        EXPECT_EQ(registers[row].text(), cell(row, Value)) << "row " << row;
    }
    // Row 1 holds the board's 0x55, the Value and not the Default.
    EXPECT_EQ(registers[1].text(), "0x00000055");
    EXPECT_EQ(registers[0].attribute("note"), "mine") << "tags and attributes stay";
    EXPECT_EQ(registers[5].text(), "beyond the table");
    EXPECT_EQ(registers[6].text(), "also beyond");
    // The comment between registers is kept in the file's text.
    EXPECT_TRUE(bytesOf(fileName).contains("<!-- the second register -->"));
    EXPECT_EQ(elementsOf(elementsOf(document.documentElement())[0])[0].text(), "0x1") << "other modules stay";

    // The values saved come back.
    load(fileName);
    // Loading the file gives the saved Value back.
    EXPECT_EQ(values()[1], "0x00000055");
}

TEST_F(RegisterFiles, SaveOverAShorterModuleAddsTheMissingRegisters)
{
    const QString fileName = path("short.xml");
    // Only two register elements for a five-row module.
    bytesWrite(fileName, "<VISTREL_1><Black_Level><a>1</a><b>2</b></Black_Level></VISTREL_1>");
    save(fileName, true);
    const QVector<QDomElement> registers = elementsOf(elementsOf(xmlOf(fileName).documentElement())[0]);
    ASSERT_EQ(registers.size(), rowCount());
    // Existing elements keep their tag names while getting new values.
    EXPECT_EQ(registers[0].tagName(), "a");
    EXPECT_EQ(registers[1].text(), "0x00000055");
    EXPECT_EQ(registers[4].tagName(), "black_level_3");
    // The missing rows are added with the table's names and addresses: row 4 is at 0x100 + 4 × 4 =
    // 0x110.
    EXPECT_EQ(registers[4].attribute("address"), "0x00000110");
}

TEST_F(RegisterFiles, SaveAddsTheModuleToAFileWithoutIt)
{
    const QString fileName = path("other.xml");
    save(fileName, false);
    chooseModule("Colour Gains");
    // A file without Colour_Gains gets it appended after Black_Level.
    save(fileName, true);
    const QDomDocument document = xmlOf(fileName);
    ASSERT_EQ(tagsOf(document.documentElement()), (QStringList{"Black_Level", "Colour_Gains"}));
    const QVector<QDomElement> gains = elementsOf(elementsOf(document.documentElement())[1]);
    ASSERT_EQ(gains.size(), rowCount());
    EXPECT_EQ(gains[0].text(), cell(0, Default));
    // A new module element gets the Defaults, and the address of its first register.
    EXPECT_EQ(gains[0].attribute("address"), "0x00000300");
}

TEST_F(RegisterFiles, BothModuleElementsAreRewrittenAndTheSecondWinsOnLoad)
{
    const QString fileName = path("twice.xml");
    // Two Black_Level elements: the first has a and b, the second only a.
    bytesWrite(fileName, "<VISTREL_1>"
                         "<Black_Level><a>0x1</a><b>0x2</b></Black_Level>"
                         "<Black_Level><a>0x3</a></Black_Level>"
                         "</VISTREL_1>");
    load(fileName);
    // Both are loaded in order: the second's a overwrites the first's, the first's b stays, and
    // row 2 is not in either.
    EXPECT_EQ(cell(0, Value), "0x3");
    EXPECT_EQ(cell(1, Value), "0x2");
    EXPECT_EQ(cell(2, Value), "0x00000040") << "a row no element reaches keeps its value";

    // Reading the module again brings back the board's values before saving.
    chooseModule("Black Level");
    save(fileName, true);
    const QVector<QDomElement> modules = elementsOf(xmlOf(fileName).documentElement());
    ASSERT_EQ(modules.size(), 2);
    // Save rewrites both elements: the first gets row 1's 0x55 in its second place.
    EXPECT_EQ(elementsOf(modules[0])[1].text(), "0x00000055");
    EXPECT_EQ(elementsOf(modules[1])[0].text(), cell(0, Value));
}

TEST_F(RegisterFiles, LoadCountsOnlyElementsAsRowsAndIgnoresRowsBeyondTheTable)
{
    const QString fileName = path("comments.xml");
    // Besides elements, the module holds a comment, a processing instruction, whitespace and seven
    // elements for five rows.
    bytesWrite(fileName, "<VISTREL_1><Black_Level>\n"
                         "  <!-- first -->\n  <a>0xA</a>\n  <?note?>\n  <b> 0xB </b>\n"
                         "  <c>0xC</c><d>0xD</d><e>0xE</e><f>0xF</f><g>0x10</g>\n"
                         "</Black_Level></VISTREL_1>");
    load(fileName);
    // Only elements count as rows, the text " 0xB " is trimmed, and f and g, beyond the five rows,
    // are ignored.
    EXPECT_EQ(values(), (QStringList{"0xA", "0xB", "0xC", "0xD", "0xE"}));
    // Colours and permissions stay; the boxes wait for a selection.
    EXPECT_EQ(cellColour(1, Value), QColor(0, 0, 155));
    EXPECT_EQ(box("0x")->text(), "55") << "as typed before the load";
    selectRow(1);
    // Selecting the row fills the boxes from the loaded value: 0xB = 11.
    EXPECT_EQ(box("0d")->text(), "11");
}

TEST_F(RegisterFiles, LoadOfAFileWithoutTheModuleShowsItsErrorDialogOnce)
{
    const QString fileName = path("none.xml");
    bytesWrite(fileName, "<VISTREL_1><Other><a>1</a></Other></VISTREL_1>");
    const QStringList before = values();
    load(fileName);
    // The same load twice: the page has only one error dialog object, counted on the next line.
    load(fileName);
    const QVector<QErrorMessage*> dialogs = errorDialogs();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(errorText(dialogs[0]), "The xml file you loaded doesn't have the Black_Level information");
    // A failed load leaves the Value column as it was.
    EXPECT_EQ(values(), before);
}

// Files a user may point Save or Load at that cannot serve: each is named in
// the status bar, and neither the file nor the table changes.
TEST_F(RegisterFiles, AFileThatIsNoXmlIsReportedAndLeftAsItIs)
{
    const QString fileName = path("broken.xml");
    // The root and module elements are never closed, so this is no well-formed XML.
    const QByteArray broken = "<VISTREL_1><Black_Level><a>1</a>";
    bytesWrite(fileName, broken);
    const QStringList before = values();

    // Save reports the file and leaves its bytes untouched.
    save(fileName, true);
    EXPECT_TRUE(board.statusText().contains("broken.xml failed")) << board.statusText().toStdString();
    EXPECT_EQ(bytesOf(fileName), broken);

    // The message is cleared so that the next check sees only what Load reports.
    board.window().statusBar()->clearMessage();
    load(fileName);
    EXPECT_TRUE(board.statusText().contains("loading")) << board.statusText().toStdString();
    EXPECT_EQ(values(), before);
    // A broken file is reported in the status bar, not in the error dialog that a missing module
    // gets.
    EXPECT_TRUE(errorDialogs().isEmpty());
}

TEST_F(RegisterFiles, FilesThatCannotBeOpenedAreReported)
{
    const QString missingFolder = path("missing/black.xml");
    // The folder does not exist, so the file cannot be created, and nothing appears.
    page->registerFileCreate(missingFolder);
    EXPECT_TRUE(board.statusText().contains("saving")) << board.statusText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(missingFolder));

    board.window().statusBar()->clearMessage();
    // A file that does not exist cannot be loaded.
    page->registerFileLoad(path("absent.xml"));
    EXPECT_TRUE(board.statusText().contains("absent.xml failed")) << board.statusText().toStdString();

    // A folder where the file should be.
    ASSERT_TRUE(QDir::current().mkdir("folder.xml"));
    board.window().statusBar()->clearMessage();
    // Replacing fails on a directory, and the directory stays.
    page->registerFileReplace(path("folder.xml"));
    EXPECT_TRUE(board.statusText().contains("folder.xml failed")) << board.statusText().toStdString();
    EXPECT_TRUE(QFileInfo(path("folder.xml")).isDir());
}

TEST_F(RegisterFiles, ACancelledDialogDoesNothing)
{
    ModalWatcher modals;
    // One reject for each of the two clicks, in order.
    modals.then(ModalWatcher::reject()).then(ModalWatcher::reject());
    userClick(button("Save"));
    userClick(button("Load"));
    // Names beginning with eight digits and a dash are left out of the check.
    EXPECT_TRUE(QDir::current().entryList({"*.xml"}).filter(QRegularExpression("^(?!\\d{8}-)")).isEmpty());
    EXPECT_TRUE(board.requests().empty());
}

TEST_F(IspRegisterPage, SaveAndLoadWaitForAModule)
{
    // The fixture chooses no module here, so Save and Load only report.
    userClick(button("Save"));
    EXPECT_TRUE(board.statusText().contains("choose an ISP module")) << board.statusText().toStdString();
    board.window().statusBar()->clearMessage();
    userClick(button("Load"));
    EXPECT_TRUE(board.statusText().contains("choose an ISP module")) << board.statusText().toStdString();
}

// Names from the board that are no XML names: one conversion serves Save,
// Load and the write log, so a saved file loads back.
TEST_F(IspRegisterPage, BoardNamesBecomeXmlNamesAndASavedFileLoadsBack)
{
    // The module list reply carries "name"; the register list reply carries "registers", where row
    // 1's name is changed.
    board.boardEditSet(onCommand(RegStatusGet, [](Json::Value& jReply) {
        if (jReply.isMember("name")) {
            jReply["name"][1]["description"] = "3D Black/Level (v2) & more";
        } else {
            jReply["registers"][1]["name"] = "black level <0>";
        }
    }));
    // The menu entry doubles the '&', which would otherwise mark a shortcut.
    chooseModule("3D Black/Level (v2) && more");
    // Removing every '&' from the button text leaves two spaces where " & " was.
    EXPECT_EQ(moduleButton()->text().remove('&'), "3D Black/Level (v2)  more");
    const QString fileName = QDir::current().filePath("names.xml");
    {
        ModalWatcher modals;
        modals.then(ModalWatcher::chooseFile(fileName));
        userClick(button("Save"));
    }
    const QDomDocument document = xmlOf(fileName);
    // A leading digit gets a '_' before it, and each space, '/', '(', ')' and '&' becomes '_'.
    ASSERT_EQ(tagsOf(document.documentElement()), QStringList{"_3D_Black_Level__v2____more"});
    // "black level <0>" becomes "black_level__0_": the space, '<' and '>' each turn into '_'.
    EXPECT_EQ(tagsOf(elementsOf(document.documentElement())[0]).value(1), "black_level__0_");

    // Column 4 is Value; changing it makes a successful Load visible.
    model()->setData(model()->index(0, 4), "changed");
    {
        ModalWatcher modals;
        modals.then(ModalWatcher::chooseFile(fileName));
        userClick(button("Load"));
    }
    // The saved Value is back, so names written by Save are found by Load.
    EXPECT_EQ(cell(0, 4), "0x00000001");
    EXPECT_TRUE(errorDialogs().isEmpty());

    selectRow(1);
    typeOver(box("0d"), "9");
    userClick(button("Write"));
    // The write log uses the same names, for the module element and for the register inside it.
    const QDomElement entry = elementsOf(xmlOf(page->logFileName()).documentElement()).value(0);
    EXPECT_EQ(entry.tagName(), "_3D_Black_Level__v2____more");
    EXPECT_EQ(tagsOf(entry), QStringList{"black_level__0_"});
}

TEST_F(IspRegisterPage, AWriteLogThatIsNoXmlIsReportedAndKept)
{
    blackLevelSelected();
    // The write log holds something that is no XML.
    bytesWrite(page->logFileName(), "not a log");
    typeOver(box("0d"), "1");
    userClick(button("Write"));
    EXPECT_EQ(requestsOf(board, "rest::Reg::configSet").size(), 1u) << "the write itself goes out";
    EXPECT_TRUE(board.statusText().contains("failed")) << board.statusText().toStdString();
    // The write still goes out, the log's failure is reported, and the log's content is kept.
    EXPECT_EQ(bytesOf(page->logFileName()), "not a log");
}

// The conversions behind the files.
struct NameCase {
    const char* text;
    const char* name;
};

TEST(RegisterValueFile, XmlNamesAreValidAndStable)
{
    // Letters, digits, '_', '-' and '.' stay. Anything else becomes '_'. An empty name, or one
    // starting with a digit, '.' or '-', gets a '_' before it.
    const std::vector<NameCase> cases{{"Black Level", "Black_Level"},
                                      {"Colour_Gains-2.1", "Colour_Gains-2.1"},
                                      {"3D LUT", "_3D_LUT"},
                                      {"", "_"},
                                      {".", "_."},
                                      {"..", "_.."},
                                      {"../../etc/passwd", "_.._.._etc_passwd"},
                                      {"-x", "_-x"},
                                      {"a:b", "a_b"},
                                      {"Grün", "Gr_n"},
                                      {"tab\there", "tab_here"}};
    for (const NameCase& c : cases) {
        const QString name = RegisterValueFile::xmlName(QString::fromUtf8(c.text));
        EXPECT_EQ(name, c.name) << c.text;
        // Converting a converted name changes nothing.
        EXPECT_EQ(RegisterValueFile::xmlName(name), name) << "a name stays as it is";
        QDomDocument document;
        // Each result parses as an element name.
        EXPECT_TRUE(document.setContent("<" + name + "/>")) << c.text;
    }
}

struct NumberCase {
    const char* text;
    int base;
    std::optional<uint32_t> value;
};

TEST(RegisterValueFile, NumbersAreReadStrictly)
{
    // Hex texts may carry a 0x or 0X prefix and leading zeros. Anything beyond 32 bits, signs,
    // spaces, an empty text, a lone prefix or a digit outside the base gives no value.
    const std::vector<NumberCase> cases{
        {"1F", 16, 0x1F},          {"0x1f", 16, 0x1F},         {"0X00000010", 16, 0x10},
        {"ffffffff", 16, 0xFFFFFFFFu}, {"0x000000000001", 16, 1}, {"100000000", 16, std::nullopt},
        {"0x", 16, std::nullopt},  {"", 16, std::nullopt},      {" 1", 16, std::nullopt},
        {"1 ", 16, std::nullopt},  {"-1", 16, std::nullopt},    {"+1", 16, std::nullopt},
        {"0x0x1", 16, std::nullopt}, {"g", 16, std::nullopt},   {"255", 10, 255},
        {"4294967295", 10, 0xFFFFFFFFu}, {"4294967296", 10, std::nullopt}, {"0x10", 10, std::nullopt},
        {"1a", 10, std::nullopt},  {"101", 2, 5},               {"00101", 2, 5},
        {"102", 2, std::nullopt},  {"111111111111111111111111111111111", 2, std::nullopt},
        {"\xd9\xa3", 10, std::nullopt}};
    for (const NumberCase& c : cases) {
        EXPECT_EQ(registerNumber(QString::fromUtf8(c.text), c.base), c.value)
            << c.text << " in base " << c.base;
    }
}

TEST(RegisterValueFile, HexTextsGetOnePrefix)
{
    // A text without a prefix gets "0x", a "0X" prefix becomes "0x" while the digits keep their
    // case, and an empty text becomes "0x".
    EXPECT_EQ(RegisterValueFile::hexPrefixed("1f"), "0x1f");
    EXPECT_EQ(RegisterValueFile::hexPrefixed("0x1F"), "0x1F");
    EXPECT_EQ(RegisterValueFile::hexPrefixed("0X1F"), "0x1F");
    EXPECT_EQ(RegisterValueFile::hexPrefixed(""), "0x");
}

}  // namespace
}  // namespace lumidesk::test

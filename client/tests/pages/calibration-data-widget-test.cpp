// The calibration data page on the simulated board.

#include "board-window.h"
#include "slow-document-board.h"

#include "message-capture.h"
#include "widget-shot.h"

#include "board-limits.h"
#include "control/console-widget.h"
#include "control/dom-tree-widget.h"
#include "main-window.h"
#include "module/calibration-data-widget.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextCodec>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace lumidesk::test {
namespace {

class CalibrationPage : public ::testing::Test {
protected:
    CalibrationPage()
        : board({{"Calibration Data"}}),
          page(board.showPage<CalibrationDataWidget>("Calibration Data"))
    {
    }

    // Finds the element tree by its first header reading "Tag" and returns nullptr if there is
    // none. Callers dereference the result unchecked, so a page without such a tree crashes the
    // test instead of failing it.
    DomTreeWidget* elements()
    {
        for (DomTreeWidget* pTree : page.findChildren<DomTreeWidget*>()) {
            if (pTree->headerItem()->text(0) == "Tag") {
                return pTree;
            }
        }
        return nullptr;
    }
    // Finds the attribute tree the same way, by a first header reading "Attribute". It has the
    // same nullptr return and the same unchecked use by callers.
    DomTreeWidget* attributes()
    {
        for (DomTreeWidget* pTree : page.findChildren<DomTreeWidget*>()) {
            if (pTree->headerItem()->text(0) == "Attribute") {
                return pTree;
            }
        }
        return nullptr;
    }
    // The element's text pane: the QPlainTextEdit that findChild returns from the page.
    QPlainTextEdit* text() { return page.findChild<QPlainTextEdit*>(); }

    // Searches column 0 of the element tree at every depth for an exact tag match and returns the
    // first hit. It returns nullptr when nothing matches, so tests can assert that an element is
    // absent.
    QTreeWidgetItem* item(const QString& tag)
    {
        const QList<QTreeWidgetItem*> found = elements()->findItems(tag, Qt::MatchExactly | Qt::MatchRecursive, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Scrolls first so the item's rectangle lies in the viewport. It then presses 8 px right of
    // the given column's start and 4 px below the row's top, so the click lands inside that
    // column's cell rather than on a border.
    void click(QTreeWidgetItem* pItem, int column)
    {
        DomTreeWidget* pTree = elements();
        pTree->scrollToItem(pItem);
        QTest::mouseClick(pTree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          pTree->visualItemRect(pItem).topLeft() + QPoint(pTree->columnViewportPosition(column) + 8, 4));
    }
    // Attribute name = value, in the tree's order.
    QStringList attributeRows()
    {
        // Builds one "name=value" string per top-level row, from columns 0 and 1 of the attribute
        // tree. The list is empty when the selected element has no attributes or nothing is
        // selected.
        QStringList rows;
        for (int i = 0; i < attributes()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* pItem = attributes()->topLevelItem(i);
            rows << pItem->text(0) + "=" + pItem->text(1);
        }
        return rows;
    }
    // The board names its calibration file `name`.
    void boardNames(const std::string& name)
    {
        // Rewrites the "calib.file" field of the reply to request id 10001, which is the id the
        // calibrationGet request carries in the first test. Passing nullptr to boardEditSet
        // removes this edit again.
        board.boardEditSet(onCommand(10001, [name](Json::Value& jReply) { jReply["calib.file"] = name; }));
    }
    // The files in the page's private folders.
    QStringList localFiles()
    {
        // Collects the names of the files, hidden ones included, in every temp folder matching
        // "lumidesk-calibration-*". An empty list means the page left no downloaded copy behind.
        // Only the folders' direct files are listed.
        QStringList files;
        const QDir temp(QDir::tempPath());
        for (const QString& folder : temp.entryList({"lumidesk-calibration-*"}, QDir::Dirs)) {
            files += QDir(temp.filePath(folder)).entryList(QDir::Files | QDir::Hidden);
        }
        return files;
    }

    // The simulated board and its main window; it must outlive `page`, which refers into it.
    BoardWindow board;
    // A reference, not an owned widget: it stays valid only while `board` keeps the page.
    CalibrationDataWidget& page;
};

// Clears the request log before refreshing, so the single logged request must be the calibration
// read. It then checks what that read carries, the tree built from the fetched file, and that no
// copy remains in the temp folders or the working directory.
TEST_F(CalibrationPage, ShowingFetchesAFreshCalibrationAndKeepsNoLocalCopy)
{
    board.requestsClear();
    board.refreshStatus();
    ASSERT_EQ(board.requests().size(), 1u);
    const Json::Value jRequest = board.requests()[0];
    EXPECT_EQ(jRequest["function"].asString(), "rest::Camera::calibrationGet(...)");
    EXPECT_EQ(jRequest["id"].asInt(), 10001);
    EXPECT_TRUE(jRequest["block.signal"].asBool());
    // The time stamp must be exactly four digits, two dash-separated pairs, an underscore and
    // three dash-separated pairs, with nothing before or after.
    EXPECT_TRUE(QString::fromStdString(jRequest["time"].asString())
                    .contains(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d$")));

    EXPECT_EQ(page.objectName(), "Calibration Data");
    ASSERT_EQ(elements()->topLevelItemCount(), 1);
    EXPECT_EQ(elements()->topLevelItem(0)->text(0), "calibration");
    EXPECT_NE(item("black_level"), nullptr);
    EXPECT_EQ(item("creator")->text(1), "lumidesk-board-sim");
    // The streamed list names any leftover files when the check fails.
    EXPECT_TRUE(localFiles().isEmpty()) << localFiles().join(", ").toStdString();
    EXPECT_TRUE(QDir().entryList({"calibration_*"}).isEmpty()) << "nothing in the working directory";
}

// Clicking either column of an element row selects it. The attributes must come in document order,
// red before green_r, green_b and blue, not sorted by name.
TEST_F(CalibrationPage, ClickingAnElementShowsItsAttributesInDocumentOrderAndItsText)
{
    for (const int column : {0, 1}) {
        click(item("black_level"), column);
        EXPECT_EQ(attributeRows(), (QStringList{"red=64", "green_r=64", "green_b=64", "blue=64"})) << column;
        // Column 1 also keeps the attribute's value under Qt::UserRole.
        EXPECT_EQ(attributes()->topLevelItem(0)->data(1, Qt::UserRole).toString(), "64");
        // black_level has attributes but no text, so the pane is empty. creator is the opposite
        // case: text but no attributes.
        EXPECT_EQ(text()->toPlainText(), "");
    }
    click(item("creator"), 0);
    EXPECT_TRUE(attributeRows().isEmpty());
    EXPECT_EQ(text()->toPlainText(), "lumidesk-board-sim");
}

// With the board stopped, the refresh must fail. The status must then hold a reason, not just stay
// empty or keep the "Request update..." text shown while a read is pending.
TEST_F(CalibrationPage, AFailingBoardLeavesTheTreeEmptyAndSaysWhy)
{
    board.board().stop();
    board.refreshStatus();
    EXPECT_EQ(elements()->topLevelItemCount(), 0);
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_NE(board.statusText(), "Request update...");
}

// Names a board could return that would reach another file.
class CalibrationName : public CalibrationPage, public ::testing::WithParamInterface<std::string> {};

// Each parameter is a name the board answers with. Real files exist at the two paths a careless
// join could reach, so an empty tree can come only from refusing the name, never from a missing
// file. No board log line may start with "GET ".
TEST_P(CalibrationName, IsRefusedBeforeAnythingIsFetched)
{
    boardNames(GetParam());
    board.requestsClear();
    board.boardWrite("evil.xml", "<calibration/>");
    board.boardWrite("sub/evil.xml", "<calibration/>");
    board.refreshStatus();
    EXPECT_TRUE(board.statusText().contains("not a plain file name")) << board.statusText().toStdString();
    EXPECT_EQ(elements()->topLevelItemCount(), 0);
    for (const std::string& line : board.boardLog()) {
        // rfind with start position 0 can only match at the beginning, so this checks for the "GET
        // " prefix.
        EXPECT_NE(line.rfind("GET ", 0), 0u) << line;
    }
    EXPECT_TRUE(localFiles().isEmpty());
}

// The names cover empty, ".", "..", parent and sub-folder paths, an absolute path, a backslash
// path, and a 13-byte name with an embedded NUL. The (pointer, length) constructor keeps the
// ".txt" after the NUL, which a plain literal would cut off at "evil.xml".
INSTANTIATE_TEST_SUITE_P(Names, CalibrationName,
                         ::testing::Values(std::string(), ".", "..", "../evil.xml", "sub/evil.xml", "/tmp/evil.xml",
                                           "..\\evil.xml", std::string("evil.xml\0.txt", 13)));

// The name contains a space and "..", but no separator. Accepting it shows that the refusal checks
// for path parts, not for the substring "..". The attributes r, b, a again keep document order.
TEST_F(CalibrationPage, APlainNameFromAnotherBoardIsFetchedAndShown)
{
    boardNames("cal ..2024.xml");
    board.boardWrite("cal ..2024.xml", "<calibration><gain r=\"1\" b=\"2\" a=\"3\"/></calibration>");
    board.refreshStatus();
    ASSERT_NE(item("gain"), nullptr);
    click(item("gain"), 0);
    EXPECT_EQ(attributeRows(), (QStringList{"r=1", "b=2", "a=3"}));
    EXPECT_TRUE(localFiles().isEmpty());
}

// The <open> element is never closed, so the file is not well-formed XML.
TEST_F(CalibrationPage, AFileThatIsNotXmlLeavesTheTreeEmptyAndIsRemoved)
{
    boardNames("broken.xml");
    board.boardWrite("broken.xml", "<calibration><open></calibration>");
    // Created before the refresh so it catches the messages that refresh logs.
    MessageCapture messages;
    board.refreshStatus();
    EXPECT_EQ(elements()->topLevelItemCount(), 0);
    // Any captured message containing "Read XML failed" sets the flag; once set, it stays true.
    bool isLogged = false;
    for (const MessageCapture::Message& message : messages.messages()) {
        isLogged = isLogged || message.text.contains("Read XML failed");
    }
    EXPECT_TRUE(isLogged);
    EXPECT_TRUE(localFiles().isEmpty());
}

// The request's "size.max" and "time.max" must equal the limits. The \b after each number stops a
// longer number that starts with the same digits from matching; for a limit of 100, a logged 1000
// fails.
TEST_F(CalibrationPage, TheDownloadAsksForNoMoreThanTheLargestDocumentAccepted)
{
    // The program's own time bound, which the kit remembers before it
    // gives downloads more, is the one of the limits.
    EXPECT_EQ(board.documentTimeOwnMs(), t_common::BoardLimits::documentMs);
    const DocumentTimeMax bound(board.documentTimeOwnMs());
    board.refreshStatus();
    // Lets pending events run before the console's text is read.
    QApplication::processEvents();
    const QString console = board.window().findChild<ConsoleWidget*>()->toPlainText();
    EXPECT_TRUE(console.contains(
        QRegularExpression(QString("\"size\\.max\"\\s*:\\s*%1\\b").arg(t_common::BoardLimits::documentBytes))))
        << console.right(400).toStdString();
    EXPECT_TRUE(console.contains(
        QRegularExpression(QString("\"time\\.max\"\\s*:\\s*%1\\b").arg(t_common::BoardLimits::documentMs))))
        << console.right(400).toStdString();
}

// A board that sends its calibration too slowly: the download stops at its
// time bound, and the page keeps what it showed.
TEST_F(CalibrationPage, ADownloadBeyondItsTimeIsStoppedAndThePageKeepsWhatItShowed)
{
    // Expands the tree and selects black_level, so there is a shown state that the stopped
    // download must leave intact.
    elements()->expandAll();
    click(item("black_level"), 0);
    const QStringList shownAttributes = attributeRows();
    ASSERT_EQ(shownAttributes.size(), 4);

    // A 500 ms bound, the figure that the expected status text quotes.
    const DocumentTimeMax bound(500);
    // The body pads 20000 spaces before <other/>, so <other/> appearing in the tree would mean the
    // cut-off download was parsed.
    SlowDocumentBoard slow(board, "<calibration>" + std::string(20000, ' ') + "<other/></calibration>",
                           R"({"error": 0, "calib.file": "slow.xml"})");
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Calibration Data: the download of the calibration file \"slow.xml\" exceeds "
                                  "500 ms, the most that lumidesk accepts from a board; the page keeps what it "
                                  "showed");
    EXPECT_NE(item("black_level"), nullptr);
    EXPECT_EQ(item("other"), nullptr);
    EXPECT_EQ(attributeRows(), shownAttributes);
    EXPECT_TRUE(localFiles().isEmpty());
    // None of the slow server's requests may target anything containing "upload".
    for (const HttpRecord& request : slow.server.requests()) {
        EXPECT_EQ(request.target.find("upload"), std::string::npos) << request.target;
    }
}

// Each case starts from a good tree with an element selected, then fails the next read. Both trees
// must empty, and a later refreshMaybe must not rebuild the tree from the earlier successful read.
TEST_F(CalibrationPage, AFailedReadIsNotBroughtBackWhenTheTreeRefreshes)
{
    ASSERT_NE(item("black_level"), nullptr);
    struct Failure {
        const char* name;
        std::function<void()> fail;
    };
    const Failure failures[] = {
        {"the board refuses", [&] { board.boardFails("rest::Camera::calibrationGet(...)", "no calibration"); }},
        {"the file is missing", [&] { boardNames("missing.xml"); }},
    };
    for (const Failure& failure : failures) {
        // Undoes the previous case: the read succeeds again and the reply no longer names another
        // file.
        board.boardRecovers("rest::Camera::calibrationGet(...)");
        board.boardEditSet(nullptr);
        board.refreshStatus();
        ASSERT_NE(item("black_level"), nullptr) << failure.name;
        click(item("black_level"), 0);

        failure.fail();
        board.refreshStatus();
        EXPECT_EQ(elements()->topLevelItemCount(), 0) << failure.name;
        EXPECT_EQ(attributes()->topLevelItemCount(), 0) << failure.name;
        EXPECT_FALSE(board.statusText().contains("Request update")) << board.statusText().toStdString();
        // What a window activation runs.
        elements()->refreshMaybe();
        // The tree stays empty after refreshMaybe.
        EXPECT_EQ(elements()->topLevelItemCount(), 0) << failure.name;
        EXPECT_TRUE(localFiles().isEmpty()) << failure.name;
    }
}

// Files that are read as their encoding says, or not at all.
struct EncodedFile {
    // The case's name, used both as the test instance's name and when gtest prints the case.
    const char* name;
    // The file's raw bytes, served as they are.
    QByteArray bytes;
    // True when the file must parse and be shown. False when reading must fail and log "Read XML
    // failed".
    bool isShown;
};

// Makes gtest print a case by its name instead of dumping the raw bytes.
void PrintTo(const EncodedFile& file, std::ostream* os)
{
    *os << file.name;
}

class CalibrationEncoding : public CalibrationPage, public ::testing::WithParamInterface<EncodedFile> {};

// A shown file must log no "Read XML failed" message, and a refused one must log it and leave the
// tree empty. For shown files, the decoded text and attribute must equal the characters
// sampleCalibration was built from, whatever bytes carried them.
TEST_P(CalibrationEncoding, IsShownOrIsNotXml)
{
    const EncodedFile& file = GetParam();
    boardNames("encoded.xml");
    board.boardWrite("encoded.xml", file.bytes);
    MessageCapture messages;
    board.refreshStatus();
    EXPECT_TRUE(localFiles().isEmpty());
    bool isFailureLogged = false;
    for (const MessageCapture::Message& message : messages.messages()) {
        isFailureLogged = isFailureLogged || message.text.contains("Read XML failed");
    }
    EXPECT_EQ(isFailureLogged, !file.isShown);
    if (!file.isShown) {
        EXPECT_EQ(elements()->topLevelItemCount(), 0);
        return;
    }
    ASSERT_NE(item("gain"), nullptr);
    // The comparison is against the same UTF-8 text used to build sampleCalibration, so any
    // mis-decoded byte fails it.
    EXPECT_EQ(item("gain")->text(1), QString::fromUtf8("caf\xc3\xa9"));
    click(item("gain"), 0);
    EXPECT_EQ(attributeRows(), (QStringList{QString::fromUtf8("r=\xc3\xa9"), "b=2"}));
}

// Encodes `text` with the named codec. The IgnoreHeader flag makes the encoder write no byte order
// mark of its own, so a "WithoutMark" case has none, and a "WithMark" case has only the `mark`
// prepended here.
QByteArray encoded(const char* codec, const QString& text, const QByteArray& mark = QByteArray())
{
    // Owned by the unique_ptr, so the encoder is deleted on return.
    std::unique_ptr<QTextEncoder> pEncoder(
        QTextCodec::codecForName(codec)->makeEncoder(QTextCodec::IgnoreHeader));
    return mark + pEncoder->fromUnicode(text);
}

// The attribute and the element text both hold a non-ASCII character, so decoding the file with a
// wrong encoding changes what the page shows.
const QString sampleCalibration =
    QString::fromUtf8("<calibration><gain r=\"\xc3\xa9\" b=\"2\">caf\xc3\xa9</gain></calibration>");
// An XML declaration whose %1 is filled with an encoding name.
const QString declared = "<?xml version=\"1.0\" encoding=\"%1\"?>";

// The cases are: UTF-8 with and without its mark; UTF-16 little-endian with a mark; UTF-16
// big-endian found only through its declaration; UTF-32 little-endian with neither mark nor
// declaration; declared Latin-1; bytes that are not valid UTF-8; and a declaration naming an
// encoding "x-none". The last lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Files, CalibrationEncoding,
    ::testing::Values(
        EncodedFile{"Utf8", sampleCalibration.toUtf8(), true},
        EncodedFile{"Utf8WithMark", "\xef\xbb\xbf" + sampleCalibration.toUtf8(), true},
        EncodedFile{"Utf16LittleEndianWithMark", encoded("UTF-16LE", sampleCalibration, "\xff\xfe"), true},
        EncodedFile{"Utf16BigEndianWithoutMark", encoded("UTF-16BE", declared.arg("UTF-16") + sampleCalibration),
                    true},
        EncodedFile{"Utf32LittleEndianWithoutMark", encoded("UTF-32LE", sampleCalibration), true},
        EncodedFile{"Latin1Declared", encoded("ISO-8859-1", declared.arg("ISO-8859-1") + sampleCalibration), true},
        EncodedFile{"InvalidUtf8", "<calibration><gain>\xff\xfe</gain></calibration>", false},
        EncodedFile{"UnknownEncoding", declared.arg("x-none").toUtf8() + sampleCalibration.toUtf8(), false}),
    [](const ::testing::TestParamInfo<EncodedFile>& info) { return std::string(info.param.name); });

// Records the shown attributes, then serves a file nested one level deeper than
// BoardLimits::nestingDepth. The page must refuse it with a status message, keep its tree and
// selection, leave no copy behind, and still render.
TEST_F(CalibrationPage, AFileBeyondALimitIsRefusedAndThePageKeepsWhatItShowed)
{
    board.window().resize(board.window().minimumSizeHint());
    elements()->expandAll();
    click(item("black_level"), 0);
    const QStringList shownAttributes = attributeRows();
    ASSERT_EQ(shownAttributes.size(), 4);

    boardNames("deep.xml");
    const int levels = t_common::BoardLimits::nestingDepth + 1;
    // The closing tags repeat as often as the opening ones, so the file is well-formed. Only its
    // depth is over the limit.
    board.boardWrite("deep.xml", QByteArray("<d>").repeated(levels) + QByteArray("</d>").repeated(levels));
    board.refreshStatus();
    EXPECT_TRUE(board.statusText().startsWith("Calibration Data: the nesting depth of the calibration file "
                                              "\"deep.xml\" exceeds 256 levels, the most that lumidesk accepts "
                                              "from a board"))
        << board.statusText().toStdString();
    ASSERT_NE(item("black_level"), nullptr);
    EXPECT_EQ(attributeRows(), shownAttributes);
    EXPECT_TRUE(localFiles().isEmpty());
    // The screenshot "calibration-data-refused" must show content, so the refusal leaves a
    // readable page.
    EXPECT_TRUE(showsContent(shoot(board.window(), "calibration-data-refused")));

    // A file within the limits replaces it again.
    board.boardWrite("deep.xml", QByteArray("<d>").repeated(levels - 1) + QByteArray("</d>").repeated(levels - 1));
    // With one level less, the file is within the limit. The new tree replaces the old one, and
    // the attribute list empties because the selected element is gone.
    board.refreshStatus();
    EXPECT_EQ(item("black_level"), nullptr);
    EXPECT_NE(item("d"), nullptr);
    EXPECT_TRUE(attributeRows().isEmpty());
}

// The long element holds 100000 '7's, and the table element mixes a newline, a tab and a
// right-to-left override. The tree item keeps the whole text; only the pane cuts it.
TEST_F(CalibrationPage, TheElementTextIsShownCutAndWrittenOut)
{
    const std::string rightToLeftOverride = "\xE2\x80\xAE";
    boardNames("texts.xml");
    board.boardWrite("texts.xml", QByteArray("<calibration><long>") + QByteArray(100000, '7') +
                                      "</long><table>1 2\n3\t4 " + QByteArray::fromStdString(rightToLeftOverride) +
                                      "lave</table></calibration>");
    board.refreshStatus();
    ASSERT_NE(item("long"), nullptr);
    EXPECT_EQ(item("long")->text(1).size(), 100000) << "the item keeps the whole text";
    click(item("long"), 0);
    const QString shown = text()->toPlainText();
    // The pane ends in an ellipsis, and its UTF-8 size is at most BoardLimits::elementTextBytes
    // and more than that minus 4. The ellipsis takes 3 bytes in UTF-8, so the cut keeps the text
    // as close to the limit as whole characters allow.
    EXPECT_TRUE(shown.startsWith("7777"));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_LE(shown.toUtf8().size(), qsizetype(t_common::BoardLimits::elementTextBytes));
    EXPECT_GT(shown.toUtf8().size(), qsizetype(t_common::BoardLimits::elementTextBytes) - 4);

    click(item("table"), 0);
    EXPECT_EQ(text()->toPlainText(), "1 2\n3\t4 \\u202elave");
}

// Shrinks the window to its minimum size with the resolution element selected. The screenshot
// "calibration-data" must still show content.
TEST_F(CalibrationPage, RendersInTheMainWindow)
{
    board.window().resize(board.window().minimumSizeHint());
    elements()->expandAll();
    click(item("resolution"), 0);
    EXPECT_TRUE(showsContent(shoot(board.window(), "calibration-data")));
}

}  // namespace
}  // namespace lumidesk::test

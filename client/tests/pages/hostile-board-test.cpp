// What a faulty or hostile board may send, and what must hold then: the
// program neither crashes, nor exhausts its memory, nor writes anything
// (to the board or to a file), nor holds its window for long; it says what
// it refused in the status bar and keeps what the page showed before.
//
// Each row names the page, what the board sends, what the user does then,
// and what must hold. Large inputs are made here, in the test.

#include "board-window.h"
#include "cost-probe.h"
#include "row-name.h"

#include "board-limits.h"
#include "main-window.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The calibration data page.
#include "control/dom-tree-widget.h"
#include "rest/camera.h"

#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <memory>

namespace lumidesk::test {
namespace {

using t_common::BoardLimits;

const QString cutMark = QString(QChar(0x2026));
const std::string rightToLeftOverride = "\xE2\x80\xAE";

struct HostileCase {
    std::string name;
    // The page shown first, while the board is still healthy.
    QString page;
    // What the board sends from then on: its files, its replies.
    std::function<void(BoardWindow&)> boardSends;
    // What the user does then (by default: Refresh Status).
    std::function<void(BoardWindow&)> userDoes;
    // What the status bar must say (a part of its text).
    QString message;
    // What else must hold afterwards: nothing sent or written, the page's
    // values as they were.
    std::function<void(BoardWindow&)> holds;
    // The longest the user's action may hold the window.
    qint64 blockedMsMax = 10000;
    // How far the memory may rise meanwhile (0: not checked).
    qint64 memoryRiseMax = 0;
};

void refresh(BoardWindow& board)
{
    board.refreshStatus();
}

std::string repeated(const std::string& text, size_t times)
{
    std::string all;
    all.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

// The status bar ---------------------------------------------------------

std::vector<HostileCase> statusBarCases()
{
    return {
        {"MegabyteMessageIsCut", "Black Level Subtraction",
         [](BoardWindow& board) {
             board.boardFails("rest::Bls::configGet(...)", "refused " + std::string(1 << 20, 'x'));
         },
         refresh, "Server: refused xxx",
         [](BoardWindow& board) {
             const QString text = board.statusText();
             EXPECT_TRUE(text.endsWith(cutMark)) << text.right(20).toStdString();
             EXPECT_LE(text.toUtf8().size(), qsizetype(BoardLimits::statusTextBytes));
         },
         2000},
        {"BidiControlIsWrittenOut", "Black Level Subtraction",
         [](BoardWindow& board) {
             board.boardFails("rest::Bls::configGet(...)", "evil " + rightToLeftOverride + "evil");
         },
         refresh, "Server: evil \\u202eevil"},
    };
}

// Transfers: replies and downloads ----------------------------------------

std::vector<HostileCase> transferCases()
{
    return {};
}

// The 3A document ---------------------------------------------------------

std::vector<HostileCase> threeACases()
{
    return {};
}

// The calibration data ----------------------------------------------------

// What the Calibration Data page shows: every item of the element tree (its
// depth, tag and text, in the tree's order), the attribute rows and the
// element text.
struct CalibrationView {
    QStringList elements;
    QStringList attributes;
    QString text;

    bool operator==(const CalibrationView& other) const
    {
        return elements == other.elements && attributes == other.attributes && text == other.text;
    }
};

DomTreeWidget* calibrationTree(BoardWindow& board, const QString& header)
{
    for (DomTreeWidget* pTree : board.window().findChildren<DomTreeWidget*>()) {
        if (pTree->headerItem()->text(0) == header) {
            return pTree;
        }
    }
    return nullptr;
}

CalibrationView calibrationView(BoardWindow& board)
{
    CalibrationView view;
    for (QTreeWidgetItemIterator it(calibrationTree(board, "Tag")); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* pParent = (*it)->parent(); pParent; pParent = pParent->parent()) {
            ++depth;
        }
        view.elements << QString("%1 %2=%3").arg(depth).arg((*it)->text(0), (*it)->text(1));
    }
    for (QTreeWidgetItemIterator it(calibrationTree(board, "Attribute")); *it; ++it) {
        view.attributes << (*it)->text(0) + "=" + (*it)->text(1);
    }
    // The text box stands beside the trees.
    view.text = calibrationTree(board, "Tag")->parentWidget()->findChild<QPlainTextEdit*>()->toPlainText();
    return view;
}

// The user clicks the item of the element tree, on the start of its tag.
void calibrationClick(DomTreeWidget* pTree, QTreeWidgetItem* pItem)
{
    pTree->scrollToItem(pItem, QAbstractItemView::PositionAtTop);
    const QRect rect = pTree->visualItemRect(pItem);
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + 30, rect.center().y()));
}

// The user clicks the element `tag` of the element tree.
void calibrationClick(BoardWindow& board, const QString& tag)
{
    DomTreeWidget* pTree = calibrationTree(board, "Tag");
    const QList<QTreeWidgetItem*> found = pTree->findItems(tag, Qt::MatchExactly | Qt::MatchRecursive, 0);
    ASSERT_FALSE(found.isEmpty()) << tag.toStdString();
    calibrationClick(pTree, found.first());
}

// What the page could leave behind in its private folders (the system's
// temporary folder holds those of every running program): the local copy
// `name`, or a part of a download by this process.
QStringList calibrationLeftovers(const std::string& name)
{
    QStringList left;
    const QDir temp(QDir::tempPath());
    const QString part = QString(".download-%1-").arg(QCoreApplication::applicationPid());
    for (const QString& folder : temp.entryList({"lumidesk-calibration-*"}, QDir::Dirs)) {
        for (const QString& file : QDir(temp.filePath(folder)).entryList(QDir::Files | QDir::Hidden)) {
            if (file == QString::fromStdString(name) || file.startsWith(part)) {
                left << folder + "/" + file;
            }
        }
    }
    return left;
}

// A row of the Calibration Data page: the user looks at the board's own
// calibration, an element clicked; then the board names `file` as its
// calibration and serves `content` under that name. Afterwards nothing was
// written to the board, no local copy is left, and the page shows what
// `shows` expects, by default (a refusal) exactly what it showed before.
HostileCase calibrationRow(const std::string& name, std::function<QByteArray()> content, const QString& message,
                           qint64 blockedMsMax, qint64 memoryRiseMax = 0,
                           std::function<void(BoardWindow&)> shows = nullptr)
{
    const std::string file = "hostile-" + name + ".xml";
    auto pBefore = std::make_shared<CalibrationView>();
    HostileCase row;
    row.name = "Calibration" + name;
    row.page = "Calibration Data";
    row.boardSends = [file, content, pBefore](BoardWindow& board) {
        calibrationClick(board, "black_level");
        *pBefore = calibrationView(board);
        ASSERT_EQ(pBefore->attributes.size(), 4);
        board.boardEditSet(
            onCommand(rest::Camera::CalibrationGet, [file](Json::Value& jReply) { jReply["calib.file"] = file; }));
        board.boardWrite(file, content());
    };
    row.message = message;
    row.holds = [file, pBefore, shows](BoardWindow& board) {
        EXPECT_TRUE(onlyReads(board));
        EXPECT_EQ(requestsOf(board, "rest::Camera::calibrationGet").size(), 1u);
        EXPECT_TRUE(calibrationLeftovers(file).isEmpty()) << calibrationLeftovers(file).join(", ").toStdString();
        if (shows) {
            shows(board);
            return;
        }
        const CalibrationView after = calibrationView(board);
        EXPECT_EQ(after.elements, pBefore->elements);
        EXPECT_EQ(after.attributes, pBefore->attributes);
        EXPECT_EQ(after.text, pBefore->text);
    };
    row.blockedMsMax = blockedMsMax;
    row.memoryRiseMax = memoryRiseMax;
    return row;
}

// An element nested `levels` deep.
QByteArray calibrationNested(int levels)
{
    return QByteArray("<d>").repeated(levels) + "x" + QByteArray("</d>").repeated(levels);
}

// A calibration of `elements` elements: the root and its leaves, each
// leaf with its number as text.
QByteArray calibrationWide(int elements)
{
    QByteArray text = "<calibration>";
    text.reserve(16 * elements);
    for (int i = 1; i < elements; ++i) {
        text += "<e>" + QByteArray::number(i) + "</e>";
    }
    return text + "</calibration>";
}

// A calibration as a board writes one, `bytes` long at most: cells of lens
// shading tables, each a line of numbers.
QByteArray calibrationTypical(int bytes)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<calibration>\n";
    const QByteArray end = "</calibration>\n";
    QByteArray table;
    for (int k = 0; k < 289; ++k) {
        table += QByteArray::number(1000 + (k * 7) % 3000) + " ";
    }
    for (int cell = 0;; ++cell) {
        QByteArray next = "  <cell index=\"" + QByteArray::number(cell) + "\">\n    <name>LSC_" +
                          QByteArray::number(cell) + "</name>\n";
        for (const char* channel : {"red", "greenR", "greenB", "blue"}) {
            next += QByteArray("    <") + channel + " type=\"double\" size=\"[17 17]\">[" + table + "]</" +
                    channel + ">\n";
        }
        next += "  </cell>\n";
        if (text.size() + next.size() + end.size() > bytes) {
            break;
        }
        text += next;
    }
    return text + end;
}

// A document of `bytes` bytes that is one long comment.
QByteArray calibrationOfSize(qint64 bytes)
{
    const QByteArray start = "<calibration><!--";
    const QByteArray end = "--></calibration>";
    QByteArray text(int(bytes), ' ');
    text.replace(0, start.size(), start);
    text.replace(text.size() - end.size(), end.size(), end);
    return text;
}

// One element with `count` attributes, in UTF-8 or in UTF-7 with every
// "<", "=", quote and ">" written as base64, out of sight of a byte scan.
QByteArray calibrationAttributes(int count, bool isUtf7 = false)
{
    QByteArray text = isUtf7 ? "<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-r" : "<r";
    for (int i = 0; i < count; ++i) {
        text += " a" + QByteArray::number(i) + (isUtf7 ? "+AD0AIgAi-" : "=\"\"");
    }
    return text + (isUtf7 ? "/+AD4-" : "/>");
}

// Elements with `attributes` attributes each, until there are `total`.
QByteArray calibrationAttributesInAll(int attributes, int total)
{
    QByteArray element = "<e";
    for (int i = 0; i < attributes; ++i) {
        element += " a" + QByteArray::number(i) + "=\"1\"";
    }
    element += "/>";
    return "<calibration>" + element.repeated((total + attributes - 1) / attributes) + "</calibration>";
}

// A calibration of one element with a long name (the XML reader takes
// names of up to 4096 characters), one attribute and its text, each one
// unbroken line, that fill the file up to its largest size.
QByteArray calibrationLongTexts(int nameLength)
{
    const QByteArray name = "t" + QByteArray(nameLength - 1, 'x');
    const QByteArray start = "<calibration><" + name + " v=\"";
    const QByteArray end = "</" + name + "></calibration>";
    const int free = int(BoardLimits::documentBytes) - start.size() - 2 - end.size();
    return start + QByteArray(free / 2, '6') + "\">" + QByteArray(free - free / 2, '7') + end;
}

// The calibration of calibrationLongTexts(), read, its element opened and
// clicked: the texts cost the window little to show, the element text is
// shown cut, and what the items hold is kept whole.
HostileCase calibrationLongTextsRow()
{
    static constexpr int nameLength = 4096;
    HostileCase row = calibrationRow("LongTextsAreShownCut", [] { return calibrationLongTexts(nameLength); }, "",
                                     3000, 0, [](BoardWindow& board) {
                                         EXPECT_FALSE(board.statusText().contains("exceeds"));
                                         DomTreeWidget* pTree = calibrationTree(board, "Tag");
                                         ASSERT_EQ(pTree->topLevelItemCount(), 1);
                                         QTreeWidgetItem* pItem = pTree->topLevelItem(0)->child(0);
                                         ASSERT_NE(pItem, nullptr);
                                         EXPECT_EQ(pItem->text(0).size(), nameLength);
                                         EXPECT_GT(pItem->text(1).size(), 7 << 20);
                                         const QStringList attributes = calibrationView(board).attributes;
                                         ASSERT_EQ(attributes.size(), 1);
                                         EXPECT_GT(attributes[0].size(), 7 << 20);
                                         const QString text = calibrationView(board).text;
                                         EXPECT_TRUE(text.startsWith("7777")) << text.left(20).toStdString();
                                         EXPECT_TRUE(text.endsWith(cutMark));
                                         EXPECT_LE(text.toUtf8().size(), qsizetype(BoardLimits::elementTextBytes));
                                     });
    row.userDoes = [](BoardWindow& board) {
        board.refreshStatus();
        DomTreeWidget* pTree = calibrationTree(board, "Tag");
        ASSERT_EQ(pTree->topLevelItemCount(), 1);
        pTree->expandAll();
        QTreeWidgetItem* pItem = pTree->topLevelItem(0)->child(0);
        ASSERT_NE(pItem, nullptr);
        calibrationClick(pTree, pItem);
        pTree->window()->repaint();
    };
    return row;
}

std::vector<HostileCase> calibrationDataCases()
{
    const QString levels = "exceeds 256 levels, the most that lumidesk accepts from a board";
    constexpr qint64 megabyte = 1 << 20;
    return {
        // Once a stack overflow in the XML parser.
        calibrationRow("NestedHundredThousandDeep", [] { return calibrationNested(100000); }, levels, 2000),
        // Once 46 to 96 s and 1.9 GB.
        calibrationRow("NestedTwentyThousandDeep", [] { return calibrationNested(20000); }, levels, 1000,
                       64 * megabyte),
        calibrationRow("NestedOneLevelTooDeep", [] { return calibrationNested(BoardLimits::nestingDepth + 1); },
                       levels, 1000),
        calibrationRow("OneElementMoreThanTheLimit",
                       [] { return calibrationWide(BoardLimits::documentElements + 1); },
                       "exceeds 200000 elements, the most that lumidesk accepts", 3000),
        // Refused by the download when the transfer knows "size.max", else
        // by the page.
        calibrationRow("SeventeenMiB", [] { return calibrationOfSize(17 * megabyte); },
                       "exceeds 16 MiB, the most that lumidesk accepts from a board", 3000),
        // Once over 6 GB. Refused by its size, unread.
        calibrationRow("HundredMegabytes", [] { return calibrationOfSize(100 * 1000 * 1000); },
                       "exceeds 16 MiB, the most that lumidesk accepts", 5000, 32 * megabyte),
        // The reader compares an element's attributes with each other: these
        // would hold it for minutes.
        calibrationRow("HundredThousandAttributes", [] { return calibrationAttributes(100000); },
                       "an element of the calibration file \"hostile-HundredThousandAttributes.xml\" exceeds "
                       "256 attributes",
                       1000),
        calibrationRow("AttributesHiddenInUtf7", [] { return calibrationAttributes(100000, true); },
                       "exceeds 256 attributes", 1000),
        calibrationRow("AttributesInAll",
                       [] { return calibrationAttributesInAll(200, BoardLimits::documentAttributes + 1); },
                       "exceeds 200000 attributes", 3000),
        // Nothing but empty comments: each a node of the document.
        calibrationRow("SixteenMiBOfComments",
                       [] { return "<calibration>" + QByteArray("<!---->").repeated(2396000) + "</calibration>"; },
                       "exceeds 1000000 nodes", 3000, 200 * megabyte),
        // The largest documents accepted are shown, and cost the window
        // little: the most elements, and the most bytes.
        calibrationRow("MostElementsAreShown", [] { return calibrationWide(BoardLimits::documentElements); }, "",
                       3000, 400 * megabyte,
                       [](BoardWindow& board) {
                           EXPECT_FALSE(board.statusText().contains("exceeds")) << board.statusText().toStdString();
                           DomTreeWidget* pTree = calibrationTree(board, "Tag");
                           ASSERT_EQ(pTree->topLevelItemCount(), 1);
                           QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
                           ASSERT_EQ(pRoot->childCount(), BoardLimits::documentElements - 1);
                           EXPECT_EQ(pRoot->child(0)->text(1), QString::number(BoardLimits::documentElements - 1));
                           EXPECT_EQ(pRoot->child(pRoot->childCount() - 1)->text(1), "1");
                           EXPECT_TRUE(calibrationView(board).attributes.isEmpty());
                       }),
        calibrationRow("SixteenMiBAreShown", [] { return calibrationTypical(int(BoardLimits::documentBytes)); }, "",
                       3000, 200 * megabyte,
                       [](BoardWindow& board) {
                           EXPECT_FALSE(board.statusText().contains("exceeds")) << board.statusText().toStdString();
                           DomTreeWidget* pTree = calibrationTree(board, "Tag");
                           ASSERT_EQ(pTree->topLevelItemCount(), 1);
                           QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
                           ASSERT_GT(pRoot->childCount(), 1000);
                           EXPECT_EQ(pRoot->child(pRoot->childCount() - 1)->text(0), "cell");
                           EXPECT_TRUE(pRoot->child(0)->child(0)->text(1).startsWith("[1000 1007 "));
                       }),
        calibrationLongTextsRow(),
    };
}

// The ISP register page ---------------------------------------------------

std::vector<HostileCase> ispRegisterCases()
{
    return {};
}

// Menus of board files, pictures ------------------------------------------

std::vector<HostileCase> filesAndPicturesCases()
{
    return {};
}

// ------------------------------------------------------------------------

std::vector<HostileCase> allCases()
{
    std::vector<HostileCase> cases;
    for (const auto& table : {statusBarCases(), transferCases(), threeACases(), calibrationDataCases(),
                              ispRegisterCases(), filesAndPicturesCases()}) {
        cases.insert(cases.end(), table.begin(), table.end());
    }
    return cases;
}

class HostileBoard : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileBoard, IsRefusedAndCostsLittle)
{
    const HostileCase& row = GetParam();
    BoardWindow board(QVector<ChipPage>{{row.page}});
    board.showPage(row.page);
    if (row.boardSends) {
        row.boardSends(board);
    }
    board.requestsClear();

    const Cost cost = costOf([&] { (row.userDoes ? row.userDoes : refresh)(board); });

    EXPECT_TRUE(board.statusText().contains(row.message))
        << "status bar: " << board.statusText().left(300).toStdString();
    EXPECT_LE(cost.blockedMs, blockedBoundMs(row.blockedMsMax));
    if (row.memoryRiseMax > 0 && !isSanitized()) {
        EXPECT_LE(cost.memoryRiseBytes, row.memoryRiseMax);
    }
    if (row.holds) {
        row.holds(board);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileBoard, ::testing::ValuesIn(allCases()), RowName());

}  // namespace
}  // namespace lumidesk::test

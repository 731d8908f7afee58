// The calibration data page on the simulated board.

#include "board-window.h"

#include "message-capture.h"
#include "widget-shot.h"

#include "control/dom-tree-widget.h"
#include "main-window.h"
#include "module/calibration-data-widget.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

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

    DomTreeWidget* elements()
    {
        for (DomTreeWidget* pTree : page.findChildren<DomTreeWidget*>()) {
            if (pTree->headerItem()->text(0) == "Tag") {
                return pTree;
            }
        }
        return nullptr;
    }
    DomTreeWidget* attributes()
    {
        for (DomTreeWidget* pTree : page.findChildren<DomTreeWidget*>()) {
            if (pTree->headerItem()->text(0) == "Attribute") {
                return pTree;
            }
        }
        return nullptr;
    }
    QPlainTextEdit* text() { return page.findChild<QPlainTextEdit*>(); }

    QTreeWidgetItem* item(const QString& tag)
    {
        const QList<QTreeWidgetItem*> found = elements()->findItems(tag, Qt::MatchExactly | Qt::MatchRecursive, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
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
        board.boardEditSet(onCommand(10001, [name](Json::Value& jReply) { jReply["calib.file"] = name; }));
    }
    // The files in the page's private folders.
    QStringList localFiles()
    {
        QStringList files;
        const QDir temp(QDir::tempPath());
        for (const QString& folder : temp.entryList({"lumidesk-calibration-*"}, QDir::Dirs)) {
            files += QDir(temp.filePath(folder)).entryList(QDir::Files | QDir::Hidden);
        }
        return files;
    }

    BoardWindow board;
    CalibrationDataWidget& page;
};

TEST_F(CalibrationPage, ShowingFetchesAFreshCalibrationAndKeepsNoLocalCopy)
{
    board.requestsClear();
    board.refreshStatus();
    ASSERT_EQ(board.requests().size(), 1u);
    const Json::Value jRequest = board.requests()[0];
    EXPECT_EQ(jRequest["function"].asString(), "rest::Camera::calibrationGet(...)");
    EXPECT_EQ(jRequest["id"].asInt(), 10001);
    EXPECT_TRUE(jRequest["block.signal"].asBool());
    EXPECT_TRUE(QString::fromStdString(jRequest["time"].asString())
                    .contains(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d$")));

    EXPECT_EQ(page.objectName(), "Calibration Data");
    ASSERT_EQ(elements()->topLevelItemCount(), 1);
    EXPECT_EQ(elements()->topLevelItem(0)->text(0), "calibration");
    EXPECT_NE(item("black_level"), nullptr);
    EXPECT_EQ(item("creator")->text(1), "lumidesk-board-sim");
    EXPECT_TRUE(localFiles().isEmpty()) << localFiles().join(", ").toStdString();
    EXPECT_TRUE(QDir().entryList({"calibration_*"}).isEmpty()) << "nothing in the working directory";
}

TEST_F(CalibrationPage, ClickingAnElementShowsItsAttributesInDocumentOrderAndItsText)
{
    for (const int column : {0, 1}) {
        click(item("black_level"), column);
        EXPECT_EQ(attributeRows(), (QStringList{"red=64", "green_r=64", "green_b=64", "blue=64"})) << column;
        EXPECT_EQ(attributes()->topLevelItem(0)->data(1, Qt::UserRole).toString(), "64");
        EXPECT_EQ(text()->toPlainText(), "");
    }
    click(item("creator"), 0);
    EXPECT_TRUE(attributeRows().isEmpty());
    EXPECT_EQ(text()->toPlainText(), "lumidesk-board-sim");
}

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
        EXPECT_NE(line.rfind("GET ", 0), 0u) << line;
    }
    EXPECT_TRUE(localFiles().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Names, CalibrationName,
                         ::testing::Values(std::string(), ".", "..", "../evil.xml", "sub/evil.xml", "/tmp/evil.xml",
                                           "..\\evil.xml", std::string("evil.xml\0.txt", 13)));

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

TEST_F(CalibrationPage, AFileThatIsNotXmlLeavesTheTreeEmptyAndIsRemoved)
{
    boardNames("broken.xml");
    board.boardWrite("broken.xml", "<calibration><open></calibration>");
    MessageCapture messages;
    board.refreshStatus();
    EXPECT_EQ(elements()->topLevelItemCount(), 0);
    bool isLogged = false;
    for (const MessageCapture::Message& message : messages.messages()) {
        isLogged = isLogged || message.text.contains("Read XML failed");
    }
    EXPECT_TRUE(isLogged);
    EXPECT_TRUE(localFiles().isEmpty());
}

TEST_F(CalibrationPage, RendersInTheMainWindow)
{
    board.window().resize(board.window().minimumSizeHint());
    elements()->expandAll();
    click(item("resolution"), 0);
    EXPECT_TRUE(showsContent(shoot(board.window(), "calibration-data")));
}

}  // namespace
}  // namespace lumidesk::test

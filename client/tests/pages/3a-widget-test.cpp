// The 3A configuration page on the simulated board.

#include "board-window.h"
#include "slow-document-board.h"

#include "view-actions.h"
#include "page-controls.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "board-limits.h"
#include "control/json-view.h"
#include "main-window.h"
#include "module/3a-widget.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

namespace lumidesk::test {
namespace {

const char* const Document = R"({
  "ae": {
    "mode": "adaptive",
    "set.point": 50,
    "zones": [
      {
        "name": "center",
        "weight": 0.6
      }, 
      {
        "name": "edge",
        "weight": 0.4
      }
    ]
  },
  "awb": {
    "gain": [1.5, 1, 1, 1.25],
    "profile": "D65"
  }
}
)";

// The 3A page is the second page, so the board's file can be set before
// it is first shown.
class ThreeAPage : public ::testing::Test {
protected:
    ThreeAPage()
        : board({{"Auto Focus"}, {"3A Config"}})
    {
    }

    void SetUp() override
    {
        boardFileWrite(Document);
        page = &board.showPage<_3AWidget>("3A Config");
        board.requestsClear();
    }

    void boardFileWrite(const std::string& text)
    {
        std::ofstream(boardFile(), std::ios::binary | std::ios::trunc) << text;
    }
    std::string boardFileText()
    {
        std::ifstream file(boardFile(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    std::string boardFile() { return (board.board().root() / "3aconfig.json").string(); }

    JsonView* view() { return page->findChild<JsonView*>(); }
    QPushButton* save() { return controlOf<QPushButton>(*page, "Save"); }
    QPushButton* load() { return controlOf<QPushButton>(*page, "Load"); }
    // The row of `key` under `parent` in the tree (every row under `parent`
    // built, as when the user expands it and scrolls to its end).
    QModelIndex index(const QString& key, const QModelIndex& parent = QModelIndex())
    {
        QAbstractItemModel* pModel = view()->model();
        fetchAll(*pModel, parent);
        for (int row = 0; row < pModel->rowCount(parent); ++row) {
            const QModelIndex at = pModel->index(row, 0, parent);
            if (at.data().toString() == key) {
                return at;
            }
        }
        return QModelIndex();
    }
    QModelIndex valueOf(const QModelIndex& keyIndex) { return keyIndex.siblingAtColumn(1); }

    BoardWindow board;
    _3AWidget* page = nullptr;
};

TEST_F(ThreeAPage, ShowingLoadsTheBoardsDocumentIntoAPrivateFolder)
{
    EXPECT_EQ(page->objectName(), "3A Config");
    EXPECT_TRUE(save()->isEnabled());
    const QModelIndex ae = index("ae");
    ASSERT_TRUE(ae.isValid());
    EXPECT_EQ(valueOf(index("set.point", ae)).data().toString(), "50");
    EXPECT_TRUE(index("awb").isValid());
    EXPECT_FALSE(QFile::exists("3aconfig.json")) << "the working directory stays clean";
    EXPECT_TRUE(board.requests().empty()) << "a load sends no request";
}

TEST_F(ThreeAPage, SaveSendsTheWholeDocumentWithTheEdit)
{
    const QModelIndex ae = index("ae");
    view()->expand(ae);
    ASSERT_TRUE(editCell(*view(), valueOf(index("set.point", ae)), "64"));
    userClick(save());
    std::string expected = Document;
    expected.replace(expected.find("50"), 2, "64");
    EXPECT_EQ(boardFileText(), expected);
}

TEST_F(ThreeAPage, SavingUntouchedGivesTheBoardItsOwnDocumentBack)
{
    userClick(save());
    EXPECT_EQ(boardFileText(), Document);
}

TEST_F(ThreeAPage, ShowingAgainDiscardsAnUnsavedEdit)
{
    const QModelIndex ae = index("ae");
    view()->expand(ae);
    ASSERT_TRUE(editCell(*view(), valueOf(index("set.point", ae)), "64"));
    board.showPage("Auto Focus");
    board.showPage("3A Config");
    EXPECT_EQ(valueOf(index("set.point", index("ae"))).data().toString(), "50");
    EXPECT_EQ(boardFileText(), Document);
}

// Documents the reader passes over in part: loading them gives an error,
// keeps what the page showed and never lets Save write them back.
struct Damaged {
    const char* name;
    std::string text;
};

std::ostream& operator<<(std::ostream& os, const Damaged& damaged)
{
    return os << damaged.name;
}

class ThreeADamaged : public ThreeAPage, public ::testing::WithParamInterface<Damaged> {};

TEST_P(ThreeADamaged, IsRefusedAndTheBoardsFileIsNeverOverwritten)
{
    const QModelIndex ae = index("ae");
    view()->expand(ae);
    ASSERT_TRUE(editCell(*view(), valueOf(index("set.point", ae)), "64"));

    boardFileWrite(GetParam().text);
    userClick(load());
    EXPECT_TRUE(board.statusText().startsWith("3A Config: 3aconfig.json from the board is"))
        << board.statusText().toStdString();
    EXPECT_FALSE(save()->isEnabled());
    // The user's edit is still shown, and nothing of the damaged file.
    EXPECT_EQ(valueOf(index("set.point", index("ae"))).data().toString(), "64");

    page->configSet();
    EXPECT_TRUE(board.statusText().contains("load a clean 3aconfig.json")) << board.statusText().toStdString();
    EXPECT_EQ(boardFileText(), GetParam().text);

    // A clean document loads again, and can be saved.
    boardFileWrite(Document);
    userClick(load());
    EXPECT_TRUE(save()->isEnabled());
    EXPECT_EQ(valueOf(index("set.point", index("ae"))).data().toString(), "50");
}

INSTANTIATE_TEST_SUITE_P(
    Documents, ThreeADamaged,
    ::testing::Values(Damaged{"BrokenMember", R"({"ae": {"mode": adaptive, "set.point": 50}, "awb": {}})"},
                      Damaged{"MisspeltWord", R"({"af": {"enable": tru}, "awb": {"profile": "D65"}})"},
                      Damaged{"CutOff", std::string(Document).substr(0, 120)},
                      Damaged{"TwoDocuments", R"({"ae": {}} {"awb": {}})"},
                      Damaged{"NotJson", "<html>not found</html>"},
                      // Numbers the document model cannot hold as they stand:
                      // saved back, they would change.
                      Damaged{"NumberBeyondUnsigned", R"({"ae": {"set.point": 18446744073709551616}, "awb": {}})"},
                      Damaged{"NumberBelowSigned", R"({"ae": {"set.point": 50, "offset": -9223372036854775809}})"},
                      Damaged{"NumberBeyondDouble", R"({"awb": {"gain": [1.5, 1e400]}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThreeAPage, ANumberThatCannotBeKeptIsNamed)
{
    boardFileWrite(R"({"ae": {"set.point": 50, "top": 18446744073709551616, "low": -9223372036854775809}})");
    userClick(load());
    const QString status = board.statusText();
    EXPECT_TRUE(status.contains("holds the number 18446744073709551616, which lumidesk cannot keep"))
        << status.toStdString();
    EXPECT_TRUE(status.contains("(2 such numbers in all)")) << status.toStdString();
    EXPECT_FALSE(save()->isEnabled());

    // The largest and smallest numbers the model holds are kept, and go
    // back as they came.
    boardFileWrite(R"({"ae": {"low": -9223372036854775808, "set.point": 50, "top": 18446744073709551615}})");
    userClick(load());
    ASSERT_TRUE(save()->isEnabled()) << board.statusText().toStdString();
    userClick(save());
    EXPECT_EQ(boardFileText(), "{\n  \"ae\": {\n    \"low\": -9223372036854775808,\n    \"set.point\": 50,\n    "
                               "\"top\": 18446744073709551615\n  }\n}\n");
}

// The limits of what the page takes from the board: the size of the
// document and the depth of its nesting, each taken up to the limit itself.
struct Limited {
    const char* name;
    std::string text;
    bool isLoaded;
    std::string message;  // the start of the refusal
};

std::ostream& operator<<(std::ostream& os, const Limited& limited)
{
    return os << limited.name;
}

// {"ae": ...} padded with blanks at its end to `bytes` bytes.
std::string paddedTo(size_t bytes)
{
    std::string text = R"({"ae": {"set.point": 70}})";
    return text + std::string(bytes - text.size(), ' ');
}

// `levels` arrays, one inside the other, inside {"ae": {"set.point": 70, "deep": ...}}.
std::string nestedTo(int levels)
{
    return R"({"ae": {"deep": )" + std::string(size_t(levels - 2), '[') + std::string(size_t(levels - 2), ']') +
           R"(, "set.point": 70}})";
}

class ThreeALimits : public ThreeAPage, public ::testing::WithParamInterface<Limited> {};

TEST_P(ThreeALimits, TakeTheDocumentUpToTheLimitAndRefuseItBeyond)
{
    const Limited& limited = GetParam();
    boardFileWrite(limited.text);
    userClick(load());
    if (limited.isLoaded) {
        EXPECT_TRUE(save()->isEnabled());
        EXPECT_EQ(valueOf(index("set.point", index("ae"))).data().toString(), "70");
        return;
    }
    EXPECT_TRUE(board.statusText().startsWith(QString::fromStdString(limited.message)))
        << board.statusText().toStdString();
    EXPECT_TRUE(board.statusText().contains("the most that lumidesk accepts from a board; nothing was loaded"));
    EXPECT_FALSE(save()->isEnabled());
    EXPECT_EQ(valueOf(index("set.point", index("ae"))).data().toString(), "50") << "the page keeps what it showed";
    page->configSet();
    EXPECT_EQ(boardFileText(), limited.text) << "nothing was uploaded";
}

INSTANTIATE_TEST_SUITE_P(
    Documents, ThreeALimits,
    ::testing::Values(
        Limited{"SixteenMebibytes", paddedTo(t_common::BoardLimits::documentBytes), true, ""},
        Limited{"OneByteMore", paddedTo(t_common::BoardLimits::documentBytes + 1), false,
                "3A Config: 3aconfig.json from the board exceeds 16 MiB"},
        Limited{"DeepestNesting", nestedTo(t_common::BoardLimits::nestingDepth), true, ""},
        Limited{"OneLevelDeeper", nestedTo(t_common::BoardLimits::nestingDepth + 1), false,
                "3A Config: the nesting of 3aconfig.json from the board exceeds 256 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThreeAPage, AMissingBoardFileIsAFailureAndAnOldCopyIsNotTakenForIt)
{
    ASSERT_TRUE(QFile::remove(QString::fromStdString(boardFile())));
    userClick(load());
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_FALSE(save()->isEnabled());
    page->configSet();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(boardFile()))) << "nothing was uploaded";
}

// A board that sends its document too slowly: the download stops at its
// time bound, and the page keeps what it showed.
TEST_F(ThreeAPage, ADownloadBeyondItsTimeIsStoppedAndThePageKeepsWhatItShowed)
{
    const DocumentTimeMax bound(500);
    SlowDocumentBoard slow(board, R"({"ae": {"set.point": 70}, "pad": ")" + std::string(20000, 'x') + R"("})");
    userClick(load());
    EXPECT_EQ(board.statusText(), "3A Config: the download of 3aconfig.json from the board exceeds 500 ms, the most "
                                  "that lumidesk accepts from a board; nothing was loaded");
    EXPECT_EQ(valueOf(index("set.point", index("ae"))).data().toString(), "50");
    EXPECT_FALSE(save()->isEnabled());
    page->configSet();
    EXPECT_TRUE(slow.server.uploads().empty()) << "nothing was uploaded";
}

TEST_F(ThreeAPage, AFailedUploadIsShown)
{
    board.board().stop();
    userClick(save());
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_FALSE(board.statusText().startsWith("3A Config: nothing"));
}

// A branch opened whole, by the "*" key on a row or expandAll, is drawn
// open as a fresh layout of the same rows draws it, and the key column
// then fits what it shows.
TEST_F(ThreeAPage, ABranchOpenedWholeIsDrawnOpenAndItsKeysFit)
{
    const std::vector<std::pair<const char*, std::function<void(JsonView&)>>> ways = {
        {"the * key",
         [](JsonView& view) {
             view.setCurrentIndex(view.model()->index(0, 0));
             QTest::keyClick(&view, Qt::Key_Asterisk);
         }},
        {"expandAll", [](JsonView& view) { view.expandAll(); }},
    };
    for (const auto& [name, open] : ways) {
        SCOPED_TRACE(name);
        page->updateStatus();
        view()->setColumnWidth(0, 10);
        open(*view());
        QTest::qWait(20);
        ASSERT_TRUE(view()->isExpanded(index("zones", index("ae"))));
        const QImage shown = view()->grab().toImage();
        view()->doItemsLayout();
        EXPECT_TRUE(shown == view()->grab().toImage());
        const int fitted = view()->columnWidth(0);
        EXPECT_GT(fitted, 10);
        view()->resizeColumnToContents(0);
        EXPECT_EQ(view()->columnWidth(0), fitted);
    }
}

TEST_F(ThreeAPage, RendersInTheMainWindow)
{
    board.window().resize(board.window().minimumSizeHint());
    view()->expandAll();
    EXPECT_TRUE(showsContent(shoot(board.window(), "3a-config")));
}

}  // namespace
}  // namespace lumidesk::test

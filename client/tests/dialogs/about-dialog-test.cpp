// The about dialog: the program's own versions, and those the board's
// tuning server reports (the simulated board, or an HTTP server answering
// exactly what a case needs).

#include "board-window.h"
#include "row-name.h"
#include "widget-shot.h"

#include "http-test-server.h"
#include "qt-print.h"

#include "about/about-dialog.h"
#include "about/versions.h"
#include "json-app.h"
#include "main-window.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

namespace lumidesk::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Returns the first group box found among the dialog's descendants whose title matches exactly, or
// null when none does; tests compare the result with nullptr to check that the "Server End" group
// was left out.
QGroupBox* group(QWidget& dialog, const QString& title)
{
    for (QGroupBox* pGroupBox : dialog.findChildren<QGroupBox*>()) {
        if (pGroupBox->title() == title) {
            return pGroupBox;
        }
    }
    return nullptr;
}

// The texts of the group's label rows, top to bottom.
Rows rows(QGroupBox* pGroupBox)
{
    Rows texts;
    // The qobject_cast gives null for a missing or non-grid layout; the loop condition then stops
    // at once, so such a group reads as having no rows.
    auto* pGrid = qobject_cast<QGridLayout*>(pGroupBox->layout());
    for (int row = 0; pGrid && row < pGrid->rowCount(); ++row) {
        std::vector<std::string> line;
        // Only the first three columns are read, matching the name, number and date of each
        // version row; labels further right would be ignored.
        for (int column = 0; column < 3; ++column) {
            QLayoutItem* pItem = pGrid->itemAtPosition(row, column);
            // Empty cells and non-label widgets are skipped, so a row holds only its label texts
            // and may have fewer than three entries.
            if (auto* pLabel = pItem ? qobject_cast<QLabel*>(pItem->widget()) : nullptr) {
                line.push_back(pLabel->text().toStdString());
            }
        }
        // Grid rows without any label are dropped, so the result lists only the rows that show
        // text.
        if (!line.empty()) {
            texts.push_back(line);
        }
    }
    return texts;
}

// The expected client rows: name, version and build time for the client and the request layer,
// plus the Qt row, whose version comes from the running library and whose date is empty.
Rows clientRows()
{
    return {{"Client", "4.3.0", "2022-11-16 09:18:52"},
            {"REST", "4.3.0", "2022-11-16 09:18:29"},
            {"Qt", qVersion(), ""}};
}

// The help action opens the dialog without blocking, so the test looks it up among the visible
// top-level widgets afterwards; null when no about dialog is shown.
AboutDialog* shownAbout()
{
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (auto* pAbout = dynamic_cast<AboutDialog*>(pWidget); pAbout && pAbout->isVisible()) {
            return pAbout;
        }
    }
    return nullptr;
}

TEST(Versions, ListTheClientTheRequestLayerAndTheRunningQt)
{
    const Versions versions;
    Rows texts;
    // The collection holds pointers to the version entries; reading them in order checks both
    // their contents and their order against clientRows().
    for (const Versions::Version* pVersion : versions.collection) {
        texts.push_back({pVersion->name, pVersion->number, pVersion->date});
    }
    EXPECT_EQ(texts, clientRows());
}

TEST(AboutDialog, HelpAboutShowsTheClientAndTheBoardVersionsWithoutWaiting)
{
    BoardWindow board;
    // Cleared so that the functions() check below sees only the request made while opening the
    // dialog.
    board.requestsClear();
    board.action("&About DAV Ozezuz Arure...")->trigger();
    // QPointer becomes null when the dialog is deleted, which the end of the test uses to see that
    // closing deletes it.
    QPointer<AboutDialog> pAbout = shownAbout();
    ASSERT_FALSE(pAbout.isNull()) << "shown, and the action returned";
    EXPECT_EQ(pAbout->parentWidget(), &board.window());
    EXPECT_TRUE(pAbout->isModal());
    EXPECT_EQ(pAbout->windowTitle(), "About DAV Ozezuz Arure");
    EXPECT_FALSE(pAbout->whatsThis().isEmpty());
    // Exactly one request, the version query, is sent while opening; the server rows checked below
    // come from its reply.
    EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Cli::versionGet(...)"});

    EXPECT_EQ(rows(group(*pAbout, "Client End")), clientRows());
    EXPECT_EQ(rows(group(*pAbout, "Server End")),
              (Rows{{"Tuning Server (simulated)", "1.0.0", "2026-01-01 00:00:00"},
                    {"ISP Engine (simulated)", "1.0.0", "2026-01-01 00:00:00"}}));

    const QImage image = shoot(*pAbout, "about-dialog");
    EXPECT_TRUE(showsContent(image));

    pAbout->close();
    // A deleteLater is carried out only when deferred-delete events are processed; sending them
    // here lets the QPointer check see the dialog gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pAbout.isNull()) << "a closed about dialog does not pile up";
}

TEST(AboutDialog, WithoutAnAnsweringBoardOnlyTheClientIsShown)
{
    BoardWindow board;
    // With the simulated board stopped the version request fails; the dialog must then leave out
    // the server group and leave the status bar as it was.
    board.board().stop();
    const QString status = board.statusText();
    AboutDialog about(&board.window());
    EXPECT_EQ(rows(group(about, "Client End")), clientRows());
    EXPECT_EQ(group(about, "Server End"), nullptr);
    EXPECT_EQ(board.statusText(), status) << "no error is shown";
}

// One reply of the board to the version request.
struct ReplyRow {
    std::string name;
    std::string reply;
    // Whether "Server End" is shown, and its rows.
    bool isShown;
    Rows rows;
};

// Rows print as their names (CTest lists them so).
void PrintTo(const ReplyRow& row, std::ostream* pStream)
{
    *pStream << row.name;
}

class ServerVersions : public ::testing::TestWithParam<ReplyRow> {
};

TEST_P(ServerVersions, ShowWhatTheReplyHolds)
{
    const ReplyRow& row = GetParam();
    // The server outlives the window, whose transport keeps a connection open.
    HttpTestServer server;
    BoardWindow board;
    // The reply is queued before the transport is pointed at the server, so the dialog's single
    // request receives it.
    server.replyAdd(HttpReply::json(row.reply));
    Json::Value jConfig = server.configuration();
    // Switches the window's transport to the test server, so the next request goes there and not
    // to the simulated board.
    board.window().clientHolderSet(jConfig);

    AboutDialog about(&board.window());
    // The dialog asks for the versions in its constructor: one request has reached the server by
    // the time it returns.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(rows(group(about, "Client End")), clientRows());
    QGroupBox* pServer = group(about, "Server End");
    // The group must exist exactly when the case says so; ASSERT ends the case before rows of a
    // missing group are read.
    ASSERT_EQ(pServer != nullptr, row.isShown);
    if (pServer) {
        EXPECT_EQ(rows(pServer), row.rows);
    }
}

// A good list shows its rows; success without a list, with an empty one or with a non-list shows
// an empty server group; an entry with a wrong-typed or missing field ends the list there, keeping
// the entries before it; an error code or a non-JSON body leaves the group out.
INSTANTIATE_TEST_SUITE_P(
    AboutDialog, ServerVersions,
    ::testing::Values(
        ReplyRow{"OneEntry", R"({"error":0,"versions":[{"name":"ISP","number":"1.0","date":"2022-01-01"}]})", true,
                 {{"ISP", "1.0", "2022-01-01"}}},
        ReplyRow{"NoVersions", R"({"error":0})", true, {}},
        ReplyRow{"EmptyList", R"({"error":0,"versions":[]})", true, {}},
        // A number where text belongs ends the list at that entry.
        ReplyRow{"NumberEndsTheList",
                 R"({"error":0,"versions":[{"name":"A","number":"1","date":"d1"},)"
                 R"({"name":"B","number":2,"date":"d2"},{"name":"C","number":"3","date":"d3"}]})",
                 true, {{"A", "1", "d1"}}},
        ReplyRow{"MissingDateEndsTheList",
                 R"({"error":0,"versions":[{"name":"A","number":"1","date":"d1"},{"name":"B","number":"2"}]})", true,
                 {{"A", "1", "d1"}}},
        ReplyRow{"VersionsNotAList", R"({"error":0,"versions":{"name":"A"}})", true, {}},
        ReplyRow{"FailedReply", R"({"error":1,"message":"busy"})", false, {}},
        ReplyRow{"NotJson", "<html>gateway</html>", false, {}}),
    RowName());

TEST(AboutDialog, BoardTextsAreShownAsPlainText)
{
    // The server outlives the window, whose transport keeps a connection open.
    HttpTestServer server;
    BoardWindow board;
    // A file a label would load if it rendered rich text; the request count at the end shows it
    // was never fetched.
    server.fileSet("/picture.png", "not a picture");
    // The name mixes tags, an image link to the test server and a bare ampersand, so any rich-text
    // rendering would change the shown text or fetch the picture.
    const std::string name = "<b>Bold</b><img src=\"http://127.0.0.1:" + std::to_string(server.port()) +
                             "/picture.png\"> & Co";
    Json::Value jReply;
    jReply["error"] = 0;
    jReply["versions"][0]["name"] = name;
    jReply["versions"][0]["number"] = "<i>2</i>";
    jReply["versions"][0]["date"] = "&amp;";
    // Serialises the reply built above into the JSON body the test server returns for the version
    // request.
    server.replyAdd(HttpReply::json(t_common::JsonApp::toString(jReply, "")));
    Json::Value jConfig = server.configuration();
    board.window().clientHolderSet(jConfig);

    AboutDialog about(&board.window());
    // All three texts must come back unchanged, tags and entity included.
    EXPECT_EQ(rows(group(about, "Server End")), (Rows{{name, "<i>2</i>", "&amp;"}}));
    // Every label in the server group must use plain text, so Qt neither interprets the markup nor
    // loads the image.
    for (QLabel* pLabel : group(about, "Server End")->findChildren<QLabel*>()) {
        EXPECT_EQ(pLabel->textFormat(), Qt::PlainText) << pLabel->text().toStdString();
    }
    shoot(about, "about-dialog-rich-text");
    EXPECT_EQ(server.requests().size(), 1u) << "nothing is fetched for a board text";
}

}  // namespace
}  // namespace lumidesk::test

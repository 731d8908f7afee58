/*
 * Draws a JSON view and a DOM tree widget from small parsed documents, grabs each as an image,
 * stores it by name through keepShot and checks with showsContent that something readable was
 * drawn. A blank tree with its header hidden is the negative case, so showsContent must tell an
 * empty viewport apart from real rows. All three tests draw through the shared render helper.
 */
#include "control/dom-tree-widget.h"
#include "control/json-view.h"
#include "view-actions.h"
#include "widget-shot.h"

#include "json-reader.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

// The editors drawn on small documents. The pictures are kept when
// LUMIDESK_SHOTS names a folder, to be looked at; the test itself only
// checks that something readable was drawn.
namespace {

// Shows the view at a fixed size and waits for it to be exposed before grabbing. Events are
// processed once after showing and again after expanding and sizing column 0, so the grab holds
// the expanded rows with the first column wide enough for its text.
QImage render(QTreeView& view)
{
    view.resize(560, 300);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();
    view.expandAll();
    view.resizeColumnToContents(0);
    QApplication::processEvents();
    return view.grab().toImage();
}

TEST(EditorRendering, JsonViewShowsKeysValuesAndTypes)
{
    const std::string text = R"({
        "ae": {"enable": true, "setPoint": 50, "damping": 0.75, "mode": "normal",
               "weights": [1, 2, 3, 2, 1], "offset": -3},
        "awb": {"illuminants": ["A", "D50", "D65"], "profile": null}
    })";
    t_json::Value document;
    t_json::Reader().parse(text.data(), text.data() + text.size(), document);
    JsonView view;
    view.binding(&document, false);
    const QImage image = render(view);
    lumidesk::test::keepShot(image, "json-view");
    EXPECT_TRUE(lumidesk::test::showsContent(image));
}

TEST(EditorRendering, DomTreeWidgetShowsTagsAndTexts)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QString(R"(<calibration>
        <header><date>2024-02-29</date><creator>bench 3</creator></header>
        <sensor><name>imx-415</name><gain>1.5</gain><exposure>0.033</exposure></sensor>
    </calibration>)")));
    DomTreeWidget tree;
    tree.domBinding(document);
    const QImage image = render(tree);
    lumidesk::test::keepShot(image, "dom-tree-widget");
    EXPECT_TRUE(lumidesk::test::showsContent(image));
}

TEST(EditorRendering, AnEmptyTreeIsNotTakenForContent)
{
    DomTreeWidget tree;
    // With the header hidden, nothing in the view draws text, so a true result here would mean
    // showsContent also counts a blank background.
    tree.setHeaderHidden(true);
    EXPECT_FALSE(lumidesk::test::showsContent(render(tree)));
}

}  // namespace

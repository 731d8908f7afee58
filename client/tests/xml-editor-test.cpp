/*
 * Tests, with GoogleTest and QtTest, a tree widget that mirrors a bound QDomDocument and the
 * delegate that shows and edits its cells. Helpers parse XML, build large documents and turn tree
 * items into model indices. Each fixture test binds a document with domBinding(), then checks the
 * items it gets, how refresh() and window activation rebuild them while keeping open branches, the
 * current row and the scroll position, and how leaf texts are written back with a domChanged
 * signal. Later tests fill the tree by hand through childCreate(), childFind(), childAt() and
 * childCount(). The rest checks the delegate directly: typed text read back as the cell's type,
 * display texts, the supported types, and cell texts cut to a byte limit.
 */
#include "board-limits.h"
#include "control/dom-tree-widget.h"
#include "control/variant-delegate.h"
#include "modal-watcher.h"
#include "view-actions.h"

#include <QApplication>
#include <QColor>
#include <QDate>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using lumidesk::test::editCell;
using lumidesk::test::isEditing;
using lumidesk::test::openEditor;
using lumidesk::test::pressEscape;
using lumidesk::test::showView;
using lumidesk::test::typeOver;

namespace {

// Hands back the document even when parsing fails: EXPECT_TRUE records the failure with the
// parser's message but lets the test go on with whatever the document holds.
QDomDocument parse(const QString& text)
{
    QDomDocument document;
    QString error;
    EXPECT_TRUE(document.setContent(text, &error)) << error.toStdString();
    return document;
}

// A root of 40 groups <g0> … <g39>, each holding `group` with %1 standing
// for its number: long enough that the tree scrolls.
QDomDocument fortyGroups(const QString& group)
{
    QString text = "<r>";
    for (int i = 0; i < 40; ++i) {
        // QString::arg replaces every %1 at once, so the tag names and the group's own %1 all get
        // the same number: with group "<v>%1</v>" and i = 3 this appends "<g3><v>3</v></g3>".
        text += QString("<g%1>" + group + "</g%1>").arg(i);
    }
    return parse(text + "</r>");
}

// The model index of an item's cell (QTreeWidget keeps its own lookup to
// itself).
QModelIndex cellOf(const QTreeWidget& tree, QTreeWidgetItem* pItem, int column)
{
    // Built recursively because a child's index needs its parent's index, and in a QTreeWidget's
    // model the parent is always its column-0 cell. For example, the root's third child in column
    // 1 becomes index(2, 1, index(0, 0)).
    QTreeWidgetItem* pParent = pItem->parent();
    if (!pParent) {
        return tree.model()->index(tree.indexOfTopLevelItem(pItem), column);
    }
    return tree.model()->index(pParent->indexOfChild(pItem), column, cellOf(tree, pParent, 0));
}

int itemCount(QTreeWidget& tree)
{
    int count = 0;
    // The iterator visits every item depth first, collapsed branches included, so the sample
    // always counts 6: calibration, a, b, c, d and e.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        ++count;
    }
    return count;
}

QStringList childTexts(QTreeWidgetItem* pItem, int column = 0)
{
    QStringList texts;
    for (int i = 0; i < pItem->childCount(); ++i) {
        texts << pItem->child(i)->text(column);
    }
    return texts;
}

QImage iconImage(const QIcon& icon, QIcon::State state)
{
    // Rendered at one size and format so that two icons can be compared pixel for pixel with
    // QImage's ==, whatever their source pixmaps were.
    return icon.pixmap(QSize(16, 16), QIcon::Normal, state).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage styleImage(const QWidget& widget, QStyle::StandardPixmap which)
{
    // The style's own standard pixmap, run through iconImage() so it compares with an item's icon
    // in the same way.
    QIcon icon(widget.style()->standardPixmap(which));
    return iconImage(icon, QIcon::Off);
}

// The root has three children: a plain leaf, a leaf whose text comes after a comment, and a group
// holding a leaf with text and an empty leaf.
const char* const sample = R"(<calibration version="2">
  <a>first</a>
  <b><!-- gain -->1.5</b>
  <c><d>4</d><e/></c>
</calibration>)";

// modals is declared before tree, so it is built first and destroyed last.
class DomTreeWidgetTest : public ::testing::Test {
protected:
    lumidesk::test::ModalWatcher modals;
    DomTreeWidget tree;
};

// ---- the tree of a bound document ----------------------------------------

TEST_F(DomTreeWidgetTest, ABoundDocumentIsListedInReverseOrderWithTextsAndIcons)
{
    // The sample shows every rule at once: children come in reverse document order, groups show an
    // empty value, and leaves show their text.
    QDomDocument document = parse(sample);
    tree.domBinding(document);

    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* pRoot = tree.topLevelItem(0);
    EXPECT_EQ(pRoot->text(0), "calibration");
    EXPECT_EQ(pRoot->text(1), "");
    EXPECT_EQ(childTexts(pRoot), QStringList({"c", "b", "a"}));
    EXPECT_EQ(childTexts(pRoot, 1), QStringList({"", "1.5", "first"}));
    EXPECT_EQ(childTexts(pRoot->child(0)), QStringList({"e", "d"}));
    EXPECT_EQ(itemCount(tree), 6);
    EXPECT_EQ(tree.headerItem()->text(0), "Key");
    EXPECT_EQ(tree.headerItem()->text(1), "Value");

    // Each item carries its element.
    EXPECT_EQ(pRoot->data(0, Qt::UserRole).value<QDomElement>(), document.documentElement());
    EXPECT_EQ(pRoot->child(2)->data(0, Qt::UserRole).value<QDomElement>(),
              document.documentElement().firstChildElement("a"));

    // Folders for elements with element children, in their closed and open
    // states; the file icon for leaves.
    const QImage closed = styleImage(tree, QStyle::SP_DirClosedIcon);
    const QImage open = styleImage(tree, QStyle::SP_DirOpenIcon);
    const QImage file = styleImage(tree, QStyle::SP_FileIcon);
    for (QTreeWidgetItem* pGroup : {pRoot, pRoot->child(0)}) {
        EXPECT_EQ(iconImage(pGroup->icon(0), QIcon::Off), closed);
        EXPECT_EQ(iconImage(pGroup->icon(0), QIcon::On), open);
    }
    for (QTreeWidgetItem* pLeaf : {pRoot->child(1), pRoot->child(2), pRoot->child(0)->child(0)}) {
        EXPECT_EQ(iconImage(pLeaf->icon(0), QIcon::Off), file);
    }
    // Without this, a style that returned identical images for every icon would let the icon
    // checks above pass without telling anything apart.
    EXPECT_NE(file, closed);
}

TEST_F(DomTreeWidgetTest, ActivatingTheWindowRebuildsTheTreeOnce)
{
    QDomDocument document = parse(sample);
    tree.domBinding(document);
    showView(tree);
    // A second window to hand activation back and forth. Two rounds show that each activation
    // replaces the items instead of adding to them, since the count stays 6.
    QWidget other;
    for (int round = 0; round < 2; ++round) {
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        tree.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tree));
        // Lets any events posted while the window was activated run before the items are counted.
        QApplication::processEvents();
        EXPECT_EQ(itemCount(tree), 6) << "round " << round;
    }

    // The tree follows the document it shares.
    document.documentElement().appendChild(document.createElement("f"));
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    tree.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tree));
    QApplication::processEvents();
    EXPECT_EQ(itemCount(tree), 7);
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), "f");
}

TEST_F(DomTreeWidgetTest, ARebuiltTreeKeepsItsOpenBranchesAndCurrentRow)
{
    // Forty groups in reverse order put g9 at index 30 (39 − 30). Expanding it and scrolling to
    // its leaf gives the rebuild a state to restore.
    QDomDocument document = fortyGroups("<v>%1</v>");
    tree.domBinding(document);
    showView(tree);
    QTreeWidgetItem* pRoot = tree.topLevelItem(0);
    pRoot->setExpanded(true);
    pRoot->child(30)->setExpanded(true);
    tree.setCurrentItem(pRoot->child(30)->child(0));
    tree.scrollToItem(tree.currentItem());
    const int scrolled = tree.verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);

    tree.refresh();
    // Fetched again because refresh() may have replaced every item.
    pRoot = tree.topLevelItem(0);
    EXPECT_TRUE(pRoot->isExpanded());
    EXPECT_TRUE(pRoot->child(30)->isExpanded());
    EXPECT_FALSE(pRoot->child(29)->isExpanded());
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem(), pRoot->child(30)->child(0));
    EXPECT_EQ(tree.verticalScrollBar()->value(), scrolled);
}

// ---- large documents --------------------------------------------------------

// The items a bound tree must hold for `root`, in the tree's order (an
// element's item, then the items of its children in reverse document
// order): depth, tag, value text and icon, built recursively straight from
// the rules, with the element of each item.
void expectedItems(const QDomElement& element, int depth, QStringList& lines, QVector<QDomElement>& elements)
{
    // An element counts as a group when it has any element child, even if it also holds text.
    const bool isGroup = !element.firstChildElement().isNull();
    // A leaf <d>4</d> one level below the root gives "1 d=4 key". The root gives "0 calibration=
    // group", because a group's value is left empty.
    lines << QString("%1 %2=%3 %4").arg(depth).arg(element.tagName(), isGroup ? QString() : element.text(),
                                                  isGroup ? "group" : "key");
    elements << element;
    // Walking from the last child element back to the first gives the tree's reverse order.
    // Recursing before moving to the next sibling gives the same pre-order as
    // QTreeWidgetItemIterator.
    for (QDomElement child = element.lastChildElement(); !child.isNull(); child = child.previousSiblingElement()) {
        expectedItems(child, depth + 1, lines, elements);
    }
}

// What the tree holds, written as expectedItems() writes it.
void shownItems(QTreeWidget& tree, QStringList& lines, QVector<QDomElement>& elements)
{
    // Any item whose icon has the root's cache key is read as a group. That holds only while the
    // root is a group and every group shares one icon, as the widget's items are expected to.
    const qint64 groupIcon = tree.topLevelItem(0)->icon(0).cacheKey();
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* pParent = (*it)->parent(); pParent; pParent = pParent->parent()) {
            ++depth;
        }
        lines << QString("%1 %2=%3 %4").arg(depth).arg((*it)->text(0), (*it)->text(1),
                                                      (*it)->icon(0).cacheKey() == groupIcon ? "group" : "key");
        elements << (*it)->data(0, Qt::UserRole).value<QDomElement>();
    }
}

void expectShows(QTreeWidget& tree, const QDomDocument& document)
{
    QStringList expected;
    QVector<QDomElement> expectedElements;
    expectedItems(document.documentElement(), 0, expected, expectedElements);
    QStringList shown;
    QVector<QDomElement> shownElements;
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    shownItems(tree, shown, shownElements);
    // ASSERT in a void helper returns only from the helper; the test still fails. The loop stops
    // at the first differing item and reports its index.
    ASSERT_EQ(shown.size(), expected.size());
    for (int i = 0; i < shown.size(); ++i) {
        ASSERT_EQ(shown[i], expected[i]) << "item " << i;
        ASSERT_EQ(shownElements[i], expectedElements[i]) << "item " << i;
    }
}

// Nested `levels` deep; each level holds a leaf and, but for the last,
// the next level, with text, a comment and character data mixed in.
QString nestedDocument(int levels)
{
    QString text;
    for (int i = 0; i < levels - 1; ++i) {
        // Each level mixes text ("t0") with element children, so it is a group shown with an empty
        // value. Its <v> leaf splits its text around a comment, so it should show "0.5".
        text += QString("<l%1>t%1<v>%1<!-- c -->.5</v>").arg(i);
    }
    // For levels = 3 the whole text is <l0>t0<v>0<!-- c -->.5</v><l1>t1<v>1<!-- c
    // -->.5</v><last>…</last></l1></l0>. With levels = 1 only <last> remains. Its CDATA and text
    // join to "a<bz".
    text += "<last><![CDATA[a<b]]>z</last>";
    for (int i = levels - 2; i >= 0; --i) {
        text += QString("</l%1>").arg(i);
    }
    return text;
}

// A root with `count` children: leaves, and every tenth a group of two.
QString wideDocument(int count)
{
    QString text = "<calibration>";
    for (int i = 0; i < count; ++i) {
        // Tags repeat on purpose: i = 1 gives <e1>1</e1>, i = 8 gives <e1>1</e1> again, and i = 10
        // gives the group <g><a>10</a><b/></g>.
        text += i % 10 ? QString("<e%1>%1</e%1>").arg(i % 7) : QString("<g><a>%1</a><b/></g>").arg(i);
    }
    return text + "</calibration>";
}

TEST_F(DomTreeWidgetTest, TheDeepestAndAWideDocumentAreShownByTheRules)
{
    struct Case {
        const char* name;
        QString text;
    };
    // The deepest case uses the nesting depth limit itself; the wide case has 50000 children of
    // the root.
    const Case cases[] = {
        {"deepest accepted", nestedDocument(t_common::BoardLimits::nestingDepth)},
        {"wide", wideDocument(50000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument document = parse(c.text);
        tree.domBinding(document);
        expectShows(tree, document);
    }
}

// A refresh or activation while the items already match the document keeps the very same item
// objects, which the pointer checks show.
TEST_F(DomTreeWidgetTest, ATreeThatShowsItsDocumentIsNotRebuilt)
{
    QDomDocument document = parse(wideDocument(20000));
    tree.domBinding(document);
    showView(tree);
    QTreeWidgetItem* pRoot = tree.topLevelItem(0);
    QTreeWidgetItem* pItem = pRoot->child(100);
    tree.refresh();
    EXPECT_EQ(tree.topLevelItem(0), pRoot);
    EXPECT_EQ(tree.topLevelItem(0)->child(100), pItem);
    // A WindowActivate event sent straight to the widget, so no real change of window focus is
    // needed.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&tree, &activate);
    EXPECT_EQ(tree.topLevelItem(0), pRoot);
}

// Whatever a rebuild would show otherwise makes the tree rebuild itself.
TEST_F(DomTreeWidgetTest, AnyDifferenceFromTheDocumentIsRebuilt)
{
    // Each change either edits the document behind the tree's back or alters the tree's items
    // directly. Either way the root item must be a new object and must match the document again.
    struct Change {
        const char* name;
        std::function<void(QDomDocument&, QTreeWidget&)> make;
    };
    // Reaches the elements inside <c>, namely <d> and <e>.
    const auto element = [](QDomDocument& document, const char* tag) {
        return document.documentElement().firstChildElement("c").firstChildElement(tag);
    };
    const Change changes[] = {
        {"a text",
         [&](QDomDocument& document, QTreeWidget&) { element(document, "d").firstChild().setNodeValue("5"); }},
        {"a tag", [&](QDomDocument& document, QTreeWidget&) { element(document, "d").setTagName("dd"); }},
        {"a child added", [&](QDomDocument& document, QTreeWidget&) {
             element(document, "e").appendChild(document.createElement("f"));
         }},
        {"a child removed", [&](QDomDocument& document, QTreeWidget&) {
             document.documentElement().removeChild(document.documentElement().firstChildElement("a"));
         }},
        {"a leaf emptied", [&](QDomDocument& document, QTreeWidget&) {
             // Removing both children turns <c> from a group into a leaf, which changes its icon
             // and gives it a value.
             QDomElement c = document.documentElement().firstChildElement("c");
             c.removeChild(c.firstChildElement("d"));
             c.removeChild(c.firstChildElement("e"));
         }},
        {"an element replaced by an equal one", [&](QDomDocument& document, QTreeWidget&) {
             // The clone has the same tag and text. Only the element identity kept in each item's
             // data differs, so the rebuild must compare nodes as well as texts.
             QDomElement a = document.documentElement().firstChildElement("a");
             document.documentElement().replaceChild(a.cloneNode(true), a);
         }},
        {"an item given a value", [](QDomDocument&, QTreeWidget& tree) {
             // Gives the leaf <a> a value in column 1, which a tree built from the document leaves
             // unset.
             tree.topLevelItem(0)->child(2)->setData(1, Qt::UserRole, QString("first"));
         }},
        {"a group's text", [](QDomDocument&, QTreeWidget& tree) { tree.topLevelItem(0)->setText(1, "x"); }},
        {"an item added by hand", [](QDomDocument&, QTreeWidget& tree) {
             auto* pItem = new QTreeWidgetItem({"hand"});
             tree.topLevelItem(0)->child(0)->addChild(pItem);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        QDomDocument document = parse(sample);
        tree.domBinding(document);
        QTreeWidgetItem* pRoot = tree.topLevelItem(0);
        change.make(document, tree);
        tree.refresh();
        EXPECT_NE(tree.topLevelItem(0), pRoot) << "rebuilt";
        expectShows(tree, document);
    }
}

TEST_F(DomTreeWidgetTest, ATreeRebuiltForAChangeKeepsItsOpenBranchesAndCurrentRow)
{
    // Each group holds a leaf <v> and a group <w><x/></w>. In reverse order, child(0) is w,
    // child(0)->child(0) is x, and child(1) is v.
    QDomDocument document = fortyGroups("<v>%1</v><w><x/></w>");
    tree.domBinding(document);
    showView(tree);
    QTreeWidgetItem* pRoot = tree.topLevelItem(0);
    pRoot->setExpanded(true);
    pRoot->child(30)->setExpanded(true);
    pRoot->child(30)->child(0)->setExpanded(true);
    // Open below a closed branch: it stays so.
    pRoot->child(5)->child(0)->setExpanded(true);
    tree.setCurrentItem(pRoot->child(30)->child(0)->child(0));
    tree.scrollToItem(tree.currentItem());
    const int scrolled = tree.verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);

    // g3 sits at index 36 (39 − 3). Its <v> is child(1), which is where the "new" text is checked
    // after the rebuild.
    document.documentElement().firstChildElement("g3").firstChildElement("v").firstChild().setNodeValue("new");
    tree.refresh();
    ASSERT_NE(tree.topLevelItem(0), pRoot) << "rebuilt";
    pRoot = tree.topLevelItem(0);
    EXPECT_EQ(pRoot->child(36)->child(1)->text(1), "new");
    EXPECT_TRUE(pRoot->isExpanded());
    EXPECT_TRUE(pRoot->child(30)->isExpanded());
    EXPECT_TRUE(pRoot->child(30)->child(0)->isExpanded());
    EXPECT_FALSE(pRoot->child(5)->isExpanded());
    EXPECT_TRUE(pRoot->child(5)->child(0)->isExpanded());
    EXPECT_FALSE(pRoot->child(29)->isExpanded());
    EXPECT_EQ(tree.currentItem(), pRoot->child(30)->child(0)->child(0));
    EXPECT_EQ(tree.verticalScrollBar()->value(), scrolled);
}

TEST_F(DomTreeWidgetTest, ActivationLeavesTheTreeAloneWhileACellIsEdited)
{
    QDomDocument document = parse(sample);
    tree.domBinding(document);
    showView(tree);
    // A bound tree's value cells open no editor unless given a value.
    QTreeWidgetItem* pLeaf = tree.topLevelItem(0)->child(2);
    pLeaf->setData(1, Qt::UserRole, QString("first"));
    QWidget* pEditor = openEditor(tree, cellOf(tree, pLeaf, 1));
    ASSERT_NE(pEditor, nullptr);

    document.documentElement().appendChild(document.createElement("f"));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&tree, &activate);
    // The document now has 7 elements, but the tree keeps its 6 items and the same editor on the
    // same cell while editing goes on.
    EXPECT_EQ(itemCount(tree), 6);
    EXPECT_EQ(tree.indexWidget(cellOf(tree, pLeaf, 1)), pEditor);

    pressEscape(tree, pEditor);
    // Once the editor has closed with Escape, refreshMaybe() is expected to apply the pending
    // change.
    tree.refreshMaybe();
    EXPECT_EQ(itemCount(tree), 7);
}

TEST_F(DomTreeWidgetTest, ValueCellsOfABoundTreeAreGreyedAndOpenNoEditor)
{
    QDomDocument document = parse(sample);
    tree.domBinding(document);
    showView(tree);
    tree.expandAll();
    auto* pDelegate = qobject_cast<VariantDelegate*>(tree.itemDelegate());
    ASSERT_NE(pDelegate, nullptr);
    QTreeWidgetItem* pLeaf = tree.topLevelItem(0)->child(2);
    // The leaf is flagged editable, yet with no value in column 1 the delegate greys the value
    // cell and opens no editor on either cell.
    EXPECT_TRUE(pLeaf->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(pLeaf->data(1, Qt::UserRole).isValid());
    EXPECT_TRUE(lumidesk::test::paintsGreyed(*pDelegate, tree, cellOf(tree, pLeaf, 1)));
    EXPECT_FALSE(lumidesk::test::paintsGreyed(*pDelegate, tree, cellOf(tree, pLeaf, 0)));
    EXPECT_EQ(openEditor(tree, cellOf(tree, pLeaf, 1)), nullptr);
    EXPECT_EQ(openEditor(tree, cellOf(tree, pLeaf, 0)), nullptr);
    EXPECT_FALSE(isEditing(tree));
    // Both sides are serialised the same way, so any write to the document would show up as a
    // difference.
    EXPECT_EQ(document.toString(-1), parse(sample).toString(-1));
}

TEST_F(DomTreeWidgetTest, AChangedLeafTextIsWrittenToItsElement)
{
    QDomDocument document = parse(sample);
    tree.domBinding(document);
    QSignalSpy changed(&tree, &DomTreeWidget::domChanged);
    QTreeWidgetItem* pRoot = tree.topLevelItem(0);

    // <b> holds a comment and a text: the comment stays.
    pRoot->child(1)->setText(1, "2.25");
    EXPECT_EQ(changed.count(), 1);
    const QDomElement b = document.documentElement().firstChildElement("b");
    EXPECT_EQ(b.text(), "2.25");
    EXPECT_TRUE(b.firstChild().isComment());

    // <e/> has no text node yet.
    pRoot->child(0)->child(0)->setText(1, "on");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(document.documentElement().firstChildElement("c").firstChildElement("e").text(), "on");

    // An element with element children keeps its content; an unchanged
    // text is no change.
    pRoot->child(0)->setText(1, "flat");
    pRoot->child(2)->setToolTip(0, "tip");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(document.documentElement().firstChildElement("c").childNodes().count(), 2);
}

TEST_F(DomTreeWidgetTest, ElementTextsAreMadeWholeFromSeveralTextNodes)
{
    // The leaf shows its text and CDATA joined ("123"), with the comment left out.
    QDomDocument document = parse("<r><v>1<!--x-->2<![CDATA[3]]></v></r>");
    tree.domBinding(document);
    QTreeWidgetItem* pLeaf = tree.topLevelItem(0)->child(0);
    EXPECT_EQ(pLeaf->text(1), "123");
    // Writing collapses the text and CDATA into one text node holding "9", and the comment stays
    // beside it.
    pLeaf->setText(1, "9");
    const QDomElement v = document.documentElement().firstChildElement("v");
    EXPECT_EQ(v.text(), "9");
    EXPECT_EQ(v.childNodes().count(), 2) << "one text node and the comment";
}

TEST_F(DomTreeWidgetTest, BindingANullDocumentClearsTheTreeAndLeavesTheEarlierOneAlone)
{
    QDomDocument document = parse(sample);
    tree.domBinding(document);
    // A default QDomDocument is null. Binding it empties the tree, and a refresh does not bring
    // items back.
    QDomDocument none;
    tree.domBinding(none);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    tree.refresh();
    EXPECT_EQ(tree.topLevelItemCount(), 0);

    QSignalSpy changed(&tree, &DomTreeWidget::domChanged);
    // Even an item carrying an element of the earlier document writes nothing to it once that
    // document is unbound, and emits no signal.
    QTreeWidgetItem* pItem = tree.childCreate("a", nullptr, 0);
    pItem->setData(0, Qt::UserRole, QVariant::fromValue(document.documentElement().firstChildElement("a")));
    pItem->setText(1, "changed");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(document.documentElement().firstChildElement("a").text(), "first");
}

// ---- a tree filled by hand -------------------------------------------------

TEST_F(DomTreeWidgetTest, ChildrenAreCreatedFoundAndCounted)
{
    // As the results show, z at index 7 (with no sibling 6) goes first. Traced: x → [x]; y at 1 →
    // [x, y]; w at 0 → [w, x, y]; z at 7 → [z, w, x, y].
    QTreeWidgetItem* pFirst = tree.childCreate("x", nullptr, 0);
    tree.childCreate("y", nullptr, 1);
    tree.childCreate("w", nullptr, 0);
    tree.childCreate("z", nullptr, 7);  // no sibling 6: first
    EXPECT_EQ(tree.childCount(nullptr), 4);
    QStringList top;
    for (int i = 0; i < tree.childCount(nullptr); ++i) {
        top << tree.childAt(nullptr, i)->text(0);
    }
    EXPECT_EQ(top, QStringList({"z", "w", "x", "y"}));
    EXPECT_TRUE(pFirst->flags() & Qt::ItemIsEditable);

    struct Case {
        QString text;
        int startIndex;
        int found;
    };
    // An x at index 4 lands after y, giving [z, w, x, y, x]. Searching "x" from 0 finds 2 and from
    // 3 finds 4. From 5 it finds nothing (−1), and a negative start still finds z at 0.
    tree.childCreate("x", nullptr, 4);
    const Case cases[] = {{"x", 0, 2}, {"x", 3, 4}, {"x", 5, -1}, {"q", 0, -1}, {"z", -2, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(tree.childFind(nullptr, c.text, c.startIndex), c.found) << c.text.toStdString() << c.startIndex;
    }

    // Out-of-range lookups give −1 or nullptr instead of failing: a childless parent, an index
    // past the end, and a negative index.
    EXPECT_EQ(tree.childFind(pFirst, "x", 0), -1) << "a parent without children";
    EXPECT_EQ(tree.childCount(pFirst), 0);
    EXPECT_EQ(tree.childAt(pFirst, 0), nullptr);
    EXPECT_EQ(tree.childAt(nullptr, 5), nullptr) << "past the end";
    EXPECT_EQ(tree.childAt(nullptr, -1), nullptr);

    QTreeWidgetItem* pChild = tree.childCreate("c1", pFirst, 0);
    tree.childCreate("c2", pFirst, 1);
    EXPECT_EQ(childTexts(pFirst), QStringList({"c1", "c2"}));
    EXPECT_EQ(tree.childAt(pFirst, 0), pChild);
}

TEST_F(DomTreeWidgetTest, AHandFilledCellIsEditedWithoutAnyDocument)
{
    QSignalSpy changed(&tree, &DomTreeWidget::domChanged);
    // An item filled by hand whose value in column 1 is a QString, so the delegate can edit it
    // without any bound document.
    QTreeWidgetItem* pItem = tree.childCreate("mode", nullptr, 0);
    pItem->setText(1, "fast");
    pItem->setData(1, Qt::UserRole, QString("fast"));
    showView(tree);

    // The typed comma stays part of the string. Both the shown text and the stored value change,
    // and domChanged stays silent because no document is bound.
    EXPECT_TRUE(editCell(tree, cellOf(tree, pItem, 1), "slow, steady"));
    EXPECT_EQ(pItem->text(1), "slow, steady");
    EXPECT_EQ(pItem->data(1, Qt::UserRole), QVariant(QString("slow, steady")));
    EXPECT_EQ(changed.count(), 0);
    // The key cell opens no editor even though the item is editable.
    EXPECT_EQ(openEditor(tree, cellOf(tree, pItem, 0)), nullptr);
}

// ---- cells of every supported type, edited as a user would ---------------

struct VariantEdit {
    // typed is what the user types over the cell; confirmed is what editCell() is expected to
    // return; stored is the value the cell must hold afterwards.
    const char* name;
    QVariant initial;
    QString typed;
    bool confirmed;
    QVariant stored;  // the cell's value afterwards
};

// Lets GoogleTest print a case by its name instead of its raw bytes.
void PrintTo(const VariantEdit& edit, std::ostream* os)
{
    *os << edit.name;
}

class VariantCellEdit : public DomTreeWidgetTest, public ::testing::WithParamInterface<VariantEdit> {};

TEST_P(VariantCellEdit, TheTextIsReadBackAsTheCellsType)
{
    const VariantEdit& edit = GetParam();
    QTreeWidgetItem* pItem = tree.childCreate("cell", nullptr, 0);
    pItem->setText(1, VariantDelegate::displayText(edit.initial));
    pItem->setData(1, Qt::UserRole, edit.initial);
    showView(tree);

    EXPECT_EQ(editCell(tree, cellOf(tree, pItem, 1), edit.typed), edit.confirmed);
    const QVariant stored = pItem->data(1, Qt::UserRole);
    // A rejected or clamped edit must still leave a value of the cell's original type, shown
    // exactly as displayText() shows it.
    EXPECT_EQ(stored.userType(), edit.initial.userType());
    EXPECT_EQ(stored, edit.stored);
    EXPECT_EQ(pItem->text(1), VariantDelegate::displayText(edit.stored));
}

// The names also become the test names, so each must be a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Cells, VariantCellEdit,
    ::testing::Values(
        VariantEdit{"ColorLimitedTo255", QColor(1, 2, 3, 4), "(300,20,30,40)", true, QColor(255, 20, 30, 40)},
        VariantEdit{"ColorFarBeyond", QColor(1, 2, 3, 4), "(99999999999,0,0,)", true, QColor(255, 0, 0, 0)},
        VariantEdit{"PointEmptyPart", QPoint(1, 1), "(-3,)", true, QPoint(-3, 0)},
        VariantEdit{"PointOutOfRange", QPoint(1, 1), "(99999999999,2)", false, QPoint(1, 1)},
        VariantEdit{"SizePair", QSize(1, 1), "(640,480)", true, QSize(640, 480)},
        VariantEdit{"RectFour", QRect(0, 0, 1, 1), "(1,-2,30,40)", true, QRect(1, -2, 30, 40)},
        VariantEdit{"BoolAnyCase", false, "TRUE", true, true},
        VariantEdit{"IntNegative", 5, "-42", true, -42},
        VariantEdit{"IntEmpty", 5, "", false, 5},
        VariantEdit{"IntBeyond32Bits", 5, "99999999999", false, 5},
        VariantEdit{"LongLongBeyond32Bits", qlonglong(5), "99999999999", true, qlonglong(99999999999LL)},
        VariantEdit{"UIntLargest", 5u, "4294967295", true, 4294967295u},
        VariantEdit{"UIntBeyond", 5u, "4294967296", false, 5u},
        VariantEdit{"ULongLong", qulonglong(5), "18446744073709551615", true, qulonglong(18446744073709551615ULL)},
        VariantEdit{"DoubleText", 1.5, "2.75", true, 2.75},
        VariantEdit{"DoubleGarbage", 1.5, "fast", false, 1.5},
        VariantEdit{"CharFirst", QChar('a'), "z", true, QChar('z')},
        VariantEdit{"StringAnything", QString("a"), "(1,2) x", true, QString("(1,2) x")},
        VariantEdit{"StringListKeepsEmptyParts", QStringList({"a"}), "r,,b", true, QStringList({"r", "", "b"})},
        VariantEdit{"ByteArray", QByteArray("ab"), "xyz", true, QByteArray("xyz")}),
    [](const ::testing::TestParamInfo<VariantEdit>& info) { return std::string(info.param.name); });

// Scalars use their plain text, lists are joined with commas, and geometry and colours are written
// in parentheses. An invalid variant shows "<Invalid>" and a QUrl shows "<QUrl>".
TEST(VariantDelegate, DisplayTexts)
{
    struct Case {
        QVariant value;
        QString text;
    };
    const Case cases[] = {
        {true, "true"},
        {-7, "-7"},
        {qlonglong(-99999999999LL), "-99999999999"},
        {7u, "7"},
        {2.5, "2.5"},
        {QChar('q'), "q"},
        {QString("text"), "text"},
        {QByteArray("bytes"), "bytes"},
        {QStringList({"a", "", "b"}), "a,,b"},
        {QDate(2024, 2, 29), "2024-02-29"},
        {QTime(7, 5, 3), "07:05:03"},
        {QDateTime(QDate(2024, 2, 29), QTime(7, 5, 3)), "2024-02-29T07:05:03"},
        {QRect(1, -2, 30, 40), "(1,-2,30,40)"},
        {QSize(640, 480), "(640,480)"},
        {QPoint(-3, 0), "(-3,0)"},
        {QColor(255, 20, 30, 40), "(255,20,30,40)"},
        {QVariant(), "<Invalid>"},
        {QUrl("http://board"), "<QUrl>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VariantDelegate::displayText(c.value), c.text) << c.text.toStdString();
    }
}

TEST(VariantDelegate, SupportsSeventeenTypes)
{
    // Adds one for every built-in type id that isSupportedType() accepts. Exactly 17 of them must
    // pass, with float, QUrl, a map and QDomElement among those refused.
    int supported = 0;
    for (int type = 0; type < QMetaType::User; ++type) {
        supported += VariantDelegate::isSupportedType(type);
    }
    EXPECT_EQ(supported, 17);
    for (int type : {int(QMetaType::Bool), int(QMetaType::QColor), int(QMetaType::QStringList),
                     int(QMetaType::ULongLong), int(QMetaType::QChar)}) {
        EXPECT_TRUE(VariantDelegate::isSupportedType(type)) << QMetaType::typeName(type);
    }
    for (int type : {int(QMetaType::UnknownType), int(QMetaType::Float), int(QMetaType::QUrl),
                     int(QMetaType::QVariantMap), qMetaTypeId<QDomElement>()}) {
        EXPECT_FALSE(VariantDelegate::isSupportedType(type)) << type;
    }
}

// The delegate as a view uses it, the text it lays out in a cell in sight.
class DelegateProbe : public VariantDelegate {
public:
    QString laidOut(const QStyleOptionViewItem& base, const QModelIndex& index) const
    {
        QStyleOptionViewItem option(base);
        initStyleOption(&option, index);
        return option.text;
    }
};

TEST(VariantDelegate, ACellLaysOutNoMoreOfItsTextThanACellShows)
{
    // What a cell shows takes at most the limit in UTF-8, its "…" (three
    // bytes) included, and ends at a whole character: a text of few
    // characters can be many bytes.
    const int limit = int(t_common::BoardLimits::cellTextBytes);
    // The ellipsis appended to a cut text takes three of the limit's bytes.
    const QString cut = QChar(0x2026);
    // A character of three bytes, and one of four (two UTF-16 units).
    const QString sun = QChar(0x65E5);
    const QString camera = QString::fromUtf8("\xF0\x9F\x93\xB7");
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {QString("0123456789").repeated(100000), QString("0123456789").repeated(100000).left(limit - 3) + cut},
        {sun.repeated(200), sun.repeated((limit - 3) / 3) + cut},
        {camera.repeated(128), camera.repeated((limit - 3) / 4) + cut},
    };
    for (const auto& c : cases) {
        QTreeWidget tree;
        tree.setColumnCount(2);
        auto* pLong = new QTreeWidgetItem(&tree, {c.text, c.text});
        // A second item holds exactly the cut text. Equal size hints show the delegate sizes the
        // long cell from its cut text, in both the key and the value column.
        auto* pCut = new QTreeWidgetItem(&tree, {c.shown, c.shown});
        DelegateProbe delegate;
        QStyleOptionViewItem option;
        option.initFrom(&tree);
        for (const int column : {0, 1}) {
            EXPECT_EQ(delegate.laidOut(option, cellOf(tree, pLong, column)), c.shown) << c.text.size();
            EXPECT_EQ(delegate.sizeHint(option, cellOf(tree, pLong, column)),
                      delegate.sizeHint(option, cellOf(tree, pCut, column)))
                << column;
        }
        // Only the laid-out text is cut; the item's own data keeps the full text.
        EXPECT_EQ(pLong->text(1), c.text) << "the cell keeps its text";
    }
}

TEST(VariantDelegate, CellsWithoutASupportedValueOpenNoEditor)
{
    QTreeWidget tree;
    tree.setColumnCount(2);
    auto* pItem = new QTreeWidgetItem(&tree, {"k", "v"});
    VariantDelegate delegate;
    // No editor for an invalid value, a QUrl, or a float, none of which the delegate supports.
    for (const QVariant& value : {QVariant(), QVariant(QUrl("http://board")), QVariant(1.5f)}) {
        pItem->setData(1, Qt::UserRole, value);
        // The editor is created with no parent, so the unique_ptr deletes any editor a failing
        // case does return.
        std::unique_ptr<QWidget> pEditor(
            delegate.createEditor(nullptr, QStyleOptionViewItem(), cellOf(tree, pItem, 1)));
        EXPECT_EQ(pEditor, nullptr);
    }
    pItem->setData(0, Qt::UserRole, QString("k"));
    std::unique_ptr<QWidget> pEditor(delegate.createEditor(nullptr, QStyleOptionViewItem(), cellOf(tree, pItem, 0)));
    EXPECT_EQ(pEditor, nullptr) << "keys are not edited";
}

}  // namespace

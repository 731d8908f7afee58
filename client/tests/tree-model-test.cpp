/*
 * Checks the tree model against a small fixed tree of items, both through its own index, data,
 * header and flag methods and through Qt's model tester. SampleModel hands a ready-made root to
 * the model by setting its root pointer, and node links each new item into its parent. The root's
 * values form the header and its children form the top-level rows. A child with fewer values than
 * the header shows empty cells past its last value, and a model with no root reports nothing at
 * all.
 */
#include "control/tree-item.h"
#include "control/tree-model.h"
#include "message-capture.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

// A model whose tree is given by the test.
class SampleModel : public TreeModel {
public:
    // No root: the state of a derived model before it builds its tree.
    SampleModel() = default;

    // Puts the given tree in place as the model's root. The tree is built first, and the model
    // then reads it.
    explicit SampleModel(TreeItem* pRoot) { pRootItem = pRoot; }
};

// The item gets its parent when it is built and is also appended to the parent's child list. The
// tests rely on both links: child and row walk down, parentItem and parent walk up.
TreeItem* node(TreeItem* pParent, const QVector<QVariant>& values)
{
    auto* pItem = new TreeItem(values, pParent);
    pParent->appendChild(pItem);
    return pItem;
}

// Root ("Name", "Type") with three rows; the second row has two children,
// one of which has fewer values than the header.
class TreeModelTest : public ::testing::Test {
protected:
    // Members are initialized in declaration order, so every item exists before the model,
    // declared last, takes the root.
    TreeModelTest()
        : pRoot(new TreeItem({"Name", "Type"}, nullptr)),
          pFirst(node(pRoot, {"AE", "auto"})),
          pSecond(node(pRoot, {"AWB", "auto"})),
          pThird(node(pRoot, {"BLS", "colour"})),
          pChild(node(pSecond, {"profile", "table"})),
          pShort(node(pSecond, {"only name"})),
          model(pRoot)
    {
    }

    TreeItem* pRoot;
    TreeItem* pFirst;
    TreeItem* pSecond;
    TreeItem* pThird;
    TreeItem* pChild;
    TreeItem* pShort;
    SampleModel model;
};

TEST_F(TreeModelTest, HeaderAndTopLevelRowsComeFromTheRoot)
{
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Type");
    // Only horizontal headers in the display role have data, and only for columns the root holds
    // values for.
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.headerData(2, Qt::Horizontal).isValid());
    EXPECT_EQ(model.data(model.index(2, 1), Qt::DisplayRole).toString(), "colour");
}

TEST_F(TreeModelTest, PassesQtsModelConsistencyChecks)
{
    // The tester reports each broken rule as a warning and goes on.
    lumidesk::test::MessageCapture messages;
    // The tester runs its checks while it is constructed, so the capture, made first, collects
    // every warning before the next line reads them.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_TRUE(messages.warnings().isEmpty()) << messages.warnings().join('\n').toStdString();
}

TEST_F(TreeModelTest, ShortRowsShowEmptyCells)
{
    const QModelIndex second = model.index(1, 0);
    ASSERT_EQ(model.rowCount(second), 2);
    // The short row is "only name" under AWB. Column 1 lies past its single value and yields no
    // data, while its own column count is 1.
    const QModelIndex shortRow = model.index(1, 1, second);
    EXPECT_FALSE(model.data(shortRow, Qt::DisplayRole).isValid());
    EXPECT_EQ(model.data(model.index(1, 0, second), Qt::DisplayRole).toString(), "only name");
    EXPECT_EQ(model.columnCount(model.index(1, 0, second)), 1);
}

TEST_F(TreeModelTest, OnlyTheDisplayRoleHasData)
{
    const QModelIndex first = model.index(0, 0);
    EXPECT_EQ(model.data(first, Qt::DisplayRole).toString(), "AE");
    for (int role : {int(Qt::DecorationRole), int(Qt::ToolTipRole), int(Qt::EditRole), int(Qt::UserRole)}) {
        EXPECT_FALSE(model.data(first, role).isValid()) << role;
    }
    // The invalid index, which stands for the root, has no data either.
    EXPECT_FALSE(model.data(QModelIndex(), Qt::DisplayRole).isValid());
}

TEST_F(TreeModelTest, ParentOfAChildIsItsParentRowInColumnZero)
{
    const QModelIndex second = model.index(1, 0);
    for (int column : {0, 1}) {
        const QModelIndex child = model.index(0, column, second);
        ASSERT_TRUE(child.isValid());
        const QModelIndex parent = model.parent(child);
        EXPECT_EQ(parent.row(), 1);
        EXPECT_EQ(parent.column(), 0);
        // The parent is given in column 0 whichever column the child was in, and it points at the
        // AWB item.
        EXPECT_EQ(parent.internalPointer(), pSecond);
    }
    // Top-level rows have the invalid index as their parent, and so does the invalid index itself.
    EXPECT_FALSE(model.parent(model.index(2, 1)).isValid());
    EXPECT_FALSE(model.parent(QModelIndex()).isValid());
}

TEST_F(TreeModelTest, RowsBelowColumnsOtherThanZeroAreEmpty)
{
    // Only column 0 has children: AWB asked in column 1 reports none, though it has two.
    EXPECT_EQ(model.rowCount(model.index(1, 1)), 0);
}

TEST_F(TreeModelTest, IndexesOutsideTheTreeAreInvalid)
{
    EXPECT_FALSE(model.index(3, 0).isValid());
    EXPECT_FALSE(model.index(-1, 0).isValid());
    EXPECT_FALSE(model.index(0, 2).isValid());
    // AE has no children, so even row 0 below it is out of range.
    EXPECT_FALSE(model.index(0, 0, model.index(0, 0)).isValid());
}

TEST_F(TreeModelTest, ItemsAreSelectableButNeverEditable)
{
    const Qt::ItemFlags flags = model.flags(model.index(0, 0));
    EXPECT_TRUE(flags & Qt::ItemIsEnabled);
    EXPECT_TRUE(flags & Qt::ItemIsSelectable);
    EXPECT_FALSE(flags & Qt::ItemIsEditable);
    // The invalid index gets no flags at all.
    EXPECT_EQ(model.flags(QModelIndex()), Qt::NoItemFlags);
}

TEST(TreeModel, WithoutARootItHasNothing)
{
    // Every query checked here must cope with the missing root.
    SampleModel model;
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal).isValid());
    EXPECT_FALSE(model.index(0, 0).isValid());
}

TEST(TreeItem, ChildAndDataOutsideTheirRangesAreEmpty)
{
    TreeItem root({"a", "b"}, nullptr);
    TreeItem* pChild = node(&root, {"x"});
    EXPECT_EQ(root.child(0), pChild);
    EXPECT_EQ(root.child(1), nullptr);
    EXPECT_EQ(root.child(-1), nullptr);
    EXPECT_FALSE(root.data(2).isValid());
    EXPECT_FALSE(root.data(-1).isValid());
    EXPECT_EQ(pChild->row(), 0);
    // The root, having no parent, reports row 0.
    EXPECT_EQ(root.row(), 0);
    EXPECT_EQ(pChild->parentItem(), &root);
}

}  // namespace

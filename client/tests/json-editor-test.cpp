/*
 * Exercises the JSON tree editor at two levels: JsonModel alone, driven through the Qt item-model
 * interface, and JsonView with its JsonDelegate, driven by keys and mouse as a user would. The
 * model reads and writes the caller's t_json::Value in place and shows Key, Value and Type
 * columns. It builds a container's rows only when they are fetched, either a batch of RowsPerFetch
 * or a branch up to RowsPerBranch at a time, and its insert and erase duplicate or remove elements
 * of nested arrays. Because rowCount counts only built rows, the helpers fetch before they list or
 * search, and expectRowsPointAtNodes checks after every change that each row still resolves to the
 * node at the same place in the document.
 */
#include "control/json-delegate.h"
#include "control/json-model.h"
#include "control/json-view.h"
#include "modal-watcher.h"
#include "view-actions.h"

#include "board-limits.h"
#include "json-reader.h"
#include "shown-text.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

using lumidesk::test::choose;
using lumidesk::test::editCell;
using lumidesk::test::fetchAll;
using lumidesk::test::isEditing;
using lumidesk::test::openEditor;
using lumidesk::test::pressEscape;
using lumidesk::test::pressReturn;
using lumidesk::test::rightClick;
using lumidesk::test::showView;
using lumidesk::test::typeOver;

namespace {

// Reader::parse's result is not checked, so callers pass only well-formed text.
t_json::Value parse(const std::string& text)
{
    t_json::Value value;
    t_json::Reader().parse(text.data(), text.data() + text.size(), value);
    return value;
}

// The keys of the rows below `parent`, in row order (every row built).
QStringList keys(QAbstractItemModel& model, const QModelIndex& parent = QModelIndex())
{
    // rowCount counts built rows only, so the rows are fetched before they are listed.
    fetchAll(model, parent);
    QStringList list;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        list << model.index(row, JsonModel::ColumnKey, parent).data().toString();
    }
    return list;
}

// The row of `key` below `parent`, in `column` (every row below `parent`
// built).
QModelIndex find(QAbstractItemModel& model, const QString& key, int column = JsonModel::ColumnKey,
                 const QModelIndex& parent = QModelIndex())
{
    fetchAll(model, parent);
    // Matches on the full text of the key cell, so a key too long for a cell shows cut and cannot
    // be found this way.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        if (model.index(row, JsonModel::ColumnKey, parent).data().toString() == key) {
            return model.index(row, column, parent);
        }
    }
    // A missing key records a non-fatal failure and returns the invalid index, which as a parent
    // stands for the top level.
    ADD_FAILURE() << "no row " << qPrintable(key);
    return QModelIndex();
}

// Every row's value item points at the node in the same place of the
// document (every row built).
void expectRowsPointAtNodes(JsonModel& model, t_json::Value& node, const QModelIndex& parent)
{
    fetchAll(model, parent);
    // Object rows are matched one by one against members(), whose order the model's rows must
    // follow.
    const bool isArray = node.type() == t_json::ValueTypeArray;
    const std::vector<std::string> names =
        node.type() == t_json::ValueTypeObject ? node.members() : std::vector<std::string>();
    ASSERT_EQ(model.rowCount(parent), node.size());
    for (int row = 0; row < node.size(); ++row) {
        // names comes from members(), so operator[] here only looks up members that already exist.
        t_json::Value& child = isArray ? node[row] : node[names.at(row)];
        const QModelIndex index = model.index(row, JsonModel::ColumnKey, parent);
        // Compares addresses, so a row left on a node that was moved or copied fails even when the
        // values are equal.
        EXPECT_EQ(model.value(index), &child) << "row " << row;
        EXPECT_EQ(index.data().toString(),
                  isArray ? QString::number(row) : QString::fromStdString(names.at(row)));
        // Recurses through the key-column index, the only column that holds children.
        expectRowsPointAtNodes(model, child, index);
    }
}

// ---- the model -----------------------------------------------------------

TEST(JsonModel, ADocumentWithoutChildrenShowsAnEmptyTreeWithoutColumns)
{
    // Scalars and empty containers give neither rows nor columns, and a null document gives no
    // rows.
    for (const char* text : {"5", "-7", "2.5", "\"text\"", "true", "null", "[]", "{}"}) {
        SCOPED_TRACE(text);
        t_json::Value document = parse(text);
        JsonModel model(&document, false);
        EXPECT_EQ(model.rowCount(), 0);
        EXPECT_EQ(model.columnCount(), 0);
    }
    JsonModel model(nullptr, false);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(JsonModel, ObjectMembersAreListedInAscendingByteOrder)
{
    // Byte order puts uppercase before '_' before lowercase: "Beta" (0x42) < "_id" (0x5F) <
    // "alpha" < "b" < "zeta".
    t_json::Value document = parse(R"({"zeta": 1, "Beta": 2, "alpha": {"y": 1, "x": 2}, "_id": 3, "b": 4})");
    JsonModel model(&document, false);
    EXPECT_EQ(keys(model), QStringList({"Beta", "_id", "alpha", "b", "zeta"}));
    EXPECT_EQ(keys(model, find(model, "alpha")), QStringList({"x", "y"}));
    EXPECT_EQ(model.columnCount(), JsonModel::ColumnMax);
}

TEST(JsonModel, ValueAndTypeColumnsShowTheNodes)
{
    struct Case {
        t_json::Value node;
        QVariant value;
        QString type;
    };
    // The integer cases keep the low 32 bits: 2^32 + 1 shows as int 1, -(2^32) - 2 as -2, 2^32 as
    // unsigned 0, and 2^32 + 4294967295 as 4294967295u.
    const Case cases[] = {
        {t_json::Value(), "null", "Null"},
        {t_json::Value(true), true, "Bool"},
        {t_json::Value(1.5), 1.5, "Double"},
        {t_json::Value(-3), -3, "Int"},
        {t_json::Value(std::string("gain \xC3\xA9")), QString::fromUtf8("gain \xC3\xA9"), "String"},
        {t_json::Value(7u), 7u, "UInt"},
        {t_json::Value(t_json::ValueTypeArray), QVariant(), "Array"},
        {t_json::Value(t_json::ValueTypeObject), QVariant(), "Object"},
        // Integers show their low 32 bits.
        {t_json::Value((1LL << 32) + 1), 1, "Int"},
        {t_json::Value(-(1LL << 32) - 2), -2, "Int"},
        {t_json::Value(1ULL << 32), 0u, "UInt"},
        {t_json::Value((1ULL << 32) + 4294967295ULL), 4294967295u, "UInt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString() + " " + c.node.to<std::string>());
        // Each node is the only element of an array so that it gets a row, keyed "0".
        t_json::Value document(t_json::ValueTypeArray);
        document.append(c.node);
        JsonModel model(&document, false);
        const QVariant shown = model.index(0, JsonModel::ColumnValue).data();
        EXPECT_EQ(shown, c.value);
        // The variant's type is compared too, so an unsigned shown as int or a double shown as a
        // string fails.
        EXPECT_EQ(shown.userType(), c.value.userType());
        EXPECT_EQ(model.index(0, JsonModel::ColumnType).data().toString(), c.type);
        EXPECT_EQ(model.index(0, JsonModel::ColumnKey).data().toString(), "0");
    }
}

TEST(JsonModel, HeaderNamesTheThreeColumns)
{
    t_json::Value document = parse(R"({"a": 1})");
    JsonModel model(&document, false);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Key");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Value");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Type");
    // Only the display role of the three horizontal sections is answered.
    EXPECT_FALSE(model.headerData(3, Qt::Horizontal).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

TEST(JsonModel, ValueItemsCarryTheNodeInRole256)
{
    t_json::Value document = parse(R"({"list": [1, 2], "name": "x"})");
    JsonModel model(&document, false);
    fetchAll(model, QModelIndex(), true);
    const QModelIndex list = find(model, "list");
    ASSERT_EQ(JsonModel::RoleNode, 256);
    // Role 256 returns the node pointer from the value column only, while value() resolves the
    // node from any column of the row.
    EXPECT_EQ(list.sibling(list.row(), 1).data(256).value<t_json::Value*>(), &document["list"]);
    EXPECT_FALSE(list.data(256).isValid());
    for (int column = 0; column < JsonModel::ColumnMax; ++column) {
        EXPECT_EQ(model.value(list.sibling(list.row(), column)), &document["list"]);
    }
    EXPECT_EQ(model.value(model.index(1, 0, list)), &document["list"][1]);
    // The document root has no row.
    EXPECT_EQ(model.value(QModelIndex()), nullptr);
    expectRowsPointAtNodes(model, document, QModelIndex());
}

TEST(JsonModel, OnlyValueCellsOfAnEditableBindingAreEditable)
{
    t_json::Value document = parse(R"({"a": 1, "b": [2]})");
    for (bool isReadOnly : {false, true}) {
        SCOPED_TRACE(isReadOnly ? "read-only" : "editable");
        JsonModel model(&document, isReadOnly);
        fetchAll(model, QModelIndex(), true);
        for (const QModelIndex& row : {find(model, "a"), model.index(0, 0, find(model, "b"))}) {
            // The value cell is editable exactly when the model was built without read-only, for
            // members and array elements alike.
            EXPECT_EQ(bool(model.flags(row.sibling(row.row(), 1)) & Qt::ItemIsEditable), !isReadOnly);
        }
    }
}

TEST(JsonModel, PassesQtsModelChecksWhileElementsAreDuplicatedAndDeleted)
{
    t_json::Value document = parse(R"({"table": [[1, 2], {"k": [3]}, "x"], "n": 1})");
    JsonModel model(&document, false);
    fetchAll(model, QModelIndex(), true);
    // Fatal mode aborts at the first signal or index inconsistency the tester sees during the
    // edits below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QModelIndex table = find(model, "table");
    // Trace: [[1,2],{k},"x"] gains a copy of element 1 before it, then a copy of "x" (now element
    // 3) at the front, giving ["x",[1,2],{k},{k},"x"]; erasing element 2 leaves the expected
    // array.
    model.insert(model.index(1, 0, table), model.value(model.index(1, 0, table)));
    model.insert(model.index(0, 0, table), model.value(model.index(3, 0, table)));
    model.erase(model.index(2, 0, table));
    EXPECT_EQ(document["table"], parse(R"(["x", [1, 2], {"k": [3]}, "x"])"));
    expectRowsPointAtNodes(model, document, QModelIndex());
}

TEST(JsonModel, ViewsReadingCellsWhileRowsMoveSeeNoStaleNodes)
{
    // A large array: inserting reallocates its elements, erasing shifts them.
    std::string text = R"({"list": [)";
    // Sixty-four objects {"v": i}.
    for (int i = 0; i < 64; ++i) {
        text += (i ? ", " : "") + std::string(R"({"v": )") + std::to_string(i) + "}";
    }
    t_json::Value document = parse(text + "]}");
    JsonModel model(&document, false);
    fetchAll(model, QModelIndex(), true);
    const QModelIndex list = find(model, "list");
    // What a view may do while it is told about new or removed rows: read
    // every cell. Rows whose node is moving must not be read through stale
    // addresses; they show no value meanwhile.
    int reads = 0;
    // Reads the Type cell of each row and the Value cell of its first child; a Type that is
    // neither empty nor "Object" would mean the row resolved to a wrong node.
    auto readAll = [&](const QModelIndex& parent) {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QString type = model.index(row, JsonModel::ColumnType, parent).data().toString();
            EXPECT_TRUE(type.isEmpty() || type == "Object") << row;
            const QModelIndex member = model.index(0, JsonModel::ColumnValue, model.index(row, 0, parent));
            // Counts the child reads that returned a value, so the check after the edits shows the
            // reads reached live nodes rather than all coming back empty.
            reads += member.data().isValid();
        }
    };
    const auto inserted = QObject::connect(&model, &QAbstractItemModel::rowsInserted, readAll);
    const auto removed = QObject::connect(&model, &QAbstractItemModel::rowsRemoved, readAll);
    // Trace: a copy of element 40 goes before element 5, then element 0 goes, so the copy lands at
    // index 4 and the array is back to 64 elements.
    model.insert(model.index(5, 0, list), model.value(model.index(40, 0, list)));
    model.erase(model.index(0, 0, list));
    // Rows built afterwards (the copy's member) move nothing.
    QObject::disconnect(inserted);
    QObject::disconnect(removed);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(document["list"].size(), 64);
    EXPECT_EQ(document["list"][4]["v"], t_json::Value(40u));
    expectRowsPointAtNodes(model, document, QModelIndex());
}

TEST(JsonModel, DuplicatingPutsTheCopyBeforeTheElementAndRenumbers)
{
    t_json::Value document = parse(R"({"curve": {"points": [10, [20, 21], 30]}})");
    JsonModel model(&document, false);
    fetchAll(model, QModelIndex(), true);
    const QModelIndex points = find(model, "points", 0, find(model, "curve"));
    const QModelIndex second = model.index(1, 0, points);
    // The copy goes before the original, so the two [20, 21] rows end up at 1 and 2 and 30 moves
    // to 3.
    model.insert(second, model.value(second));

    EXPECT_EQ(document["curve"]["points"], parse("[10, [20, 21], [20, 21], 30]"));
    EXPECT_EQ(keys(model, points), QStringList({"0", "1", "2", "3"}));
    fetchAll(model, model.index(1, 0, points));
    EXPECT_EQ(model.rowCount(model.index(1, 0, points)), 2) << "the copy's own elements have rows";
    expectRowsPointAtNodes(model, document, QModelIndex());
    // The copy is a node of its own.
    document["curve"]["points"][1][0] = t_json::Value(99u);
    EXPECT_EQ(model.index(0, 1, model.index(2, 0, points)).data(), 20u);
    EXPECT_EQ(model.index(0, 1, model.index(1, 0, points)).data(), 99u);
}

TEST(JsonModel, DeletingTheOnlyElementLeavesAnEmptyArrayRow)
{
    t_json::Value document = parse(R"({"gains": [{"r": 1}], "z": 0})");
    JsonModel model(&document, false);
    fetchAll(model, QModelIndex(), true);
    const QModelIndex gains = find(model, "gains");
    // Erasing the last element leaves the empty array in place, and its row stays and still
    // reports type Array.
    model.erase(model.index(0, 0, gains));
    EXPECT_EQ(document["gains"].type(), t_json::ValueTypeArray);
    EXPECT_EQ(document["gains"].size(), 0);
    EXPECT_EQ(model.rowCount(gains), 0);
    EXPECT_EQ(gains.sibling(gains.row(), 2).data().toString(), "Array");
    expectRowsPointAtNodes(model, document, QModelIndex());
}

TEST(JsonModel, DuplicateAndDeleteLeaveRootElementsAndObjectMembersAlone)
{
    struct Case {
        const char* document;
        const char* key;  // the row acted on, below the top-level "o" row or at top level
        bool nested;
    };
    const Case cases[] = {
        {"[1, 2, 3]", "1", false},
        {R"({"a": 1, "b": 2})", "a", false},
        {R"({"o": {"a": 1, "b": 2}})", "b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        t_json::Value document = parse(c.document);
        // A copy of the document, compared against after the calls.
        const t_json::Value before = document;
        JsonModel model(&document, false);
        const QModelIndex parent = c.nested ? find(model, "o") : QModelIndex();
        const QModelIndex row = find(model, c.key, 0, parent);
        // Neither a root array element nor an object member, at top level or nested, may be
        // duplicated or erased, so both calls must leave the document and rows unchanged.
        model.insert(row, model.value(row));
        model.erase(row);
        EXPECT_EQ(document, before);
        // In the nested case "o" keeps its two members; the other cases compare with the root's
        // size.
        EXPECT_EQ(model.rowCount(parent), c.nested ? 2 : before.size());
    }
}

TEST(JsonModel, TypedValuesKeepTheNodesTypeOrAreRefused)
{
    struct Case {
        t_json::Value node;
        QVariant value;
        std::optional<t_json::Value> stored;  // nothing: refused, the node keeps its value
    };
    const Case cases[] = {
        {t_json::Value(false), true, t_json::Value(true)},
        {t_json::Value(1.5), 2.25, t_json::Value(2.25)},
        {t_json::Value(1.5), "0.75", t_json::Value(0.75)},
        {t_json::Value(1.5), "1,5", std::nullopt},
        {t_json::Value(-3), 12, t_json::Value(12)},
        {t_json::Value(-3), "-40", t_json::Value(-40)},
        {t_json::Value(-3), "abc", std::nullopt},
        {t_json::Value(-3), qlonglong(1) << 40, std::nullopt},
        {t_json::Value(7u), 4294967295u, t_json::Value(4294967295u)},
        {t_json::Value(7u), -1, std::nullopt},
        {t_json::Value(7u), qulonglong(1) << 32, std::nullopt},
        {t_json::Value(std::string("a")), QString::fromUtf8("\xC3\xA9t\xC3\xA9"), t_json::Value(std::string("\xC3\xA9t\xC3\xA9"))},
        {t_json::Value(), 1, std::nullopt},
        {t_json::Value(t_json::ValueTypeArray), 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(JsonModel::typeName(c.node.type()).toStdString() + " <- " + c.value.toString().toStdString());
        t_json::Value document(t_json::ValueTypeArray);
        document.append(c.node);
        JsonModel model(&document, false);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        const QModelIndex cell = model.index(0, JsonModel::ColumnValue);
        // setData returns true only when it stored: "1,5" is no double, 2^40 does not fit an int,
        // -1 and 2^32 do not fit an unsigned, and null or container nodes take no value.
        EXPECT_EQ(model.setData(cell, c.value, JsonModel::RoleNode), c.stored.has_value());
        EXPECT_EQ(document[0], c.stored.value_or(c.node));
        // A stored value never changes the node's type: "-40" typed into an Int node stays Int.
        EXPECT_EQ(document[0].type(), c.node.type());
        // dataChanged fires once for each stored value and never on a refusal.
        EXPECT_EQ(changed.count(), c.stored ? 1 : 0);
    }
}

// ---- rows built on demand ----------------------------------------------

// A document with the array "list" of `count` numbers 0, 1, 2 ... and the
// object "map" of `count` members k00000, k00001 ... holding their number.
t_json::Value longDocument(int count)
{
    // The five-digit zero-padded keys sort in numeric order for counts up to 100000, so row i of
    // map holds i just as row i of list does.
    t_json::Value document(t_json::ValueTypeObject);
    t_json::Value& list = document["list"];
    t_json::Value& map = document["map"];
    list = t_json::Value(t_json::ValueTypeArray);
    for (int i = 0; i < count; ++i) {
        list.append(t_json::Value(unsigned(i)));
        map[QString("k%1").arg(i, 5, 10, QChar('0')).toStdString()] = t_json::Value(unsigned(i));
    }
    return document;
}

TEST(JsonModelRows, AContainersRowsAreBuiltWhenItIsFetched)
{
    t_json::Value document = parse(R"({"a": {"y": [1, 2], "x": 1}, "e": [], "o": {}, "s": "t"})");
    JsonModel model(&document, false);
    EXPECT_EQ(keys(model), QStringList({"a", "e", "o", "s"}));
    const QModelIndex a = find(model, "a");
    // Unfetched, the row has no children yet, but hasChildren and canFetchMore tell a view there
    // is something to expand.
    EXPECT_EQ(model.rowCount(a), 0) << "nothing below a row before it is fetched";
    EXPECT_TRUE(model.hasChildren(a));
    EXPECT_TRUE(model.canFetchMore(a));
    // Only the key column holds children.
    EXPECT_FALSE(model.hasChildren(a.siblingAtColumn(JsonModel::ColumnValue)));
    EXPECT_FALSE(model.canFetchMore(a.siblingAtColumn(JsonModel::ColumnValue)));
    // Empty containers and scalars have no children to build.
    for (const char* key : {"e", "o", "s"}) {
        EXPECT_FALSE(model.hasChildren(find(model, key))) << key;
        EXPECT_FALSE(model.canFetchMore(find(model, key))) << key;
    }

    // One fetch builds this two-member object whole, and its rows come in key order, x before y.
    model.fetchMore(a);
    EXPECT_FALSE(model.canFetchMore(a));
    EXPECT_EQ(keys(model, a), QStringList({"x", "y"}));
    const QModelIndex y = find(model, "y", JsonModel::ColumnKey, a);
    // Fetching "a" does not build the rows below its own children.
    EXPECT_EQ(model.rowCount(y), 0);
    EXPECT_EQ(model.index(0, JsonModel::ColumnType, a).data().toString(), "UInt");
    EXPECT_EQ(model.index(1, JsonModel::ColumnType, a).data().toString(), "Array");
    expectRowsPointAtNodes(model, document, QModelIndex());
}

TEST(JsonModelRows, PassesQtsModelChecksWhileRowsAreBuiltOnDemand)
{
    std::string text = R"({"e": [], "o": {}, "t": [[1, {"k": [2]}], {}], "long": [)";
    // The "long" array needs two fetches: one full batch and five more.
    for (int i = 0; i < JsonModel::RowsPerFetch + 5; ++i) {
        text += (i ? ", " : "") + std::to_string(i);
    }
    t_json::Value document = parse(text + "]}");
    JsonModel model(&document, false);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    fetchAll(model, QModelIndex(), true);
    const QModelIndex t = find(model, "t");
    // Trace: t is [[1,{k:[2]}],{}]; the copy of element 0 goes in front, so erasing element 1, the
    // original, restores t.
    model.insert(model.index(0, 0, t), model.value(model.index(0, 0, t)));
    fetchAll(model, t, true);
    model.erase(model.index(1, 0, t));
    EXPECT_EQ(document["t"], parse(R"([[1, {"k": [2]}], {}])"));
    expectRowsPointAtNodes(model, document, QModelIndex());
}

TEST(JsonModelRows, ALongArrayOrObjectIsBuiltABatchAtATime)
{
    // Three full batches and a last one of seven.
    const int count = 3 * JsonModel::RowsPerFetch + 7;
    t_json::Value document = longDocument(count);
    for (bool isReadOnly : {false, true}) {
        SCOPED_TRACE(isReadOnly ? "read-only" : "editable");
        JsonModel model(&document, isReadOnly);
        for (const char* key : {"list", "map"}) {
            SCOPED_TRACE(key);
            const QModelIndex parent = find(model, key);
            t_json::Value& node = document[key];
            int built = model.rowCount(parent);
            while (model.canFetchMore(parent)) {
                model.fetchMore(parent);
                const int now = model.rowCount(parent);
                // Each fetch adds one batch, or what remains when fewer rows are left.
                EXPECT_EQ(now, std::min(built + JsonModel::RowsPerFetch, count));
                built = now;
            }
            ASSERT_EQ(built, count);
            // Checks the first and last rows of the first batch, the first row of the second
            // batch, and the very last row.
            for (int row : {0, JsonModel::RowsPerFetch - 1, JsonModel::RowsPerFetch, count - 1}) {
                const QModelIndex key = model.index(row, JsonModel::ColumnKey, parent);
                const QString name = QString("k%1").arg(row, 5, 10, QChar('0'));
                EXPECT_EQ(key.data().toString(), node.type() == t_json::ValueTypeArray ? QString::number(row) : name);
                EXPECT_EQ(key.siblingAtColumn(JsonModel::ColumnValue).data(), unsigned(row));
                EXPECT_EQ(key.siblingAtColumn(JsonModel::ColumnType).data().toString(), "UInt");
                EXPECT_EQ(bool(model.flags(key.siblingAtColumn(JsonModel::ColumnValue)) & Qt::ItemIsEditable),
                          !isReadOnly);
            }
            expectRowsPointAtNodes(model, node, parent);
        }
    }
}

// An object far longer than a batch, built a batch at a time, whose keys
// make every way of finding the next batch's members but the sound one go
// wrong: keys longer than a cell shows that differ only after the cut (their
// cells read alike), keys that differ by a trailing zero byte, keys with
// bytes above 0x7F, the empty key. Each member holds its position in key
// order, which its row's value cell then shows.
TEST(JsonModelRows, AllRowsOfALargeObjectAreBuiltInOrderEachOnItsNode)
{
    // Keys ten bytes longer than a cell can show, so their cut cells all read alike.
    const std::string longPrefix(t_common::BoardLimits::cellTextBytes + 10, 'k');
    t_json::Value object(t_json::ValueTypeObject);
    object[""] = t_json::Value();
    for (int i = 0; i < 25000; ++i) {
        const std::string number = std::to_string(i);
        object[longPrefix + number] = t_json::Value();
        object["m" + number] = t_json::Value();
        // Appending the char '\0' to a std::string adds a zero byte, so "m5" and "m5" followed by
        // a zero byte are distinct keys.
        object["m" + number + '\0'] = t_json::Value();
        object["\xC3\xA9" + number] = t_json::Value();
    }
    const std::vector<std::string> names = object.members();
    const int count = int(names.size());
    // 25000 passes of four keys each, plus the empty key.
    ASSERT_EQ(count, 100001);
    for (int i = 0; i < count; ++i) {
        // A second pass makes each member hold its index in members() order.
        object[names[size_t(i)]] = t_json::Value(unsigned(i));
    }
    t_json::Value document(t_json::ValueTypeObject);
    document["object"] = std::move(object);
    t_json::Value& node = document["object"];

    // Read-only binding, where the object is the only top-level row.
    JsonModel model(&document, true);
    const QModelIndex parent = model.index(0, JsonModel::ColumnKey);
    fetchAll(model, parent);
    ASSERT_EQ(model.rowCount(parent), count);
    // Looking members up must not add any, so the size is checked against the 100001 members
    // placed.
    EXPECT_EQ(node.size(), count) << "no member was added by looking one up";
    const QString cut = QString::fromStdString(std::string(t_common::ShownText::cutMark));
    for (int row = 0; row < count; ++row) {
        const std::string& name = names[size_t(row)];
        const QModelIndex key = model.index(row, JsonModel::ColumnKey, parent);
        // ASSERT stops at the first bad row instead of reporting every one of the 100001.
        ASSERT_EQ(model.value(key), &node[name]) << "row " << row;
        ASSERT_EQ(key.siblingAtColumn(JsonModel::ColumnValue).data(), unsigned(row)) << "row " << row;
        // Long keys show cut; all others, including the empty key and keys with a zero byte, show
        // whole.
        if (name.size() > t_common::BoardLimits::cellTextBytes) {
            ASSERT_TRUE(key.data().toString().endsWith(cut)) << "row " << row;
        } else {
            ASSERT_EQ(key.data().toString(), QString::fromStdString(name)) << "row " << row;
        }
    }
}

TEST(JsonModelRows, ADocumentOfManyElementsBuildsOnlyTheFirstBatch)
{
    t_json::Value document(t_json::ValueTypeArray);
    for (int i = 0; i < 100000; ++i) {
        // Each pass appends an array and then a boolean to the document, so it holds 200000
        // elements: at 2i a one-element array holding i, and at 2i + 1 the boolean i % 2 == 1,
        // which makes element 1 false.
        document.append(t_json::Value(t_json::ValueTypeArray)).append(t_json::Value(i % 2 == 1));
        document[2 * i].append(t_json::Value(i));
    }
    JsonModel model(&document, false);
    // Building the model builds only the first batch of top-level rows.
    EXPECT_EQ(model.rowCount(), JsonModel::RowsPerFetch);
    EXPECT_EQ(model.columnCount(), JsonModel::ColumnMax);
    EXPECT_TRUE(model.canFetchMore(QModelIndex()));
    // Element 0's own rows are not built.
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
    EXPECT_EQ(model.index(1, JsonModel::ColumnValue).data(), false);
}

// The rows built below `parent`, at every depth (none built by counting).
int builtRows(const QAbstractItemModel& model, const QModelIndex& parent)
{
    int count = model.rowCount(parent);
    for (int row = 0; row < model.rowCount(parent); ++row) {
        count += builtRows(model, model.index(row, JsonModel::ColumnKey, parent));
    }
    return count;
}

// A branch opened whole gets every row when it is small, and about
// RowsPerBranch when it is large; nothing outside it is built.
TEST(JsonModelRows, ABranchIsBuiltWholeUpToItsBudget)
{
    t_json::Value small = parse(R"({"a": {"b": [1, {"c": [2, 3]}], "e": {}}, "d": [4]})");
    JsonModel model(&small, false);
    // Branching from the value cell of "a" builds all seven rows below it: b and e, b's two
    // elements, the member c, and c's two elements.
    model.fetchBranch(model.index(0, JsonModel::ColumnValue));
    EXPECT_EQ(builtRows(model, model.index(0, JsonModel::ColumnKey)), 7);
    EXPECT_EQ(model.rowCount(model.index(1, JsonModel::ColumnKey)), 0) << "\"d\" is another branch";
    expectRowsPointAtNodes(model, small, QModelIndex());

    t_json::Value large = longDocument(4 * JsonModel::RowsPerBranch);
    JsonModel wide(&large, false);
    wide.fetchBranch(QModelIndex());
    const int built = builtRows(wide, QModelIndex());
    EXPECT_GE(built, JsonModel::RowsPerBranch);
    // The bound allows the top-level list and map rows, the budget, and at most one batch over it.
    EXPECT_LE(built, 2 + JsonModel::RowsPerBranch + JsonModel::RowsPerFetch);
}

TEST(JsonModelRows, RowsBuiltLaterShowTheirNodesAsTheFirstOnesDo)
{
    // Every type of node, past the first batch of a nested array.
    t_json::Value document = parse(R"({"o": {"list": []}})");
    t_json::Value& list = document["o"]["list"];
    // RowsPerFetch + 3 nulls push the typed nodes past the first batch.
    for (int i = 0; i < JsonModel::RowsPerFetch + 3; ++i) {
        list.append(t_json::Value());
    }
    const t_json::Value nodes[] = {t_json::Value(),
                                   t_json::Value(true),
                                   t_json::Value(1.5),
                                   t_json::Value(-3),
                                   t_json::Value(std::string("gain \xC3\xA9")),
                                   t_json::Value(7u),
                                   t_json::Value(t_json::ValueTypeArray),
                                   t_json::Value(t_json::ValueTypeObject),
                                   t_json::Value((1LL << 32) + 1),
                                   t_json::Value(1ULL << 32)};
    for (const t_json::Value& node : nodes) {
        list.append(node);
    }
    JsonModel model(&document, false);
    const QModelIndex rows = find(model, "list", JsonModel::ColumnKey, find(model, "o"));
    fetchAll(model, rows);
    ASSERT_EQ(model.rowCount(rows), list.size());

    // What the same node shows as the first row of a document of its own.
    const int first = JsonModel::RowsPerFetch + 3;
    for (int i = 0; i < int(std::size(nodes)); ++i) {
        SCOPED_TRACE(JsonModel::typeName(nodes[i].type()).toStdString() + " " + nodes[i].to<std::string>());
        t_json::Value alone(t_json::ValueTypeArray);
        alone.append(nodes[i]);
        JsonModel reference(&alone, false);
        for (int column = 0; column < JsonModel::ColumnMax; ++column) {
            const QVariant shown = model.index(first + i, column, rows).data();
            // Key cells show the element index, and the other cells must equal the node's display
            // as element 0 of a one-element array.
            const QVariant expected = column == JsonModel::ColumnKey ? QVariant(QString::number(first + i))
                                                                     : reference.index(0, column).data();
            EXPECT_EQ(shown, expected) << "column " << column;
            EXPECT_EQ(shown.userType(), expected.userType()) << "column " << column;
        }
    }
}

TEST(JsonModelRows, DuplicateAndDeleteInAnArrayBuiltOnlyInPart)
{
    const int count = 2 * JsonModel::RowsPerFetch + 10;
    t_json::Value document = longDocument(count);
    JsonModel model(&document, false);
    const QModelIndex list = find(model, "list");
    // Only the first batch of list is built.
    model.fetchMore(list);
    const int built = model.rowCount(list);
    ASSERT_EQ(built, JsonModel::RowsPerFetch);

    // Trace: a copy of element 100 goes before element 3, giving 0, 1, 2, 100, 3 ... The new row
    // falls inside the built range, so the built count grows by one, and the last built row now
    // shows the element that stood at built - 1.
    model.insert(model.index(3, 0, list), model.value(model.index(100, 0, list)));
    EXPECT_EQ(document["list"].size(), count + 1);
    EXPECT_EQ(document["list"][3], t_json::Value(100u));
    EXPECT_EQ(document["list"][4], t_json::Value(3u));
    EXPECT_EQ(model.rowCount(list), built + 1) << "the built rows stay the first ones";
    EXPECT_EQ(model.index(built, 0, list).data().toString(), QString::number(built));
    EXPECT_EQ(model.index(built, 1, list).data(), unsigned(built - 1));

    // Erasing 0 and then 1 gives 1, 100, 3 ..., two elements and two built rows fewer.
    model.erase(model.index(0, 0, list));
    model.erase(model.index(1, 0, list));
    EXPECT_EQ(document["list"].size(), count - 1);
    EXPECT_EQ(document["list"][0], t_json::Value(1u));
    EXPECT_EQ(document["list"][1], t_json::Value(100u));
    EXPECT_EQ(document["list"][2], t_json::Value(3u));
    EXPECT_EQ(model.rowCount(list), built - 1);

    // The rest is built after the changes, each row on its own element.
    expectRowsPointAtNodes(model, document["list"], list);
    // The last element, with value count - 1, now sits at count - 2.
    EXPECT_EQ(model.index(count - 2, 1, list).data(), unsigned(count - 1));
}

TEST(JsonModelRows, DuplicatingAnElementWhoseRowsAreNotBuiltCopiesItWhole)
{
    // Element 1 is looked into, element 0 is not; duplicating element 0
    // moves both, and the rows built below element 1 follow it.
    t_json::Value document = parse(R"({"zones": [{"w": [1, 2], "n": "a"}, {"w": [3], "n": "b"}]})");
    JsonModel model(&document, false);
    const QModelIndex zones = find(model, "zones");
    // Rows 0 and 1 of zones are built, but below them only element 1's rows are built.
    fetchAll(model, zones);
    fetchAll(model, model.index(1, 0, zones), true);
    EXPECT_EQ(model.rowCount(model.index(0, 0, zones)), 0);
    model.insert(model.index(0, 0, zones), model.value(model.index(0, 0, zones)));

    EXPECT_EQ(document["zones"], parse(R"([{"w": [1, 2], "n": "a"}, {"w": [1, 2], "n": "a"}, {"w": [3], "n": "b"}])"));
    EXPECT_EQ(keys(model, zones), QStringList({"0", "1", "2"}));
    const QModelIndex moved = model.index(2, 0, zones);
    EXPECT_EQ(keys(model, moved), QStringList({"n", "w"}));
    // The rows built below the old element 1 now resolve to element 2.
    EXPECT_EQ(model.value(find(model, "w", JsonModel::ColumnKey, moved)), &document["zones"][2]["w"]);
    EXPECT_EQ(model.index(0, 1, find(model, "w", JsonModel::ColumnKey, moved)).data(), 3u);
    // The unbuilt copy and the shifted original both still report children.
    EXPECT_TRUE(model.hasChildren(model.index(0, 0, zones)));
    EXPECT_TRUE(model.hasChildren(model.index(1, 0, zones)));
    expectRowsPointAtNodes(model, document, QModelIndex());

    // The copy is a node of its own.
    model.setData(model.index(0, 1, find(model, "w", JsonModel::ColumnKey, model.index(0, 0, zones))), 9u,
                  JsonModel::RoleNode);
    EXPECT_EQ(document["zones"][0]["w"][0], t_json::Value(9u));
    EXPECT_EQ(document["zones"][1]["w"][0], t_json::Value(1u));

    // Deleting an element whose rows were never built.
    t_json::Value other = parse(R"({"list": [[1, [2]], [3]]})");
    JsonModel fresh(&other, false);
    const QModelIndex list = find(fresh, "list");
    fetchAll(fresh, list);
    // The erased element had no built rows, and the document keeps only [3].
    fresh.erase(fresh.index(0, 0, list));
    EXPECT_EQ(other, parse(R"({"list": [[3]]})"));
    expectRowsPointAtNodes(fresh, other, QModelIndex());
}

TEST(JsonModelRows, AKeyOrTextLongerThanACellShowsIsShownCut)
{
    // A shown text, its "…" (three bytes) included, takes at most the
    // limit; the cut falls inside a two-byte character, which goes whole.
    const size_t max = t_common::BoardLimits::cellTextBytes;
    // The shown text keeps max - 3 bytes before the three-byte mark. The max - 4 t's fit, but é
    // would take two bytes and is dropped whole, leaving max - 4 t's and the mark. The key of max
    // + 10 k's keeps max - 3 k's.
    const std::string longText = std::string(max - 4, 't') + "\xC3\xA9" + std::string(100000, 'u');
    const std::string longKey = std::string(max + 10, 'k');
    t_json::Value document(t_json::ValueTypeObject);
    document[longKey] = t_json::Value(1u);
    document["text"] = t_json::Value(longText);
    document["fits"] = t_json::Value(std::string(max, 'f'));
    JsonModel model(&document, false);

    const QString cut = QString(QChar(0x2026));
    // Members in order: fits, k..., text.
    const QString key = model.index(1, JsonModel::ColumnKey).data().toString();
    EXPECT_EQ(key, QString(int(max - 3), 'k') + cut);
    const QString text = find(model, "text", JsonModel::ColumnValue).data().toString();
    EXPECT_EQ(text, QString(int(max - 4), 't') + cut);
    // A text of exactly max bytes fits and is not cut.
    EXPECT_EQ(find(model, "fits", JsonModel::ColumnValue).data().toString(), QString(int(max), 'f'));
    // The document keeps both whole.
    EXPECT_EQ(document["text"].to<std::string>(), longText);
    EXPECT_EQ(document.members().at(1), longKey);
    // The cut key's row still resolves to the node under the whole key.
    EXPECT_EQ(model.value(model.index(1, 0)), &document[longKey]);
}

// ---- the view, as a user works it ---------------------------------------

class JsonViewTest : public ::testing::Test {
protected:
    // Parses into the fixture's document before binding, so edits land where the test reads them;
    // expandAll opens every row the view knows.
    void bind(const std::string& text, bool isReadOnly = false)
    {
        document = parse(text);
        view.binding(&document, isReadOnly);
        view.expandAll();
    }

    QAbstractItemModel& model() { return *view.model(); }
    // The view's model is a JsonModel, and the cast reaches value() and the other calls only the
    // model offers.
    JsonModel& jsonModel() { return *dynamic_cast<JsonModel*>(view.model()); }

    // Answers any modal window; the editors open none.
    lumidesk::test::ModalWatcher modals;
    // The document every binding points into; it is declared before the view, so the view is
    // destroyed first.
    t_json::Value document;
    JsonView view;
};

// confirmed says whether Return closes the editor, and stored is what the node must hold
// afterwards.
struct TypedEdit {
    const char* name;
    t_json::Value node;
    QString typed;
    bool confirmed;
    t_json::Value stored;
};

// Names a case by its name field in failure output.
void PrintTo(const TypedEdit& edit, std::ostream* os)
{
    *os << edit.name;
}

class JsonViewEdit : public JsonViewTest, public ::testing::WithParamInterface<TypedEdit> {};

TEST_P(JsonViewEdit, TypedTextIsTakenOnlyWhenItReadsAsTheNodesType)
{
    const TypedEdit& edit = GetParam();
    document = t_json::Value(t_json::ValueTypeObject);
    // A second member checks that an edit touches only its own cell.
    document["cell"] = edit.node;
    document["other"] = t_json::Value(1u);
    view.binding(&document, false);
    showView(view);

    const QModelIndex cell = find(model(), "cell", JsonModel::ColumnValue);
    QWidget* pEditor = openEditor(view, cell);
    ASSERT_NE(qobject_cast<QLineEdit*>(pEditor), nullptr);
    typeOver(pEditor, edit.typed);
    // pressReturn reports whether Return closed the editor.
    const bool confirmed = pressReturn(view, pEditor);
    EXPECT_EQ(confirmed, edit.confirmed);
    if (!confirmed) {
        // The refused text stays in the editor until the user gives up.
        EXPECT_EQ(view.indexWidget(cell), pEditor);
        pressEscape(view, pEditor);
    }
    EXPECT_EQ(document["cell"], edit.stored);
    EXPECT_EQ(document["cell"].type(), edit.node.type());
    EXPECT_EQ(document["other"], t_json::Value(1u));
    // A fresh model over the edited document is the reference for how the cell must read.
    EXPECT_EQ(cell.data(), JsonModel(&document, false).index(0, 1).data()) << "the cell shows the node";
}

// Four hundred digits exceed the largest double, so a number built on them is out of range.
const std::string longDigits(400, '9');

// The double editor takes a one-digit integer but holds two or more digits without a point as
// incomplete, so "12" and "100" leave the editor open. Letters are refused per keystroke, so
// typing "4a2" into an Int cell gives 42. Int spans -2147483648..2147483647 and UInt
// 0..4294967295.
INSTANTIATE_TEST_SUITE_P(
    Cells, JsonViewEdit,
    ::testing::Values(
        TypedEdit{"DoubleWithFraction", t_json::Value(3.25), "12.5", true, t_json::Value(12.5)},
        TypedEdit{"DoubleTwelvePointZero", t_json::Value(3.25), "12.0", true, t_json::Value(12.0)},
        TypedEdit{"DoubleNegative", t_json::Value(3.25), "-0.125", true, t_json::Value(-0.125)},
        TypedEdit{"DoubleSingleDigit", t_json::Value(3.25), "7", true, t_json::Value(7.0)},
        TypedEdit{"DoubleNegativeDigit", t_json::Value(3.25), "-3", true, t_json::Value(-3.0)},
        TypedEdit{"DoubleTwoDigitsIncomplete", t_json::Value(3.25), "12", false, t_json::Value(3.25)},
        // The comma is no decimal point: it cannot be typed, and 15 is incomplete.
        TypedEdit{"DoubleComma", t_json::Value(3.25), "1,5", false, t_json::Value(3.25)},
        TypedEdit{"DoubleAnyCharacterAsPoint", t_json::Value(3.25), "1x5", false, t_json::Value(3.25)},
        TypedEdit{"DoubleThreeDigitsNeedAPoint", t_json::Value(3.25), "100", false, t_json::Value(3.25)},
        TypedEdit{"DoubleOutOfRange", t_json::Value(3.25), QString::fromStdString(longDigits + ".5"), false,
                  t_json::Value(3.25)},
        TypedEdit{"IntNegative", t_json::Value(-3), "-2147483648", true, t_json::Value(-2147483648LL)},
        TypedEdit{"IntLargest", t_json::Value(-3), "2147483647", true, t_json::Value(2147483647)},
        TypedEdit{"IntEmpty", t_json::Value(-3), "", false, t_json::Value(-3)},
        TypedEdit{"IntMinusOnly", t_json::Value(-3), "-", false, t_json::Value(-3)},
        TypedEdit{"IntBeyond32Bits", t_json::Value(-3), "2147483648", false, t_json::Value(-3)},
        TypedEdit{"IntFarBeyond", t_json::Value(-3), "99999999999", false, t_json::Value(-3)},
        TypedEdit{"IntLettersNotTyped", t_json::Value(-3), "4a2", true, t_json::Value(42)},
        TypedEdit{"UIntLargest", t_json::Value(7u), "4294967295", true, t_json::Value(4294967295u)},
        TypedEdit{"UIntBeyond32Bits", t_json::Value(7u), "4294967296", false, t_json::Value(7u)},
        TypedEdit{"UIntEmpty", t_json::Value(7u), "", false, t_json::Value(7u)},
        TypedEdit{"StringUtf8", t_json::Value(std::string("ae")), QString::fromUtf8("gain \xC3\xA9"), true,
                  t_json::Value(std::string("gain \xC3\xA9"))},
        TypedEdit{"StringEmpty", t_json::Value(std::string("ae")), "", true, t_json::Value(std::string())}),
    [](const ::testing::TestParamInfo<TypedEdit>& info) { return std::string(info.param.name); });

TEST_F(JsonViewTest, EditorsJudgeTextsByTheNodesType)
{
    bind(R"({"d": 1.5, "i": -1, "s": "x", "u": 1})");
    struct Case {
        const char* key;
        QString text;
        QValidator::State verdict;
    };
    const Case cases[] = {
        {"d", "12.5", QValidator::Acceptable},
        {"d", "-0.25", QValidator::Acceptable},
        {"d", "7", QValidator::Acceptable},
        {"d", "12", QValidator::Intermediate},
        {"d", "100", QValidator::Intermediate},
        // The decimal point is a dot and nothing else.
        {"d", "1,5", QValidator::Invalid},
        {"d", "1x5", QValidator::Invalid},
        {"d", "1.5e3", QValidator::Invalid},
        {"d", QString::fromStdString(std::string(400, '9') + ".5"), QValidator::Intermediate},
        {"i", "-2147483648", QValidator::Acceptable},
        {"i", "2147483648", QValidator::Intermediate},
        {"i", "", QValidator::Intermediate},
        {"i", "-", QValidator::Intermediate},
        {"i", "1.5", QValidator::Invalid},
        {"u", "4294967295", QValidator::Acceptable},
        {"u", "4294967296", QValidator::Intermediate},
        {"u", "-1", QValidator::Invalid},
        {"s", "", QValidator::Acceptable},
        {"s", "1,5 any text", QValidator::Acceptable},
    };
    JsonDelegate delegate;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " \"" + c.text.left(20).toStdString() + "\"");
        std::unique_ptr<QWidget> pEditor(
            delegate.createEditor(nullptr, QStyleOptionViewItem(), find(model(), c.key, JsonModel::ColumnValue)));
        auto* pLineEdit = qobject_cast<QLineEdit*>(pEditor.get());
        ASSERT_NE(pLineEdit, nullptr);
        ASSERT_NE(pLineEdit->validator(), nullptr);
        QString text = c.text;
        int pos = 0;
        EXPECT_EQ(pLineEdit->validator()->validate(text, pos), c.verdict);
    }
}

TEST_F(JsonViewTest, LeavingAnEditorWithoutTypingChangesNothing)
{
    // Six significant digits in the editor: confirming its text unchanged
    // would round the stored value.
    bind(R"({"gain": 0.1234567, "count": -5})");
    showView(view);
    QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
    for (const char* key : {"gain", "count"}) {
        const QModelIndex cell = find(model(), key, 1);
        QWidget* pEditor = openEditor(view, cell);
        ASSERT_NE(pEditor, nullptr);
        // The editor shows 0.1234567 to six significant digits, and Return on the untouched text
        // must not store 0.123457.
        EXPECT_EQ(qobject_cast<QLineEdit*>(pEditor)->text(), key == std::string("gain") ? "0.123457" : "-5");
        EXPECT_TRUE(pressReturn(view, pEditor));
    }
    EXPECT_EQ(document, parse(R"({"gain": 0.1234567, "count": -5})"));
    EXPECT_DOUBLE_EQ(document["gain"].to<double>(), 0.1234567);
    // No dataChanged: an untouched editor stores nothing at all.
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(JsonViewTest, ABooleanIsChosenAndAlwaysWrittenBack)
{
    bind(R"({"enable": false, "lock": true})");
    showView(view);
    QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);

    auto* pComboBox = qobject_cast<QComboBox*>(openEditor(view, find(model(), "enable", 1)));
    ASSERT_NE(pComboBox, nullptr);
    ASSERT_EQ(pComboBox->count(), 2);
    EXPECT_EQ(pComboBox->itemText(0), "false");
    EXPECT_EQ(pComboBox->itemText(1), "true");
    EXPECT_EQ(pComboBox->currentText(), "false");
    // Down moves the choice from false to true.
    QTest::keyClick(pComboBox, Qt::Key_Down);
    EXPECT_TRUE(pressReturn(view, pComboBox));
    EXPECT_EQ(document["enable"], t_json::Value(true));
    EXPECT_EQ(find(model(), "enable", 1).data(), true);

    // Unchanged, the choice is written back all the same.
    changed.clear();
    pComboBox = qobject_cast<QComboBox*>(openEditor(view, find(model(), "lock", 1)));
    ASSERT_NE(pComboBox, nullptr);
    EXPECT_EQ(pComboBox->currentText(), "true");
    EXPECT_TRUE(pressReturn(view, pComboBox));
    EXPECT_EQ(document["lock"], t_json::Value(true));
    // One dataChanged even though lock was already true.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(JsonViewTest, ARefusedTextIsNotStoredWhenTheFocusLeaves)
{
    bind(R"({"count": -5, "gain": 1.5})");
    showView(view);
    // 99999999999 is past the Int range and "100" is incomplete for a double, so neither may be
    // stored when the editor closes on losing focus.
    for (const auto& [key, text] : {std::pair<const char*, QString>{"count", "99999999999"}, {"gain", "100"}}) {
        SCOPED_TRACE(key);
        QWidget* pEditor = openEditor(view, find(model(), key, 1));
        ASSERT_NE(pEditor, nullptr);
        typeOver(pEditor, text);
        // Focus moves back to the view: the delegate is asked to store.
        view.setFocus();
        QApplication::processEvents();
        EXPECT_FALSE(isEditing(view));
    }
    EXPECT_EQ(document, parse(R"({"count": -5, "gain": 1.5})"));
}

TEST_F(JsonViewTest, ContainerAndNullCellsTakeTextButKeepTheirNodes)
{
    bind(R"({"list": [1], "none": null})");
    showView(view);
    // The editor takes the text, but null and container nodes keep their values; the list cell
    // then shows the typed text while the null cell shows "null".
    EXPECT_TRUE(editCell(view, find(model(), "none", 1), "7"));
    EXPECT_TRUE(editCell(view, find(model(), "list", 1), "note"));
    EXPECT_EQ(document, parse(R"({"list": [1], "none": null})"));
    EXPECT_EQ(find(model(), "none", 1).data().toString(), "null");
    EXPECT_EQ(find(model(), "list", 1).data().toString(), "note");
}

TEST_F(JsonViewTest, KeyAndTypeCellsOpenNoEditor)
{
    bind(R"({"count": 5})");
    showView(view);
    // The Key and Type columns open no editor.
    for (int column : {JsonModel::ColumnKey, JsonModel::ColumnType}) {
        EXPECT_EQ(openEditor(view, model().index(0, column)), nullptr) << column;
        EXPECT_FALSE(isEditing(view));
    }
    EXPECT_EQ(model().index(0, 0).data().toString(), "count");
}

TEST_F(JsonViewTest, AReadOnlyBindingOpensNoEditor)
{
    bind(R"({"count": 5, "list": [1, 2]})", true);
    showView(view);
    // In a read-only binding neither a member nor an array element opens an editor.
    EXPECT_EQ(openEditor(view, find(model(), "count", 1)), nullptr);
    EXPECT_EQ(openEditor(view, model().index(0, 1, find(model(), "list"))), nullptr);
    EXPECT_EQ(document, parse(R"({"count": 5, "list": [1, 2]})"));
}

TEST_F(JsonViewTest, TypeNamesArePaintedGreyed)
{
    bind(R"({"count": 5})");
    showView(view);
    auto* pDelegate = dynamic_cast<JsonDelegate*>(view.itemDelegate());
    ASSERT_NE(pDelegate, nullptr);
    // Only the Type column is painted greyed.
    EXPECT_TRUE(lumidesk::test::paintsGreyed(*pDelegate, view, model().index(0, JsonModel::ColumnType)));
    EXPECT_FALSE(lumidesk::test::paintsGreyed(*pDelegate, view, model().index(0, JsonModel::ColumnValue)));
    EXPECT_FALSE(lumidesk::test::paintsGreyed(*pDelegate, view, model().index(0, JsonModel::ColumnKey)));
}

TEST_F(JsonViewTest, OnlyElementsOfNestedArraysOfferTheMenu)
{
    struct Case {
        const char* document;
        bool isReadOnly;
        QStringList path;  // keys from the top level down to the row clicked
        bool offered;
    };
    // The menu appears only on elements of an array below the top level in an editable binding. It
    // is not offered on root elements, on the array row itself, on object members, on members
    // inside array elements, or in read-only bindings.
    const Case cases[] = {
        {"[1, 2, 3]", false, {"1"}, false},
        {R"({"list": [1, 2]})", false, {"list", "1"}, true},
        {R"({"list": [[1, 2]]})", false, {"list", "0", "1"}, true},
        {R"({"list": [1, 2]})", false, {"list"}, false},
        {R"({"o": {"a": 1}})", false, {"o", "a"}, false},
        {R"({"list": [{"a": 1}]})", false, {"list", "0", "a"}, false},
        {R"({"list": [1, 2]})", true, {"list", "1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.document) + " " + c.path.join('/').toStdString());
        JsonView fresh;
        showView(fresh);
        document = parse(c.document);
        fresh.binding(&document, c.isReadOnly);
        fresh.expandAll();
        QModelIndex row;
        for (const QString& key : c.path) {
            row = find(*fresh.model(), key, 0, row);
        }
        QMenu* pMenu = rightClick(fresh, row);
        // siblingAtColumn(0) compares rows whichever column was clicked.
        EXPECT_EQ(fresh.currentIndex().siblingAtColumn(0), row) << "the right-click makes the row current";
        EXPECT_EQ(pMenu != nullptr, c.offered);
        if (pMenu) {
            QStringList texts;
            for (QAction* pAction : pMenu->actions()) {
                texts << pAction->text();
            }
            // Exactly two actions, in this order.
            EXPECT_EQ(texts, QStringList({"Duplicate", "Delete"}));
            pMenu->close();
        }
    }
}

TEST_F(JsonViewTest, DuplicateFromTheMenuCopiesTheElement)
{
    bind(R"({"curve": [10, 20, 30], "name": "x"})");
    showView(view);
    const QModelIndex curve = find(model(), "curve");
    // Right-clicking the value cell of element 1 offers the menu for that element.
    QMenu* pMenu = rightClick(view, model().index(1, 1, curve));
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(choose(pMenu, "Duplicate"));
    // The copy of 20 goes before element 1, and the later elements renumber.
    EXPECT_EQ(document, parse(R"({"curve": [10, 20, 20, 30], "name": "x"})"));
    EXPECT_EQ(keys(model(), curve), QStringList({"0", "1", "2", "3"}));
    expectRowsPointAtNodes(jsonModel(), document, QModelIndex());
    // The rows stay editable after the renumbering.
    EXPECT_TRUE(editCell(view, model().index(1, 1, curve), "25"));
    EXPECT_EQ(document, parse(R"({"curve": [10, 25, 20, 30], "name": "x"})"));
}

TEST_F(JsonViewTest, DeleteFromTheMenuRemovesTheElement)
{
    bind(R"({"zones": [{"w": 1}], "name": "x"})");
    showView(view);
    const QModelIndex zones = find(model(), "zones");
    QMenu* pMenu = rightClick(view, model().index(0, 0, zones));
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(choose(pMenu, "Delete"));
    // The emptied array has no rows and reports no children.
    EXPECT_EQ(document, parse(R"({"zones": [], "name": "x"})"));
    EXPECT_EQ(model().rowCount(zones), 0);
    EXPECT_FALSE(model().hasChildren(zones));
}

TEST_F(JsonViewTest, RebindingKeepsOneMenuAndOneConnection)
{
    bind(R"({"list": [1, 2]})");
    bind(R"({"list": [1, 2]})");
    showView(view);
    // Binding twice leaves a single context menu as a child of the view.
    EXPECT_EQ(view.findChildren<QMenu*>().size(), 1);
    QMenu* pMenu = rightClick(view, model().index(0, 0, find(model(), "list")));
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(choose(pMenu, "Duplicate"));
    EXPECT_EQ(document, parse(R"({"list": [1, 1, 2]})")) << "one choice, one copy";
}

TEST_F(JsonViewTest, AReadOnlyBindingAfterAnEditableOneOffersNoMenu)
{
    bind(R"({"list": [1, 2]})");
    bind(R"({"list": [1, 2]})", true);
    showView(view);
    // The read-only rebinding withdraws the menu that the editable binding offered.
    EXPECT_EQ(rightClick(view, model().index(0, 0, find(model(), "list"))), nullptr);
    EXPECT_EQ(document, parse(R"({"list": [1, 2]})"));
}

TEST_F(JsonViewTest, RebindingDropsAnOpenEditOfTheEarlierDocument)
{
    bind(R"({"count": 5})");
    showView(view);
    QWidget* pEditor = openEditor(view, find(model(), "count", 1));
    ASSERT_NE(pEditor, nullptr);
    typeOver(pEditor, "6");
    // A fresh read replaces the document, as the 3A page does on Refresh.
    document = parse(R"({"count": 8, "more": [1]})");
    // Rebinding closes the open editor and drops its typed 6, so count shows the new 8.
    view.binding(&document, false);
    QApplication::processEvents();
    EXPECT_FALSE(isEditing(view));
    EXPECT_EQ(document, parse(R"({"count": 8, "more": [1]})"));
    EXPECT_EQ(find(model(), "count", 1).data(), 8u);
}

TEST_F(JsonViewTest, EditsLandInTheCallersDocument)
{
    bind(R"({"ae": {"target": 50, "weights": [1.5, 2.5]}})");
    showView(view);
    const QModelIndex ae = find(model(), "ae");
    EXPECT_TRUE(editCell(view, find(model(), "target", 1, ae), "64"));
    EXPECT_TRUE(editCell(view, model().index(1, 1, find(model(), "weights", 0, ae)), "0.5"));
    EXPECT_EQ(document, parse(R"({"ae": {"target": 64, "weights": [1.5, 0.5]}})"));
    // The typed 64 lands in a UInt node and stays UInt.
    EXPECT_EQ(document["ae"]["target"].type(), t_json::ValueTypeUInt);
    EXPECT_EQ(find(model(), "target", 1, ae).data(), 64u);
}

TEST_F(JsonViewTest, ExpandingARowBuildsItsChildrenAndScrollingBuildsMore)
{
    document = longDocument(16 * JsonModel::RowsPerFetch);
    view.binding(&document, false);
    showView(view);
    const QModelIndex list = model().index(0, 0);
    // list sorts before map, so it is row 0.
    ASSERT_EQ(list.data().toString(), "list");
    EXPECT_EQ(model().rowCount(list), 0);

    view.expand(list);
    // qWait lets the view lay out and ask the model for the rows it shows.
    QTest::qWait(50);
    const int afterExpand = model().rowCount(list);
    EXPECT_GE(afterExpand, 1);
    // Expanding builds at most four batches, not the whole array.
    EXPECT_LE(afterExpand, 4 * JsonModel::RowsPerFetch) << "only about what the view shows is built";
    EXPECT_EQ(model().rowCount(model().index(1, 0)), 0) << "the map is not expanded";

    // The user scrolls down to the last row built: the view asks for more,
    // although the array is not the last row of the tree.
    view.scrollTo(model().index(afterExpand - 1, 0, list));
    QTest::qWait(50);
    EXPECT_GT(model().rowCount(list), afterExpand);
    EXPECT_LE(model().rowCount(list), afterExpand + 2 * JsonModel::RowsPerFetch) << "not the whole array";
    // The map row stays unbuilt throughout.
    EXPECT_EQ(model().rowCount(model().index(1, 0)), 0);

    // The rows built are editable like the first ones.
    const int last = model().rowCount(list) - 1;
    view.scrollTo(model().index(last, 1, list));
    EXPECT_TRUE(editCell(view, model().index(last, 1, list), "7"));
    // A row built by scrolling edits its own element.
    EXPECT_EQ(document["list"][last], t_json::Value(7u));
}

// "*" on a branch larger than the budget: the rows built are opened, the
// arrays whose rows the budget left unbuilt stay closed, and no more rows
// are built when the view lays the branch out.
TEST_F(JsonViewTest, TheStarKeyOpensOnlyRowsWhoseRowsAreBuilt)
{
    // 300 arrays of 50 numbers each.
    const int arrays = 300;
    const int numbers = 50;
    document = t_json::Value(t_json::ValueTypeObject);
    t_json::Value& list = document["list"];
    list = t_json::Value(t_json::ValueTypeArray);
    for (int i = 0; i < arrays; ++i) {
        t_json::Value inner(t_json::ValueTypeArray);
        for (int k = 0; k < numbers; ++k) {
            inner.append(t_json::Value(unsigned(k)));
        }
        list.append(std::move(inner));
    }
    view.binding(&document, false);
    showView(view);
    const QModelIndex top = model().index(0, 0);
    view.setCurrentIndex(top);
    QTest::keyClick(&view, Qt::Key_Asterisk);
    QTest::qWait(20);

    EXPECT_TRUE(view.isExpanded(top));
    EXPECT_EQ(model().rowCount(top), arrays);
    // The budget first covers the 300 rows of list, and each 50 rows left over open one inner
    // array in row order, so an opened array holds all 50 rows and the rest hold none.
    const int opened = (JsonModel::RowsPerBranch - arrays) / numbers;
    for (int row = 0; row < arrays; ++row) {
        const QModelIndex inner = model().index(row, 0, top);
        EXPECT_EQ(view.isExpanded(inner), row < opened) << "row " << row;
        EXPECT_EQ(model().rowCount(inner), row < opened ? numbers : 0) << "row " << row;
    }
    // Laying the tree out must build no further rows.
    view.doItemsLayout();
    EXPECT_EQ(builtRows(model(), top), arrays + opened * numbers);
}

TEST_F(JsonViewTest, DuplicateFromTheMenuInALongArrayKeepsEveryRowOnItsElement)
{
    const int count = 16 * JsonModel::RowsPerFetch;
    document = longDocument(count);
    view.binding(&document, false);
    showView(view);
    const QModelIndex list = model().index(0, 0);
    view.expand(list);
    QApplication::processEvents();
    // Only part of the array is built before the edits.
    ASSERT_LT(model().rowCount(list), count);

    QMenu* pMenu = rightClick(view, model().index(2, 1, list));
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(choose(pMenu, "Duplicate"));
    EXPECT_EQ(document["list"].size(), count + 1);
    // Duplicate puts the copy of 2 before the original.
    EXPECT_EQ(document["list"][2], t_json::Value(2u));
    EXPECT_EQ(document["list"][3], t_json::Value(2u));
    pMenu = rightClick(view, model().index(0, 1, list));
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(choose(pMenu, "Delete"));
    // Deleting element 0 brings 1 to the front.
    EXPECT_EQ(document["list"][0], t_json::Value(1u));
    expectRowsPointAtNodes(jsonModel(), document, QModelIndex());
}

TEST_F(JsonViewTest, ALongTextIsEditedWhole)
{
    // Longer than a line edit holds by default (32767 characters).
    const std::string text = std::string(40000, 'a') + "z";
    document = t_json::Value(t_json::ValueTypeObject);
    document["note"] = t_json::Value(text);
    view.binding(&document, false);
    showView(view);
    QWidget* pEditor = openEditor(view, find(model(), "note", JsonModel::ColumnValue));
    auto* pLineEdit = qobject_cast<QLineEdit*>(pEditor);
    ASSERT_NE(pLineEdit, nullptr);
    // The editor holds all 40001 characters.
    EXPECT_EQ(pLineEdit->text().size(), int(text.size()));
    // end(false) moves the cursor to the end without selecting, so '!' is appended.
    pLineEdit->end(false);
    QTest::keyClicks(pLineEdit, "!");
    EXPECT_TRUE(pressReturn(view, pLineEdit));
    EXPECT_EQ(document["note"].to<std::string>(), text + "!");
}

}  // namespace

/*
 * Exercises t_json::Value with GoogleTest cases grouped by construction, copy and move, access,
 * change, equality and conversion. Values are built directly, through the local arrayOf helper, or
 * by parsing JSON text with jvalue_test::parsed. They are then checked against the compact text
 * jvalue_test::describe gives. In that text numbers carry a type letter (i signed, u unsigned, d
 * double), strings sit in single quotes and object keys appear sorted. Failures are matched by
 * their exact std::logic_error text through errorOf or boolText. Many tests also compare the value
 * after a throwing call, so a failed operation must leave its target as it was.
 */
#include "describe.h"
#include "json-value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using t_json::Value;
using t_json::ValueType;
using jvalue_test::describe;

namespace {

// Runs `action` and returns the text of the std::logic_error it raises
// ("" when it raises nothing).
std::string errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::logic_error& e) {
        // Only std::logic_error and its subclasses are caught here, so any other exception escapes
        // and fails the test instead of being read as a message.
        return e.what();
    }
    return "";
}

// Starting from an explicit array type makes an empty list give [] rather than null. A brace list
// of plain ints gives signed elements, hence the i prefixes in the expected texts.
Value arrayOf(std::initializer_list<Value> elements)
{
    Value array(t_json::ValueTypeArray);
    for (const Value& element : elements) {
        array.append(element);
    }
    return array;
}

}  // namespace

// Every signed integer width, including long long and the minimum of long, must give the Int type,
// and every unsigned width UInt, with 64-bit extremes kept exactly as the expected texts show.
TEST(ValueConstruction, EveryConstructorGivesItsType)
{
    const std::string text = "text";
    const struct {
        Value value;
        ValueType type;
        std::string description;
    } cases[] = {
        {Value(), t_json::ValueTypeNull, "null"},
        {Value(true), t_json::ValueTypeBoolean, "true"},
        {Value(false), t_json::ValueTypeBoolean, "false"},
        {Value("abc"), t_json::ValueTypeString, "'abc'"},
        {Value(text), t_json::ValueTypeString, "'text'"},
        {Value(2.5), t_json::ValueTypeDouble, "d2.5"},
        {Value(-7), t_json::ValueTypeInt, "i-7"},
        {Value(-9000000000LL), t_json::ValueTypeInt, "i-9000000000"},
        {Value(std::numeric_limits<long>::min()), t_json::ValueTypeInt, "i-9223372036854775808"},
        {Value(int64_t{-3}), t_json::ValueTypeInt, "i-3"},
        {Value(7u), t_json::ValueTypeUInt, "u7"},
        {Value(18446744073709551615ULL), t_json::ValueTypeUInt, "u18446744073709551615"},
        {Value(std::numeric_limits<unsigned long>::max()), t_json::ValueTypeUInt, "u18446744073709551615"},
        {Value(size_t{12}), t_json::ValueTypeUInt, "u12"},
        {Value(uint64_t{5}), t_json::ValueTypeUInt, "u5"},
    };
    // The description is streamed into the type check so a failure names the case; the second
    // check compares the full text.
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.type(), c.type) << c.description;
        EXPECT_EQ(describe(c.value), c.description);
    }
}

// A value built from a type tag is that type's empty or zero value, and size() is 0 for scalars as
// well as containers.
TEST(ValueConstruction, FromTypeGivesAnEmptyValueOfThatType)
{
    const struct {
        ValueType type;
        std::string description;
    } cases[] = {
        {t_json::ValueTypeNull, "null"},   {t_json::ValueTypeArray, "[]"},   {t_json::ValueTypeBoolean, "false"},
        {t_json::ValueTypeDouble, "d0"},   {t_json::ValueTypeInt, "i0"},     {t_json::ValueTypeObject, "{}"},
        {t_json::ValueTypeString, "''"},   {t_json::ValueTypeUInt, "u0"},
    };
    for (const auto& c : cases) {
        const Value value(c.type);
        EXPECT_EQ(value.type(), c.type);
        EXPECT_EQ(describe(value), c.description);
        EXPECT_EQ(value.size(), 0);
    }
}

// A null text pointer gives a String value holding "", not a Null value.
TEST(ValueConstruction, NullTextPointerGivesEmptyString)
{
    const char* text = nullptr;
    const Value value(text);
    EXPECT_EQ(value.type(), t_json::ValueTypeString);
    EXPECT_EQ(value.to<std::string>(), "");
}

// The five-byte input "ab\0cd" keeps only "ab", so string values end at the first zero byte.
TEST(ValueConstruction, TextIsCopiedUpToItsFirstZeroByte)
{
    EXPECT_EQ(Value(std::string("ab\0cd", 5)).to<std::string>(), "ab");
}

TEST(ValueCopyAndMove, CopiesAreDeep)
{
    Value original;
    // Indexing a missing key on null creates the member, and append returns the array so the calls
    // chain.
    original["list"].append(1).append("two");
    original["name"] = "x";
    Value copy(original);
    copy["list"][0] = 99;
    copy["name"] = "y";
    Value assigned;
    assigned = original;
    assigned["list"].erase(0);

    // Each of the three values changed differently, so three distinct texts prove no container is
    // shared.
    EXPECT_EQ(describe(original), "{list:[i1,'two'],name:'x'}");
    EXPECT_EQ(describe(copy), "{list:[i99,'two'],name:'y'}");
    EXPECT_EQ(describe(assigned), "{list:['two'],name:'x'}");
}

TEST(ValueCopyAndMove, MoveConstructionLeavesTheSourceNull)
{
    Value source = arrayOf({1, 2});
    // After a move construction the source is expected to be Null, not an empty copy of its old
    // type.
    const Value target(std::move(source));
    EXPECT_EQ(describe(target), "[i1,i2]");
    EXPECT_EQ(source.type(), t_json::ValueTypeNull);  // NOLINT(bugprone-use-after-move)
}

TEST(ValueCopyAndMove, MoveAssignmentExchangesTheTwoValues)
{
    Value target = arrayOf({1});
    Value source("text");
    // Move assignment exchanges contents: the source ends up with the target's old [i1], as swap
    // does below.
    target = std::move(source);
    EXPECT_EQ(describe(target), "'text'");
    EXPECT_EQ(describe(source), "[i1]");  // NOLINT(bugprone-use-after-move)

    Value left(1.5), right(ValueType::ValueTypeObject);
    left.swap(right);
    EXPECT_EQ(describe(left), "{}");
    EXPECT_EQ(describe(right), "d1.5");
}

TEST(ValueCopyAndMove, AssigningANodeOfItselfKeepsThatNode)
{
    // Copy and move from a member of the target itself: the member's content
    // stays, nothing is lost to a cycle (the sanitizer build sees leaks).
    Value copied = jvalue_test::parsed(R"({"a": {"b": [1, 2]}, "c": 3})");
    // The right side is a reference into copied itself; the member's content must survive the rest
    // of the document being dropped. Parsed numbers come out unsigned, hence u1 and u2.
    copied = copied["a"];
    EXPECT_EQ(describe(copied), "{b:[u1,u2]}");

    Value moved = jvalue_test::parsed(R"({"a": {"b": [1, 2]}, "c": 3})");
    moved = std::move(moved["a"]["b"]);
    EXPECT_EQ(describe(moved), "[u1,u2]");

    Value self = arrayOf({1});
    Value& alias = self;
    // Both copy and move assignment through an alias of the same object must keep [i1] unchanged.
    self = alias;
    self = std::move(alias);
    EXPECT_EQ(describe(self), "[i1]");
}

TEST(ValueCopyAndMove, MovingAValueIntoANodeOfItselfCopiesIt)
{
    // The node below takes the whole document as it was; nothing is lost to
    // a document that owns itself (the sanitizer build sees leaks).
    const char* const document = R"({"a": {"b": [1, {"c": 2}]}, "d": "x"})";
    // Each case reaches its node through a lambda so the reference is taken fresh from the
    // document parsed in that round.
    const struct {
        std::function<Value&(Value&)> node;
        std::string description;
    } cases[] = {
        {[](Value& v) -> Value& { return v["d"]; },
         "{a:{b:[u1,{c:u2}]},d:{a:{b:[u1,{c:u2}]},d:'x'}}"},
        {[](Value& v) -> Value& { return v["a"]["b"][0]; },
         "{a:{b:[{a:{b:[u1,{c:u2}]},d:'x'},{c:u2}]},d:'x'}"},
        {[](Value& v) -> Value& { return v["a"]["b"][1]["c"]; },
         "{a:{b:[u1,{c:{a:{b:[u1,{c:u2}]},d:'x'}}]},d:'x'}"},
    };
    for (const auto& c : cases) {
        Value moved = jvalue_test::parsed(document);
        // The left side names a node inside moved, and all of moved is moved into it. The expected
        // text shows that node replaced by the whole document as it was, with the rest untouched.
        // Moving into an own node therefore acts as a copy.
        c.node(moved) = std::move(moved);
        EXPECT_EQ(describe(moved), c.description);

        Value copied = jvalue_test::parsed(document);
        // Copying the document into its own node must give exactly the same text as the move
        // above.
        c.node(copied) = copied;
        EXPECT_EQ(describe(copied), c.description);
    }

    // The same inside a branch: the branch moved into its own member.
    Value branch = jvalue_test::parsed(document);
    // The node below branch["a"] receives {b:[u1,{c:u2}]}, the branch as it stood. branch["a"]
    // keeps its content instead of becoming Null after the move.
    branch["a"]["b"][1]["c"] = std::move(branch["a"]);
    EXPECT_EQ(describe(branch), "{a:{b:[u1,{c:{b:[u1,{c:u2}]}}]},d:'x'}");
}

// size() counts only elements or members. isEmpty() is true just for null and empty containers,
// while an empty string, zero and false are not empty.
TEST(ValueAccess, SizeAndIsEmpty)
{
    const struct {
        Value value;
        int size;
        bool isEmpty;
    } cases[] = {
        {Value(), 0, true},
        {Value(t_json::ValueTypeArray), 0, true},
        {Value(t_json::ValueTypeObject), 0, true},
        {arrayOf({1, 2, 3}), 3, false},
        {jvalue_test::parsed(R"({"a":1,"b":2})"), 2, false},
        {Value(""), 0, false},
        {Value(0), 0, false},
        {Value(0u), 0, false},
        {Value(0.0), 0, false},
        {Value(false), 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.size(), c.size) << describe(c.value);
        EXPECT_EQ(c.value.isEmpty(), c.isEmpty) << describe(c.value);
    }
}

TEST(ValueAccess, IndexingNullMakesAnArrayThatGrows)
{
    Value value;
    // Indexing null at 3 turns it into an array and pads it with nulls up to that index, giving
    // four elements.
    Value& fourth = value[3];
    EXPECT_EQ(describe(value), "[null,null,null,null]");
    // Same address: indexing inside the range neither adds elements nor moves the one already
    // handed out.
    EXPECT_EQ(&fourth, &value[3]);
    value[1] = 5;
    EXPECT_EQ(describe(value), "[null,i5,null,null]");
}

TEST(ValueAccess, IndexingNullWithAKeyMakesAnObject)
{
    Value value;
    value["b"] = 1;
    value["a"]["x"] = true;
    // Nested indexing creates the inner object; keys come out sorted, so "a" precedes "b" although
    // "b" was set first.
    EXPECT_EQ(describe(value), "{a:{x:true},b:i1}");
    EXPECT_EQ(value.members(), (std::vector<std::string>{"a", "b"}));
    Value& again = value["b"];
    // An existing key returns the same member, and the size stays at 2.
    EXPECT_EQ(&again, &value["b"]);
    EXPECT_EQ(value.size(), 2);
}

TEST(ValueAccess, IndexingAWrongTypeRaisesAndChangesNothing)
{
    const Value values[] = {Value(true), Value(1.5), Value(4), Value(t_json::ValueTypeObject), Value("s"), Value(4u),
                            arrayOf({1})};
    for (const Value& original : values) {
        Value value(original);
        // The message carries the numeric type code, for example 4 for an integer, as the check
        // below the loop expects.
        const std::string prefix = "t_json: Value type(" + std::to_string(value.type()) + ") can't be operator[]";
        if (value.type() != t_json::ValueTypeArray) {
            EXPECT_EQ(errorOf([&] { value[0]; }), prefix);
        }
        if (value.type() != t_json::ValueTypeObject) {
            EXPECT_EQ(errorOf([&] { value["key"]; }), prefix);
        }
        // Comparing with the untouched original shows the failed index did not convert the value
        // to an array or object.
        EXPECT_TRUE(value == original);
    }
    Value integer(4);
    EXPECT_EQ(errorOf([&] { integer["a"]; }), "t_json: Value type(4) can't be operator[]");
}

TEST(ValueAccess, NegativeIndexesAreOutOfRangeAndChangeNothing)
{
    const std::string outOfRange = "t_json: Index is out of range";
    const Value values[] = {Value(), Value(t_json::ValueTypeArray), arrayOf({1, 2})};
    for (const Value& original : values) {
        Value value(original);
        // The expected text is the same for null, so a negative index is rejected before null
        // would be turned into an array.
        EXPECT_EQ(errorOf([&] { value[-1]; }), outOfRange);
        // insert and erase are only tried on arrays; on null they raise the not-array error
        // instead.
        if (value.type() == t_json::ValueTypeArray) {
            EXPECT_EQ(errorOf([&] { value.insert(-1, Value(3)); }), outOfRange);
            EXPECT_EQ(errorOf([&] { value.erase(-1); }), outOfRange);
        }
        EXPECT_EQ(value.type(), original.type());
        EXPECT_EQ(describe(value), describe(original));
    }
}

TEST(ValueChange, AppendCopiesAndTurnsNullIntoAnArray)
{
    Value value;
    Value element("kept");
    value.append(std::move(element));
    EXPECT_EQ(describe(value), "['kept']");
    // append copies even an rvalue: the moved-from element still reads 'kept'.
    EXPECT_EQ(describe(element), "'kept'");  // NOLINT(bugprone-use-after-move)

    // Appending an element of the array itself, also while the array grows.
    for (int i = 0; i < 40; ++i) {
        // value[0] refers into the array being grown, possibly across reallocations; one start
        // element plus 40 appends gives 41.
        value.append(value[0]);
    }
    EXPECT_EQ(value.size(), 41);
    EXPECT_EQ(describe(value[40]), "'kept'");
    // Appending the array to itself stores a copy of the 41 elements as they were, so element 41
    // has size 41.
    value.append(value);
    EXPECT_EQ(value[41].size(), 41);

    Value scalar(1);
    // append on an integer raises the same operator[] message with type code 4 as indexing does.
    EXPECT_EQ(errorOf([&] { scalar.append(Value(2)); }), "t_json: Value type(4) can't be operator[]");
}

TEST(ValueChange, Insert)
{
    const struct {
        int index;
        std::string description;
    } cases[] = {
        {0, "['v',i0,i1]"},
        {1, "[i0,'v',i1]"},
        {2, "[i0,i1,'v']"},
        {5, "[i0,i1,null,null,null,'v']"},
    };
    for (const auto& c : cases) {
        Value value = arrayOf({0, 1});
        value.insert(c.index, Value("v"));
        EXPECT_EQ(describe(value), c.description) << c.index;
    }

    Value value = arrayOf({"a", "b"});
    // The inserted element is read before the shift: value[1] is 'b', so inserting it at 0 gives
    // ['b','a','b'].
    value.insert(0, value[1]);
    EXPECT_EQ(describe(value), "['b','a','b']");

    const Value notArrays[] = {Value(), Value(t_json::ValueTypeObject), Value(3)};
    for (const Value& original : notArrays) {
        Value other(original);
        // Unlike append and indexing, insert does not turn null into an array; it raises and
        // leaves the value as it was.
        EXPECT_EQ(errorOf([&] { other.insert(0, Value(1)); }), "t_json: Value type is not array");
        EXPECT_EQ(describe(other), describe(original));
    }
}

TEST(ValueChange, EraseByIndex)
{
    Value value = arrayOf({0, 1, 2});
    value.erase(1);
    EXPECT_EQ(describe(value), "[i0,i2]");
    // After erasing index 1 only indexes 0 and 1 exist, so 2 is out of range.
    EXPECT_EQ(errorOf([&] { value.erase(2); }), "t_json: Index is out of range");
    // erase returns the array, so the two calls chain down to [].
    value.erase(1).erase(0);
    EXPECT_EQ(describe(value), "[]");
    // An empty array gives its own message rather than the out-of-range one.
    EXPECT_EQ(errorOf([&] { value.erase(0); }), "t_json: Array is empty");

    Value object(t_json::ValueTypeObject);
    EXPECT_EQ(errorOf([&] { object.erase(0); }), "t_json: Value type is not array");
    Value null;
    // Null is not turned into an array by erase; it raises the same not-array error as an object.
    EXPECT_EQ(errorOf([&] { null.erase(0); }), "t_json: Value type is not array");
}

TEST(ValueChange, EraseByKeyAndMembers)
{
    Value value;
    value["b"] = 1;
    value["a"] = 2;
    value["c"] = 3;
    // Erasing a missing key is silently ignored, and erase(key) returns the object for chaining.
    value.erase("b").erase("missing");
    EXPECT_EQ(value.members(), (std::vector<std::string>{"a", "c"}));

    Value array = arrayOf({1});
    EXPECT_EQ(errorOf([&] { array.erase("a"); }), "t_json: Value type is not object");
    EXPECT_EQ(errorOf([&] { array.members(); }), "t_json: Value type is not object");
    // members() on null raises too; it is not treated as an empty object.
    EXPECT_EQ(errorOf([] { Value().members(); }), "t_json: Value type is not object");
}

TEST(ValueChange, MembersAPartAtATime)
{
    Value value;
    for (const char* key : {"d", "b", "e", "a", "c"}) {
        value[key] = 1;
    }
    using Keys = std::vector<std::string>;
    // members(first, count) slices the sorted keys: d, b, e, a, c become a to e, so from 0 with
    // count 2 gives a and b.
    EXPECT_EQ(value.members(0, 2), (Keys{"a", "b"}));
    EXPECT_EQ(value.members(2, 2), (Keys{"c", "d"}));
    // Starting at 4 leaves only "e"; a start at or past the size gives nothing.
    EXPECT_EQ(value.members(4, 2), (Keys{"e"}));
    EXPECT_EQ(value.members(5, 2), Keys{});
    EXPECT_EQ(value.members(100, 1), Keys{});
    EXPECT_EQ(value.members(1, 0), Keys{});
    // The largest size_t as count must return every key, with no overflow when first and count are
    // added.
    EXPECT_EQ(value.members(0, static_cast<size_t>(-1)), value.members());

    Value array = arrayOf({1});
    EXPECT_EQ(errorOf([&] { array.members(0, 1); }), "t_json: Value type is not object");
    EXPECT_EQ(errorOf([] { Value().members(0, 1); }), "t_json: Value type is not object");
}

TEST(ValueChange, MembersAfterAKey)
{
    // Byte order: the empty key first, a key before its extensions (one of
    // them by a zero byte), bytes above 0x7F after every ASCII byte.
    Value value(t_json::ValueTypeObject);
    // This key is "a" followed by a zero byte, two bytes long. The members list below shows object
    // keys keep that byte, unlike string values.
    const std::string zero("a\0", 2);
    for (const std::string& key : {std::string("z"), std::string("\xC3\xA9"), std::string("b"), std::string("ab"), zero,
                                   std::string("a"), std::string()}) {
        value[key] = 1;
    }
    using Keys = std::vector<std::string>;
    // Bytewise order with bytes read as unsigned: "" < "a" < "a\0" < "ab" < "b" < "z" <
    // "\xC3\xA9".
    ASSERT_EQ(value.members(), (Keys{"", "a", zero, "ab", "b", "z", "\xC3\xA9"}));
    // membersAfter(key, count) returns up to count keys sorting strictly after key, whether or not
    // key is itself a member. Traced: "aa" is absent, and the keys above it start at "ab", giving
    // ab, b, z for count 3.
    const struct {
        std::string key;
        size_t count;
        Keys expected;
    } cases[] = {
        {"", 2, {"a", zero}},                       // a member: the part starts after it
        {"a", 2, {zero, "ab"}},                     // not its extensions' keys
        {zero, 1, {"ab"}},
        {"aa", 3, {"ab", "b", "z"}},                // not a member: from the next one that sorts after it
        {"\x01", 1, {"a"}},
        {"b", 100, {"z", "\xC3\xA9"}},              // fewer left than asked for
        {"z", static_cast<size_t>(-1), {"\xC3\xA9"}},
        {"\xC3\xA9", 1, {}},                        // the last key
        {"\xFF", 1, {}},                             // past every key
        {"a", 0, {}},
    };
    for (const auto& part : cases) {
        SCOPED_TRACE(describe(Value(part.key)) + " " + std::to_string(part.count));
        // SCOPED_TRACE above labels any failure with the key as describe prints it and the count.
        EXPECT_EQ(value.membersAfter(part.key, part.count), part.expected);
    }

    Value array = arrayOf({1});
    EXPECT_EQ(errorOf([&] { array.membersAfter("a", 1); }), "t_json: Value type is not object");
    EXPECT_EQ(errorOf([] { Value().membersAfter("", 1); }), "t_json: Value type is not object");
    // A string value is rejected like null and arrays; only objects answer membersAfter.
    EXPECT_EQ(errorOf([] { Value("a").membersAfter("", 1); }), "t_json: Value type is not object");
}

// Each part taken after the last key of the one before gives what
// members(first, count) gives at the same place, and all parts together
// every key once, in order.
TEST(ValueChange, PartsAfterTheLastKeyWalkTheWholeObject)
{
    Value value(t_json::ValueTypeObject);
    for (int i = 0; i < 1000; ++i) {
        // 7919 shares no factor with 1000, so i*7919 % 1000 visits each of 0 to 999 once, out of
        // order; i=1 gives "919".
        const std::string number = std::to_string(i * 7919 % 1000);
        value[number] = i;              // "10" sorts between "1" and "100"
        // Each number plus its zero-suffixed twin makes 2000 distinct keys, as the assertion below
        // checks.
        value[number + '\0'] = i;      // and "1\0" right after "1"
    }
    const std::vector<std::string> all = value.members();
    ASSERT_EQ(all.size(), 2000u);
    // The counts cover a single key, small pages, one short of the total, exactly the total and
    // more than exists.
    for (size_t count : {size_t(1), size_t(3), size_t(256), size_t(1999), size_t(2000), size_t(5000)}) {
        SCOPED_TRACE(count);
        std::vector<std::string> walked = value.members(0, count);
        // Walk page by page: each next page, fetched after the last key of the one before, must
        // equal the page members() gives at the same offset. The walk stops at the first empty
        // page.
        for (std::vector<std::string> part = walked; !part.empty();) {
            const std::vector<std::string> next = value.membersAfter(part.back(), count);
            // ASSERT ends the test on the first mismatch, so a page that never advances cannot
            // loop forever.
            ASSERT_EQ(next, value.members(walked.size(), count)) << "after " << describe(Value(part.back()));
            walked.insert(walked.end(), next.begin(), next.end());
            part = next;
        }
        EXPECT_EQ(walked, all);
    }
}

TEST(ValueChange, ClearEmptiesContainersOnly)
{
    Value array = arrayOf({1, 2});
    Value object = jvalue_test::parsed(R"({"a": [1]})");
    Value text("abc");
    array.clear();
    object.clear();
    // clear() on a string raises nothing and leaves the text as it was.
    text.clear();
    EXPECT_EQ(describe(array), "[]");
    EXPECT_EQ(describe(object), "{}");
    EXPECT_EQ(describe(text), "'abc'");
}

// Equality needs the same type: signed 1, unsigned 1 and double 1.0 all differ. Arrays compare in
// order, objects by key regardless of the order in the parsed text, and != is the exact negation.
TEST(ValueEquality, ComparesTypesAndContent)
{
    const struct {
        Value left;
        Value right;
        bool isEqual;
    } cases[] = {
        {Value(), Value(), true},
        {Value(), Value(t_json::ValueTypeArray), false},
        {Value(1), Value(1u), false},
        {Value(1), Value(1.0), false},
        {Value(-1), Value(-1), true},
        {Value(2u), Value(3u), false},
        {Value(true), Value(true), true},
        {Value(true), Value(false), false},
        {Value("ab"), Value("ab"), true},
        {Value("ab"), Value("abc"), false},
        {arrayOf({1, 2}), arrayOf({1, 2}), true},
        {arrayOf({1, 2}), arrayOf({2, 1}), false},
        {arrayOf({1, 2}), arrayOf({1}), false},
        {jvalue_test::parsed(R"({"a":1,"b":[true]})"), jvalue_test::parsed(R"({"b":[true],"a":1})"), true},
        {jvalue_test::parsed(R"({"a":1})"), jvalue_test::parsed(R"({"b":1})"), false},
        {jvalue_test::parsed(R"({"a":1})"), jvalue_test::parsed(R"({"a":2})"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.left == c.right, c.isEqual) << describe(c.left) << " == " << describe(c.right);
        EXPECT_EQ(c.left != c.right, !c.isEqual);
    }
}

TEST(ValueEquality, DoublesCompareByTheirSixDigitTexts)
{
    testing::internal::CaptureStdout();
    // Doubles count as equal when their six-significant-digit texts match: 0.1 and 0.1000001 both
    // print 0.1, and 1.0000001 and 1.0000002 both print 1.
    EXPECT_TRUE(Value(0.1) == Value(0.1000001));
    EXPECT_TRUE(Value(1.0000001) == Value(1.0000002));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    testing::internal::CaptureStdout();
    EXPECT_FALSE(Value(0.1) == Value(0.2));
    // An unequal pair of doubles writes one line to standard output, naming the function and both
    // texts; an equal pair writes nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "bool t_json::Value::operator==(const t_json::Value&) const: 0.1 != 0.2\n");
}

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const long long kLongMax = std::numeric_limits<long long>::max();
const long long kLongMin = std::numeric_limits<long long>::min();
const unsigned long long kULongMax = std::numeric_limits<unsigned long long>::max();

// One row gives the expected result of each conversion of one value, with asBool holding either
// the bool text or the error.
struct Conversion {
    Value value;
    std::string text;
    std::string asBool;  // "true", "false" or the error text
    double asDouble;
    long long asInt;
    unsigned long long asUInt;
};

// Folding success and error into one string lets a single field check both outcomes of to<bool>.
std::string boolText(const Value& value)
{
    try {
        return value.to<bool>() ? "true" : "false";
    } catch (const std::logic_error& e) {
        return e.what();
    }
}

}  // namespace

// Doubles truncate toward zero for integers and give 0 for negatives as unsigned (-2.9 gives -2
// and 0). Out-of-range values clamp, for example 1e20 to the largest long long and unsigned long
// long, and NaN gives 0. The double nearest 9223372036854775807 is 2^63, so it clamps as signed
// but converts exactly as unsigned. Signed -5 wraps to 2^64-5 as unsigned, and the largest
// unsigned gives -1 as signed.
TEST(ValueConversion, ScalarsConvertToEveryType)
{
    // For strings, to<bool> is true only for exactly "true". Numbers are read from a leading
    // numeric prefix: "12abc" gives 12. "  -3.5e2x" gives -350 as double, but -3 as integer, which
    // wraps to 2^64-3 unsigned. An exponent overflow gives the largest finite double, while
    // integers stop at 'e', so "1e999" gives 1. "inf", "nan" and hex text read as 0.
    const Conversion cases[] = {
        {Value(true), "true", "true", 1, 1, 1},
        {Value(false), "false", "false", 0, 0, 0},
        {Value(2.9), "2.9", "true", 2.9, 2, 2},
        {Value(-2.9), "-2.9", "true", -2.9, -2, 0},
        {Value(-0.5), "-0.5", "true", -0.5, 0, 0},
        {Value(0.0), "0", "false", 0, 0, 0},
        {Value(0.1234567), "0.123457", "true", 0.1234567, 0, 0},
        {Value(1e20), "1e+20", "true", 1e20, kLongMax, kULongMax},
        {Value(-1e20), "-1e+20", "true", -1e20, kLongMin, 0},
        {Value(1e30), "1e+30", "true", 1e30, kLongMax, kULongMax},
        {Value(kNaN), "nan", "true", kNaN, 0, 0},
        {Value(kInf), "inf", "true", kInf, kLongMax, kULongMax},
        {Value(-kInf), "-inf", "true", -kInf, kLongMin, 0},
        {Value(9223372036854775807.0), "9.22337e+18", "true", 9223372036854775807.0, kLongMax,
         9223372036854775808ULL},
        {Value(-9223372036854775808.0), "-9.22337e+18", "true", -9223372036854775808.0, kLongMin, 0},
        {Value(-5), "-5", "true", -5, -5, 18446744073709551611ULL},
        {Value(0), "0", "false", 0, 0, 0},
        {Value(kULongMax), "18446744073709551615", "true", 18446744073709551615.0, -1, kULongMax},
        {Value(42u), "42", "true", 42, 42, 42},
        {Value("true"), "true", "true", 0, 0, 0},
        {Value("True"), "True", "false", 0, 0, 0},
        {Value("12abc"), "12abc", "false", 12, 12, 12},
        {Value("  -3.5e2x"), "  -3.5e2x", "false", -350, -3, 18446744073709551613ULL},
        {Value("+7"), "+7", "false", 7, 7, 7},
        {Value("abc"), "abc", "false", 0, 0, 0},
        {Value(".5"), ".5", "false", 0.5, 0, 0},
        {Value("1e"), "1e", "false", 1, 1, 1},
        {Value("99999999999999999999"), "99999999999999999999", "false", 1e20, kLongMax, kULongMax},
        {Value("-99999999999999999999"), "-99999999999999999999", "false", -1e20, kLongMin, kULongMax},
        {Value("1e999"), "1e999", "false", std::numeric_limits<double>::max(), 1, 1},
        {Value("-1e999"), "-1e999", "false", -std::numeric_limits<double>::max(), -1, kULongMax},
        {Value("1e-999"), "1e-999", "false", 0, 1, 1},
        {Value("inf"), "inf", "false", 0, 0, 0},
        {Value("nan"), "nan", "false", 0, 0, 0},
        {Value("0x1p3"), "0x1p3", "false", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string name = describe(c.value);
        EXPECT_EQ(c.value.to<std::string>(), c.text) << name;
        EXPECT_EQ(boolText(c.value), c.asBool) << name;
        // NaN never equals itself, so that case is checked with isnan instead of EXPECT_EQ.
        if (std::isnan(c.asDouble)) {
            EXPECT_TRUE(std::isnan(c.value.to<double>())) << name;
        } else {
            EXPECT_EQ(c.value.to<double>(), c.asDouble) << name;
        }
        EXPECT_EQ(c.value.to<long long>(), c.asInt) << name;
        EXPECT_EQ(c.value.to<unsigned long long>(), c.asUInt) << name;
        // long and unsigned long must match the long long results, so these rows expect 64-bit
        // longs.
        EXPECT_EQ(c.value.to<long>(), c.asInt) << name;
        EXPECT_EQ(c.value.to<unsigned long>(), c.asUInt) << name;
    }
}

// Null converts to "", arrays to "Array" and objects to "Object"; every other conversion raises
// with the type code. 32-bit targets use the same int and uint wording as the 64-bit ones.
TEST(ValueConversion, ContainersAndNullConvertOnlyToText)
{
    const struct {
        Value value;
        std::string text;
        int type;
    } cases[] = {
        {Value(), "", 0},
        {arrayOf({1}), "Array", 1},
        {Value(t_json::ValueTypeObject), "Object", 5},
    };
    for (const auto& c : cases) {
        const std::string prefix = "t_json: Value type(" + std::to_string(c.type) + ") can't be coverted to ";
        EXPECT_EQ(c.value.to<std::string>(), c.text);
        EXPECT_EQ(errorOf([&] { c.value.to<bool>(); }), prefix + "bool");
        EXPECT_EQ(errorOf([&] { c.value.to<double>(); }), prefix + "double");
        EXPECT_EQ(errorOf([&] { c.value.to<long long>(); }), prefix + "int");
        EXPECT_EQ(errorOf([&] { c.value.to<unsigned long long>(); }), prefix + "uint");
        EXPECT_EQ(errorOf([&] { c.value.to<int>(); }), prefix + "int");
        EXPECT_EQ(errorOf([&] { c.value.to<unsigned>(); }), prefix + "uint");
    }
}

TEST(ValueConversion, ThirtyTwoBitConversionsKeepTheLowBits)
{
    // 32-bit targets keep the low 32 bits: 2^32+1 gives 1, 2^32-1 gives -1 as int and 2^32 gives 0
    // as unsigned.
    EXPECT_EQ(Value(4294967297LL).to<int>(), 1);
    EXPECT_EQ(Value(-1).to<int>(), -1);
    EXPECT_EQ(Value(4294967295ULL).to<int>(), -1);
    EXPECT_EQ(Value(4294967296ULL).to<unsigned>(), 0u);
    EXPECT_EQ(Value(4294967295ULL).to<unsigned>(), 4294967295u);
    EXPECT_EQ(Value(-2).to<unsigned>(), 4294967294u);
    // Doubles truncate as with 64-bit targets, and string text is parsed the same way.
    EXPECT_EQ(Value(7.9).to<int>(), 7);
    EXPECT_EQ(Value("123").to<unsigned>(), 123u);
}

TEST(ValueConversion, ExtractionLeavesTheTargetOfAnEmptyValueAlone)
{
    std::string text = "unchanged";
    int number = 17;
    // operator>> returns the value, so it chains on the temporary. Null, an empty object and an
    // empty array all leave their target untouched.
    Value().operator>>(text) >> number;
    Value(t_json::ValueTypeObject) >> text;
    Value(t_json::ValueTypeArray) >> number;
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(number, 17);

    // An empty string and zero are not skipped: each overwrites its target.
    Value("") >> text;
    EXPECT_EQ(text, "");
    Value(0) >> number;
    EXPECT_EQ(number, 0);

    bool flag = false;
    double real = 0;
    unsigned whole = 0;
    long long big = 0;
    unsigned long long bigUnsigned = 0;
    Value(true) >> flag;
    Value(2.5) >> real;
    Value(9u) >> whole;
    Value(-9000000000LL) >> big;
    // Signed -1 stored into an unsigned long long wraps to the largest value.
    Value(-1) >> bigUnsigned;
    EXPECT_TRUE(flag);
    EXPECT_EQ(real, 2.5);
    EXPECT_EQ(whole, 9u);
    EXPECT_EQ(big, -9000000000LL);
    EXPECT_EQ(bigUnsigned, kULongMax);

    // Only empty containers are skipped; a nonempty array raises the bool conversion error.
    EXPECT_EQ(errorOf([&] { arrayOf({1}) >> flag; }), "t_json: Value type(1) can't be coverted to bool");
}

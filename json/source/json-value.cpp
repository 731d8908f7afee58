/*
 * Implements Value: construction, deep copying, moving, container edits, key listing, equality and
 * conversions. An Object, Array or String keeps its children or text in heap storage that a holder
 * pointer refers to; valueType says which holder member is live, and isAllocated says whether that
 * storage is owned, so release() knows what to free. Copies duplicate the whole tree, and moves
 * hand pointers over and leave the source Null. Move assignment first asks holds() whether either
 * side lies inside the other, so that no content ends up owning itself. Conversions switch on
 * valueType, and text is parsed with the number-text helpers.
 */
#include "json-value.h"

#include "number-text.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <iostream>
#include <new>
#include <stdexcept>
#include <utility>

namespace t_json {

namespace {

// Running out of memory for a node's storage ends the program, naming the
// holder member that could not be allocated.
template <typename P>
P required(P pointer, const char* member)
{
    // new (std::nothrow) and strdup report failure with a null pointer rather than throwing, so
    // this check aborts and no node is ever left with a null holder pointer.
    if (pointer == nullptr) {
        std::fprintf(stderr, "t_json: out of memory: %s\n", member);
        std::abort();
    }
    return pointer;
}

char* textCopy(const char* text)
{
    // A null text is copied as empty text, so every String node owns a zero-terminated buffer.
    return required(strdup(text != nullptr ? text : ""), "holder.pChar");
}

std::logic_error typeError(ValueType valueType, const char* what)
{
    // The type is shown as its number: a String node gives "t_json: Value type(6) can't be
    // operator[]".
    return std::logic_error("t_json: Value type(" + std::to_string(static_cast<int>(valueType)) + ") " + what);
}

const char* const kOutOfRange = "t_json: Index is out of range";
const char* const kNotArray = "t_json: Value type is not array";
const char* const kNotObject = "t_json: Value type is not object";

}  // namespace

// Only containers and String allocate in init(); scalar types keep the zero that Holder() stores.
Value::Value(ValueType valueType) : valueType(valueType)
{
    init();
}

Value::Value(bool value) : valueType(ValueTypeBoolean)
{
    holder.bool_ = value;
}

// isAllocated is set only after the copy succeeds, so that release() frees the buffer.
Value::Value(const char* value) : valueType(ValueTypeString)
{
    holder.pChar = textCopy(value);
    isAllocated = true;
}

Value::Value(const std::string& value) : Value(value.c_str()) {}

Value::Value(double value) : valueType(ValueTypeDouble)
{
    holder.double_ = value;
}

Value::Value(int value) : Value(static_cast<long long>(value)) {}

Value::Value(long long value) : valueType(ValueTypeInt)
{
    holder.int_ = value;
}

Value::Value(unsigned value) : Value(static_cast<unsigned long long>(value)) {}

Value::Value(unsigned long long value) : valueType(ValueTypeUInt)
{
    holder.uint_ = value;
}

// The Map and Vector copy constructors call this constructor for each child, so the whole subtree
// is duplicated.
Value::Value(const Value& other) : valueType(other.valueType)
{
    switch (valueType) {
    case ValueTypeObject:
        holder.pMap = required(new (std::nothrow) Map(*other.holder.pMap), "holder.pMap");
        isAllocated = true;
        break;
    case ValueTypeArray:
        holder.pVector = required(new (std::nothrow) Vector(*other.holder.pVector), "holder.pVector");
        isAllocated = true;
        break;
    case ValueTypeString:
        holder.pChar = textCopy(other.holder.pChar);
        isAllocated = true;
        break;
    default:
        // Copying the whole union carries over whichever scalar member is live.
        holder = other.holder;
        break;
    }
}

// Nothing is allocated: the pointer moves over, and `other` becomes Null with a zero holder, so
// its destructor frees nothing.
Value::Value(Value&& other) noexcept
    : holder(other.holder), valueType(other.valueType), isAllocated(other.isAllocated)
{
    other.holder.uint_ = 0;
    other.valueType = ValueTypeNull;
    other.isAllocated = false;
}

Value::~Value()
{
    release();
}

Value& Value::operator=(const Value& other)
{
    // Copy, then swap: the old content ends up in `copy` and is released when it goes out of
    // scope. The copy is made before anything changes, so assigning a value to itself works.
    Value copy(other);
    swap(copy);
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (&other == this) {
        return *this;
    }
    // For example, v = std::move(v[0]): `taken` takes over element 0, leaving a Null inside v. The
    // swap puts that content into v, and the old array, now in `taken`, is released on return.
    if (holds(&other)) {
        // Handing this value's old content to a node inside it would make
        // that content own itself: keep the node's content, drop the rest.
        Value taken(std::move(other));
        swap(taken);
        return *this;
    }
    // For example, v[0] = std::move(v): a plain swap would put the array inside its own element.
    if (other.holds(this)) {
        // This value lives inside `other`: handing it `other`'s content
        // would make that content own itself and lose it. Take a copy and
        // leave `other` as it is.
        Value copy(other);
        swap(copy);
        return *this;
    }
    // `other` receives the old content, and its own lifetime decides when that content is
    // released.
    swap(other);
    return *this;
}

void Value::swap(Value& other) noexcept
{
    // Only the union bits, the type and the flag change places; no child is touched, so nothing
    // can throw.
    std::swap(holder, other.holder);
    std::swap(valueType, other.valueType);
    std::swap(isAllocated, other.isAllocated);
}

void Value::init()
{
    switch (valueType) {
    case ValueTypeObject:
        holder.pMap = required(new (std::nothrow) Map(), "holder.pMap");
        isAllocated = true;
        break;
    case ValueTypeArray:
        holder.pVector = required(new (std::nothrow) Vector(), "holder.pVector");
        isAllocated = true;
        break;
    case ValueTypeString:
        holder.pChar = textCopy("");
        isAllocated = true;
        break;
    default:
        break;
    }
}

// Frees the storage that matches valueType. valueType itself is not changed here.
void Value::release()
{
    switch (valueType) {
    case ValueTypeObject:
    case ValueTypeArray:
    case ValueTypeString:
        assert(isAllocated);
        if (isAllocated) {
            if (valueType == ValueTypeObject) {
                delete holder.pMap;
            } else if (valueType == ValueTypeArray) {
                delete holder.pVector;
            } else {
                std::free(holder.pChar);
            }
        }
        break;
    default:
        break;
    }
    holder.uint_ = 0;
    isAllocated = false;
}

// A depth-first search over every node below this one, so its cost grows with the size of the
// subtree; each move assignment through operator= may walk both trees.
bool Value::holds(const Value* node) const
{
    if (node == this) {
        return true;
    }
    if (valueType == ValueTypeArray) {
        for (const Value& element : *holder.pVector) {
            if (element.holds(node)) {
                return true;
            }
        }
    } else if (valueType == ValueTypeObject) {
        for (const auto& member : *holder.pMap) {
            if (member.second.holds(node)) {
                return true;
            }
        }
    }
    return false;
}

int Value::size() const
{
    switch (valueType) {
    case ValueTypeArray:
        return static_cast<int>(holder.pVector->size());
    case ValueTypeObject:
        return static_cast<int>(holder.pMap->size());
    default:
        return 0;
    }
}

bool Value::isEmpty() const
{
    switch (valueType) {
    case ValueTypeNull:
        return true;
    case ValueTypeArray:
        return holder.pVector->empty();
    case ValueTypeObject:
        return holder.pMap->empty();
    default:
        return false;
    }
}

Value& Value::operator[](int index)
{
    // The type is checked before the index, so a String given -1 reports its type rather than the
    // range.
    if (valueType != ValueTypeNull && valueType != ValueTypeArray) {
        throw typeError(valueType, "can't be operator[]");
    }
    if (index < 0) {
        throw std::logic_error(kOutOfRange);
    }
    // A Null node becomes an empty Array; for example, Null[2] yields [null, null, null] and
    // returns the third element.
    if (valueType == ValueTypeNull) {
        *this = Value(ValueTypeArray);
    }
    Vector& elements = *holder.pVector;
    // resize appends default Values, which are Null. A growing vector may move its elements, so
    // references taken earlier can become stale.
    if (static_cast<size_t>(index) >= elements.size()) {
        elements.resize(static_cast<size_t>(index) + 1);
    }
    return elements[static_cast<size_t>(index)];
}

Value& Value::operator[](const std::string& key)
{
    if (valueType != ValueTypeNull && valueType != ValueTypeObject) {
        throw typeError(valueType, "can't be operator[]");
    }
    if (valueType == ValueTypeNull) {
        *this = Value(ValueTypeObject);
    }
    // std::map::operator[] inserts a Null value for a missing key. Map nodes never move, so
    // references to other members stay valid.
    return (*holder.pMap)[key];
}

// size() as the index grows the array by one. A Null value becomes a one-element Array, and other
// non-Array types throw from operator[].
Value& Value::append(const Value& value)
{
    // Copy first: the value may be an element of this array, and growing
    // the array moves its elements.
    Value copy(value);
    (*this)[size()] = std::move(copy);
    return *this;
}

Value& Value::append(Value&& value)
{
    // The rvalue is copied as an lvalue would be, so `value` keeps its content.
    return append(static_cast<const Value&>(value));
}

Value& Value::insert(int index, const Value& value)
{
    if (valueType != ValueTypeArray) {
        throw std::logic_error(kNotArray);
    }
    if (index < 0) {
        throw std::logic_error(kOutOfRange);
    }
    // The copy comes first because inserting may reallocate the vector, and `value` may be one of
    // its elements.
    Value copy(value);
    Vector& elements = *holder.pVector;
    // An index equal to size() appends. Size 3 with index 5 goes to operator[], which grows the
    // array to 6 with Nulls at 3 and 4.
    if (static_cast<size_t>(index) <= elements.size()) {
        elements.insert(elements.begin() + index, std::move(copy));
    } else {
        (*this)[index] = std::move(copy);
    }
    return *this;
}

Value& Value::insert(int index, Value&& value)
{
    return insert(index, static_cast<const Value&>(value));
}

Value& Value::erase(const std::string& key)
{
    if (valueType != ValueTypeObject) {
        throw std::logic_error(kNotObject);
    }
    holder.pMap->erase(key);
    return *this;
}

Value& Value::erase(int index)
{
    if (valueType != ValueTypeArray) {
        throw std::logic_error(kNotArray);
    }
    Vector& elements = *holder.pVector;
    if (index < 0) {
        throw std::logic_error(kOutOfRange);
    }
    // An empty array reports "Array is empty" rather than the generic out-of-range text.
    if (elements.empty()) {
        throw std::logic_error("t_json: Array is empty");
    }
    if (static_cast<size_t>(index) >= elements.size()) {
        throw std::logic_error(kOutOfRange);
    }
    elements.erase(elements.begin() + index);
    return *this;
}

Value& Value::clear()
{
    if (valueType == ValueTypeArray) {
        holder.pVector->clear();
    } else if (valueType == ValueTypeObject) {
        holder.pMap->clear();
    }
    return *this;
}

std::vector<std::string> Value::members() const
{
    if (valueType != ValueTypeObject) {
        throw std::logic_error(kNotObject);
    }
    std::vector<std::string> keys;
    keys.reserve(holder.pMap->size());
    for (const auto& member : *holder.pMap) {
        keys.push_back(member.first);
    }
    return keys;
}

std::vector<std::string> Value::members(size_t first, size_t count) const
{
    if (valueType != ValueTypeObject) {
        throw std::logic_error(kNotObject);
    }
    const Map& map = *holder.pMap;
    std::vector<std::string> keys;
    // When `first` is at or past the end, an empty list is returned without walking the map.
    if (first >= map.size()) {
        return keys;
    }
    // For example, with 10 keys, first 8 and count 5, count becomes 2.
    count = std::min(count, map.size() - first);
    keys.reserve(count);
    auto member = map.begin();
    // A map iterator advances one step at a time, so this costs time in proportion to `first`.
    std::advance(member, static_cast<std::ptrdiff_t>(first));
    for (; count > 0; --count, ++member) {
        keys.push_back(member->first);
    }
    return keys;
}

std::vector<std::string> Value::membersAfter(const std::string& key, size_t count) const
{
    if (valueType != ValueTypeObject) {
        throw std::logic_error(kNotObject);
    }
    const Map& map = *holder.pMap;
    std::vector<std::string> keys;
    // upper_bound finds the first key strictly greater than `key`, so passing the last key of one
    // part never repeats it in the next.
    for (auto member = map.upper_bound(key); member != map.end() && keys.size() < count; ++member) {
        keys.push_back(member->first);
    }
    return keys;
}

bool Value::operator==(const Value& other) const
{
    if (valueType != other.valueType) {
        return false;
    }
    switch (valueType) {
    case ValueTypeNull:
        return true;
    case ValueTypeBoolean:
        return holder.bool_ == other.holder.bool_;
    case ValueTypeInt:
        return holder.int_ == other.holder.int_;
    case ValueTypeUInt:
        return holder.uint_ == other.holder.uint_;
    case ValueTypeString:
        // Texts compare up to their first zero byte.
        return std::strcmp(holder.pChar, other.holder.pChar) == 0;
    case ValueTypeArray:
        // Vector and map equality call this operator for each child, so the comparison recurses.
        // The maps' keys must also match in order.
        return *holder.pVector == *other.holder.pVector;
    case ValueTypeObject:
        return *holder.pMap == *other.holder.pMap;
    // Doubles whose texts differ are reported on std::cout before false is returned.
    case ValueTypeDouble: {
        // Doubles compare by their six-digit texts.
        const std::string left = text::doubleToText(holder.double_, 6);
        const std::string right = text::doubleToText(other.holder.double_, 6);
        if (left != right) {
            std::cout << "bool t_json::Value::operator==(const t_json::Value&) const"
                      << ": " << left << " != " << right << std::endl;
            return false;
        }
        return true;
    }
    }
    // Reached only for a valueType outside the enumerators.
    return false;
}

template <>
std::string Value::to<std::string>() const
{
    switch (valueType) {
    case ValueTypeArray:
        // Containers yield only their kind's name, not their content; Null yields empty text.
        return "Array";
    case ValueTypeObject:
        return "Object";
    case ValueTypeBoolean:
        return holder.bool_ ? "true" : "false";
    case ValueTypeDouble:
        return text::doubleToText(holder.double_, 6);
    case ValueTypeInt:
        return std::to_string(holder.int_);
    case ValueTypeUInt:
        return std::to_string(holder.uint_);
    case ValueTypeString:
        return holder.pChar;
    default:
        return "";
    }
}

template <>
bool Value::to<bool>() const
{
    switch (valueType) {
    case ValueTypeBoolean:
        return holder.bool_;
    case ValueTypeDouble:
        return holder.double_ != 0;
    case ValueTypeInt:
        return holder.int_ != 0;
    case ValueTypeUInt:
        return holder.uint_ != 0;
    case ValueTypeString:
        // Only the exact text "true" gives true; "TRUE" and "1" both give false.
        return std::strcmp(holder.pChar, "true") == 0;
    default:
        // Null, Array and Object have no boolean meaning and throw.
        throw typeError(valueType, "can't be coverted to bool");
    }
}

template <>
double Value::to<double>() const
{
    switch (valueType) {
    case ValueTypeBoolean:
        return holder.bool_ ? 1 : 0;
    case ValueTypeDouble:
        return holder.double_;
    case ValueTypeInt:
        return static_cast<double>(holder.int_);
    case ValueTypeUInt:
        return static_cast<double>(holder.uint_);
    case ValueTypeString:
        // The whole text is parsed; whether the parse was exact is not asked for.
        return text::doubleFromText(holder.pChar, holder.pChar + std::strlen(holder.pChar));
    default:
        throw typeError(valueType, "can't be coverted to double");
    }
}

template <>
long long Value::to<long long>() const
{
    switch (valueType) {
    case ValueTypeBoolean:
        return holder.bool_ ? 1 : 0;
    case ValueTypeDouble:
        return text::truncated<long long>(holder.double_);
    case ValueTypeInt:
        return holder.int_;
    case ValueTypeUInt:
        // On two's-complement targets, a UInt above the largest long long comes out negative.
        return static_cast<long long>(holder.uint_);
    case ValueTypeString:
        return text::signedFromText(holder.pChar, holder.pChar + std::strlen(holder.pChar));
    default:
        throw typeError(valueType, "can't be coverted to int");
    }
}

template <>
unsigned long long Value::to<unsigned long long>() const
{
    switch (valueType) {
    case ValueTypeBoolean:
        return holder.bool_ ? 1 : 0;
    case ValueTypeDouble:
        return text::truncated<unsigned long long>(holder.double_);
    case ValueTypeInt:
        // A negative Int wraps modulo 2^64, so -1 becomes 18446744073709551615.
        return static_cast<unsigned long long>(holder.int_);
    case ValueTypeUInt:
        return holder.uint_;
    case ValueTypeString:
        return text::unsignedFromText(holder.pChar, holder.pChar + std::strlen(holder.pChar));
    default:
        throw typeError(valueType, "can't be coverted to uint");
    }
}

}  // namespace t_json

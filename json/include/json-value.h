#pragma once

#include "jvalue-export.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace t_json {

// The kind of a document node; in messages a type is written as its number.
enum ValueType : int32_t {
    ValueTypeNull = 0,
    ValueTypeArray = 1,
    ValueTypeBoolean = 2,
    ValueTypeDouble = 3,
    ValueTypeInt = 4,
    ValueTypeObject = 5,
    ValueTypeString = 6,
    ValueTypeUInt = 7,
};

// One node of a JSON document. A node owns its children: an Object its
// members (sorted by key), an Array its elements, a String its text.
// Copies are deep. Misuse (wrong type for an operation, bad index) raises
// std::logic_error with a text that begins "t_json: " and leaves the node
// as it was.
class JVALUE_API Value {
public:
    using Map = std::map<std::string, Value>;
    using Vector = std::vector<Value>;

    union Holder {
        Holder() : uint_(0) {}

        bool bool_;
        double double_;
        int64_t int_;
        uint64_t uint_;
        Map* pMap;
        Vector* pVector;
        char* pChar;
    };

    // An empty value of the type: Object and Array without children, String
    // with empty text, scalars zero.
    Value(ValueType valueType = ValueTypeNull);
    Value(bool value);
    // A String holding the text up to its first zero byte; a null pointer
    // gives empty text.
    Value(const char* value);
    Value(const std::string& value);
    Value(double value);
    Value(int value);
    Value(long long value);
    Value(unsigned value);
    Value(unsigned long long value);
    // int64_t, uint64_t and size_t are long and unsigned long here.
    Value(long value) : Value(static_cast<long long>(value)) {}
    Value(unsigned long value) : Value(static_cast<unsigned long long>(value)) {}

    Value(const Value& other);
    // Takes over the content of `other`, which becomes Null.
    Value(Value&& other) noexcept;
    ~Value();

    // Deep copy of `other`, then the old content is released.
    Value& operator=(const Value& other);
    // Exchanges the two values: `other` receives this value's old content.
    // When `other` lives inside this value, this value becomes `other`'s
    // content and the rest is released; when this value lives inside
    // `other`, it becomes a copy of `other`, which keeps its content.
    Value& operator=(Value&& other) noexcept;
    void swap(Value& other) noexcept;

    ValueType type() const { return valueType; }
    // Elements of an Array or members of an Object; 0 for every other type.
    int size() const;
    // True for Null and for an Array or Object without children.
    bool isEmpty() const;

    // A Null value becomes an empty Array first; the array grows with Null
    // elements up to `index`.
    Value& operator[](int index);
    // A Null value becomes an empty Object first; a missing key is inserted
    // with a Null value.
    Value& operator[](const std::string& key);

    // Stores a copy at the end, as (*this)[size()] = value.
    Value& append(const Value& value);
    Value& append(Value&& value);
    // Array only: a copy goes before element `index`; past the end the array
    // grows with Null elements as operator[] does.
    Value& insert(int index, const Value& value);
    Value& insert(int index, Value&& value);
    // Object only; a missing key is no error.
    Value& erase(const std::string& key);
    // Array only; 0 <= index < size().
    Value& erase(int index);
    // Empties an Array or an Object; other types stay as they are.
    Value& clear();
    // The keys of an Object in sorted order.
    std::vector<std::string> members() const;
    // At most `count` of them, from the one at position `first` on (none
    // when `first` is at or past the end): a long object taken a part at a
    // time, without copying every key each time.
    std::vector<std::string> members(size_t first, size_t count) const;
    // At most `count` of them that sort after `key` (which need not be a
    // member): a long object taken a part at a time, each part starting
    // after the last key of the one before. A part costs a search for `key`
    // and its own keys, not a walk from the first key as members(first,
    // count) does.
    std::vector<std::string> membersAfter(const std::string& key, size_t count) const;

    // Deep equality; two Doubles are equal when their six-digit texts are.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // Conversions for std::string, bool, double, long long, unsigned long
    // long (and long, unsigned long, int, unsigned int).
    template <typename T>
    T to() const
    {
        static_assert(!std::is_same_v<T, T>, "t_json::Value::to<T>: no conversion to this type");
        return T();
    }

    // Leaves `target` unchanged when isEmpty(), otherwise target = to<T>().
    template <typename T>
    const Value& operator>>(T& target) const
    {
        if (!isEmpty()) {
            target = to<T>();
        }
        return *this;
    }

private:
    friend class Writer;

    // Allocates the container or empty text for the current type.
    void init();
    // Releases the container or text and clears the holder.
    void release();
    // Whether `node` is this value or lies somewhere below it.
    bool holds(const Value* node) const;

    Holder holder;
    ValueType valueType;
    bool isAllocated = false;
};

template <>
JVALUE_API std::string Value::to<std::string>() const;
template <>
JVALUE_API bool Value::to<bool>() const;
template <>
JVALUE_API double Value::to<double>() const;
// Doubles are truncated toward zero; NaN gives 0 and values outside the
// type's range give its smallest or largest value.
template <>
JVALUE_API long long Value::to<long long>() const;
template <>
JVALUE_API unsigned long long Value::to<unsigned long long>() const;

template <>
inline long Value::to<long>() const
{
    return static_cast<long>(to<long long>());
}

template <>
inline unsigned long Value::to<unsigned long>() const
{
    return static_cast<unsigned long>(to<unsigned long long>());
}

// The low 32 bits of the 64-bit integer conversion.
template <>
inline int Value::to<int>() const
{
    return static_cast<int>(static_cast<uint32_t>(to<long long>()));
}

template <>
inline unsigned Value::to<unsigned>() const
{
    return static_cast<unsigned>(to<unsigned long long>());
}

}  // namespace t_json

/*
 * Implements a variant that holds one number, flag, text or container at a time, and the
 * conversions between them. mType says which member is live; a container sits on the heap, owned
 * by its Value, and its pointer is set only while mType names that kind. Copies are deep, and
 * moves hand the pointer over. The const accessors convert or fall back to an empty result without
 * changing the Value, while the non-const container accessors replace a Value of another type.
 */
#include "engine/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// A float-to-int cast is undefined outside the int range; hold it at the ends (NaN reads 0).
int saturatingInt(double value) {
    if (std::isnan(value)) return 0;
    // The bounds are tested before the cast, which also catches the infinities; a double holds
    // both int limits exactly.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

// Reads the integer at the start of a text: spaces, one optional sign, then digits up to the first
// other character. " -42px" gives -42, and a text with no digits there gives 0.
int leadingInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // One past the int maximum, 2147483648, is the size of the int minimum, so a negative number
    // can reach it exactly.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Digits stop adding up once the limit is reached, though the loop still skips them. A
        // value below the limit times ten fits a long long, so no length of text overflows.
        if (value < kLimit) value = value * 10 + (text[i] - '0');
    }
    if (value > kLimit) value = kLimit;
    value = negative ? -value : value;
    // Only a positive number can still be too large here: "3000000000" is cut to 2147483648 above
    // and then to 2147483647.
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

const Value Value::Null;

namespace {

// The const accessors return references, so their empty answers must be objects that outlive the
// call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntKeyMap;

std::string formatNumber(double number, int precision) {
    char text[64];
    // %g drops trailing zeros, so 2.0 becomes "2", and turns to exponent form for very large or
    // small numbers.
    std::snprintf(text, sizeof text, "%.*g", precision, number);
    return text;
}

}  // namespace

Value::Value() = default;
Value::Value(unsigned char value) : mType(Type::BYTE) { mNumber.byteValue = value; }
Value::Value(int value) : mType(Type::INTEGER) { mNumber.intValue = value; }
Value::Value(float value) : mType(Type::FLOAT) { mNumber.floatValue = value; }
Value::Value(double value) : mType(Type::DOUBLE) { mNumber.doubleValue = value; }
Value::Value(bool value) : mType(Type::BOOLEAN) { mNumber.boolValue = value; }
// A null pointer is stored as empty text, since building a std::string from null is undefined.
Value::Value(const char* value) : mType(Type::STRING), mString(value ? value : "") {}
Value::Value(const std::string& value) : mType(Type::STRING), mString(value) {}
// The container is copied to the heap, so later changes to the caller's one do not show here.
Value::Value(const ValueVector& value) : mType(Type::VECTOR), mVector(new ValueVector(value)) {}
Value::Value(const ValueMap& value) : mType(Type::MAP), mMap(new ValueMap(value)) {}
Value::Value(const ValueMapIntKey& value)
    : mType(Type::INT_KEY_MAP), mIntKeyMap(new ValueMapIntKey(value)) {}

Value::Value(const Value& other) { copyFrom(other); }

Value::Value(Value&& other) noexcept
    : mType(other.mType),
      mNumber(other.mNumber),
      mString(std::move(other.mString)),
      mVector(other.mVector),
      mMap(other.mMap),
      mIntKeyMap(other.mIntKeyMap) {
    // The source gives up its pointers; otherwise both destructors would delete the same
    // container.
    other.mType = Type::NONE;
    other.mVector = nullptr;
    other.mMap = nullptr;
    other.mIntKeyMap = nullptr;
}

Value::~Value() { reset(Type::NONE); }

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is finished before the old content is released, so a failed allocation leaves
        // this Value intact, and assigning an element of its own container works.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // Frees the container held so far, which would leak once the pointers are overwritten.
        reset(Type::NONE);
        mType = other.mType;
        mNumber = other.mNumber;
        mString = std::move(other.mString);
        mVector = other.mVector;
        mMap = other.mMap;
        mIntKeyMap = other.mIntKeyMap;
        other.mType = Type::NONE;
        other.mVector = nullptr;
        other.mMap = nullptr;
        other.mIntKeyMap = nullptr;
    }
    return *this;
}

// Releases whatever is held and sets the type alone. For a container type the pointer stays null,
// so the caller must supply the container.
void Value::reset(Type type) {
    delete mVector;
    delete mMap;
    delete mIntKeyMap;
    mVector = nullptr;
    mMap = nullptr;
    mIntKeyMap = nullptr;
    mString.clear();
    mNumber = {};
    mType = type;
}

// Overwrites the pointers without freeing them, so it is meant for a Value that holds no container
// yet.
void Value::copyFrom(const Value& other) {
    mType = other.mType;
    mNumber = other.mNumber;
    mString = other.mString;
    if (other.mVector) mVector = new ValueVector(*other.mVector);
    if (other.mMap) mMap = new ValueMap(*other.mMap);
    if (other.mIntKeyMap) mIntKeyMap = new ValueMapIntKey(*other.mIntKeyMap);
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place: integer 1 and double 1.0 are unequal.
    if (mType != other.mType) return false;
    switch (mType) {
        case Type::NONE: return true;
        case Type::BYTE: return mNumber.byteValue == other.mNumber.byteValue;
        case Type::INTEGER: return mNumber.intValue == other.mNumber.intValue;
        case Type::FLOAT: return mNumber.floatValue == other.mNumber.floatValue;
        case Type::DOUBLE: return mNumber.doubleValue == other.mNumber.doubleValue;
        case Type::BOOLEAN: return mNumber.boolValue == other.mNumber.boolValue;
        case Type::STRING: return mString == other.mString;
        // Containers compare by content, element by element, not by pointer.
        case Type::VECTOR: return *mVector == *other.mVector;
        case Type::MAP: return *mMap == *other.mMap;
        case Type::INT_KEY_MAP: return *mIntKeyMap == *other.mIntKeyMap;
    }
    return false;
}

// Keeps only the low 8 bits of the integer: 300 gives 44 and -1 gives 255.
unsigned char Value::asByte() const { return static_cast<unsigned char>(asInt()); }

int Value::asInt() const {
    switch (mType) {
        case Type::BYTE: return mNumber.byteValue;
        case Type::INTEGER: return mNumber.intValue;
        case Type::FLOAT: return saturatingInt(mNumber.floatValue);
        case Type::DOUBLE: return saturatingInt(mNumber.doubleValue);
        case Type::BOOLEAN: return mNumber.boolValue ? 1 : 0;
        case Type::STRING: return textToInt(mString);
        default: return 0;
    }
}

// Goes through double, so large integers may round: 16777217 becomes 16777216.
float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const {
    switch (mType) {
        case Type::FLOAT: return mNumber.floatValue;
        case Type::DOUBLE: return mNumber.doubleValue;
        // atof reads the leading number and gives 0 when there is none.
        case Type::STRING: return std::atof(mString.c_str());
        default: return asInt();
    }
}

bool Value::asBool() const {
    switch (mType) {
        // Floating types are tested directly, because asInt() would cut 0.5 to 0 and make it
        // false.
        case Type::FLOAT: return mNumber.floatValue != 0;
        case Type::DOUBLE: return mNumber.doubleValue != 0;
        // Only these two exact spellings are false; "no" and "0.0" are true.
        case Type::STRING: return !(mString == "0" || mString == "false");
        default: return asInt() != 0;
    }
}

std::string Value::asString() const {
    switch (mType) {
        case Type::BYTE: return std::to_string(mNumber.byteValue);
        case Type::INTEGER: return std::to_string(mNumber.intValue);
        // Seven digits hide float noise, so 0.1f prints as "0.1"; doubles get sixteen for the same
        // reason.
        case Type::FLOAT: return formatNumber(mNumber.floatValue, 7);
        case Type::DOUBLE: return formatNumber(mNumber.doubleValue, 16);
        case Type::BOOLEAN: return mNumber.boolValue ? "true" : "false";
        case Type::STRING: return mString;
        default: return "";
    }
}

ValueVector& Value::asValueVector() {
    // A Value of another type loses its content and becomes an empty vector, so the reference can
    // always be filled. It is valid until this Value is assigned or destroyed.
    if (mType != Type::VECTOR) *this = Value(ValueVector());
    return *mVector;
}

// Reading never converts: another type yields the shared empty vector.
const ValueVector& Value::asValueVector() const { return mVector ? *mVector : kEmptyVector; }

ValueMap& Value::asValueMap() {
    if (mType != Type::MAP) *this = Value(ValueMap());
    return *mMap;
}

const ValueMap& Value::asValueMap() const { return mMap ? *mMap : kEmptyMap; }

ValueMapIntKey& Value::asIntKeyMap() {
    // As with the other containers, asking for a writable map discards a value of another type.
    if (mType != Type::INT_KEY_MAP) *this = Value(ValueMapIntKey());
    return *mIntKeyMap;
}

const ValueMapIntKey& Value::asIntKeyMap() const {
    return mIntKeyMap ? *mIntKeyMap : kEmptyIntKeyMap;
}

}  // namespace engine

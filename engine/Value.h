#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;

// atoi's reading of a text (leading white space, an optional sign, the digits up to the first
// other character; 0 without digits), held at the ends of the int range instead of overflowing.
int leadingInt(std::string_view text);

// leadingInt, with the common case inline: a text of one to nine digits alone, which can
// neither overflow nor hold a blank or a sign.
inline int textToInt(std::string_view text) {
    if (text.empty() || text.size() > 9)
        return leadingInt(text);
    unsigned value = 0;
    for (const char c : text) {
        const unsigned digit = static_cast<unsigned>(c) - '0';
        if (digit > 9)
            return leadingInt(text);
        value = value * 10 + digit;
    }
    return static_cast<int>(value);
}
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

// A generic value: none, byte, integer, float, double, bool, string, vector or map. The as...()
// conversions never fail: numbers and strings convert into each other the way atoi/atof do, and
// a container or none converts to 0, false or "".
class Value {
public:
    enum class Type { NONE = 0, BYTE, INTEGER, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP, INT_KEY_MAP };

    Value();
    explicit Value(unsigned char value);
    explicit Value(int value);
    explicit Value(float value);
    explicit Value(double value);
    explicit Value(bool value);
    explicit Value(const char* value);
    explicit Value(const std::string& value);
    explicit Value(const ValueVector& value);
    explicit Value(const ValueMap& value);
    explicit Value(const ValueMapIntKey& value);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    ~Value();

    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    Type getType() const { return mType; }
    bool isNull() const { return mType == Type::NONE; }

    unsigned char asByte() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    // A string is false only when it is "0" or "false"; a number when it is 0.
    bool asBool() const;
    std::string asString() const;

    // The container. On a value of another type the const forms give an empty container and
    // the others first turn the value into an empty container of that type.
    ValueVector& asValueVector();
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    const ValueMap& asValueMap() const;
    ValueMapIntKey& asIntKeyMap();
    const ValueMapIntKey& asIntKeyMap() const;

    static const Value Null;

private:
    void reset(Type type);
    void copyFrom(const Value& other);

    Type mType = Type::NONE;
    union {
        unsigned char byteValue;
        int intValue;
        float floatValue;
        double doubleValue;
        bool boolValue;
    } mNumber{};
    std::string mString;
    ValueVector* mVector = nullptr;
    ValueMap* mMap = nullptr;
    ValueMapIntKey* mIntKeyMap = nullptr;
};

}  // namespace engine

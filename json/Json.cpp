/*
 * Holds JSON values as shared, constant nodes, and parses, writes and compares them. Parsing feeds
 * the text to the nlohmann library, whose events drive Builder: it keeps a stack of open
 * containers and hands each finished one to its parent, until the outermost value becomes the
 * result. Reading a value as the wrong type gives zero, false or something empty instead of an
 * error, so lookups can be chained. Writing and comparing walk the nodes recursively.
 */
#include "json/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <variant>

#include <nlohmann/json.hpp>

namespace json11 {

// Variant order follows Type, but for the two number kinds.
struct Json::Value {
    // The positions are hard-coded in the switches of type() and dump(), so an alternative that is
    // added or moved must be changed there too.
    std::variant<std::nullptr_t, double, int, bool, std::string, array, object> data;

    Type type() const {
        switch (data.index()) {
            case 0: return NUL;
            case 1:
            case 2: return NUMBER;
            case 3: return BOOL;
            case 4: return STRING;
            case 5: return ARRAY;
            default: return OBJECT;
        }
    }
};

namespace {

using Value = Json::Value;

// The argument's type picks the variant's alternative, and a temporary is moved into the node
// instead of copied.
template <class T>
std::shared_ptr<const Value> makeValue(T&& data) {
    return std::make_shared<const Value>(Value{std::forward<T>(data)});
}

// Shared values, so that null and the booleans never allocate.
const std::shared_ptr<const Value>& nullValue() {
    // A static inside a function is built at its first use, so a Json made while another file's
    // globals are being set up finds it ready.
    static const auto value = makeValue(nullptr);
    return value;
}
const std::shared_ptr<const Value>& trueValue() {
    static const auto value = makeValue(true);
    return value;
}
const std::shared_ptr<const Value>& falseValue() {
    static const auto value = makeValue(false);
    return value;
}
// The lookups and accessors return references, so what they fall back on has to outlive the call;
// this and the three empty values below are statics for that reason.
const Json& nullJson() {
    static const Json json;
    return json;
}
const std::string& emptyString() {
    static const std::string text;
    return text;
}
const Json::array& emptyArray() {
    static const Json::array items;
    return items;
}
const Json::object& emptyObject() {
    static const Json::object members;
    return members;
}

// Length of the well-formed UTF-8 sequence at text[i], or 0 when it is not one.
size_t utf8SequenceLength(const std::string& text, size_t i) {
    // Unsigned, because where char is signed a byte such as 0xC2 would be negative and fail the
    // range tests.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length;
    uint32_t code;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        // Left over are continuation bytes without a lead, 0xC0 and 0xC1, which could only begin
        // overlong forms, and leads from 0xF5 up, beyond Unicode's range.
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Two-byte forms need no overlong test, as the lead's range has ruled those out. The upper
    // limit still matters for the lead 0xF4: F4 90 80 80 would give 0x110000.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return 0;
    return length;
}

// Matches U+2028 and U+2029. It reads three bytes unchecked, so the caller must already know that
// a three-byte sequence starts at i.
bool isLineSeparator(const std::string& text, size_t i) {
    return static_cast<unsigned char>(text[i]) == 0xE2 &&
           static_cast<unsigned char>(text[i + 1]) == 0x80 &&
           (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
            static_cast<unsigned char>(text[i + 2]) == 0xA9);
}

// json11's string escapes; a byte that is not part of well-formed UTF-8 becomes U+FFFD. Runs of
// bytes that stay as they are go out in one append.
void dumpString(const std::string& text, std::string& out) {
    out += '"';
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const size_t runStart = i;
        size_t length = 0;
        while (i < size) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x80) {
                if (byte <= 0x1F || byte == '"' || byte == '\\') break;
                ++i;
                continue;
            }
            length = utf8SequenceLength(text, i);
            if (length == 0 || (length == 3 && isLineSeparator(text, i))) break;
            i += length;
        }
        out.append(text, runStart, i - runStart);
        // The text ended with the run, so there is no byte left to escape.
        if (i == size) break;
        const char ch = text[i];
        switch (ch) {
            // The continue goes on with the outer loop, past the code below the switch.
            case '\\': out += "\\\\"; ++i; continue;
            case '"': out += "\\\""; ++i; continue;
            case '\b': out += "\\b"; ++i; continue;
            case '\f': out += "\\f"; ++i; continue;
            case '\n': out += "\\n"; ++i; continue;
            case '\r': out += "\\r"; ++i; continue;
            case '\t': out += "\\t"; ++i; continue;
            default: break;
        }
        const auto byte = static_cast<unsigned char>(ch);
        // This has to be tested before length, which may still hold the size of an earlier
        // sequence when an ASCII byte ended the run.
        if (byte <= 0x1F) {
            static const char kHex[] = "0123456789abcdef";
            // Two digits are enough below 0x20: byte 0x1B gives 1 and b after the fixed 00.
            const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
            out.append(escape, sizeof escape);
            ++i;
        } else if (length == 0) {
            // Only one byte is skipped, so a sequence cut after two of its three bytes becomes two
            // replacement characters.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 3;
        }
    }
    out += '"';
}

// Builds Json values from the JSON library's parse events, without an intermediate tree.
class Builder {
public:
    // For parsed values this also bounds the recursion of dump() and the comparisons.
    static constexpr size_t kMaxDepth = 200;

    explicit Builder(size_t length) : mLength(length) {}

    Json result;
    std::string error;

    bool null() { return add(Json()); }
    bool boolean(bool value) { return add(Json(value)); }
    // Whole numbers that fit stay int. Wider ones become double, which is exact only up to 2^53:
    // 9007199254740993 is kept as 9007199254740992.
    bool number_integer(int64_t value) {
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return add(Json(static_cast<int>(value)));
        }
        return add(Json(static_cast<double>(value)));
    }
    // The library reports integers without a minus sign here, so only the upper bound needs a
    // test.
    bool number_unsigned(uint64_t value) {
        if (value <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            return add(Json(static_cast<int>(value)));
        }
        return add(Json(static_cast<double>(value)));
    }
    bool number_float(double value, const std::string&) { return add(Json(value)); }
    bool string(std::string& value) { return add(Json(std::move(value))); }
    // The library's event interface demands this method, though JSON text has no binary values.
    bool binary(nlohmann::json::binary_t&) { return fail("binary values are not JSON"); }

    bool start_object(size_t) { return open(true); }
    // The name waits in the open object's frame until its value arrives, which may be a whole
    // nested container.
    bool key(std::string& name) {
        mStack.back().key = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(size_t) { return open(false); }
    bool end_array() { return close(); }

    // The library's own texts quote the input near the fault, which may be a secret, so only
    // the kind of fault and its byte offset are kept.
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& exception) {
        // position counts the bytes read, so the fault lies at the last one (or at the end).
        const size_t offset = std::min(position > 0 ? position - 1 : 0, mLength);
        // The order of the tests matters: a number out of range keeps its own name even at the end
        // of the text. With 5 bytes of input, position 6 gives offset 5, which counts as an
        // unexpected end.
        const char* kind = "invalid JSON";
        if (exception.id == 406)
            kind = "number out of range";
        else if (offset >= mLength)
            kind = "unexpected end of input";
        else if (exception.id == 101)
            kind = "syntax error";
        return fail(std::string(kind) + " at byte " + std::to_string(offset));
    }

private:
    // A container still being read. Only items or members is filled, depending on isObject, and
    // key serves objects alone.
    struct Frame {
        bool isObject;
        Json::array items;
        Json::object members;
        std::string key;
    };

    // Puts a finished value into the innermost open container, or into result when none is open.
    bool add(Json value) {
        if (mStack.empty()) {
            result = std::move(value);
        } else if (mStack.back().isObject) {
            // The last of several equal names wins: {"a":1,"a":2} keeps 2.
            mStack.back().members.insert_or_assign(std::move(mStack.back().key), std::move(value));
        } else {
            mStack.back().items.push_back(std::move(value));
        }
        return true;
    }
    bool open(bool isObject) {
        // 200 containers may be open at once; the 201st is refused.
        if (mStack.size() >= kMaxDepth) return fail("exceeded maximum nesting depth");
        mStack.push_back(Frame{isObject, {}, {}, {}});
        return true;
    }
    bool close() {
        // The frame leaves the stack before add() runs, so that add() finds the parent on top and
        // not the container itself.
        Frame frame = std::move(mStack.back());
        mStack.pop_back();
        return frame.isObject ? add(Json(std::move(frame.members))) : add(Json(std::move(frame.items)));
    }
    // Keeps the first message; the false it returns makes the library stop parsing.
    bool fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }

    size_t mLength;
    std::vector<Frame> mStack;
};

}  // namespace

Json::Json() noexcept : mValue(nullValue()) {}
Json::Json(std::nullptr_t) noexcept : mValue(nullValue()) {}
Json::Json(double value) : mValue(makeValue(value)) {}
Json::Json(int value) : mValue(makeValue(value)) {}
Json::Json(bool value) : mValue(value ? trueValue() : falseValue()) {}
Json::Json(const std::string& value) : mValue(makeValue(value)) {}
Json::Json(std::string&& value) : mValue(makeValue(std::move(value))) {}
// The explicit std::string settles that text is stored, not whatever else a pointer might convert
// to.
Json::Json(const char* value) : mValue(makeValue(std::string(value))) {}
Json::Json(const array& values) : mValue(makeValue(values)) {}
Json::Json(array&& values) : mValue(makeValue(std::move(values))) {}
Json::Json(const object& values) : mValue(makeValue(values)) {}
Json::Json(object&& values) : mValue(makeValue(std::move(values))) {}

Json::Type Json::type() const { return mValue->type(); }

// Both number kinds are read as double, which holds any 32-bit int exactly.
double Json::number_value() const {
    if (auto d = std::get_if<double>(&mValue->data)) return *d;
    if (auto i = std::get_if<int>(&mValue->data)) return *i;
    return 0;
}

int Json::int_value() const {
    if (auto i = std::get_if<int>(&mValue->data)) return *i;
    if (auto d = std::get_if<double>(&mValue->data)) {
        // Out of range (or NaN) a cast is undefined; clamp like a saturating conversion.
        if (std::isnan(*d)) return 0;
        // Values within the limits lose their fraction towards zero: 2.9 gives 2 and -2.9 gives
        // -2.
        if (*d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
        if (*d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
        return static_cast<int>(*d);
    }
    return 0;
}

// Nothing is converted: the number 1 and the text "true" both give false.
bool Json::bool_value() const {
    auto b = std::get_if<bool>(&mValue->data);
    return b && *b;
}

const std::string& Json::string_value() const {
    // The reference points into the shared node, so it is good only while some Json still holds
    // that node. The same goes for the two accessors below.
    auto s = std::get_if<std::string>(&mValue->data);
    return s ? *s : emptyString();
}

const Json::array& Json::array_items() const {
    auto a = std::get_if<array>(&mValue->data);
    return a ? *a : emptyArray();
}

const Json::object& Json::object_items() const {
    auto o = std::get_if<object>(&mValue->data);
    return o ? *o : emptyObject();
}

const Json& Json::operator[](size_t index) const {
    const array& items = array_items();
    // An index past the end, or a value that is no array, gives the null value, on which a further
    // lookup gives null again.
    return index < items.size() ? items[index] : nullJson();
}

const Json& Json::operator[](const std::string& key) const {
    const object& members = object_items();
    auto found = members.find(key);
    return found != members.end() ? found->second : nullJson();
}

void Json::dump(std::string& out) const {
    // Large enough for both number kinds: the longest double in this format takes 24 characters,
    // the longest 32-bit int 11.
    char buffer[32];
    switch (mValue->data.index()) {
        case 0:
            out += "null";
            break;
        case 1: {
            const double value = std::get<double>(mValue->data);
            // JSON has no notation for infinity or NaN, so they are written as null and do not
            // survive a round trip.
            if (std::isfinite(value)) {
                // 17 significant digits are enough to read the same double back, at the price of
                // output such as 0.10000000000000001 for 0.1. A double of 1.0 comes out as 1 and
                // is parsed back as an int.
                std::snprintf(buffer, sizeof buffer, "%.17g", value);
                out += buffer;
            } else {
                out += "null";
            }
            break;
        }
        case 2: {
            const std::to_chars_result written =
                std::to_chars(buffer, buffer + sizeof buffer, std::get<int>(mValue->data));
            // to_chars writes no closing NUL, so the end has to come from the pointer it returns.
            out.append(buffer, written.ptr);
            break;
        }
        case 3:
            out += std::get<bool>(mValue->data) ? "true" : "false";
            break;
        case 4:
            dumpString(std::get<std::string>(mValue->data), out);
            break;
        case 5: {
            out += '[';
            bool first = true;
            for (const Json& item : std::get<array>(mValue->data)) {
                if (!first) out += ", ";
                item.dump(out);
                first = false;
            }
            out += ']';
            break;
        }
        default: {
            out += '{';
            bool first = true;
            for (const auto& [key, value] : std::get<object>(mValue->data)) {
                if (!first) out += ", ";
                dumpString(key, out);
                out += ": ";
                value.dump(out);
                first = false;
            }
            out += '}';
            break;
        }
    }
}

Json Json::parse(const std::string& in, std::string& err) {
    // The library takes a NUL byte for the end of the text and would ignore whatever follows it;
    // no JSON text holds one.
    const size_t nul = in.find('\0');
    if (nul != std::string::npos) {
        err = "NUL byte at byte " + std::to_string(nul);
        return Json();
    }
    Builder builder(in.size());
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(in, &builder);
    } catch (const std::exception&) {
        // Replaces whatever message was there, so that no exception text reaches the caller.
        builder.error = "invalid JSON";
    }
    if (!ok) {
        err = builder.error.empty() ? "invalid JSON" : builder.error;
        return Json();
    }
    // A failure and the text "null" both return a null value; only an empty err tells them apart.
    err.clear();
    return builder.result;
}

Json Json::parse(const char* in, std::string& err) {
    // Building a std::string from a null pointer is undefined, so it is caught first.
    if (in == nullptr) {
        err = "null input";
        return Json();
    }
    return parse(std::string(in), err);
}

bool Json::operator==(const Json& other) const {
    // Values sharing a node are equal without a walk through their contents.
    if (mValue == other.mValue) return true;
    const Type ownType = type();
    if (ownType != other.type()) return false;
    switch (ownType) {
        case NUL: return true;
        // Numbers compare as doubles, so an int 1 equals a double 1.0.
        case NUMBER: return number_value() == other.number_value();
        case BOOL: return bool_value() == other.bool_value();
        case STRING: return string_value() == other.string_value();
        // Containers compare element by element, which comes back to this operator for nested
        // values.
        case ARRAY: return array_items() == other.array_items();
        default: return object_items() == other.object_items();
    }
}

bool Json::operator<(const Json& other) const {
    if (mValue == other.mValue) return false;
    const Type ownType = type();
    // Values of different types sort by the order of the Type enumerators, whatever they contain.
    if (ownType != other.type()) return ownType < other.type();
    switch (ownType) {
        case NUL: return false;
        case NUMBER: return number_value() < other.number_value();
        case BOOL: return bool_value() < other.bool_value();
        case STRING: return string_value() < other.string_value();
        case ARRAY: return array_items() < other.array_items();
        default: return object_items() < other.object_items();
    }
}

}  // namespace json11

#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace json11 {

// An immutable JSON value, cheap to copy (the payload is shared). Reading is lenient: a missing
// key, an index out of range or a value of another type reads as null, 0, false, "" or an empty
// container; parse() never throws. dump() writes the compact form `{"a": 1, "b": [1, 2]}` with
// keys in byte order, integers as integers and other numbers as "%.17g".
class Json final {
public:
    enum Type { NUL, NUMBER, BOOL, STRING, ARRAY, OBJECT };

    using array = std::vector<Json>;
    using object = std::map<std::string, Json>;

    Json() noexcept;
    Json(std::nullptr_t) noexcept;
    Json(double value);
    Json(int value);
    Json(bool value);
    Json(const std::string& value);
    Json(std::string&& value);
    Json(const char* value);
    Json(const array& values);
    Json(array&& values);
    Json(const object& values);
    Json(object&& values);

    // Anything with a to_json() member.
    template <class T, class = decltype(&T::to_json)>
    Json(const T& t) : Json(t.to_json()) {}

    // Map-like containers whose keys are texts and whose values convert to Json.
    template <class M,
              typename std::enable_if<
                  std::is_constructible<std::string, decltype(std::declval<M>().begin()->first)>::value &&
                      std::is_constructible<Json, decltype(std::declval<M>().begin()->second)>::value,
                  int>::type = 0>
    Json(const M& m) : Json(object(m.begin(), m.end())) {}

    // Vector-like containers whose values convert to Json.
    template <class V, typename std::enable_if<
                           std::is_constructible<Json, decltype(*std::declval<V>().begin())>::value,
                           int>::type = 0>
    Json(const V& v) : Json(array(v.begin(), v.end())) {}

    // A pointer would otherwise turn into a bool.
    Json(void*) = delete;

    Type type() const;

    bool is_null() const { return type() == NUL; }
    bool is_number() const { return type() == NUMBER; }
    bool is_bool() const { return type() == BOOL; }
    bool is_string() const { return type() == STRING; }
    bool is_array() const { return type() == ARRAY; }
    bool is_object() const { return type() == OBJECT; }

    // Numbers: both read any number; int_value truncates a double; anything else reads 0.
    double number_value() const;
    int int_value() const;
    // True only for the value true.
    bool bool_value() const;
    // "" for anything but a string.
    const std::string& string_value() const;
    // Empty for anything but an array / an object.
    const array& array_items() const;
    const object& object_items() const;

    // Null when out of range or not an array / missing or not an object.
    const Json& operator[](size_t index) const;
    const Json& operator[](const std::string& key) const;

    void dump(std::string& out) const;
    std::string dump() const {
        std::string out;
        dump(out);
        return out;
    }

    // Parses a text that is exactly one JSON value. On failure: null, and err names the kind of
    // fault and its byte offset, never any of the text (which may hold a secret); never throws.
    static Json parse(const std::string& in, std::string& err);
    static Json parse(const char* in, std::string& err);

    bool operator==(const Json& other) const;
    bool operator<(const Json& other) const;
    bool operator!=(const Json& other) const { return !(*this == other); }
    bool operator<=(const Json& other) const { return !(other < *this); }
    bool operator>(const Json& other) const { return other < *this; }
    bool operator>=(const Json& other) const { return !(*this < other); }

    struct Value;

private:
    explicit Json(std::shared_ptr<const Value> value) noexcept : mValue(std::move(value)) {}

    std::shared_ptr<const Value> mValue;
};

}  // namespace json11

#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace vlt {

// Stateless operations on UTF-8 byte strings, used by every master-file loader, the date helpers
// and the labels. Safe to call from any thread.
class StringUtils {
public:
    // Cuts at every separator like reading a stream line by line: adjacent separators give an empty
    // piece, a separator at the very end gives no trailing piece, an empty text gives no piece.
    static void split(const std::string& text, char separator, std::vector<std::string>& out);
    static std::vector<std::string> split(const std::string& text, char separator);
    // Cuts at every non-overlapping occurrence of a non-empty separator; the rest after the last
    // one is always a piece, so the result never is empty ("" gives one empty piece).
    static void split(const std::string& text, const std::string& separator,
                      std::vector<std::string>& out);
    static std::vector<std::string> split(const std::string& text, const std::string& separator);

    // Removes spaces, tabs, CR and LF from both ends; nothing else.
    static std::string trim(const std::string& text);
    // Replaces every occurrence of a non-empty text; inserted replacements are not searched again.
    static std::string replace(std::string text, const std::string& from, const std::string& to);
    // Decodes percent escapes: a '%' and the (up to) two characters after it become the byte of
    // their leading hex digits, or '%' when there is none; '+' stays as it is.
    static std::string urldecode(const std::string& text);
    // Number of UTF-8 characters, counted by lead bytes without validation.
    static int32_t getCount(const std::string& text);
    // The integer the text begins with, read like atoi: leading white space, a sign, then the
    // digits up to the first other character; no digits give 0. Clamped to the int32 range.
    static int32_t toInt(const std::string& text);

    // One argument of format(): an integer, a decimal number or a text.
    class FormatArgument {
    public:
        enum class Kind { Integer, Decimal, Text };

        template <typename T, typename std::enable_if<std::is_integral<T>::value, int>::type = 0>
        FormatArgument(T value) : mKind(Kind::Integer), mInteger(static_cast<long long>(value)) {}
        template <typename T,
                  typename std::enable_if<std::is_floating_point<T>::value, int>::type = 0>
        FormatArgument(T value) : mKind(Kind::Decimal), mDecimal(static_cast<double>(value)) {}
        FormatArgument(const char* value) : mKind(Kind::Text), mText(value ? value : "") {}
        FormatArgument(std::string value) : mKind(Kind::Text), mText(std::move(value)) {}

        Kind kind() const { return mKind; }
        long long integer() const { return mInteger; }
        double decimal() const { return mDecimal; }
        const std::string& text() const { return mText; }

    private:
        Kind mKind;
        long long mInteger = 0;
        double mDecimal = 0.0;
        std::string mText;
    };

    // printf-style formatting for patterns that come from data (the text table), not from code.
    // Conversions take the arguments in order, one each, with flags, width and precision as in
    // printf. A conversion is substituted only when its argument is there and fits it (d i u o x
    // X c: an integer; f F e E g G a A: an integer or a decimal; s: a text); otherwise, and for
    // anything else (%n, '*', positions, widths or precisions above 255), it is kept in the result
    // as it stands and logged. No argument is read that was not passed; spare ones are ignored.
    // "%%" gives '%'.
    static std::string format(const std::string& pattern,
                              std::initializer_list<FormatArgument> arguments);
    // The same, all or nothing: true with the result in out when every conversion took a fitting
    // argument and every argument was taken; otherwise false, out unchanged and nothing logged,
    // so that a caller can show its own text instead.
    static bool formatExactly(const std::string& pattern,
                              std::initializer_list<FormatArgument> arguments, std::string& out);
};

}  // namespace vlt

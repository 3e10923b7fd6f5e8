/*
 * Splits, trims, replaces, decodes and counts text, and fills printf-like patterns from typed
 * arguments. For a pattern, formatInto() walks the text and pairs conversions with arguments,
 * readConversion() takes one conversion apart, and substitute() checks the argument's kind before
 * it builds a format for snprintf. A conversion that fails a check is copied as written and never
 * reaches snprintf. format() returns the text even then, while formatExactly() reports the
 * failure. No state is kept between calls.
 */
#include "framework/StringUtils.h"

#include "engine/Log.h"
#include "engine/Value.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vlt {

namespace {

constexpr const char* kBlanks = " \t\r\n";
constexpr int kMaximumFormatNumber = 255;

// The value of a hex digit in either case, or -1 for another character, which ends the escape in
// urldecode().
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Compares with ASCII directly, so the answer does not depend on the locale and a negative char is
// allowed.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Runs snprintf with a pattern this file built from checked pieces.
template <typename Value>
std::string printOne(const std::string& format, Value value) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The first call has no buffer and just measures. The second writes into a string one longer
    // than that, because snprintf also stores a terminating zero, which the last resize cuts off.
    const int length = std::snprintf(nullptr, 0, format.c_str(), value);
    // Covers an error, which is negative, as well as an empty result such as "%s" with an empty
    // text.
    if (length <= 0)
        return {};
    std::string out(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&out[0], out.size(), format.c_str(), value);
#pragma GCC diagnostic pop
    out.resize(static_cast<size_t>(length));
    return out;
}

// One conversion of a format pattern, split into the parts format() rebuilds.
struct Conversion {
    std::string flags;
    std::string width;
    std::string precision;  // digits after '.', or "" with hasPrecision for a bare '.'
    bool hasPrecision = false;
    bool supported = true;
    char type = '\0';
    size_t end = 0;  // index just behind the conversion character
};

// Reads the conversion that starts at the '%' at start. type stays '\0' when the text ends first.
Conversion readConversion(const std::string& pattern, size_t start) {
    Conversion conversion;
    size_t i = start + 1;
    const size_t size = pattern.size();
    while (i < size && std::strchr("-+ #0", pattern[i]) != nullptr)
        conversion.flags += pattern[i++];
    while (i < size && isDigit(pattern[i]))
        conversion.width += pattern[i++];
    // A '*' would make snprintf fetch a further argument, and printOne() passes exactly one value.
    if (i < size && (pattern[i] == '*' || pattern[i] == '$'))
        conversion.supported = false;
    if (i < size && pattern[i] == '.') {
        conversion.hasPrecision = true;
        ++i;
        while (i < size && isDigit(pattern[i]))
            conversion.precision += pattern[i++];
        if (i < size && pattern[i] == '*')
            conversion.supported = false;
    }
    // Length modifiers are dropped: format() passes its own widest types.
    while (i < size && std::strchr("hlLqjzt", pattern[i]) != nullptr)
        ++i;
    // type is still '\0' here, so formatInto() does not use up an argument. For "%*d" end lies
    // behind the '*': "%*" is kept as literal text and the "d" follows as ordinary text.
    if (!conversion.supported || i >= size) {
        // Keep what was read so far as literal text; the caller copies from start to end.
        conversion.end = i < size ? i + 1 : size;
        return conversion;
    }
    conversion.type = pattern[i];
    conversion.end = i + 1;
    // The length test comes first so that std::stoi sees at most three digits and cannot overflow.
    // A width of 255 passes; 256 and 1000 do not. type is already set, so the argument counts as
    // taken although the conversion is kept.
    if (conversion.width.size() > 3 || conversion.precision.size() > 3 ||
        (!conversion.width.empty() && std::stoi(conversion.width) > kMaximumFormatNumber) ||
        (!conversion.precision.empty() && std::stoi(conversion.precision) > kMaximumFormatNumber)) {
        conversion.supported = false;
    }
    return conversion;
}

// The text of one conversion with its argument, or false when it does not fit.
bool substitute(const Conversion& conversion, const StringUtils::FormatArgument* argument,
                std::string& out) {
    using Kind = StringUtils::FormatArgument::Kind;
    // The '\0' test must precede the strchr() calls below, because strchr() finds the terminating
    // zero in any set.
    if (!conversion.supported || conversion.type == '\0' || argument == nullptr)
        return false;
    std::string format = "%" + conversion.flags + conversion.width;
    if (conversion.hasPrecision)
        format += "." + conversion.precision;
    const char type = conversion.type;
    // The "ll" matches the width of the value passed. "%05d" with 42 becomes "%05lld" and prints
    // 00042.
    if (std::strchr("di", type) != nullptr && argument->kind() == Kind::Integer) {
        out = printOne(format + "ll" + type, argument->integer());
    } else if (std::strchr("uoxX", type) != nullptr && argument->kind() == Kind::Integer) {
        out = printOne(format + "ll" + type, static_cast<unsigned long long>(argument->integer()));
    } else if (type == 'c' && argument->kind() == Kind::Integer) {
        // Only the low byte is printed, without "ll" since %c takes an int: 321 gives 65, the
        // letter A.
        out = printOne(format + type,
                       static_cast<int>(static_cast<unsigned char>(argument->integer())));
    } else if (std::strchr("fFeEgGaA", type) != nullptr && argument->kind() != Kind::Text) {
        // An integer is widened for a floating-point conversion, so "%.1f" with 3 prints 3.0. The
        // reverse is refused: a decimal given to "%d" ends in the last branch.
        const double value = argument->kind() == Kind::Decimal
                                 ? argument->decimal()
                                 : static_cast<double>(argument->integer());
        out = printOne(format + type, value);
    } else if (type == 's' && argument->kind() == Kind::Text) {
        out = printOne(format + type, argument->text().c_str());
    } else {
        return false;
    }
    return true;
}

}  // namespace

// An empty piece at the end is dropped, but one in the middle is kept: "a,,b," gives "a", "" and
// "b". Empty text gives no pieces.
void StringUtils::split(const std::string& text, char separator, std::vector<std::string>& out) {
    out.clear();
    size_t position = 0;
    while (position < text.size()) {
        const size_t hit = text.find(separator, position);
        if (hit == std::string::npos) {
            out.emplace_back(text, position);
            break;
        }
        out.emplace_back(text, position, hit - position);
        position = hit + 1;
    }
}

std::vector<std::string> StringUtils::split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    split(text, separator, pieces);
    return pieces;
}

// Unlike the overload for a single character, this one adds whatever follows the last separator,
// even when that is empty: "a,,b," split at "," gives "a", "", "b" and "", and empty text gives
// one empty piece.
void StringUtils::split(const std::string& text, const std::string& separator,
                        std::vector<std::string>& out) {
    out.clear();
    size_t position = 0;
    for (size_t hit; (hit = text.find(separator, position)) != std::string::npos;) {
        out.emplace_back(text, position, hit - position);
        position = hit + separator.size();
    }
    out.emplace_back(text, position);
}

std::vector<std::string> StringUtils::split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    split(text, separator, pieces);
    return pieces;
}

std::string StringUtils::trim(const std::string& text) {
    const size_t first = text.find_first_not_of(kBlanks);
    // Text made up of blanks alone has no first character to keep and gives an empty string.
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string StringUtils::replace(std::string text, const std::string& from, const std::string& to) {
    // An empty search text would be found at every position, so it replaces nothing.
    if (from.empty())
        return text;
    // The search goes on behind the inserted text, so a replacement that contains from is not
    // replaced again: "a" to "aa" turns "aba" into "aabaa" and ends.
    for (size_t hit = text.find(from); hit != std::string::npos;
         hit = text.find(from, hit + to.size())) {
        text.replace(hit, from.size(), to);
    }
    return text;
}

// "a%41b" gives "aAb", "%4z" gives the single byte 4, and "%zz" gives "%". A '+' is left as it is.
std::string StringUtils::urldecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // The two characters after '%' (fewer at the end) form the escape and are skipped
        // whatever they are; their leading hex digits give the byte. An escape without any
        // digit keeps the '%'.
        const size_t taken = std::min<size_t>(2, text.size() - i - 1);
        int value = 0;
        size_t digits = 0;
        while (digits < taken) {
            const int digit = hexDigitValue(text[i + 1 + digits]);
            if (digit < 0)
                break;
            value = value * 16 + digit;
            ++digits;
        }
        out += digits == 0 ? '%' : static_cast<char>(value);
        i += taken;
    }
    return out;
}

int32_t StringUtils::toInt(const std::string& text) {
    return engine::textToInt(text);
}

// Counts the characters of UTF-8 text by stepping from lead byte to lead byte, whose value tells
// the length: a byte below 0x80 stands alone, and 0xC3 starts two bytes. The bytes 61 C3 A9 give
// 2. A character cut off at the end still counts once, as the step past the end stops the loop.
int32_t StringUtils::getCount(const std::string& text) {
    int32_t count = 0;
    for (size_t position = 0; position < text.size(); ++count) {
        const unsigned char lead = static_cast<unsigned char>(text[position]);
        if (lead < 0x80) {
            position += 1;
        } else if (lead < 0xE0) {
            position += 2;
        } else if (lead < 0xF0) {
            position += 3;
        } else {
            position += 4;
        }
    }
    return count;
}

namespace {

// format() and formatExactly(): appends the result to out and answers whether every conversion
// took a fitting argument and every argument was taken. Kept conversions are logged when asked.
bool formatInto(const std::string& pattern,
                std::initializer_list<StringUtils::FormatArgument> arguments, bool logKept,
                std::string& out) {
    out.reserve(pattern.size());
    const StringUtils::FormatArgument* next = arguments.begin();
    bool exact = true;
    size_t i = 0;
    while (i < pattern.size()) {
        const size_t percent = pattern.find('%', i);
        if (percent == std::string::npos) {
            out.append(pattern, i, std::string::npos);
            break;
        }
        out.append(pattern, i, percent - i);
        // Handled ahead of readConversion(), because "%%" takes no argument.
        if (percent + 1 < pattern.size() && pattern[percent + 1] == '%') {
            out += '%';
            i = percent + 2;
            continue;
        }
        const Conversion conversion = readConversion(pattern, percent);
        const StringUtils::FormatArgument* argument = next != arguments.end() ? next : nullptr;
        // The argument is used up even if its kind turns out not to fit, which keeps later ones
        // paired with their own conversions: "%s %d" with 1 and 2 gives "%s 2".
        if (conversion.type != '\0' && argument != nullptr)
            ++next;
        std::string piece;
        if (substitute(conversion, argument, piece)) {
            out += piece;
        } else {
            exact = false;
            const std::string literal = pattern.substr(percent, conversion.end - percent);
            if (logKept) {
                engine::log("StringUtils::format: kept \"%s\" of \"%s\"", literal.c_str(),
                            pattern.c_str());
            }
            out += literal;
        }
        i = conversion.end;
    }
    // Arguments left over make the result inexact, even when all conversions were filled.
    return exact && next == arguments.end();
}

}  // namespace

std::string StringUtils::format(const std::string& pattern,
                                std::initializer_list<FormatArgument> arguments) {
    std::string out;
    formatInto(pattern, arguments, true, out);
    return out;
}

bool StringUtils::formatExactly(const std::string& pattern,
                                std::initializer_list<FormatArgument> arguments, std::string& out) {
    // Built apart from out, so that a failure leaves the caller's string as it was.
    std::string result;
    if (!formatInto(pattern, arguments, false, result))
        return false;
    out = std::move(result);
    return true;
}

}  // namespace vlt

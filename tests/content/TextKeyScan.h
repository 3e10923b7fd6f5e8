#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// Reads the game's sources for the text-table keys they look up, so that a test can hold the
// sample text table against them. A lookup is a call of the table's get(), or of a function that
// hands one of its parameters (after a constant prefix, if any) on to such a call. The key of a
// lookup is read where it is written out: a literal, a choice between literals, a list of them,
// a constant of the file, or a constant prefix joined to one of those. Any other argument is
// reported as unread, with its text, for the caller to answer from a list of its own.
namespace TextKeyScan {

struct Source {
    std::string path;  // as reported back, e.g. "menu/MenuNotice.cpp"
    std::string text;
};

// One lookup: its place, its argument as written (blanks folded) and the keys read from it.
struct Lookup {
    std::string path;
    int line = 0;
    std::string argument;
    bool read = false;
    std::vector<std::string> keys;
    // The number of values passed when the text is the pattern of StringUtils::format, else -1.
    int formatArguments = -1;
};

struct Result {
    std::vector<Lookup> lookups;
    // Uses of the table that are neither a lookup nor the holding of the table in a variable:
    // the scan cannot follow them.
    std::vector<std::string> unfollowed;
};

Result scan(const std::vector<Source>& sources);

// The key-shaped literals (lower-case letters, digits, '_', '/' and '%') of the statement, or
// the function body, that starts where the tokens of anchor first stand in text.
std::vector<std::string> keyLiteralsOf(const std::string& text, const std::string& anchor);

// The conversions of a printf-style pattern ("%%" is none).
int conversionCount(const std::string& pattern);

}  // namespace TextKeyScan

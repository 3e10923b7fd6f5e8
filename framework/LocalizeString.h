#pragma once

#include <string>
#include <unordered_map>

namespace vlt {

// The table of every UI text, key to text, read from "localize_ja.txt". Lines have the form
// "key" = "text"; a reload replaces the texts of the keys the file holds and keeps the others.
// Main thread only.
class LocalizeString {
public:
    // The one table, made empty on first use and never released.
    static LocalizeString* getInstance();
    // An empty table; the game has only the one above, which a test harness makes anew in place.
    LocalizeString() = default;

    void load();
    // The text of the key, or "" (and the key is then held with the empty text).
    std::string get(const std::string& key);

private:
    std::unordered_map<std::string, std::string> mTexts;
};

}  // namespace vlt

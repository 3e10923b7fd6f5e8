#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The key → text maps of a master list, one map per text column. Loading overwrites the texts of
// the keys its file holds and keeps every other entry; looking up a missing key gives the empty
// text and leaves an empty entry under it. Main thread only.
class MasterTextTable {
public:
    explicit MasterTextTable(std::vector<std::string> textColumns);

    // Reads every row of at least two cells of the file: the texts of the row's columns go under
    // the integer of its key column, a later row of the same key replacing them.
    void load(const std::string& fileName, const std::string& keyColumn);
    // A copy of the text of the column at that position (in the constructor's order) for the key.
    std::string getText(size_t column, int32_t key);

private:
    // Where the key's texts begin in mTexts, an entry made at the key's first load or look-up.
    size_t firstTextOf(int32_t key);

    std::vector<std::string> mColumns;
    // Each key's texts, one per column in the constructor's order, one after another.
    std::unordered_map<int32_t, size_t> mFirstTexts;
    std::vector<std::string> mTexts;
};

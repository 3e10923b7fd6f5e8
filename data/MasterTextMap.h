#pragma once

#include <cstdint>
#include <map>
#include <string>

// A key → text table read from one master file: the integer of a key column to the text of a
// text column. A load adds and replaces entries (a later row replaces an earlier one) and never
// empties the table first. Main thread only.
class MasterTextMap {
public:
    void load(const std::string& fileName, const std::string& keyColumn,
              const std::string& textColumn);
    // The text of the key, or "" (and the key is then held with the empty text).
    std::string get(int32_t key) { return mTexts[key]; }

private:
    std::map<int32_t, std::string> mTexts;
};

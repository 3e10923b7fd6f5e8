#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One line of speech of a footer character ("footer_chara_serif.tsv"): its key within its
// schedule row, whether it may open a conversation, its weight in the draws and the line that
// follows it (0 none). A fresh line has every number 0, no first flag and no text.
class SerifData {
public:
    SerifData() = default;
    virtual ~SerifData() = default;
    SerifData(const SerifData&) = default;
    SerifData(SerifData&&) = default;
    SerifData& operator=(const SerifData&) = default;
    SerifData& operator=(SerifData&&) = default;

    virtual int32_t getID() const { return mID; }
    virtual int32_t getConfigID() const { return mConfigID; }
    virtual bool getFirstFlag() const { return mFirstFlag; }
    virtual int32_t getWeight() const { return mWeight; }
    virtual int32_t getNextID() const { return mNextID; }
    virtual std::string getText() const { return mText; }

    // Fills every column from the column-name index and the row's cells; "first_flag" is set
    // when not 0.
    void load(const std::map<std::string, int>& columns, const std::vector<std::string>& cells);

private:
    int32_t mID = 0;
    int32_t mConfigID = 0;
    bool mFirstFlag = false;
    int32_t mWeight = 0;
    int32_t mNextID = 0;
    std::string mText;
};

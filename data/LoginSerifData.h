#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One greeting row of "login_serif.tsv": the greeting of a sheet on one day, its character and
// placement, the bonus-character lines, the picture behind the sheet and up to three extra
// characters with their placements.
class LoginSerifData {
public:
    // The cell of the named column; empty when the header lacks the name or the row is short.
    static std::string cellOf(const std::map<std::string, int>& columns,
                              const std::vector<std::string>& row, const std::string& name);

    LoginSerifData() = default;
    virtual ~LoginSerifData() = default;
    LoginSerifData(const LoginSerifData&) = default;
    LoginSerifData(LoginSerifData&&) = default;
    LoginSerifData& operator=(const LoginSerifData&) = default;
    LoginSerifData& operator=(LoginSerifData&&) = default;

    virtual int32_t getSerifID() const { return mSerifID; }
    virtual int32_t getSheetID() const { return mSheetID; }
    virtual int32_t getNumber() const { return mNumber; }
    virtual int32_t getCharaID() const { return mCharaID; }
    virtual int32_t getCharaAnchor() const { return mCharaAnchor; }
    virtual std::string getText() const { return mText; }
    virtual std::string getDayBonusText1() const { return mDayBonusText1; }
    virtual std::string getDayBonusText2() const { return mDayBonusText2; }
    virtual std::string getBackImage() const { return mBackImage; }
    virtual std::vector<int32_t> getMultiCharaID() const { return mMultiCharaID; }
    virtual std::vector<int32_t> getMultiCharaAnchor() const { return mMultiCharaAnchor; }

    // Fills the row from the column-name index and the row's cells. Integer cells read their
    // leading integer (0 when none); an extra character of ID 0 is left out, and an anchor of 0
    // reads as 1.
    void load(std::map<std::string, int>& columns, std::vector<std::string> row);

private:
    int32_t mSerifID = 0;
    int32_t mSheetID = 0;
    int32_t mNumber = 0;
    int32_t mCharaID = 0;
    int32_t mCharaAnchor = 0;
    std::string mText;
    std::string mDayBonusText1;
    std::string mDayBonusText2;
    std::string mBackImage;
    std::vector<int32_t> mMultiCharaID;
    std::vector<int32_t> mMultiCharaAnchor;
};

#pragma once

#include "json/Json.h"

#include <cstdint>
#include <vector>

// One login-bonus stamp sheet: its ID (matched against "sheet_id" of "login_serif.tsv"), its
// type (2: today's reward is also shown enlarged), today's position counted from 1, the ID of
// the sheet that follows and one cell per day, day 1 first.
class LoginSheetData {
public:
    // One day's cell: reward kind (1 character, 2 gems, 3 coins), amount, and for a character
    // its chara ID and level.
    struct ContentsData {
        int32_t number = 0;
        int32_t type = 0;
        int32_t count = 0;
        int32_t itemID = 0;
        int32_t level = 0;
    };

    LoginSheetData() = default;
    virtual ~LoginSheetData() = default;
    LoginSheetData(const LoginSheetData&) = default;
    LoginSheetData(LoginSheetData&&) = default;
    LoginSheetData& operator=(const LoginSheetData&) = default;
    LoginSheetData& operator=(LoginSheetData&&) = default;

    virtual int32_t getLoginSheetID() const { return mLoginSheetID; }
    virtual int32_t getLoginSheetType() const { return mLoginSheetType; }
    virtual int32_t getSheetPosition() const { return mSheetPosition; }
    virtual int32_t getNextLoginSheetID() const { return mNextLoginSheetID; }
    virtual std::vector<ContentsData> getContents() const { return mContents; }

    // Overwrites the four numbers from a sheet object and appends its "sheet_data" cells after
    // the cells already held.
    void inputData(json11::Json sheet);
    // The four numbers to 0 and no cells.
    void clearAllField();

private:
    int32_t mLoginSheetID = 0;
    int32_t mLoginSheetType = 0;
    int32_t mSheetPosition = 0;
    int32_t mNextLoginSheetID = 0;
    std::vector<ContentsData> mContents;
};

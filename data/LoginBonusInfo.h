#pragma once

#include "data/LoginSerifData.h"
#include "data/LoginSheetData.h"
#include "framework/Singleton.h"
#include "json/Json.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The login-bonus block of the server's answers: the stamp sheets running for the player (each
// with the sheet that follows it), the login-day counts and the character given every 30 login
// days; beside them the greeting rows and stamp pictures of "login_serif.tsv" that the home
// screen loads per sheet, and a show flag that asks the home screen to present the sheets once
// after fresh data arrived. Main thread only.
class LoginBonusInfo final : public vlt::Singleton<LoginBonusInfo> {
public:
    // One sheet and the sheet that follows it ("next_data"; all 0 and no cells when none).
    struct LoginTotalData {
        LoginSheetData sheet;
        LoginSheetData nextSheet;
    };

    LoginBonusInfo();

    // Coin, gem, friend point, next gem day and next gem count: no key of the block fills them;
    // they hold 0.
    virtual int32_t getCoin() const { return mCoin; }
    virtual int32_t getGem() const { return mGem; }
    virtual int32_t getFriendPoint() const { return mFriendPoint; }
    virtual int32_t getLoginDay() const { return mLoginDay; }
    virtual int32_t getLoginDayContinuity() const { return mLoginDayContinuity; }
    virtual int32_t getNextGemDay() const { return mNextGemDay; }
    virtual int32_t getNextGemCount() const { return mNextGemCount; }
    virtual int32_t getBounusCharaID() const { return mBonusCharaID; }
    virtual bool getShowFlag() const { return mShowFlag; }
    virtual void setShowFlag(bool showFlag) { mShowFlag = showFlag; }

    // Show flag down, sheets emptied; greetings and stamp pictures stay.
    void initData();
    // Empties sheets, greetings and stamp pictures, raises the show flag (also for an answer
    // without the block) and reads response["result"]["login_bonus_info"]. Several "next_data"
    // sheets fold into one following sheet that holds the cells of all of them.
    void updateData(const json11::Json& response);
    // Appends, from "login_serif.tsv", the stamp pictures of every row of the sheet and the
    // greeting of every row of the sheet whose "number" is the given one. Appends on every call.
    void loadSerifData(int sheetID, int number);

    std::vector<LoginTotalData>& getLoginBonusData() { return mLoginBonusData; }
    std::vector<LoginSerifData>& getLoginSerifData() { return mLoginSerifData; }
    // Sheet ID to the stamp picture of each of its cells, in file order.
    std::map<int, std::vector<std::string>>& getStampImage() { return mStampImage; }

private:
    std::vector<LoginTotalData> mLoginBonusData;
    std::vector<LoginSerifData> mLoginSerifData;
    std::map<int, std::vector<std::string>> mStampImage;
    int32_t mCoin = 0;
    int32_t mGem = 0;
    int32_t mFriendPoint = 0;
    int32_t mLoginDay = 0;
    int32_t mLoginDayContinuity = 0;
    int32_t mNextGemDay = 0;
    int32_t mNextGemCount = 0;
    int32_t mBonusCharaID = 0;
    bool mShowFlag = false;
};

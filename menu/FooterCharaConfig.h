#pragma once

#include "menu/SerifData.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

// One schedule row of the footer character ("footer_chara_config.tsv"): the character shown on
// a footer scene between two dates, on a weekday and in a daily window, its priority and weight
// in the row choice, its banner and what the banner opens, whether it shows once per daily
// window, and its lines. Dates and windows are in the device's local time. A fresh row has every
// number 0, every text empty and no lines, so it never qualifies.
class FooterCharaConfig {
public:
    FooterCharaConfig() = default;
    virtual ~FooterCharaConfig() = default;
    FooterCharaConfig(const FooterCharaConfig&) = default;
    FooterCharaConfig(FooterCharaConfig&&) = default;
    FooterCharaConfig& operator=(const FooterCharaConfig&) = default;
    FooterCharaConfig& operator=(FooterCharaConfig&&) = default;

    virtual int32_t getID() const { return mID; }
    virtual int32_t getCharaID() const { return mCharaID; }
    // 1 Home, 2 Chara, 3 Shop, 4 Gacha, 5 Friend.
    virtual int32_t getScene() const { return mScene; }
    virtual int32_t getStartDateTimestamp() const { return mStartDate; }
    virtual int32_t getEndtDateTimestamp() const { return mEndDate; }
    // 0 every day, 1 to 6 Monday to Saturday, 7 Sunday; below 0 the dates only; above 7 never.
    virtual int32_t getWeek() const { return mWeek; }
    // "hour:minute".
    virtual std::string getStartTime() const { return mStartTime; }
    virtual std::string getEndTime() const { return mEndTime; }
    virtual int32_t getPriority() const { return mPriority; }
    virtual int32_t getWeight() const { return mWeight; }
    // 0: no banner.
    virtual int32_t getBannerID() const { return mBannerID; }
    virtual int32_t getLinkType() const { return mLinkType; }
    virtual std::string getLink() const { return mLink; }
    virtual bool getOnceFlag() const { return mOnceFlag; }

    // Fills every column (dates as unix seconds, 0 when empty or unreadable) and drops the lines.
    void load(const std::map<std::string, int>& columns, const std::vector<std::string>& cells);
    // Replaces the line of the line's id.
    SerifData& addSerif(const std::map<std::string, int>& columns,
                        const std::vector<std::string>& cells);

    // True at unix time t when t lies within the dates (both included) and, for a week of 0 or
    // more, on the row's weekday (0: any) within the daily window, whose ends take t's own
    // seconds: a window from 10:00 to 10:59 matches from 10:00:00 to 10:59:59.
    bool isConditionMatch(long t) const;
    // The end of the daily window on the local date of t, with t's seconds.
    time_t windowEndOn(time_t t) const;

    // The line that opens a conversation: the only first-flag line whatever its weight, else
    // one of the first-flag lines drawn by weight, else a free draw; null when none.
    SerifData* getFirstSerif();
    // A line of positive weight drawn by weight; null when no line has one.
    SerifData* lotterySerif();
    // The line of that id; an id without one gets a fresh line, kept from then on.
    SerifData* getSerifFromID(int id);

private:
    // Lines by id, ascending; a pointer handed out stays valid until the next load.
    std::map<int32_t, SerifData> mSerifs;
    int32_t mID = 0;
    int32_t mCharaID = 0;
    int32_t mScene = 0;
    int32_t mStartDate = 0;
    int32_t mEndDate = 0;
    int32_t mWeek = 0;
    std::string mStartTime;
    std::string mEndTime;
    int32_t mPriority = 0;
    int32_t mWeight = 0;
    int32_t mBannerID = 0;
    int32_t mLinkType = 0;
    std::string mLink;
    bool mOnceFlag = false;
};

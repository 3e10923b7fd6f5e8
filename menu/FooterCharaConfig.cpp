/*
 * Holds one schedule row, tells whether it applies at a given moment and picks its lines. load()
 * fills the row and empties its line table, so lines are added through addSerif() afterwards. The
 * daily window is not stored as times: it is rebuilt from its texts on the local date of the
 * moment asked about. A conversation starts with getFirstSerif(), which falls back on
 * lotterySerif(), and both hand out pointers into the row's own table.
 */
#include "menu/FooterCharaConfig.h"

#include "data/LoginSerifData.h"
#include "engine/Clock.h"
#include "engine/Value.h"
#include "framework/StringUtils.h"
#include "framework/TimeUtils.h"
#include "menu/WeightedDraw.h"

namespace {

constexpr int32_t kSunday = 7;

// The moment on t's local date at the "hour:minute" of text (a missing part counts as 0), with
// t's own seconds.
time_t clockTimeOn(time_t t, const std::string& text) {
    // Only hour and minute are replaced, so date and seconds stay those of t: 12:34:56 with
    // "10:05" gives 10:05:56 on the same day.
    std::tm local = engine::Clock::localTime(t);
    const std::vector<std::string> parts = vlt::StringUtils::split(text, ':');
    local.tm_hour = parts.size() > 0 ? engine::textToInt(parts[0]) : 0;
    local.tm_min = parts.size() > 1 ? engine::textToInt(parts[1]) : 0;
    return engine::Clock::makeTime(local);
}

// 1 Monday to 6 Saturday, 7 Sunday.
int32_t weekdayOf(time_t t) {
    const int weekday = engine::Clock::localTime(t).tm_wday;
    return weekday == 0 ? kSunday : weekday;
}

}  // namespace

void FooterCharaConfig::load(const std::map<std::string, int>& columns,
                             const std::vector<std::string>& cells) {
    const auto text = [&](const std::string& name) {
        return LoginSerifData::cellOf(columns, cells, name);
    };
    const auto integer = [&](const std::string& name) { return engine::textToInt(text(name)); };
    mID = integer("id");
    mCharaID = integer("chara_id");
    mScene = integer("scene");
    mStartDate = vlt::TimeUtils::convertToTimestamp(text("start_date"));
    mEndDate = vlt::TimeUtils::convertToTimestamp(text("end_date"));
    mWeek = integer("week");
    mStartTime = text("start_time");
    mEndTime = text("end_time");
    mPriority = integer("priority");
    mWeight = integer("weight");
    mBannerID = integer("banner_id");
    mLinkType = integer("link_type");
    mLink = text("link");
    mOnceFlag = integer("once_flag") != 0;
    mSerifs.clear();
}

SerifData& FooterCharaConfig::addSerif(const std::map<std::string, int>& columns,
                                       const std::vector<std::string>& cells) {
    SerifData& serif = mSerifs[engine::textToInt(LoginSerifData::cellOf(columns, cells, "id"))];
    // A repeated id is overwritten in place from a fresh line, so pointers to that entry stay
    // valid but show the new content.
    serif = SerifData();
    serif.load(columns, cells);
    return serif;
}

time_t FooterCharaConfig::windowEndOn(time_t t) const {
    return clockTimeOn(t, mEndTime);
}

bool FooterCharaConfig::isConditionMatch(long t) const {
    const auto moment = static_cast<time_t>(t);
    if (t < mStartDate || t > mEndDate)
        return false;
    if (mWeek < 0)
        return true;
    if (mWeek > 0 && weekdayOf(moment) != mWeek)
        return false;
    // Both ends are set on the moment's own date, so a window does not reach past midnight: for
    // 22:00 to 02:00 at 23:00, the end is 02:00 of that same day and the row does not match.
    return clockTimeOn(moment, mStartTime) <= moment && moment <= clockTimeOn(moment, mEndTime);
}

SerifData* FooterCharaConfig::getFirstSerif() {
    std::vector<SerifData*> candidates;
    int32_t total = 0;
    for (auto& [id, serif] : mSerifs) {
        if (!serif.getFirstFlag())
            continue;
        candidates.push_back(&serif);
        total += serif.getWeight();
    }
    // Tested before the weights, so that a lone opening line of weight 0 is still used.
    if (candidates.size() == 1)
        return candidates.front();
    if (total >= 1)
        return drawByWeight(candidates, total,
                            [](const SerifData& serif) { return serif.getWeight(); });
    // Reached without first-flag lines too, since total is then 0.
    return lotterySerif();
}

SerifData* FooterCharaConfig::lotterySerif() {
    std::vector<SerifData*> candidates;
    int32_t total = 0;
    for (auto& [id, serif] : mSerifs) {
        // Leaving these out keeps a zero-weight line from being drawn: weights 0, 2 and 3 give two
        // candidates and a total of 5.
        if (serif.getWeight() <= 0)
            continue;
        candidates.push_back(&serif);
        total += serif.getWeight();
    }
    if (candidates.empty())
        return nullptr;
    return drawByWeight(candidates, total,
                        [](const SerifData& serif) { return serif.getWeight(); });
}

SerifData* FooterCharaConfig::getSerifFromID(int id) {
    return &mSerifs[id];
}

/*
 * Turns an offer's numbers and a given time into decisions: what a draw costs, what still runs,
 * which offers and buttons appear and how fast a reveal plays. The functions keep no state, so a
 * caller chains them itself, as GachaWindow does when it hands the result of playRemaining to
 * isButtonGreyed. Remaining times may be zero or negative, and collectsBonus and isButtonGreyed
 * count anything below 1 as run out.
 */
#include "menu/gacha_shop/GachaRules.h"

#include "data/GachaData.h"
#include "framework/TimeUtils.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kFramesPerSecond = 30;
constexpr int kRiseFrames = 30;
constexpr int kPauseFrames = 3;
constexpr int kHoldFrames = 15;

// Callers add and subtract in 64 bits and narrow here, so an extreme entry saturates at the
// int32_t limits instead of wrapping to the opposite sign.
int32_t clampedSum(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Integer division first, as the reveal's frame counts are halved at double speed.
float secondsOf(int frames, int speed) {
    // At speed 2 a pause of 3 frames becomes 3 / 2 = 1 frame, about 0.033 s rather than 0.05 s.
    // The speed must not be 0.
    return static_cast<float>(frames / speed) / kFramesPerSecond;
}

}  // namespace

GachaRules::DrawKind GachaRules::drawKindOf(int count) {
    if (count == 1)
        return DrawKind::Single;
    if (count >= 2 && count <= kMaxDrawCount)
        return DrawKind::Multi;
    return DrawKind::Other;
}

int32_t GachaRules::priceOf(const GachaData& gacha, int count) {
    // Counts outside 1 to 11 get the multi-draw price too; isAffordable is what turns them down.
    return count == 1 ? gacha.getOnePrice() : gacha.getRenPrice();
}

bool GachaRules::isAffordable(int count, int32_t balance, int32_t price) {
    return drawKindOf(count) != DrawKind::Other && balance >= price;
}

int32_t GachaRules::bonusRemaining(const GachaData& gacha, int32_t now) {
    return clampedSum(static_cast<int64_t>(gacha.getBonusTimeLeft()) + gacha.getLastModify() - now);
}

int32_t GachaRules::playRemaining(const GachaData& gacha, int32_t now) {
    return clampedSum(static_cast<int64_t>(gacha.getPlayLimit()) + gacha.getLastModify() - now);
}

int32_t GachaRules::bonusCountToSend(const GachaData& gacha, int32_t now) {
    return bonusRemaining(gacha, now) > 0 ? gacha.getBonusCount() : 0;
}

bool GachaRules::collectsBonus(bool hasNextBonus, int32_t bonusRemaining) {
    return hasNextBonus && bonusRemaining > 0;
}

std::vector<int32_t> GachaRules::drawnIndices(int32_t countBefore, int drawCount,
                                              int32_t countAfter) {
    std::vector<int32_t> indices;
    // With 98 characters before, 11 draws and 100 after, end is min(109, 100) = 100, which leaves
    // indices 98 and 99.
    const int64_t end = std::min<int64_t>(static_cast<int64_t>(countBefore) + drawCount, countAfter);
    for (int64_t index = std::max(countBefore, 0); index < end; ++index)
        indices.push_back(static_cast<int32_t>(index));
    return indices;
}

std::vector<bool> GachaRules::newFlags(const json11::Json& newFlag, int drawCount) {
    std::vector<bool> flags;
    for (int i = 0; i < drawCount; ++i)
        flags.push_back(newFlag[static_cast<size_t>(i)].bool_value());
    return flags;
}

GachaRules::RevealTiming GachaRules::revealTimingOf(size_t drawnCount) {
    RevealTiming timing;
    timing.speed = drawnCount > 1 ? 2 : 1;
    timing.rise = secondsOf(kRiseFrames, timing.speed);
    timing.pause = secondsOf(kPauseFrames, timing.speed);
    timing.coverIn = timing.pause;
    timing.coverHold = secondsOf(kHoldFrames, timing.speed);
    return timing;
}

GachaRules::RarityEffect GachaRules::rarityEffectOf(int32_t rarity) {
    if (rarity == 6)
        return {"mef0201", true};
    if (rarity == 4 || rarity == 5)
        return {"mef0202", true};
    return {"mef0203", rarity == 2 || rarity == 3};
}

bool GachaRules::isListed(const GachaData& gacha, int32_t now) {
    // An offer with a play time is judged by its remaining draws alone; its dates are not read.
    if (gacha.getPlayLimit() >= 1)
        return gacha.getLimitCnt() > 0;
    const bool running =
        vlt::TimeUtils::inSession(gacha.getStartDateTime(), gacha.getEndDateTime(), now);
    // A deleted offer stays listed while it is running and still has draws left.
    return running && (!gacha.getIsDelete() || gacha.getLimitCnt() > 0);
}

GachaData* GachaRules::featuredOf(const std::vector<GachaData*>& offers, int32_t excludedID,
                                  int32_t now) {
    for (GachaData* offer : offers) {
        if ((excludedID == 0 || offer->getID() != excludedID) &&
            vlt::TimeUtils::inSession(offer->getStartDateTime(), offer->getEndDateTime(), now))
            return offer;
    }
    // The fallback ignores both the exclusion and the dates, so the excluded offer itself can come
    // back.
    return offers.empty() ? nullptr : offers.front();
}

int32_t GachaRules::friendDrawsOf(int32_t friendPoints, int32_t onePrice) {
    return onePrice > 0 ? friendPoints / onePrice : 0;
}

int32_t GachaRules::bonusMinutesOf(int32_t remaining) {
    // 59 gives 1, 119 gives 1 and 120 gives 2; zero and negative times also give 1.
    return remaining <= 59 ? 1 : remaining / 60;
}

GachaRules::LimitText GachaRules::limitTextOf(int32_t limitMaxCnt, int32_t limitCnt) {
    // Tested before the sold-out case, so 0 of 0 reads as Max.
    if (limitCnt == limitMaxCnt)
        return LimitText::Max;
    return limitCnt < 1 ? LimitText::SoldOut : LimitText::Left;
}

GachaRules::Buttons GachaRules::buttonsOf(int32_t limitCntType) {
    if (limitCntType < 1)
        return Buttons::Both;
    return limitCntType == 1 ? Buttons::SingleOnly : Buttons::MultiOnly;
}

bool GachaRules::isButtonGreyed(int32_t limitCnt, int32_t playLimit, int32_t playRemaining) {
    return limitCnt < 1 || (playLimit > 0 && playRemaining < 1);
}

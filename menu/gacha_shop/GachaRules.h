#pragma once

#include "json/Json.h"

#include <cstdint>
#include <string>
#include <vector>

class GachaData;

// The rules of drawing from a gacha and of showing its offers, apart from the screens that show
// what they decide. "now" is passed in (unix seconds), so that every rule can be read against a
// fixed clock.
class GachaRules {
public:
    static constexpr int kMaxDrawCount = 11;

    enum class DrawKind { Single, Multi, Other };
    // 1 a single draw, 2 to 11 a multi-draw, anything else a button that only reports a shortage.
    static DrawKind drawKindOf(int count);
    // one_price for a single draw, ren_price otherwise.
    static int32_t priceOf(const GachaData& gacha, int count);
    // balance >= price, and never for a count outside 1 to 11.
    static bool isAffordable(int count, int32_t balance, int32_t price);

    // Seconds of the multi-draw bonus still running: bonus_time_left + last_modify - now.
    static int32_t bonusRemaining(const GachaData& gacha, int32_t now);
    // Seconds of play time left: playlimit + last_modify - now.
    static int32_t playRemaining(const GachaData& gacha, int32_t now);
    // The "bonus_count" a draw sends: the entry's bonus count while its bonus runs, else 0.
    static int32_t bonusCountToSend(const GachaData& gacha, int32_t now);
    // Whether a multi-draw collects the announced bonus: has_next_bonus and the bonus still runs.
    static bool collectsBonus(bool hasNextBonus, int32_t bonusRemaining);

    // Box indices of the drawn characters: from the count before the draw up to that count plus
    // the draw count, but only those the box now holds.
    static std::vector<int32_t> drawnIndices(int32_t countBefore, int drawCount,
                                             int32_t countAfter);
    // One new flag per drawn character from the answer's "new_flag"; a missing value reads false.
    static std::vector<bool> newFlags(const json11::Json& newFlag, int drawCount);

    // Durations of the reveal, in seconds, for a draw of drawnCount characters.
    struct RevealTiming {
        int speed = 1;
        // Fade-in and jump of a character, and the cover fading out.
        float rise = 0;
        // Pause before the rarity effect.
        float pause = 0;
        // The cover fading in again after an effect, and the pause after it.
        float coverIn = 0;
        float coverHold = 0;
    };
    static RevealTiming revealTimingOf(size_t drawnCount);
    // The rarity effect of the pack "m_effects": 6 "mef0201", 4 and 5 "mef0202", any other
    // "mef0203", shown only for 2 and 3 (for other rarities only its end matters).
    struct RarityEffect {
        std::string animation;
        bool visible = true;
    };
    static RarityEffect rarityEffectOf(int32_t rarity);

    // Whether an offer is listed on the rare or event page.
    static bool isListed(const GachaData& gacha, int32_t now);
    // The offer the top page features: the first running one whose ID is not excludedID (0: no
    // exclusion), else the first one; null for an empty list.
    static GachaData* featuredOf(const std::vector<GachaData*>& offers, int32_t excludedID,
                                 int32_t now);
    // Whole single draws the friend points pay for; 0 when the price is not positive.
    static int32_t friendDrawsOf(int32_t friendPoints, int32_t onePrice);
    // Minutes the next-bonus window announces: 1 up to 59 s, else whole minutes.
    static int32_t bonusMinutesOf(int32_t remaining);

    // What the limit label of an offer with a draw limit says.
    enum class LimitText { Max, SoldOut, Left };
    static LimitText limitTextOf(int32_t limitMaxCnt, int32_t limitCnt);
    // Which draw buttons an offer shows, by limit_cnt_type: < 1 both, 1 the single, >= 2 the
    // multi.
    enum class Buttons { Both, SingleOnly, MultiOnly };
    static Buttons buttonsOf(int32_t limitCntType);
    // Whether the one button of a single-button offer is greyed: no draw left, or its play time
    // (when it has one) ran out.
    static bool isButtonGreyed(int32_t limitCnt, int32_t playLimit, int32_t playRemaining);
};

/*
 * Checks the gacha rules as plain function calls, without a menu, a server or a running clock.
 * Most tests walk a table of cases chosen at the edges of a rule and print the input of a case
 * that fails. Where a rule needs an offer, a helper builds one from default fields with a few
 * replaced, and the current time is passed in as an argument, so results do not depend on when the
 * tests run.
 */
#include <gtest/gtest.h>

#include "data/GachaData.h"
#include "framework/TimeUtils.h"
#include "menu/gacha_shop/GachaRules.h"

#include <vector>

namespace {

constexpr int32_t kNow = 1'500'000'000;

// An offer with fields of the server's "gacha_info" element, last modified at kNow.
GachaData* offer(const json11::Json::object& fields) {
    json11::Json::object json{{"id", 7},         {"category", 2},    {"one_price", 50},
                              {"ren_price", 450}, {"ren_chara", 10},  {"playlimit", -1},
                              {"start_date_time", "2017-07-01 00:00:00"},
                              {"end_date_time", "2017-07-31 00:00:00"}};
    // Given fields replace defaults of the same name and add the rest, so a case names only what
    // matters to it.
    for (const auto& [key, value] : fields)
        json[key] = value;
    return GachaData::create(json, kNow);
}

TEST(GachaRulesTest, CountDecidesKindPriceAndWhetherTheDrawIsAffordable) {
    GachaData* gacha = offer({});
    struct Case {
        int count;
        int32_t balance;
        GachaRules::DrawKind kind;
        int32_t price;
        bool affordable;
    };
    using Kind = GachaRules::DrawKind;
    // A balance equal to the price is enough, one less is not. Counts 2 and 11 both cost the flat
    // 450, not a multiple of the single price. Counts 0 and 12 are neither kind: they still report
    // 450, yet a balance of 9999 does not make them affordable.
    for (const Case& c : {Case{1, 50, Kind::Single, 50, true}, Case{1, 49, Kind::Single, 50, false},
                          Case{2, 450, Kind::Multi, 450, true}, Case{11, 449, Kind::Multi, 450, false},
                          Case{0, 9999, Kind::Other, 450, false},
                          Case{12, 9999, Kind::Other, 450, false}}) {
        EXPECT_EQ(GachaRules::drawKindOf(c.count), c.kind) << c.count;
        const int32_t price = GachaRules::priceOf(*gacha, c.count);
        EXPECT_EQ(price, c.price) << c.count;
        EXPECT_EQ(GachaRules::isAffordable(c.count, c.balance, price), c.affordable) << c.count;
    }
}

TEST(GachaRulesTest, BonusCountIsSentOnlyWhileTheBonusRuns) {
    struct Case {
        int32_t timeLeft;
        int32_t sent;
        bool collects;
    };
    // The offer was modified at kNow; the draw happens 100 s later.
    for (const Case& c : {Case{101, 3, true}, Case{100, 0, false}, Case{0, 0, false}}) {
        // The remaining time counts from the modification at kNow: 101 s less the 100 s passed
        // leaves 1, so the count 3 is sent. With 100 s nothing is left, and the bonus is over at
        // exactly zero.
        GachaData* gacha = offer({{"bonus_count", 3}, {"bonus_time_left", c.timeLeft}});
        EXPECT_EQ(GachaRules::bonusCountToSend(*gacha, kNow + 100), c.sent) << c.timeLeft;
        EXPECT_EQ(GachaRules::collectsBonus(true, GachaRules::bonusRemaining(*gacha, kNow + 100)),
                  c.collects)
            << c.timeLeft;
    }
    // Time left alone is not enough when the first argument is false.
    EXPECT_FALSE(GachaRules::collectsBonus(false, 50));
}

TEST(GachaRulesTest, DrawnIndicesAreOnlyThoseTheBoxReceived) {
    struct Case {
        int32_t before;
        int count;
        int32_t after;
        std::vector<int32_t> indices;
    };
    // New characters join the end of the box, so the indices run from the old size up to the new
    // one. From 99, eleven draws would reach 109, but the box ended at 100 and only index 99 is
    // real. An unchanged size gives no indices.
    for (const Case& c : {Case{50, 10, 60, {50, 51, 52, 53, 54, 55, 56, 57, 58, 59}},
                          Case{99, 11, 100, {99}}, Case{5, 1, 6, {5}}, Case{5, 3, 5, {}}}) {
        EXPECT_EQ(GachaRules::drawnIndices(c.before, c.count, c.after), c.indices) << c.before;
    }
}

TEST(GachaRulesTest, MissingNewFlagsReadFalse) {
    EXPECT_EQ(GachaRules::newFlags(json11::Json::array{true, false, true}, 3),
              (std::vector<bool>{true, false, true}));
    EXPECT_EQ(GachaRules::newFlags(json11::Json::array{true}, 3),
              (std::vector<bool>{true, false, false}));
    // A null value counts as an empty array; the result still has the requested length.
    EXPECT_EQ(GachaRules::newFlags(json11::Json(), 2), (std::vector<bool>{false, false}));
}

TEST(GachaRulesTest, RevealRunsAtDoubleSpeedForMoreThanOneCharacter) {
    struct Case {
        size_t drawn;
        GachaRules::RevealTiming timing;
    };
    // Double speed halves the rise, but the other times shrink by more than half: 0.1 becomes 1/30
    // and 0.5 becomes 7/30. An empty draw takes the normal timing.
    for (const Case& c : {Case{0, {1, 1.0f, 0.1f, 0.1f, 0.5f}}, Case{1, {1, 1.0f, 0.1f, 0.1f, 0.5f}},
                          Case{2, {2, 0.5f, 1.0f / 30, 1.0f / 30, 7.0f / 30}},
                          Case{11, {2, 0.5f, 1.0f / 30, 1.0f / 30, 7.0f / 30}}}) {
        const GachaRules::RevealTiming timing = GachaRules::revealTimingOf(c.drawn);
        EXPECT_EQ(timing.speed, c.timing.speed) << c.drawn;
        EXPECT_FLOAT_EQ(timing.rise, c.timing.rise) << c.drawn;
        EXPECT_FLOAT_EQ(timing.pause, c.timing.pause) << c.drawn;
        EXPECT_FLOAT_EQ(timing.coverIn, c.timing.coverIn) << c.drawn;
        EXPECT_FLOAT_EQ(timing.coverHold, c.timing.coverHold) << c.drawn;
    }
}

TEST(GachaRulesTest, RarityChoosesTheEffectAndHidesItOutsideTwoToSix) {
    struct Case {
        int32_t rarity;
        const char* animation;
        bool visible;
    };
    // Rarities 4 and 5 share an effect, as do 2 and 3. Values outside the range still name an
    // animation, only a hidden one.
    for (const Case& c : {Case{6, "mef0201", true}, Case{5, "mef0202", true},
                          Case{4, "mef0202", true}, Case{3, "mef0203", true},
                          Case{2, "mef0203", true}, Case{1, "mef0203", false},
                          Case{7, "mef0203", false}}) {
        const GachaRules::RarityEffect effect = GachaRules::rarityEffectOf(c.rarity);
        EXPECT_EQ(effect.animation, c.animation) << c.rarity;
        EXPECT_EQ(effect.visible, c.visible) << c.rarity;
    }
}

TEST(GachaRulesTest, ListedOffers) {
    const int32_t during = vlt::TimeUtils::convertToTimestamp("2017-07-15 00:00:00");
    const int32_t after = vlt::TimeUtils::convertToTimestamp("2017-08-15 00:00:00");
    struct Case {
        const char* what;
        json11::Json::object fields;
        int32_t now;
        bool listed;
    };
    // Without play time, the dates decide, and a used-up offer goes only if it is also deletable.
    // With a play time of 60 the ended dates no longer matter, and having no draws left removes
    // the offer even without the delete mark.
    for (const Case& c : std::vector<Case>{
             {"running", {}, during, true},
             {"ended", {}, after, false},
             {"deletable with draws left", {{"is_delete", true}, {"limit_cnt", 1}}, during, true},
             {"deletable used up", {{"is_delete", true}, {"limit_cnt", 0}}, during, false},
             {"used up, not deletable", {{"limit_cnt", 0}}, during, true},
             {"play time, ended dates", {{"playlimit", 60}, {"limit_cnt", 1}}, after, true},
             {"play time, used up", {{"playlimit", 60}, {"limit_cnt", 0}}, during, false},
         }) {
        EXPECT_EQ(GachaRules::isListed(*offer(c.fields), c.now), c.listed) << c.what;
    }
}

TEST(GachaRulesTest, FeaturedIsTheFirstRunningOfferNotExcludedElseTheFirst) {
    const int32_t during = vlt::TimeUtils::convertToTimestamp("2017-07-15 00:00:00");
    GachaData* ended = offer({{"id", 1}, {"end_date_time", "2017-07-02 00:00:00"}});
    GachaData* excluded = offer({{"id", 2}});
    GachaData* running = offer({{"id", 3}});
    EXPECT_EQ(GachaRules::featuredOf({ended, excluded, running}, 2, during), running);
    // With no candidate left, the first offer is returned even though it has ended.
    EXPECT_EQ(GachaRules::featuredOf({ended, excluded}, 2, during), ended);
    // No offer has ID 0, so this excludes none of them.
    EXPECT_EQ(GachaRules::featuredOf({ended, excluded, running}, 0, during), excluded);
    EXPECT_EQ(GachaRules::featuredOf({}, 0, during), nullptr);
}

TEST(GachaRulesTest, SmallNumbersOfThePages) {
    struct Minutes {
        int32_t remaining;
        int32_t minutes;
    };
    // Whole minutes are rounded down but never below 1: 119 / 60 gives 1, 3599 / 60 gives 59, and
    // 30 is raised from 0 to 1.
    for (const Minutes& c : {Minutes{1, 1}, Minutes{30, 1}, Minutes{59, 1}, Minutes{60, 1},
                             Minutes{119, 1}, Minutes{120, 2}, Minutes{3599, 59}})
        EXPECT_EQ(GachaRules::bonusMinutesOf(c.remaining), c.minutes) << c.remaining;

    EXPECT_EQ(GachaRules::friendDrawsOf(1500, 200), 7);
    EXPECT_EQ(GachaRules::friendDrawsOf(199, 200), 0);
    // A price of zero or less gives no draws instead of a division by it.
    EXPECT_EQ(GachaRules::friendDrawsOf(1500, 0), 0);
    EXPECT_EQ(GachaRules::friendDrawsOf(1500, -5), 0);
}

TEST(GachaRulesTest, LimitTextButtonsAndGreying) {
    using Text = GachaRules::LimitText;
    EXPECT_EQ(GachaRules::limitTextOf(3, 3), Text::Max);
    EXPECT_EQ(GachaRules::limitTextOf(3, 2), Text::Left);
    EXPECT_EQ(GachaRules::limitTextOf(3, 0), Text::SoldOut);
    EXPECT_EQ(GachaRules::limitTextOf(3, -1), Text::SoldOut);

    using Buttons = GachaRules::Buttons;
    EXPECT_EQ(GachaRules::buttonsOf(0), Buttons::Both);
    EXPECT_EQ(GachaRules::buttonsOf(1), Buttons::SingleOnly);
    EXPECT_EQ(GachaRules::buttonsOf(2), Buttons::MultiOnly);
    EXPECT_EQ(GachaRules::buttonsOf(5), Buttons::MultiOnly);

    struct Grey {
        int32_t limitCnt;
        int32_t playLimit;
        int32_t playRemaining;
        bool greyed;
    };
    // No draws left greys the button whatever the play time. The remaining play time counts only
    // with a positive play limit: -100 is ignored for limits -1 and 0, while with limit 60 the
    // button greys on reaching 0.
    for (const Grey& c : {Grey{1, -1, -100, false}, Grey{0, -1, 0, true}, Grey{1, 0, -100, false},
                          Grey{1, 60, 1, false}, Grey{1, 60, 0, true}})
        EXPECT_EQ(GachaRules::isButtonGreyed(c.limitCnt, c.playLimit, c.playRemaining), c.greyed)
            << c.limitCnt << " " << c.playLimit << " " << c.playRemaining;
}

}  // namespace

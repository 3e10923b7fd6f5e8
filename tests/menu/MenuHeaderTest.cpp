/*
 * Checks the menu's header and the tab badges that are refreshed along with it: experience, coins,
 * gems, stamina, the header's four states and the gem shop button. Player data and master tables
 * are mostly loaded before the menu is entered, and the tests then read texts and gauge scales
 * from the scene's nodes. Values changed later show after a refresh that comes every second, so
 * those tests run at least a second first. Header states are checked with the contents' place and
 * size, which depend on the header's height.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuChromeTest.h"
#include "app/GameManager.h"
#include "data/GachaData.h"
#include "data/GachaInfo.h"
#include "ui/LayoutPoints.h"

namespace menu_scene_test {
namespace {

using Flag = MenuScene::Flag;
using Header = MenuScene::HeaderState;

// rank and exp are loaded as the player's data; text and gauge are what the header must show. exp
// is the player's total, not the amount gained within the rank.
struct ExperienceCase {
    const char* name;
    int rank;
    int exp;
    const char* text;
    float gauge;
};

class MenuHeaderExperienceTest : public MenuChromeTest,
                                 public testing::WithParamInterface<ExperienceCase> {};

// need = 2 × ((rank − 1)² + 5); the rank rows give the cumulated experience.
TEST_P(MenuHeaderExperienceTest, ShowsTheExperienceLeftAndItsGauge) {
    const ExperienceCase& c = GetParam();
    // Each case reads its own rank's row, so the totals need not rise from row to row: rank 12
    // starts at 300 although rank 10 starts at 500.
    writeMaster("rank.tsv",
                "rank\tcost\texp\tfriend\n1\t10\t0\t5\n2\t12\t10\t5\n10\t40\t500\t15\n"
                "12\t50\t300\t20\n");
    loadUser({{"user_rank", c.rank}, {"user_exp", c.exp}});
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    EXPECT_EQ(textOf(findNode("exp_value", header())), c.text);
    engine::Node* gauge = findNode("exp_gauge", header());
    ASSERT_NE(gauge, nullptr);
    EXPECT_NEAR(gauge->getScaleX(), c.gauge, 1e-4);
    EXPECT_EQ(gauge->getScaleY(), 1);
}

// Halfway, traced: rank 12 needs 2 × (11² + 5) = 252 and starts at 300. With 340 the player has
// gained 40, so 212 are left and the gauge stands at 40/252. At rank 2 the need is 12 from a start
// of 10: 22 fills it exactly, 30 gives -8 with the gauge held at 1, and 4 leaves 18, for a gauge
// of -0.5.
INSTANTIATE_TEST_SUITE_P(
    Ranks, MenuHeaderExperienceTest,
    testing::Values(ExperienceCase{"FirstRankEmpty", 1, 0, "あと 10", 0},
                    ExperienceCase{"Halfway", 12, 340, "あと 212", 1 - 212.0f / 252},
                    ExperienceCase{"RankTen", 10, 600, "あと 72", 1 - 72.0f / 172},
                    ExperienceCase{"ExactlyThere", 2, 22, "あと 0", 1},
                    ExperienceCase{"BeyondIsCappedFull", 2, 30, "あと -8", 1},
                    // Below the rank's start the gauge has no lower bound.
                    ExperienceCase{"BelowTheRank", 2, 4, "あと 18", 1 - 18.0f / 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuChromeTest, HeaderShowsTheNameAndTheValuesAndFollowsThemEverySecond) {
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    EXPECT_EQ(headerText("user_name_window", "user_name"), "ヒロ");
    EXPECT_EQ(headerText("coin_window", "coin_value"), "5000");
    EXPECT_EQ(headerText("gem_window", "gem_value"), "25");
    EXPECT_EQ(headerText("stamina_window", "stamina_value"), "18/30");
    EXPECT_EQ(headerText("stamina_window", "stamina_time"), "あと 4:05");
    // The stamina gauge is the plain share of the maximum, 18 of 30.
    EXPECT_NEAR(findNode("gauge", header())->getScaleX(), 18.0f / 30, 1e-5);

    // Coins and gems spent on any screen show within a second.
    loadUser({{"coin", 7000}, {"free_gem", 3}, {"payment_gem", 2}});
    runSeconds(1.0f);
    EXPECT_EQ(headerText("coin_window", "coin_value"), "7000");
    // Free and paid gems are shown as one sum, 3 + 2.
    EXPECT_EQ(headerText("gem_window", "gem_value"), "5");
}

TEST_F(MenuChromeTest, StaminaPointComingBackShowsWithinASecond) {
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    // The countdown stood at 4:05, or 245 s, so 246 s takes the clock just past the next point.
    jumpClock(246);
    runSeconds(1.0f);
    EXPECT_EQ(headerText("stamina_window", "stamina_value"), "19/30");
    // Minutes unpadded, seconds two digits, counting to the next point.
    EXPECT_EQ(headerText("stamina_window", "stamina_time").rfind("あと 4:5", 0), 0u)
        << headerText("stamina_window", "stamina_time");
    EXPECT_NEAR(findNode("gauge", header())->getScaleX(), 19.0f / 30, 1e-5);
}

TEST_F(MenuChromeTest, FullStaminaHidesTheCountdownAndFillsTheGauge) {
    loadUser({{"user_stamina", 30}});
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    EXPECT_EQ(headerText("stamina_window", "stamina_value"), "30/30");
    EXPECT_FALSE(findNode("stamina_time", header())->isVisible());
    // A full gauge is exactly 1, with no tolerance needed.
    EXPECT_EQ(findNode("gauge", header())->getScaleX(), 1);
}

// rise is how far the header sits above its full position and height what it still covers. The two
// add up to 176 in each case, as in 82 + 94 for Compact.
struct HeaderStateCase {
    const char* name;
    Header state;
    float rise;
    int height;
};

class MenuHeaderStateTest : public MenuChromeTest,
                            public testing::WithParamInterface<HeaderStateCase> {};

TEST_P(MenuHeaderStateTest, PlacesTheHeaderAndTheContentsBelowIt) {
    const HeaderStateCase& c = GetParam();
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    menu->setHeaderState(c.state, false);
    const float screenHeight = GameManager::getInstance().getSize().height;
    EXPECT_EQ(header()->getPosition(), PointFM(0, 0) + engine::Vec2(0, c.rise));
    EXPECT_EQ(menu->getHeaderHeight(), c.height);
    EXPECT_EQ(contents()->getPosition(), engine::Vec2(PointFM(0, c.height)));
    // The 320 is the full footer, which stays in place while the header changes.
    EXPECT_EQ(contents()->getContentSize(), engine::Size(720, screenHeight - c.height - 320));
}

INSTANTIATE_TEST_SUITE_P(States, MenuHeaderStateTest,
                         testing::Values(HeaderStateCase{"Hidden", Header::Hidden, 176, 0},
                                         HeaderStateCase{"Sub", Header::Sub, 176, 0},
                                         HeaderStateCase{"Compact", Header::Compact, 82, 94},
                                         HeaderStateCase{"Full", Header::Full, 0, 176}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuChromeTest, SameOrUnknownHeaderStateMovesNothingButLaysTheContentsOutAgain) {
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    // Moves the contents out of place by hand. The header is already Full, so finding them back at
    // 176 shows that a repeated state still lays them out.
    contents()->setPosition(5, 5);
    menu->setHeaderState(Header::Full, true);
    runSeconds(0.5f);
    EXPECT_EQ(header()->getPosition(), engine::Vec2(PointFM(0, 0)));
    EXPECT_EQ(contents()->getPosition(), engine::Vec2(PointFM(0, 176)));

    // A value outside the enum's known states is turned down and the current state is kept.
    menu->setHeaderState(static_cast<Header>(7), false);
    EXPECT_EQ(menu->getHeaderState(), Header::Full);
    EXPECT_EQ(header()->getPosition(), engine::Vec2(PointFM(0, 0)));
}

TEST_F(MenuChromeTest, AnimatedCompactHeaderRisesOverFourTenthsWhileTheContentsMoveAtOnce) {
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    const float top = PointFM(0, 0).y;
    menu->setHeaderState(Header::Compact, true);
    // Checked before any time runs: the contents jump to their new place while the header is still
    // at the start of its move.
    EXPECT_EQ(contents()->getPosition(), engine::Vec2(PointFM(0, 94)));
    runSeconds(0.2f);
    EXPECT_GT(header()->getPositionY(), top);
    EXPECT_LT(header()->getPositionY(), top + 82);
    runSeconds(0.25f);
    EXPECT_EQ(header()->getPositionY(), top + 82);

    // A move still running does not carry the header past a later state set at once.
    menu->setHeaderState(Header::Full, true);
    runSeconds(0.1f);
    menu->setHeaderState(Header::Hidden, false);
    // Longer than the 0.3 s the interrupted move had left, so it would have shown itself by now.
    runSeconds(0.5f);
    EXPECT_EQ(header()->getPositionY(), top + 176);
}

// number is compared just when the badge is shown, so the hidden cases leave it empty.
struct GachaBadgeCase {
    const char* name;
    bool offer;
    int onePrice;
    bool shown;
    const char* number;
};

class MenuGachaBadgeTest : public MenuChromeTest,
                           public testing::WithParamInterface<GachaBadgeCase> {};

TEST_P(MenuGachaBadgeTest, CountsTheFriendPointDrawsThePlayerCanPayFor) {
    const GachaBadgeCase& c = GetParam();
    if (c.offer) {
        GachaInfo::getInstance().addData(
            GachaData::create(json11::Json::object{{"id", 1}, {"category", 1}, {"one_price", c.onePrice}}, 0));
    }
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    // A little more than one refresh, so the badge has been updated at least once.
    runSeconds(1.1f);
    engine::Node* badge = tab(3)->getChildByName("badge");
    EXPECT_EQ(badge->isVisible(), c.shown);
    if (c.shown) {
        EXPECT_EQ(textOf(badge->getChildByName("label")), c.number);
    }
}

// A price of 50 giving two draws means the player has 100 to 149 points, which is also too few for
// one draw at 200. A price of 0 allows no count, so a free offer shows no badge.
INSTANTIATE_TEST_SUITE_P(
    Offers, MenuGachaBadgeTest,
    testing::Values(GachaBadgeCase{"TwoDraws", true, 50, true, "2"},
                    GachaBadgeCase{"NotEnoughForOne", true, 200, false, ""},
                    GachaBadgeCase{"NoFriendOffer", false, 0, false, ""},
                    GachaBadgeCase{"FreeOffer", true, 0, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuChromeTest, HomeAndFriendBadgesAreMarksAndTheShopBadgeNeverShows) {
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    // These two badges are plain marks without a number, so there is no label to fill; the other
    // three tabs have one.
    for (int index : {0, 4})
        EXPECT_EQ(tab(index)->getChildByName("badge")->getChildByName("label"), nullptr) << index;
    for (int index : {1, 2, 3})
        EXPECT_NE(tab(index)->getChildByName("badge")->getChildByName("label"), nullptr) << index;
    runSeconds(1.1f);
    EXPECT_FALSE(tab(2)->getChildByName("badge")->isVisible());
}

TEST_F(MenuChromeTest, HeaderGemButtonPushesTheGemShopExceptFromItAndFromTheResults) {
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    ASSERT_TRUE(tapNamed("gem_shop_button"));
    finishChange();
    EXPECT_EQ(history(), (std::vector<int>{1, 56}));
    EXPECT_EQ(soundCount("mn_m00"), 1);

    // Already on the gem shop, screen 56: the tap gives the other sound, mn_m01, and starts no
    // change.
    ASSERT_TRUE(tapNamed("gem_shop_button"));
    runFrames(2);
    EXPECT_FALSE(menu->getChangingSceneFlag());
    EXPECT_EQ(history(), (std::vector<int>{1, 56}));
    EXPECT_EQ(soundCount("mn_m01"), 1);

    change(MenuStateHistory::Reset, MenuState::Result_Info);
    ASSERT_TRUE(tapNamed("gem_shop_button"));
    runFrames(2);
    EXPECT_EQ(history(), (std::vector<int>{75}));
    // Refused a second time, from the results. mn_m00 stays at the one accepted tap.
    EXPECT_EQ(soundCount("mn_m01"), 2);
    EXPECT_EQ(soundCount("mn_m00"), 1);
}

}  // namespace
}  // namespace menu_scene_test

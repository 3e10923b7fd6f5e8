/*
 * Checks the announcement screens that come between the end of a quest and the result page. The
 * fixture stores a battle result and enters the menu as after a quest: gems lead to the area clear
 * screen, a rank up to its own screen, and both come in that order before Result_Info. Time is
 * stepped in fractions of a second because a tap counts only after the last sliding node has
 * landed. The parameterised suite compares rows of the rank table with the gains shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultScreenTest.h"
#include "app/GameManager.h"
#include "framework/SpaceSprite.h"
#include "menu/quest/MenuState_Result_AreaClear.h"
#include "menu/quest/MenuState_Result_RankUp.h"

namespace menu_scene_test {
namespace {

using json11::Json;

// The area clear and rank up screens, entered as after a quest.
class MenuState_Result_AnnouncementTest : public ResultScreenTest {
protected:
    // The result is stored before the menu is entered, since it decides the first screen: 3 gems
    // give area clear, 0 gems with a rank up go straight to rank up.
    void enterWith(int gems, bool rankUp, int before = 12, int after = 13) {
        giveResult(Json::object{{"total_money", 1200},
                                {"total_exp", 340},
                                {"gem", gems},
                                {"is_rank_up", rankUp},
                                {"before_rank", before},
                                {"now_rank", after}});
        enterAfterQuest();
    }
    // The screen's place for a sliding node: the middle of the frame.
    float middle() const { return frame()->getContentSize().width / 2; }
};

TEST_F(MenuState_Result_AnnouncementTest, AreaClearSlidesItsTextsInAndWaitsForThemToLand) {
    enterWith(3, false);
    ASSERT_EQ(menu->getState(), MenuState::Result_AreaClear);
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Full);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Hidden);
    EXPECT_EQ(soundCount("mn_m18"), 1);
    engine::Node* text = frame()->getChildByTag(MenuState_Result_AreaClear::kTextTag);
    engine::Node* gems = frame()->getChildByTag(MenuState_Result_AreaClear::kGemRowTag);
    EXPECT_EQ(textOf(text), "AREA CLEARED");
    EXPECT_EQ(textsUnder(gems), std::vector<std::string>{"GEMS 3"});
    EXPECT_FALSE(text->isVisible());
    // The text waits hidden 1100 to the right of its final place.
    EXPECT_EQ(text->getPositionX(), middle() + 1100);

    engine::Node* title = frame()->getChildByTag(MenuState_Result_AreaClear::kTitleTag);
    // Catches the title in the middle of its scaling, hence the tolerance; by the next check it
    // has settled at exactly 1.
    runSeconds(1.0f / 6);
    EXPECT_NEAR(title->getScale(), 1.25f, 0.02f);
    EXPECT_FALSE(text->isVisible());
    // About 1.1 s have passed in all: the text has landed with the first mn_m02, the gem row has
    // not.
    runSeconds(0.93f);
    EXPECT_TRUE(text->isVisible());
    EXPECT_FLOAT_EQ(text->getPositionX(), middle());
    EXPECT_FLOAT_EQ(title->getScale(), 1.0f);
    EXPECT_EQ(soundCount("mn_m02"), 1);
    tapAside();
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Result_AreaClear);  // the gems still slide

    // At about 1.4 s the gem row has landed too, with the second mn_m02. From here on a tap is
    // accepted.
    runSeconds(0.3f);
    EXPECT_FLOAT_EQ(gems->getPositionX(), middle());
    EXPECT_EQ(soundCount("mn_m02"), 2);
    pressBack();
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Result_AreaClear);
    tapAside();
    finishChange();
    // A count of one also shows that the early tap made no sound.
    EXPECT_EQ(soundCount("mn_m00"), 1);
    EXPECT_EQ(menu->getState(), MenuState::Result_Info);
    // Only the result page (75) is in the history, so going back cannot bring up the announcement
    // again.
    EXPECT_EQ(history(), std::vector<int>{75});
}

TEST_F(MenuState_Result_AnnouncementTest, GemsAndARankUpShowBothAnnouncementsInTurn) {
    writeMaster("rank.tsv", "rank\tcost\tstamina\tfriend\n12\t50\t30\t20\n13\t50\t32\t20\n");
    enterWith(2, true);
    ASSERT_EQ(menu->getState(), MenuState::Result_AreaClear);
    // Long enough for both slides of the area clear screen to land, as the test above shows.
    runSeconds(1.4f);
    tapAside();
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Result_RankUp);
    EXPECT_EQ(soundCount("mn_m15"), 1);
    // The groups land by 4/3 s, so a tap at 1.2 s is too early and is ignored. The further 0.2 s
    // passes that mark.
    runSeconds(1.2f);
    tapAside();
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Result_RankUp);
    runSeconds(0.2f);
    // Back is ignored even when a tap would be accepted.
    pressBack();
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Result_RankUp);
    tapAside();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Result_Info);
    EXPECT_EQ(history(), std::vector<int>{75});
}

// One rank change together with the table it is looked up in.
struct RankUpCase {
    const char* what;
    // Tab-separated rows of rank, cost, stamina and friend limit; the test puts the header line in
    // front.
    std::string rankRows;
    int before;
    int after;
    // Expected texts in display order, without the closing REFILLED that the test adds to each
    // case.
    std::vector<std::string> gains;
};

class MenuState_Result_RankUpTest : public MenuState_Result_AnnouncementTest,
                                    public testing::WithParamInterface<RankUpCase> {};

TEST_P(MenuState_Result_RankUpTest, ShowsTheRanksThenEachGainWithItsSpacerAndTheRefill) {
    const RankUpCase& c = GetParam();
    writeMaster("rank.tsv", "rank\tcost\tstamina\tfriend\n" + c.rankRows);
    // Zero gems skip the area clear screen, so rank up is the first page.
    enterWith(0, true, c.before, c.after);
    ASSERT_EQ(menu->getState(), MenuState::Result_RankUp);
    engine::Node* column = frame()->getChildByTag(MenuState_Result_RankUp::kColumnTag);
    engine::Node* ranks = column->getChildByTag(MenuState_Result_RankUp::kRankGroupTag);
    engine::Node* gains = column->getChildByTag(MenuState_Result_RankUp::kGainsGroupTag);
    EXPECT_EQ(textsUnder(ranks), std::vector<std::string>{"RANK " + std::to_string(c.before) +
                                                          " TO " + std::to_string(c.after)});
    std::vector<std::string> expected = c.gains;
    expected.push_back("REFILLED");
    EXPECT_EQ(textsUnder(gains), expected);
    // There is one spacer for each gain, so without gains REFILLED stands alone with no spacer.
    int spacers = 0;
    for (const engine::Node* child : gains->getChildren()) {
        if (const auto* space = dynamic_cast<const vlt::SpaceSprite*>(child)) {
            ++spacers;
            EXPECT_EQ(space->getContentSize().height, 20);
        }
    }
    EXPECT_EQ(spacers, static_cast<int>(c.gains.size()));

    // Both groups wait hidden right of their places and land by 4/3 s.
    const float rankX = ranks->getPositionX();
    EXPECT_FALSE(ranks->isVisible());
    EXPECT_FALSE(gains->isVisible());
    runSeconds(1.4f);
    EXPECT_TRUE(ranks->isVisible());
    EXPECT_TRUE(gains->isVisible());
    EXPECT_FLOAT_EQ(ranks->getPositionX(), rankX - 1100);
    // One landing sound for each of the two groups.
    EXPECT_EQ(soundCount("mn_m02"), 2);
}

// Gains are the difference between the first and last rank, not a list of steps: from 10 to 12,
// cost 50 - 40 = 10, stamina 30 - 26 = 4 and friends 20 - 18 = 2, whatever row 11 says. When a
// rank has no row, as 13 in the last case, no gain is shown, only the refill.
INSTANTIATE_TEST_SUITE_P(
    Gains, MenuState_Result_RankUpTest,
    testing::Values(
        RankUpCase{"OnlyStamina", "12\t50\t30\t20\n13\t50\t32\t20\n", 12, 13, {"STAMINA +2"}},
        RankUpCase{"NoLimitChanges", "12\t50\t30\t20\n13\t50\t30\t20\n", 12, 13, {}},
        RankUpCase{"SeveralRanks",
                   "10\t40\t26\t18\n11\t45\t28\t18\n12\t50\t30\t20\n",
                   10,
                   12,
                   {"COST +10", "STAMINA +4", "FRIENDS +2"}},
        RankUpCase{"RankWithoutARow", "12\t50\t30\t20\n", 12, 13, {}}),
    [](const testing::TestParamInfo<RankUpCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace menu_scene_test

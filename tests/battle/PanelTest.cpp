/*
 * Checks how the panel is built from a team and how leader skills change the totals while it is
 * built. Each test writes the leader skill table and sets a team before calling buildPanel, since
 * both are read during the build, and then reads HP, ST, charas and nodes from the finished board.
 * Expected values rest on the full team's 9 × 1000 HP and 100 ST per chara. The last tests cover
 * the counting helpers behind the skills, the truncating percent arithmetic and a missing team.
 */
#include "battle/Panel.h"

#include "PanelTest.h"
#include "data/CharaData.h"
#include "data/LeaderSkillData.h"
#include "ui/LayoutPoints.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::Vec2;

TEST_F(PanelTest, CreationPutsTheTeamOnTheBoardAtFullHP) {
    setFullTeam();
    Panel& board = buildPanel();
    for (int index = 0; index < 9; ++index) {
        BattleChara* chara = board.getChara(CellPosition(index));
        ASSERT_NE(chara, nullptr) << index;
        EXPECT_EQ(chara->getCharaID(), index + 1);
        EXPECT_EQ(chara->getCellPosition(), CellPosition(index));
        // Index 4 is the centre cell and index 8 the bottom-right one, matching the leader and
        // friend cells passed by setFullTeam.
        EXPECT_EQ(chara->getType(), index == 4   ? TeamData::Type::Leader
                                    : index == 8 ? TeamData::Type::Friend
                                                 : TeamData::Type::Member);
        // Each chara's node sits on the board picture.
        ASSERT_NE(chara->getSprite(), nullptr) << index;
        EXPECT_EQ(chara->getSprite()->getParent()->getTag(), Panel::kBoardPictureTag);
    }
    EXPECT_EQ(board.getChara(CellPosition(2, 2))->getOwnerType(), CharaOwnerType::Friend);
    EXPECT_EQ(board.getOriginHP(), 9000);
    EXPECT_EQ(board.getMaxHP(), 9000);
    EXPECT_EQ(board.getCurrentHP(), 9000);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j)
            EXPECT_EQ(board.getItem(i, j), BattleItem::None);
    }

    Node* root = scene->getChildByTag(Panel::kBoardRootTag);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getPosition(), Vec2(PointM(-5, 0)));
    ASSERT_NE(board.getShake1Sprite(), nullptr);
    ASSERT_NE(board.getShake2Sprite(), nullptr);
    ASSERT_NE(board.getHeartSprite(), nullptr);
    EXPECT_EQ(board.getHeartSprite()->getPosition(), Vec2(85, 37));
    Node* bar = board.getHPGaugeBarSprite();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), engine::Size(552, 19));
    // The bar is scaled by current HP over maximum HP, so a full team gives 1.
    EXPECT_FLOAT_EQ(barScale(), 1.0f);
    EXPECT_EQ(hpDigits(), "9000");
    EXPECT_EQ(maxHPDigits(), "9000");
    // The figures end at the bar's right end; the current HP is anchored at its right.
    EXPECT_EQ(board.getHPSprite()->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_RIGHT);
    EXPECT_FLOAT_EQ(board.getHPSprite()->getGlobalZOrder(), 19);
}

TEST_F(PanelTest, TutorialPutsCharaTwentyOneInTheFriendCellWithoutItsLeaderSkill) {
    writeLeaderSkills("1\t0\t26\t10\n2\t0\t26\t50\n");
    setFullTeam();
    // The argument 1 selects the tutorial set-up. Chara 21 then takes the place of chara 9 and
    // counts as the player's own member, not as a friend. Its element 4 still leaves all five
    // elements on the board, so the leader's skill applies.
    Panel& board = buildPanel(1);
    BattleChara* helper = board.getChara(CellPosition(2, 2));
    EXPECT_EQ(helper->getCharaID(), 21);
    EXPECT_EQ(helper->getLv(), 1);
    EXPECT_EQ(helper->getHP(), 500);
    EXPECT_EQ(helper->getType(), TeamData::Type::Member);
    EXPECT_EQ(helper->getOwnerType(), CharaOwnerType::Player);
    // 8 × 1000 + 500 with the leader's 10 % and not the friend's 50 %.
    EXPECT_EQ(board.getOriginHP(), 8500 * 110 / 100);
}

TEST_F(PanelTest, LeaderSkillsChangeHPAndSTOnce) {
    const struct {
        const char* name;
        const char* skill;  // function type and options 1 to 5
        int originHP;
        int st;
    } cases[] = {
        {"HPByElementTruncatesTheFactor", "1\t10.9\t1", 11700, 100},
        {"HPByTribe", "2\t10\t1", 11700, 100},
        {"NegativeFactorTruncatesTowardZero", "1\t-10.9\t1", 6300, 100},
        {"STByElement", "3\t10\t2", 9000, 120},
        {"STByTribe", "4\t10\t2", 9000, 120},
        {"HPByOtherElements", "16\t10\t1", 14400, 100},
        {"NoAcceptedElementCountsNine", "16\t10\t9", 17100, 100},
        {"STByOtherElements", "17\t10\t1", 9000, 160},
        {"HPByOtherThanTheLeadersElement", "19\t10", 15300, 100},
        {"STByOtherThanTheLeadersElement", "20\t10", 9000, 170},
        {"STThenHPDown", "22\t20\t10", 8100, 120},
        {"STOnly", "23\t20", 9000, 120},
        {"HPDownOfAHealBoost", "24\t20\t5", 8550, 100},
        {"HealBoostOnly", "25\t20", 9000, 100},
        {"HPWithFiveElements", "26\t10", 9900, 100},
        {"STWithFiveElements", "27\t10", 9000, 110},
        {"HPByElementOfTheBottomRightCell", "29\t10\t1\t9", 11700, 100},
        {"HPByElementOfTheTopLeftCell", "29\t10\t1\t1", 11700, 100},
        {"ElementNotInThatCell", "29\t10\t1\t3", 9000, 100},
        {"CellOffTheBoardLow", "29\t10\t1\t0", 9000, 100},
        {"CellOffTheBoardHigh", "29\t10\t1\t10", 9000, 100},
        {"HPByTribeOfACell", "30\t10\t1\t1", 11700, 100},
        {"TribeNotInThatCell", "30\t10\t1\t9", 9000, 100},
        {"STByElementOfACell", "31\t10\t2\t3", 9000, 120},
        {"STByTribeOfACell", "32\t10\t3\t6", 9000, 120},
        {"DamageKindDoesNothingHere", "5\t50\t1", 9000, 100},
        {"NoSkill", "0", 9000, 100},
    };
    for (const auto& c : cases) {
        // Only skill 1 gets a row, so the friend's skill 2 adds nothing and each result comes from
        // the leader alone.
        writeLeaderSkills(std::string("1\t0\t") + c.skill + "\n");
        setFullTeam();
        Panel& board = buildPanel();
        EXPECT_EQ(board.getOriginHP(), c.originHP) << c.name;
        EXPECT_EQ(board.getMaxHP(), c.originHP) << c.name;
        EXPECT_EQ(board.getCurrentHP(), c.originHP) << c.name;
        // An ST skill raises all nine charas, not just the ones that were counted: two charas of
        // element 2 give everyone 120.
        for (int index = 0; index < 9; ++index)
            EXPECT_EQ(board.getChara(CellPosition(index))->getST(), c.st) << c.name << index;
        EXPECT_EQ(hpDigits(), std::to_string(c.originHP)) << c.name;
    }
}

// The friend's percentage applies to the value the leader's skill has already changed: 9000 to
// 9900 to 10890, where adding the rates would give 10800. In the mixed case HP goes 9000, 12600,
// 11340.
TEST_F(PanelTest, FriendsLeaderSkillWorksOnTheLeadersResult) {
    const struct {
        const char* name;
        const char* skills;
        int originHP;
        int st;
    } cases[] = {
        {"SameHPSkillCompounds", "1\t0\t26\t10\n2\t0\t26\t10\n", 10890, 100},
        // Four charas of elements 1 or 4, then ST +20 % and HP -10 %.
        {"HPThenSTAndHPDown", "1\t0\t1\t10\t1\t4\n2\t0\t22\t20\t10\n", 9000 * 140 / 100 * 90 / 100,
         120},
        {"STCompounds", "1\t0\t23\t10\n2\t0\t23\t10\n", 9000, 121},
    };
    for (const auto& c : cases) {
        writeLeaderSkills(c.skills);
        setFullTeam();
        Panel& board = buildPanel();
        EXPECT_EQ(board.getOriginHP(), c.originHP) << c.name;
        EXPECT_EQ(board.getChara(CellPosition(0))->getST(), c.st) << c.name;
    }
}

TEST_F(PanelTest, WithoutAFriendCellOnlyTheLeadersSkillCounts) {
    // The leader (chara 5) in cell 0 and no friend cell: its ST +10 % counts once.
    writeLeaderSkills("1\t0\t23\t10\n2\t0\t23\t50\n");
    // Chara 9 is on the team as an ordinary member, so its skill 2 with +50 % must not count. ST
    // 110 also rules out the leader's skill being applied a second time, which would give 121.
    setTeam({5, 1, 2, 3, 4, 6, 7, 8, 9}, 0, -1);
    Panel& board = buildPanel();
    for (int index = 0; index < 9; ++index)
        EXPECT_EQ(board.getChara(CellPosition(index))->getST(), 110) << index;
    EXPECT_EQ(board.getOriginHP(), 9000);
}

TEST_F(PanelTest, CountingHelpers) {
    // The factor is 0 in each row, so building the board changes no HP and the rows serve only as
    // lists of elements, tribes and cells.
    writeLeaderSkills(
        "1\t0\t1\t0\t1\t4\n"    // elements 1 and 4
        "2\t0\t1\t0\t3\n"       // tribe 3
        "3\t0\t1\t0\t9\n"       // nothing on the board
        "4\t0\t1\t0\t5\t8\n");  // element 5 at index 7, tribe 4 there too
    setFullTeam();
    Panel& board = buildPanel();
    LeaderSkillList& skills = LeaderSkillList::getInstance();
    EXPECT_EQ(board.countElement(skills.getData(1)), 4);
    EXPECT_EQ(board.countElement(Element::Fire), 3);
    EXPECT_EQ(board.countExceptingElement(skills.getData(1)), 5);
    EXPECT_EQ(board.countExceptingElement(skills.getData(3)), 9);
    // The leader is one of the two of its element.
    EXPECT_EQ(board.countExceptingLeaderElement(board.getChara(CellPosition(4))), 7);
    EXPECT_EQ(board.countTribe(skills.getData(2)), 2);
    EXPECT_EQ(board.countTribe(static_cast<Tribe>(1)), 3);
    EXPECT_TRUE(board.has5Elements());
    // Options 5 and 8 mean value 5 in the eighth cell. Chara 8 there has element 5 but tribe 4, so
    // the element check passes and the tribe check fails.
    EXPECT_TRUE(board.isWithPositionElement(skills.getData(4)));
    EXPECT_FALSE(board.isWithPositionTribe(skills.getData(4)));
    EXPECT_FALSE(board.isWithPositionElement(skills.getData(3)));
}

TEST_F(PanelTest, FiveElementsNeedEveryElementAndIgnoreEmptyCells) {
    writeLeaderSkills("1\t0\t26\t10\n");
    // No element 5 (chara 8 missing); the empty cell has element 0.
    setTeam({1, 2, 3, 4, 5, 6, 7, 0, 9}, 4, 8);
    Panel& board = buildPanel();
    EXPECT_FALSE(board.has5Elements());
    EXPECT_EQ(board.getOriginHP(), 8000);
}

// The rate is multiplied by the count before it is applied, so 10 three times gives 1300 and not
// the compounded 1331. -1048.95 becomes -1048, towards zero. A total below -100 % is not held at
// zero: 1000 at -200 % gives -1000.
TEST_F(PanelTest, PercentChangesTruncateTowardZero) {
    const struct {
        int amount;
        int rate;
        int count;
        int expected;
    } cases[] = {
        {999, -5, 1, 949}, {1000, 10, 3, 1300}, {-999, 5, 1, -1048}, {1000, -200, 1, -1000}};
    for (const auto& c : cases)
        EXPECT_EQ(Panel::calcIncreaseCure(c.amount, c.rate, c.count), c.expected) << c.amount;
}

TEST_F(PanelTest, MissingBattleTeamGivesNineEmptyCells) {
    // No team is set in this test, so index 5 selects nothing. Callers still get a chara object of
    // type Empty for each cell, never null, and the board has 0 HP.
    user.setSelectedBattleTeamIndex(5);
    Panel& board = buildPanel();
    for (int index = 0; index < 9; ++index) {
        ASSERT_NE(board.getChara(CellPosition(index)), nullptr);
        EXPECT_EQ(board.getChara(CellPosition(index))->getType(), TeamData::Type::Empty);
    }
    EXPECT_EQ(board.getMaxHP(), 0);
}

}  // namespace

/*
 * Checks the stock skills of a running battle: their window, their charge and what several skill
 * kinds do to cursors, items, party and enemies. A skill exists here only as master data, so a
 * test writes its row and team first, then starts a battle, waits for Ready and works by taps on
 * the screen. A team or skill written later needs another start(), which also replaces `battle`,
 * so anything taken from the earlier scene has to be asked for again. Expected numbers follow from
 * the default team and enemy rows of the base fixture.
 */
#include "BattleSceneTest.h"

#include "ui/GZOrderManager.h"
#include "ui/WindowBase.h"
#include "ui/WindowButtonBase.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using State = BattleScene::State;
using Texts = std::vector<std::string>;

// One row of "s_skill_data.tsv".
struct SkillRow {
    int32_t kind;
    int32_t turnCount = 4;
    // Must keep five entries: giveSkill writes one column per entry under a header that names
    // option1 to option5.
    std::vector<int32_t> options = {0, 0, 0, 0, 0};
};

class BattleSceneStockSkillTest : public BattleSceneTest {
protected:
    // The base has to run first, because it writes and loads a localize_ja.txt of its own. The
    // texts here come after it, so the window finds its labels.
    void SetUp() override {
        BattleSceneTest::SetUp();
        writeMaster("localize_ja.txt",
                    "\"back\" = \"戻る\";\n\"battle/stock_skill/use\" = \"使う\";\n"
                    "\"battle/stock_skill/turn1\" = \"あと%dターン\";\n"
                    "\"battle/stock_skill/turn2\" = \"%dターンごと\";\n");
        vlt::LocalizeString::getInstance()->load();
        writeMaster("s_skill_name.tsv",
                    "sSkillNameID\tsSkillName\tdescription\n"
                    "1\t火の雨\t敵に火の雨を降らせる\n");
        StockSkillNameList::getInstance().load();
    }
    // Skill 1 of the row on the chara of the board index, the rest of the team as by default.
    void giveSkill(int index, const SkillRow& row, std::vector<Member> members = defaultTeam()) {
        // The row always has sSkillID 1 and sSkillNameID 1, the name SetUp wrote, so a further
        // call replaces the earlier skill instead of adding a second one.
        std::string text =
            "sSkillID\tsSkillNameID\tsSkillFuncID\tturnCount\tmaxLv\toption1\toption2\toption3\t"
            "option4\toption5\n1\t1\t" +
            std::to_string(row.kind) + "\t" + std::to_string(row.turnCount) + "\t5";
        for (int32_t option : row.options)
            text += "\t" + std::to_string(option);
        writeMaster("s_skill_data.tsv", text + "\n");
        StockSkillList::getInstance().load();
        // `members` is a copy, so a caller can pass the same vector for several cases without the
        // skill sticking to an earlier user. setTeam then writes the chara rows again, which is
        // how the ID reaches the chara.
        members[static_cast<size_t>(index)].stockSkillID = 1;
        setTeam(members);
    }
    // Opens the chara's window through a tap on its element icon.
    bool openWindow(int index) {
        touchBegan(iconOf(index));
        touchEnded(iconOf(index));
        // Both are checked: the state alone would not show that there is a window to read or tap.
        return battle->getState() == State::StockSkillMenu && shownWindow() != nullptr;
    }
    // Charges the chara's skill and fires it from its window; true once the battle is back in
    // Ready.
    bool useSkill(int index) {
        // The count runs down, so 0 means charged. Above 0 the use button is disabled.
        chara(index)->setCurrentStockSkillCount(0);
        if (!openWindow(index)) {
            ADD_FAILURE() << "no stock-skill window";
            return false;
        }
        if (!tapWindowButton(0))
            return false;
        return runUntil(
            [this] {
                // Ends the skill's animations on every poll, since new ones may start while the
                // skill runs.
                endAnimations();
                return battle->getState() == State::Ready;
            },
            "the end of the stock skill");
    }
    // Reads the level the next window would get by taking one and giving it straight back. Equal
    // values before and after an action show that the action left no level taken.
    static int nextLevel() {
        const int level = static_cast<int>(GZOrderManager::getInstance().pushBack());
        GZOrderManager::getInstance().popBack();
        return level;
    }
    int cursorsOfType(BattleChara::CursorType type) const {
        int count = 0;
        for (int index = 0; index < 9; ++index) {
            for (int d = 0; d < BattleChara::kDirectionCount; ++d) {
                const BattleChara::CursorData* cursor =
                    chara(index)->getCursorData(static_cast<BattleChara::Direction>(d));
                // The type counts only on a cursor that exists, since every direction has data
                // whether or not it holds one.
                count += cursor->getExists() && cursor->getCursorType() == type ? 1 : 0;
            }
        }
        return count;
    }
    // Board indices in ascending order, so the result compares directly with a list written in
    // that order.
    std::vector<int> charasWithSTUp() const {
        std::vector<int> found;
        for (int index = 0; index < 9; ++index) {
            if (chara(index)->getStatusChangeData(BattleCharaStatusChangeGroup::STUp) != nullptr)
                found.push_back(index);
        }
        return found;
    }
};

TEST_F(BattleSceneStockSkillTest, TheWindowShowsTheSkillAndItsChargeAndGoesBackToReady) {
    giveSkill(4, SkillRow{18});
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    const int level = nextLevel();
    // Full charge: turn count 4 + 1 - stock-skill level 0.
    ASSERT_EQ(chara(4)->getCurrentStockSkillCount(), 5);
    ASSERT_TRUE(openWindow(4));
    const Texts texts = shownWindowTexts();
    for (const char* shown : {"火の雨", "敵に火の雨を降らせる", "あと5ターン"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
    EXPECT_EQ(shownWindowButtons(), (Texts{"使う", "戻る"}));
    // With 5 turns still to go the use button is there but disabled.
    EXPECT_FALSE(shownWindow()->getButton(0)->getEnabled());
    EXPECT_FLOAT_EQ(chara(4)->getCharaSprite()->getScale(), 1.2f);
    ASSERT_TRUE(tapWindowButton("戻る"));
    EXPECT_EQ(battle->getState(), State::Ready);
    EXPECT_EQ(battle->getTotalStockSkillCount(), 0);
    // The window's fixed level took nothing from the level counter.
    EXPECT_EQ(nextLevel(), level);

    // The same battle goes on: at charge 0 the window shows the full interval, 4 + 1 = 5 turns, in
    // place of the turns left.
    chara(4)->setCurrentStockSkillCount(0);
    ASSERT_TRUE(openWindow(4));
    const Texts charged = shownWindowTexts();
    EXPECT_NE(std::find(charged.begin(), charged.end(), "5ターンごと"), charged.end());
    EXPECT_TRUE(shownWindow()->getButton(0)->getEnabled());
}

TEST_F(BattleSceneStockSkillTest, ACharaWithoutASkillGetsTheBackButtonOnly) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    ASSERT_TRUE(openWindow(3));
    EXPECT_EQ(shownWindowButtons(), Texts{"戻る"});
    // Button 0 is the back button here, as there is no use button before it.
    ASSERT_TRUE(tapWindowButton(0));
    EXPECT_EQ(battle->getState(), State::Ready);
}

TEST_F(BattleSceneStockSkillTest, UsingASkillSpendsTheChargeFirstAndCountsIt) {
    // Kind 33 on a cell whose direction leads off the board: nothing to change.
    giveSkill(4, SkillRow{33, 4, {2, 4, 0, 0, 1}});
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    const int level = nextLevel();
    ASSERT_TRUE(useSkill(4));
    EXPECT_EQ(battle->getTotalStockSkillCount(), 1);
    // useSkill set the count to 0, so 5 shows that the charge was spent and starts over, even
    // though the skill changed nothing.
    EXPECT_EQ(chara(4)->getCurrentStockSkillCount(), 5);
    EXPECT_EQ(nextLevel(), level);
    // `saves` collects from the creation of the scene, so this covers the start of the battle as
    // well as the skill.
    EXPECT_EQ(battle->saves, (std::vector<int32_t>{1, 1}));
}

TEST_F(BattleSceneStockSkillTest, STUpSkillsReachTheCharasTheyName) {
    // Cells 2 and 6 get element 2 and the others keep 1, so the third option 2 picks {2, 6} and 5
    // picks nobody.
    std::vector<Member> elements = defaultTeam();
    elements[2].element = 2;
    elements[6].element = 2;
    struct Case {
        const char* name;
        int user;
        SkillRow row;
        // Cells count row by row in threes: around 6 lie 3 above and 7 to the right, while 4 is
        // diagonal and stays out. Above 4 is 1, and above 1 is nothing. Kind 37 counts from one,
        // so 9 is cell 8.
        std::vector<int> raised;
    } cases[] = {
        {"kind 18 on the user", 4, {18, 4, {1, 30, 0, 2, 0}}, {4}},
        {"kind 18 by element", 4, {18, 4, {3, 30, 2, 2, 0}}, {2, 6}},
        {"kind 18 by an element nobody has", 4, {18, 4, {3, 30, 5, 2, 0}}, {}},
        {"kind 31 around the user", 6, {31, 4, {0, 30, 0, 2, 4}}, {3, 6, 7}},
        {"kind 36 with its neighbour above", 4, {36, 4, {1, 30, 0, 2, 3}}, {1, 4}},
        {"kind 36 off the board", 1, {36, 4, {0, 30, 0, 2, 3}}, {}},
        {"kind 37 at an index", 4, {37, 4, {0, 30, 0, 2, 9}}, {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a battle of its own, so no raise from the case before can show up in
        // charasWithSTUp.
        giveSkill(c.user, c.row, elements);
        ASSERT_NE(start(), nullptr);
        ASSERT_TRUE(toReady());
        ASSERT_TRUE(useSkill(c.user));
        EXPECT_EQ(charasWithSTUp(), c.raised);
        for (int index : c.raised) {
            const auto* up = chara(index)->getStatusChangeData(BattleCharaStatusChangeGroup::STUp);
            EXPECT_EQ(up->getRate(), 30);
            EXPECT_EQ(up->getTurn(), 2);
        }
    }
}

TEST_F(BattleSceneStockSkillTest, ChainReductionCountsFromTheUnreducedChainTwice) {
    std::vector<Member> members = defaultTeam();
    members[2].chainCount = 4;
    members[3].chainCount = 10;
    giveSkill(4, SkillRow{32, 0, {0, 0, 0, 3, 0}}, members);
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    // The second use must replace the reduction, not add to it: 4 - 3 = 1 and 10 - 3 = 7 both
    // times. Counting from the reduced chain would bring cell 3 down to 4.
    for (int use = 1; use <= 2; ++use) {
        SCOPED_TRACE(use);
        ASSERT_TRUE(useSkill(4));
        EXPECT_EQ(chara(2)->getReduceChain(), 3);
        EXPECT_EQ(chara(2)->getChainCount(), 1);
        EXPECT_EQ(chara(3)->getReduceChain(), 3);
        EXPECT_EQ(chara(3)->getChainCount(), 7);
    }
}

TEST_F(BattleSceneStockSkillTest, CursorSkillsAddUpgradeAndShuffle) {
    // Kind 33 on a critical cursor, kind 20 twice, kind 22 keeping every cursor.
    giveSkill(0, SkillRow{33, 4, {2, 0, 0, 0, 5}});
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    // The fifth option 5 names cell 4, counted from one. The cursor is set by hand because the
    // skill needs a critical one there to upgrade.
    setCursors(4, {{BattleChara::RIGHT, BattleChara::CRITICAL}});
    ASSERT_TRUE(useSkill(0));
    EXPECT_EQ(chara(4)->getCursorData(BattleChara::RIGHT)->getCursorType(),
              BattleChara::LASTING_TWICE);
    // Checked in the first of the three battles only, as timesPlayed counts from the start of the
    // test and not of the battle.
    EXPECT_EQ(timesPlayed("bt_m15"), 1);

    giveSkill(0, SkillRow{20, 4, {0, 0, 0, 2, 0}});
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    // Counted before the skill so that the two upgraded cursors can be told from the rest.
    const int normal = cursorsOfType(BattleChara::NORMAL);
    ASSERT_TRUE(useSkill(0));
    EXPECT_EQ(cursorsOfType(BattleChara::LASTING_ONCE), 2);
    EXPECT_EQ(cursorsOfType(BattleChara::NORMAL), normal - 2);

    giveSkill(0, SkillRow{22});
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    setCursors(7, {{BattleChara::UP, BattleChara::LASTING_TWICE}});
    ASSERT_TRUE(useSkill(0));
    // Eight charas with their two default cursors make 16, and cell 7 holds the single lasting
    // one. The shuffle may move cursors but must neither lose nor add any.
    EXPECT_EQ(cursorsOfType(BattleChara::NORMAL), 16);
    EXPECT_EQ(cursorsOfType(BattleChara::LASTING_TWICE), 1);
    for (int index = 0; index < 9; ++index)
        EXPECT_GE(chara(index)->getCursorCount(), 1) << index;
}

TEST_F(BattleSceneStockSkillTest, ReviveWithoutARouteStartsAtTheSelectedChara) {
    giveSkill(4, SkillRow{19, 4, {0, 0, 0, 1, 0}});
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    ASSERT_TRUE(battle->getRouteList().empty());
    // Opening and closing the window makes cell 4 the selected chara without firing the skill, so
    // the board's cursors stay as they were.
    ASSERT_TRUE(openWindow(4));
    ASSERT_TRUE(tapWindowButton("戻る"));
    // Cells 3 and 4 have room; the search starts at the user.
    for (int index = 0; index < 9; ++index) {
        if (index != 3 && index != 4) {
            for (int d = 0; d < BattleChara::kDirectionCount; ++d)
                chara(index)->addCursor(static_cast<BattleChara::Direction>(d));
        }
    }
    const int before3 = chara(3)->getCursorCount();
    const int before4 = chara(4)->getCursorCount();
    // The qualified call goes past the override in RecordingBattle, which would only note the
    // request and not give a cursor back.
    battle->BattleScene::reviveCursor(nullptr, BattleScene::REVIVE_CURSOR_FLY_IN, false);
    // Cell 3 comes before 4 on the board, so a search from cell 0 would have given the cursor to
    // 3.
    EXPECT_EQ(chara(4)->getCursorCount(), before4 + 1);
    EXPECT_EQ(chara(3)->getCursorCount(), before3);
}

TEST_F(BattleSceneStockSkillTest, ItemRemovalTakesOnlyTheNamedItemsWithOneSound) {
    giveSkill(4, SkillRow{27, 4, {1, 11, 0, 0, 0}});
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    Panel& panel = battle->getPanel();
    // Two items of the named kind, one of another kind and one empty cell: both matches must go,
    // and together they play one sound.
    panel.setItem(0, 0, BattleItem::BombS);
    panel.setItem(1, 0, BattleItem::CureS);
    panel.setItem(0, 1, BattleItem::BombS);
    panel.setItem(1, 1, BattleItem::None);
    ASSERT_TRUE(useSkill(4));
    EXPECT_EQ(panel.getItem(0, 0), BattleItem::None);
    EXPECT_EQ(panel.getItem(1, 0), BattleItem::CureS);
    EXPECT_EQ(panel.getItem(0, 1), BattleItem::None);
    EXPECT_EQ(timesPlayed("bt_m14"), 1);
}

TEST_F(BattleSceneStockSkillTest, HealAndGuardKindsActOnTheParty) {
    giveSkill(4, SkillRow{13, 4, {2, 30, 0, 0, 0}});
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    Panel& panel = battle->getPanel();
    ASSERT_EQ(panel.getMaxHP(), 900);
    panel.damageHP(500);
    ASSERT_TRUE(useSkill(4));
    // The party has 9 × 100 = 900 HP, and 30 % of that maximum is 270. A share of the 400 left
    // would give only 120.
    EXPECT_EQ(panel.getCurrentHP(), 400 + 270);

    giveSkill(4, SkillRow{16, 4, {0, 50, 3, 2, 2}});
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    ASSERT_TRUE(useSkill(4));
    // Asked of the battle again, because `panel` above came from the scene that start() has
    // replaced.
    const Panel::StatusChangeData* guard =
        battle->getPanel().getStatusChangeData(StatusChangeGroup::Guard);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->getType(), StatusChangeType::GuardElement);
    EXPECT_EQ(guard->getRate(), 50);
    EXPECT_EQ(guard->getOption(), 3);
}

TEST_F(BattleSceneStockSkillTest, AttackSkillsHitFromTheUserAndKeepTheCharge) {
    struct Case {
        const char* name;
        SkillRow row;
        int hp0;
        int hp1;
    } cases[] = {
        // ST 10 × 300 % on the target of the largest damage.
        {"kind 1", {1, 4, {1, 300, 0, 0, 0}}, 470, 500},
        {"kind 1 on every enemy", {1, 4, {2, 300, 0, 0, 0}}, 470, 470},
        // 10 % of the current HP.
        {"kind 2", {2, 4, {1, 10, 0, 0, 0}}, 450, 500},
        // The row of the user at (1, 1): three attackers of 10 × 100 %.
        {"kind 29 in a row", {29, 4, {1, 100, 0, 0, 2}}, 470, 500},
        // No pattern: no attacker, and the battle goes on.
        {"kind 29 without a pattern", {29, 4, {1, 100, 0, 0, 7}}, 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        giveSkill(4, c.row);
        ASSERT_NE(start(), nullptr);
        ASSERT_TRUE(toReady());
        // Another chara's charge, set to a value that would visibly change if the skill attack
        // counted as a turn.
        chara(0)->setCurrentStockSkillCount(3);
        ASSERT_TRUE(useSkill(4));
        // Each case starts with both enemies at 500 HP: 10 × 3 = 30 leaves 470, and 10 % of 500
        // leaves 450.
        EXPECT_EQ(battle->getEnemy(0)->getCurrentHP(), c.hp0);
        EXPECT_EQ(battle->getEnemy(1)->getCurrentHP(), c.hp1);
        EXPECT_EQ(chara(0)->getCurrentStockSkillCount(), 3);
    }
}

TEST_F(BattleSceneStockSkillTest, AnEarlierRouteLendsNothingToAStockSkillAttack) {
    // The route's finisher heals with its hits; its route stays after the attack.
    writeMaster("c_skill_data.tsv", "cSkillID\tcSkillNameID\tcSkillFuncID\toption1\n1\t0\t1\t50\n");
    ChainSkillList::getInstance().load();
    std::vector<Member> members = defaultTeam();
    members[1].chainSkillID = 1;
    members[1].chainCount = 1;
    giveSkill(1, SkillRow{1, 0, {1, 100, 0, 0, 0}}, members);
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    Panel& panel = battle->getPanel();
    panel.damageHP(500);
    // Cell 0 leads only to cell 1 and cell 1 leads nowhere, so the route ends there without the
    // finger being lifted.
    setCursors(0, {{BattleChara::RIGHT, BattleChara::NORMAL}});
    setCursors(1, {});
    traceWithoutRelease({0, 1});
    ASSERT_TRUE(finishAttack());
    ASSERT_TRUE(runUntil(
        [this] {
            endAnimations();
            return battle->getState() == State::Ready;
        },
        "the next turn"));
    ASSERT_EQ(battle->getRouteList().size(), 2u);
    // Exact only while no enemy hits in between: the default enemies start with two turns to wait.
    EXPECT_EQ(panel.getCurrentHP(), 400 + 50);
    // The same chara's stock skill: an attack, no finish and no heal.
    ASSERT_TRUE(useSkill(1));
    // Leaves time for a late heal to show before the HP is read.
    runSeconds(2);
    EXPECT_EQ(panel.getCurrentHP(), 450);
    // The sum does not depend on which enemy was hit: the route's two hits take 10 and 12, the
    // skill 10 × 100 % = 10.
    EXPECT_EQ(battle->getEnemy(0)->getCurrentHP() + battle->getEnemy(1)->getCurrentHP(),
              1000 - 10 - 12 - 10);
}

}  // namespace

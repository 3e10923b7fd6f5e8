/*
 * Checks the four item slots that lie between the nine cells of the board: placing, using and
 * removing items, and the three ways in which items arrive. Effects on the cursors and the enemy
 * turn end in the recording scene's list of calls, while cures and charges are read from the board
 * itself. Random choices are made repeatable by queuing draws in the shared Math singleton, and
 * the number of draws left shows how many the code asked for. Leftover draws have to be dropped
 * after a case, as the next one would otherwise receive them.
 */
#include "battle/Panel.h"

#include "ItemBoardTest.h"
#include "data/StageData.h"
#include "engine/ss/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

using engine::Node;
using engine::Vec2;
using Item = BattleItem;

// Ten pairs of item and weight feed the random drop, and the four last columns are the fixed items
// of slots 0 to 3.
constexpr const char* kItemHeader =
    "stageID\twave\titemPop\tid1\tweight1\tid2\tweight2\tid3\tweight3\tid4\tweight4\tid5\t"
    "weight5\tid6\tweight6\tid7\tweight7\tid8\tweight8\tid9\tweight9\tid10\tweight10\titem1\t"
    "item2\titem3\titem4\n";
constexpr const char* kWeightHeader =
    "id\tcure_s\tcure_l\tquick_fire\tquick_water\tquick_wood\tquick_light\tquick_dark\t"
    "quick_all\tapple_s\tapple_l\tbomb_s\tbomb_l\tsirena_s\tsirena_l\n";

// A slot's number is i + 2 * j, so slot 2 is (0, 1). The arrays of four in the tests use this
// order throughout.
class PanelItemTest : public ItemBoardTest {
protected:
    // The four slots in placement order 0 to 3: (0,0), (1,0), (0,1), (1,1).
    std::array<Item, 4> slots() const {
        return {panel->getItem(0, 0), panel->getItem(1, 0), panel->getItem(0, 1),
                panel->getItem(1, 1)};
    }
    // Turns a slot number back into its two indices, with 3 becoming (1, 1). Entries of None are
    // passed over, so a slot that already holds something keeps it.
    void fill(const std::array<Item, 4>& items) {
        for (int c = 0; c < 4; ++c) {
            if (items[static_cast<size_t>(c)] != Item::None)
                panel->setItem(c % 2, c / 2, items[static_cast<size_t>(c)]);
        }
    }
    // The queue belongs to a singleton and not to the board, so building a new board does not
    // clear it.
    static void script(const std::vector<double>& draws) {
        vlt::Singleton<vlt::Math>::getInstance().scriptDraws(draws);
    }
    static size_t drawsLeft() {
        return vlt::Singleton<vlt::Math>::getInstance().scriptedDrawsLeft();
    }
    // Stage 101, whose wave 1 has the fixed items (0,0) cure_s and (1,1) bomb_s and whose wave
    // 2 has none; both drop quick_all at a pop draw up to 50.
    StageData* stage() {
        // Item 8 with weight 5 is the single candidate, followed by nine empty pairs that fill the
        // columns up to the fixed items. Any weight draw therefore ends in quick_all.
        auto row = [](int wave, const std::string& fixed) {
            std::string text = "101\t" + std::to_string(wave) + "\t50\t8\t5";
            for (int k = 2; k <= 10; ++k)
                text += "\t0\t0";
            return text + "\t" + fixed + "\n";
        };
        writeMaster("stage_data.tsv", "stageID\tstageNameID\n101\t1\n");
        writeMaster("stage_item2.tsv",
                    std::string(kItemHeader) + row(1, "1\t0\t0\t11") + row(2, "0\t0\t0\t0"));
        StageData* created = StageData::create(101, {});
        // Keeps the stage for the length of the test, since callers hold just the plain pointer.
        held.pushBack(created);
        return created;
    }
    // Draws a test scripted but did not use would be answered to the next case.
    static void dropScriptedDraws() {
        // Each call takes one draw from the queue, and its value does not matter.
        while (drawsLeft() > 0)
            vlt::Singleton<vlt::Math>::getInstance().rand(0, 0);
    }
    // The item pictures and labels on the scene and the board picture now.
    int countShown(const std::string& pattern) const {
        int count = 0;
        // A picture may hang on the scene or on the board picture, so both are searched. The cast
        // gives the two pointers the one type that the braced list needs.
        for (const Node* parent : {static_cast<const Node*>(scene), boardPicture()}) {
            for (const Node* child : parent->getChildren()) {
                for (int item = 1; item <= 14; ++item)
                    count += shows(child, frameName(pattern.c_str(), item)) ? 1 : 0;
            }
        }
        return count;
    }
    const Node* boardPicture() const {
        return panel->getShake1Sprite()->getChildByTag(Panel::kBoardPictureTag);
    }
    // Looks at direct children of the scene alone; a player nested deeper is not found.
    std::vector<ss::Player*> effectsOnScene(const std::string& animation) const {
        std::vector<ss::Player*> found;
        for (Node* child : scene->getChildren()) {
            auto* player = dynamic_cast<ss::Player*>(child);
            if (player != nullptr && player->getPlayAnimeName() == animation)
                found.push_back(player);
        }
        return found;
    }

    engine::Vector<StageData*> held;
};

// Neighbouring cell centres are 230 apart across and 157 down. Slot (0, 0) lies midway between
// (135, 453) and (365, 296), at (250, 374.5), and slot (1, 1) is one such step further, at (480,
// 217.5).
TEST_F(PanelItemTest, ASlotIsDrawnBetweenItsFourCellsAndPopsIn) {
    Panel& board = buildItemBoard();
    clearSounds();
    board.setItem(0, 0, Item::CureS);
    board.setItem(1, 1, Item::QuickFire);
    const std::vector<std::string> sounds = soundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "bt_m25.ogg"), 2);
    const struct {
        int i;
        int j;
        Vec2 position;
        Item item;
    } cases[] = {{0, 0, Vec2(250, 374.5f), Item::CureS},
                 {1, 1, Vec2(480, 217.5f), Item::QuickFire}};
    for (const auto& c : cases) {
        Node* sprite = board.getItemSprite(c.i, c.j);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTag(), 2000 + c.i + 2 * c.j);
        EXPECT_EQ(sprite->getPosition(), c.position);
        EXPECT_FLOAT_EQ(sprite->getGlobalZOrder(), 94);
        // No frame has run yet, so the picture is still at the start of its pop-in.
        EXPECT_EQ(sprite->getScale(), 0);
        EXPECT_TRUE(shows(sprite, frameName("ui011201_%02d.png", static_cast<int>(c.item))));
    }
    EXPECT_EQ(board.getItemSprite(1, 0), nullptr);
    runSeconds(1.0f / 3 + 1.0f / 6);
    EXPECT_EQ(board.getItemSprite(0, 0)->getDisplayedOpacity(), 255);
    // The idle actions run without end: the quick item tilts.
    runSeconds(0.5f);
    EXPECT_NE(board.getItemSprite(1, 1)->getRotation(), 0);
    // A single action means that the pop-in is over and just the idle one runs. The same count 10
    // s later shows that repeats do not pile up.
    EXPECT_EQ(board.getItemSprite(1, 1)->getNumberOfRunningActions(), 1u);
    runSeconds(10);
    EXPECT_EQ(board.getItemSprite(1, 1)->getNumberOfRunningActions(), 1u);

    // Emptying a slot takes its picture away; the tutorial's item is a small cure at (0, 0).
    board.setItem(1, 1, Item::None);
    EXPECT_EQ(board.getItemSprite(1, 1), nullptr);
    board.setItem(0, 0, Item::None);
    board.setTutorialItem();
    EXPECT_EQ(board.getItem(0, 0), Item::CureS);
    EXPECT_NE(board.getItemSprite(0, 0), nullptr);
}

// The slot is given by the smaller column and the smaller row of the two cells: from (2, 1) to (1,
// 2) that is (1, 1), slot 3. Both diagonals and both directions of a crossing lead to the same
// slot, and a straight step uses none.
TEST_F(PanelItemTest, ADiagonalStepUsesTheSlotItCrosses) {
    const struct {
        CellPosition from;
        CellPosition to;
        int usedSlot;  // -1: none
    } cases[] = {
        {{0, 0}, {1, 1}, 0},  {{1, 0}, {0, 1}, 0},  {{1, 1}, {0, 0}, 0}, {{2, 1}, {1, 2}, 3},
        {{2, 0}, {1, 1}, 1},  {{0, 2}, {1, 1}, 2},  {{1, 2}, {2, 1}, 3}, {{0, 0}, {1, 0}, -1},
        {{1, 0}, {1, 1}, -1}, {{2, 2}, {2, 1}, -1},
    };
    for (const auto& c : cases) {
        Panel& board = buildItemBoard();
        // SirenaS makes one call into the scene and one sound, so the sizes below count how many
        // items were used.
        fill({Item::SirenaS, Item::SirenaS, Item::SirenaS, Item::SirenaS});
        clearSounds();
        board.useItem(c.from, c.to);
        std::array<Item, 4> expected = {Item::SirenaS, Item::SirenaS, Item::SirenaS, Item::SirenaS};
        if (c.usedSlot >= 0)
            expected[static_cast<size_t>(c.usedSlot)] = Item::None;
        EXPECT_EQ(slots(), expected) << c.usedSlot;
        EXPECT_EQ(recording->calls.size(), c.usedSlot >= 0 ? 1u : 0u) << c.usedSlot;
        EXPECT_EQ(soundsPlayed().size(), c.usedSlot >= 0 ? 1u : 0u) << c.usedSlot;
    }
}

// The filled slot (1, 1) is not the one crossed, so it has to keep its item.
TEST_F(PanelItemTest, CrossingAnEmptySlotUsesNothing) {
    Panel& board = buildItemBoard();
    board.setItem(1, 1, Item::SirenaL);
    clearSounds();
    board.useItem(CellPosition(0, 0), CellPosition(1, 1));
    EXPECT_TRUE(recording->calls.empty());
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_EQ(board.getItem(1, 1), Item::SirenaL);
}

TEST_F(PanelItemTest, EachItemHasItsEffectLabelAndVanish) {
    // From 1000 HP, the small cure adds 2250, a quarter of 9000, and the large one 4500, a half.
    // Small apples and bombs act three times and large ones six, with a sound on the first call
    // alone so that the sounds do not stack.
    const struct {
        Item item;
        std::vector<std::string> calls;
        int hpAfter;  // from 1000 of 9000
        bool label;
        bool blast;
    } cases[] = {
        {Item::CureS, {}, 3250, true, false},
        {Item::CureL, {}, 5500, true, false},
        {Item::AppleS, {"revive 1 sound", "revive 1", "revive 1"}, 1000, true, false},
        {Item::AppleL,
         {"revive 1 sound", "revive 1", "revive 1", "revive 1", "revive 1", "revive 1"},
         1000,
         true,
         false},
        {Item::BombS, {"remove sound", "remove", "remove"}, 1000, false, true},
        {Item::BombL,
         {"remove sound", "remove", "remove", "remove", "remove", "remove"},
         1000,
         false,
         true},
        {Item::SirenaS, {"quick 1"}, 1000, false, false},
        {Item::SirenaL, {"quick 2"}, 1000, false, false},
    };
    for (const auto& c : cases) {
        const int number = static_cast<int>(c.item);
        Panel& board = buildItemBoard();
        board.resumeHP(1000);
        board.setItem(0, 0, c.item);
        // Lets the pop-in of half a second finish, so that the vanishing starts from a picture at
        // rest.
        runSeconds(0.6f);
        board.useItem(CellPosition(0, 0), CellPosition(1, 1));
        EXPECT_EQ(recording->calls, c.calls) << number;
        EXPECT_EQ(board.getCurrentHP(), c.hpAfter) << number;
        EXPECT_EQ(board.getItem(0, 0), Item::None) << number;
        // The used picture leaves the slot at once and vanishes.
        EXPECT_EQ(board.getItemSprite(0, 0), nullptr) << number;
        // The slot is already empty, but the picture is still on display while it vanishes.
        EXPECT_EQ(countShown("ui011201_%02d.png"), 1) << number;
        EXPECT_EQ(countShown("gf011201_%02d.png"), c.label ? 1 : 0) << number;
        // The blast of a bomb starts 7/30 s into the vanishing; two more frames allow for rounding
        // to whole frames.
        runSeconds(7.0f / 30 + 2 * kFrameTime);
        const std::vector<ss::Player*> blasts = effectsOnScene("ef021201");
        ASSERT_EQ(blasts.size(), c.blast ? 1u : 0u) << number;
        if (c.blast) {
            // Between the two cells' centres, (135, 453) and (365, 296) on the board.
            const Vec2 expected =
                (board.getChara(CellPosition(0, 0))->getSprite()->convertToWorldSpace(Vec2::ZERO) +
                 board.getChara(CellPosition(1, 1))->getSprite()->convertToWorldSpace(Vec2::ZERO)) /
                2;
            EXPECT_EQ(blasts[0]->getPosition(), expected);
            EXPECT_FLOAT_EQ(blasts[0]->getGlobalZOrder(), 126);
        }
        runSeconds(2.5f);
        EXPECT_EQ(countShown("ui011201_%02d.png"), 0) << number;
        EXPECT_EQ(countShown("gf011201_%02d.png"), 0) << number;
    }
}

// Cells 0, 1 and 8 have element 1, but cell 1 has no stock skill, so quick_fire charges 0 and 8. A
// charge takes 2 off the turns left, from 5 to 3, and shows one sparkle for each charged chara.
TEST_F(PanelItemTest, QuickItemsChargeTheMatchingCharasThatHaveAStockSkill) {
    const struct {
        Item item;
        std::vector<int> charged;  // cells
    } cases[] = {
        {Item::QuickFire, {0, 8}}, {Item::QuickWater, {2, 3}},
        {Item::QuickWood, {4, 5}}, {Item::QuickLight, {6}},
        {Item::QuickDark, {7}},    {Item::QuickAll, {0, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        Panel& board = buildItemBoard();
        std::vector<int> before;
        for (int cell = 0; cell < 9; ++cell)
            before.push_back(board.getChara(CellPosition(cell))->getCurrentStockSkillCount());
        ASSERT_EQ(before[0], 5);
        board.setItem(1, 0, c.item);
        board.useItem(CellPosition(1, 0), CellPosition(2, 1));
        for (int cell = 0; cell < 9; ++cell) {
            const bool charged =
                std::find(c.charged.begin(), c.charged.end(), cell) != c.charged.end();
            EXPECT_EQ(board.getChara(CellPosition(cell))->getCurrentStockSkillCount(),
                      before[static_cast<size_t>(cell)] - (charged ? 2 : 0))
                << static_cast<int>(c.item) << " cell " << cell;
        }
        EXPECT_EQ(effectsOnScene("ef020103").size(), c.charged.size()) << static_cast<int>(c.item);
    }
}

// The chara in cell 7 has no turns left. The item must not push the count to -2 or raise the flag
// that the test has lowered, though the sparkle still plays.
TEST_F(PanelItemTest, AQuickItemOnACompleteChargeSparklesWithoutSettingTheFlagAgain) {
    Panel& board = buildItemBoard();
    BattleChara* chara = board.getChara(CellPosition(7));
    chara->setCurrentStockSkillCount(0);
    chara->setStockSkillEffectAvailable(false);
    board.setItem(1, 1, Item::QuickDark);
    board.useItem(CellPosition(1, 2), CellPosition(2, 1));
    EXPECT_EQ(chara->getCurrentStockSkillCount(), 0);
    EXPECT_FALSE(chara->getStockSkillEffectAvailable());
    const std::vector<ss::Player*> sparkles = effectsOnScene("ef020103");
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_EQ(sparkles[0]->getPosition(), chara->getCharaSprite()->convertToWorldSpace(Vec2::ZERO));
    // Ends the animation by hand, after which the sparkle has to take itself off the scene within
    // a frame.
    sparkles[0]->endAnimationNow();
    runFrames(1);
    EXPECT_TRUE(effectsOnScene("ef020103").empty());
}

TEST_F(PanelItemTest, RemovingAnItemVanishesItWithoutEffectOrSound) {
    Panel& board = buildItemBoard();
    board.setItem(1, 1, Item::BombL);
    clearSounds();
    board.removeItem(1, 1);
    EXPECT_EQ(board.getItem(1, 1), Item::None);
    EXPECT_EQ(board.getItemSprite(1, 1), nullptr);
    EXPECT_TRUE(recording->calls.empty());
    EXPECT_TRUE(soundsPlayed().empty());
    runSeconds(0.7f);
    // A bomb removed so grows as the other items do, with no blast.
    EXPECT_EQ(countShown("ui011201_%02d.png"), 1);
    // The vanishing picture is expected to be the board picture's last child, so back() finds it
    // without a tag.
    EXPECT_GT(boardPicture()->getChildren().back()->getScale(), 2.0f);
    EXPECT_TRUE(effectsOnScene("ef021201").empty());
    runSeconds(1.0f);
    EXPECT_EQ(countShown("ui011201_%02d.png"), 0);
}

TEST_F(PanelItemTest, TheFirstTurnOfAWaveWithFixedItemsFillsOnlyEmptySlots) {
    Panel& board = buildItemBoard();
    StageData* stageData = stage();
    board.setItem(1, 1, Item::CureL);
    // Three draws are what a full random drop would use: slot, pop and weight. Finding all three
    // left afterwards proves that none was attempted.
    script({0, 0, 0});
    board.updateItem(stageData, 0, 1);
    // Wave 1 fixes bomb_s for slot 3, but the CureL already there stays; the free slot 0 gets its
    // cure_s.
    EXPECT_EQ(slots(), (std::array<Item, 4>{Item::CureS, Item::None, Item::None, Item::CureL}));
    // No random drop in that turn.
    EXPECT_EQ(drawsLeft(), 3u);
    dropScriptedDraws();
}

// A drop draws the starting slot first, then the pop chance, then the weight, and stops drawing as
// soon as it fails. In the wrapping case the search starts at slot 2, finds 2 and 3 taken and ends
// at 0. A pop draw of 60 against a chance of 50 leaves the weight undrawn, and a full board uses
// the slot draw alone.
TEST_F(PanelItemTest, OtherTurnsDropOneItemIntoTheFirstEmptySlotFromARandomOne) {
    const struct {
        int waveIndex;
        int turn;
        std::array<Item, 4> before;
        std::vector<double> draws;  // slot, pop, weight
        std::array<Item, 4> after;
        size_t drawsLeft;
    } cases[] = {
        // A wave's later turn draws.
        {0, 2, {}, {2, 0, 0}, {Item::None, Item::None, Item::QuickAll, Item::None}, 0},
        // A wave without fixed items draws on its first turn too.
        {1, 1, {}, {3, 0, 0}, {Item::None, Item::None, Item::None, Item::QuickAll}, 0},
        // From an occupied slot onwards, wrapping around.
        {0,
         2,
         {Item::None, Item::CureS, Item::CureS, Item::CureS},
         {2, 0, 0},
         {Item::QuickAll, Item::CureS, Item::CureS, Item::CureS},
         0},
        // A pop draw above the pop chance drops nothing.
        {0, 3, {}, {1, 60, 0}, {}, 1},
        // A full board does not draw an item at all.
        {0,
         2,
         {Item::CureS, Item::CureS, Item::CureS, Item::CureS},
         {0, 0, 0},
         {Item::CureS, Item::CureS, Item::CureS, Item::CureS},
         2},
    };
    for (const auto& c : cases) {
        Panel& board = buildItemBoard();
        StageData* stageData = stage();
        fill(c.before);
        script(c.draws);
        // The wave index counts from 0, so index 0 reads the row of wave 1.
        board.updateItem(stageData, c.waveIndex, c.turn);
        EXPECT_EQ(slots(), c.after) << c.draws[0];
        EXPECT_EQ(drawsLeft(), c.drawsLeft) << c.draws[0];
        dropScriptedDraws();
    }
}

TEST_F(PanelItemTest, PoppedItemsFillEmptySlotsFirstThenReplaceAtMostFourInAll) {
    // In the first case the start at 3 wraps round to slot 2 for AppleS, and the other five rounds
    // find no empty slot. The second pass then skips slots filled by this pop: 1 takes AppleL,
    // another 1 moves on to 3 for BombS, and 3 moves on to 0 for BombL. The last three draws find
    // nothing left to replace, so both sirena items are lost.
    const struct {
        const char* name;
        std::array<Item, 4> before;
        std::vector<Item> items;
        std::vector<double> draws;
        std::array<Item, 4> after;
    } cases[] = {
        {"one empty slot, six items",
         {Item::CureL, Item::CureL, Item::None, Item::CureL},
         {Item::AppleS, Item::AppleL, Item::BombS, Item::BombL, Item::SirenaS, Item::SirenaL},
         // Six rounds into empty slots (only the first finds one), then six over the others.
         {3, 0, 0, 0, 0, 0, 1, 1, 3, 0, 0, 0},
         {Item::BombL, Item::AppleL, Item::AppleS, Item::BombS}},
        {"empty board",
         {},
         {Item::CureS, Item::CureL},
         {1, 1},
         {Item::None, Item::CureS, Item::CureL, Item::None}},
        {"nothing to pop",
         {Item::CureL, Item::None, Item::None, Item::None},
         {},
         {},
         {Item::CureL}},
    };
    for (const auto& c : cases) {
        Panel& board = buildItemBoard();
        fill(c.before);
        clearSounds();
        script(c.draws);
        board.popItem(c.items);
        EXPECT_EQ(slots(), c.after) << c.name;
        // The script is exactly as long as the pop should need. On the empty board both items find
        // a place in the first pass, so two draws are enough and no second pass draws.
        EXPECT_EQ(drawsLeft(), 0u) << c.name;
        for (int slot = 0; slot < 4; ++slot) {
            const Item item = c.after[static_cast<size_t>(slot)];
            Node* sprite = board.getItemSprite(slot % 2, slot / 2);
            // The picture has to follow the slot's content in both directions, with a stale one
            // counting as a failure just like a missing one.
            ASSERT_EQ(sprite != nullptr, item != Item::None) << c.name << " " << slot;
            if (sprite != nullptr) {
                EXPECT_TRUE(shows(sprite, frameName("ui011201_%02d.png", static_cast<int>(item))));
            }
        }
        if (c.items.empty()) {
            EXPECT_TRUE(soundsPlayed().empty());
        }
        dropScriptedDraws();
    }
}

// A negative weight counts as nothing, so the first row of id 1 totals 4 despite its -2: draws 0
// to 2 give quick_fire and 3 gives bomb_s. The second row with id 1 would give cure_s, but the
// first match wins. All the items are drawn before the first slot, so three items with slot draws
// of 0 fill slots 0, 1 and 2 in order.
TEST_F(PanelItemTest, StockSkillPopsDrawFromTheWeightsOfItsRow) {
    writeMaster("s_skill_item.tsv", std::string(kWeightHeader) +
                                        "1\t0\t0\t3\t0\t0\t0\t0\t0\t0\t0\t1\t-2\t0\t0\n"
                                        "2\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t-1\t0\t0\n"
                                        "1\t9\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
    const struct {
        int id;
        int count;
        std::vector<double> draws;  // weight draws, then the slots
        std::array<Item, 4> after;
        size_t drawsLeft;
    } cases[] = {
        // Weights 3 (quick_fire) and 1 (bomb_s) of the first row of id 1: draws 0 to 3.
        {1, 3, {0, 3, 2, 0, 0, 0}, {Item::QuickFire, Item::BombS, Item::QuickFire}, 0},
        // A draw is clamped into 0 to total - 1, so it always yields an item.
        {1, 1, {4, 1}, {Item::None, Item::BombS}, 0},
        // No positive weight, or no row: nothing is drawn and nothing pops.
        {2, 2, {0, 0}, {}, 2},
        {3, 2, {0, 0}, {}, 2},
        {1, 0, {0}, {}, 1},
    };
    for (const auto& c : cases) {
        Panel& board = buildItemBoard();
        // In the clamped case the draw of 4 is cut to 3 and yields bomb_s, and the following 1
        // places it in slot 1.
        script(c.draws);
        board.popItemByStockSkill(c.id, c.count);
        EXPECT_EQ(slots(), c.after) << c.id << " " << c.count;
        EXPECT_EQ(drawsLeft(), c.drawsLeft) << c.id << " " << c.count;
        dropScriptedDraws();
    }
}

}  // namespace

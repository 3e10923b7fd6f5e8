/*
 * Checks how the panel keeps status changes that last a number of turns and shows them as a column
 * of icons. The fixture builds a panel with the HP team, then each test adds entries or counts
 * them down through updateStatusChange and compares the stored entries with the nodes in the
 * column and, where HP is affected, with the HP figures. Counts are compared straight after a
 * change, but icon positions are read only after half a second of scene time has run.
 */
#include "battle/Panel.h"

#include "PanelTest.h"
#include "app/GameManager.h"
#include "ui/LayoutPoints.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::Vec2;

class PanelStatusChangeTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        writeLeaderSkills("");
        // The leader holds all 10000 HP because the friend has 0, so a rate of 20 gives exactly
        // 12000. The team has to be set before the panel is built from it.
        setHPTeam();
        buildPanel();
    }
    Node* column() const { return scene->getChildByTag(Panel::kStatusColumnTag); }
    // Call this only after an entry has been added: column() is null while the panel has had none.
    Node* icon(size_t index) const { return column()->getChildren().at(index); }
    std::string turnShown(size_t index) const { return digitsOf(icon(index)->getChildByTag(0)); }
    void add(StatusChangeGroup group, int turn, int rate, bool restoring = false,
             StatusChangeType type = StatusChangeType::HealUp, int option = 0) {
        panel->addStatusChangeData(group, type, turn, rate, option, restoring);
    }
};

TEST_F(PanelStatusChangeTest, OneEntryPerGroupInInsertionOrder) {
    add(StatusChangeGroup::HealUp, 2, 30);
    add(StatusChangeGroup::Guard, 3, 50, false, StatusChangeType::GuardAll);
    // A second entry for a group replaces the first and goes to the end, so Guard moves up to
    // index 0 and HealUp is now at index 1 with turn 5 and rate 40.
    add(StatusChangeGroup::HealUp, 5, 40);
    ASSERT_EQ(panel->getStatusChangeCount(), 2);
    EXPECT_EQ(panel->getStatusChangeData(0)->getGroup(), StatusChangeGroup::Guard);
    const Panel::StatusChangeData* healUp = panel->getStatusChangeData(1);
    EXPECT_EQ(healUp->getGroup(), StatusChangeGroup::HealUp);
    EXPECT_EQ(healUp->getTurn(), 5);
    EXPECT_EQ(healUp->getRate(), 40);
    EXPECT_EQ(panel->getStatusChangeData(StatusChangeGroup::HealUp), healUp);
    EXPECT_EQ(panel->getStatusChangeData(StatusChangeGroup::STUp), nullptr);
    ASSERT_EQ(column()->getChildrenCount(), 2u);
    EXPECT_EQ(turnShown(0), "3");
    EXPECT_EQ(turnShown(1), "5");

    const float height = GameManager::getInstance().getSize().height;
    EXPECT_EQ(column()->getPosition(), Vec2(PointM(650, (height - 508) / 2 + 508)));
    runSeconds(0.5f);
    // Icons stand 50 apart and are centred on the column's origin, so the first of n sits at 25 *
    // (n - 1): 25 for two, 50 for three, 75 for four.
    EXPECT_EQ(icon(0)->getPosition(), Vec2(0, 25));
    EXPECT_EQ(icon(1)->getPosition(), Vec2(0, -25));
    EXPECT_FLOAT_EQ(icon(1)->getScale(), 1.0f);
    EXPECT_EQ(icon(1)->getOpacity(), 255);
}

// For guards the overlay number follows from the option: element 1 gives 05 and element 5 gives 09
// (option + 4), tribe 1 gives 11 and tribe 9 gives 19 (option + 10). GuardAll shows no overlay
// even with option 3.
TEST_F(PanelStatusChangeTest, IconsShowGroupTypeAndOption) {
    const struct {
        StatusChangeGroup group;
        StatusChangeType type;
        int option;
        const char* icon;
        const char* overlay;  // null: none
    } cases[] = {
        {StatusChangeGroup::Guard, StatusChangeType::GuardAll, 3, "ui011501_01.png", nullptr},
        {StatusChangeGroup::Guard, StatusChangeType::GuardElement, 1, "ui011501_01.png",
         "ui011502_05.png"},
        {StatusChangeGroup::Guard, StatusChangeType::GuardElement, 5, "ui011501_01.png",
         "ui011502_09.png"},
        {StatusChangeGroup::Guard, StatusChangeType::GuardTribe, 1, "ui011501_01.png",
         "ui011502_11.png"},
        {StatusChangeGroup::Guard, StatusChangeType::GuardTribe, 9, "ui011501_01.png",
         "ui011502_19.png"},
        {StatusChangeGroup::STUp, StatusChangeType::STUp, 0, "ui011501_04.png", "ui011502_03.png"},
        {StatusChangeGroup::HealUp, StatusChangeType::HealUp, 0, "ui011201_01.png",
         "ui011502_03.png"},
        {StatusChangeGroup::MaxHPUp, StatusChangeType::MaxHPUp, 0, "ui011201_01.png",
         "ui011502_03.png"},
    };
    for (const auto& c : cases) {
        add(c.group, 2, 10, false, c.type, c.option);
        // A new entry is last in the column even when it replaces one of its own group, as the
        // repeated Guard cases do.
        Node* shown = icon(column()->getChildrenCount() - 1);
        EXPECT_TRUE(shows(shown, c.icon)) << c.icon << c.option;
        EXPECT_FLOAT_EQ(shown->getGlobalZOrder(), 10);
        // The overlay, if any, comes before the turn number.
        if (c.overlay == nullptr) {
            EXPECT_EQ(shown->getChildrenCount(), 1u);
        } else {
            ASSERT_EQ(shown->getChildrenCount(), 2u);
            EXPECT_TRUE(shows(shown->getChildren().at(0), c.overlay)) << c.overlay;
            EXPECT_FLOAT_EQ(shown->getChildren().at(0)->getGlobalZOrder(), 10.1f);
        }
    }
}

// The rate is taken from 10000 each time. Without undoing the first entry, 10 % on top of 12000
// would give 13200 instead of 11000. Current HP scales along with the maximum: 5000, 6000, back to
// 5000, then 5500.
TEST_F(PanelStatusChangeTest, MaxHPUpRaisesTheMaximumAndIsUndoneFirstWhenReplaced) {
    panel->resumeHP(5000);
    add(StatusChangeGroup::MaxHPUp, 3, 20, false, StatusChangeType::MaxHPUp);
    EXPECT_EQ(panel->getMaxHP(), 12000);
    EXPECT_EQ(panel->getCurrentHP(), 6000);
    EXPECT_EQ(maxHPDigits(), "12000");
    EXPECT_EQ(panel->getOriginHP(), 10000);

    add(StatusChangeGroup::MaxHPUp, 3, 10, false, StatusChangeType::MaxHPUp);
    EXPECT_EQ(panel->getMaxHP(), 11000);
    EXPECT_EQ(panel->getCurrentHP(), 5500);
    EXPECT_EQ(panel->getStatusChangeCount(), 1);
    EXPECT_EQ(column()->getChildrenCount(), 1u);

    // Turn 3 takes three calls to end: 3 to 2, 2 to 1, and the call that finds 1 removes the entry
    // and takes back its HP.
    for (int turn = 0; turn < 3; ++turn)
        panel->updateStatusChange();
    EXPECT_EQ(panel->getStatusChangeCount(), 0);
    EXPECT_EQ(panel->getMaxHP(), 10000);
    EXPECT_EQ(panel->getCurrentHP(), 5000);
    EXPECT_EQ(hpDigits(), "5000");
    EXPECT_EQ(column()->getChildrenCount(), 0u);
}

// With restoring set, the maximum still rises but current HP must stay at 5000, where a fresh
// entry would scale it to 6000. The bar therefore falls from 1/2 to 5/12.
TEST_F(PanelStatusChangeTest, RestoredMaxHPUpKeepsCurrentHPWithoutPopUp) {
    panel->resumeHP(5000);
    add(StatusChangeGroup::MaxHPUp, 2, 20, true, StatusChangeType::MaxHPUp);
    EXPECT_EQ(panel->getMaxHP(), 12000);
    EXPECT_EQ(panel->getCurrentHP(), 5000);
    EXPECT_EQ(maxHPDigits(), "12000");
    EXPECT_EQ(hpDigits(), "5000");
    EXPECT_FLOAT_EQ(barScale(), 5000.0f / 12000);
    EXPECT_EQ(scene->getChildByTag(Panel::kHealLayerTag), nullptr);
}

TEST_F(PanelStatusChangeTest, CountdownShowsTheTurnsLeftAndEndsAtTurnOne) {
    add(StatusChangeGroup::Guard, 3, 50, false, StatusChangeType::GuardAll);
    add(StatusChangeGroup::STUp, 1, 20, false, StatusChangeType::STUp);
    add(StatusChangeGroup::HealUp, 0, 30);
    add(StatusChangeGroup::MaxHPUp, -2, 10, false, StatusChangeType::MaxHPUp);
    ASSERT_EQ(column()->getChildrenCount(), 4u);
    runSeconds(0.5f);
    EXPECT_EQ(icon(0)->getPosition(), Vec2(0, 75));

    // Guard goes to 2, STUp ends because it stood at 1, HealUp goes to -1 and MaxHPUp to -3. The
    // three icons left close the gap.
    panel->updateStatusChange();
    ASSERT_EQ(panel->getStatusChangeCount(), 3);
    EXPECT_EQ(panel->getStatusChangeData(StatusChangeGroup::STUp), nullptr);
    EXPECT_EQ(turnShown(0), "2");
    runSeconds(0.5f);
    EXPECT_EQ(icon(0)->getPosition(), Vec2(0, 50));
    EXPECT_EQ(icon(1)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(icon(2)->getPosition(), Vec2(0, -50));

    panel->updateStatusChange();
    panel->updateStatusChange();
    // Entries that start at 0 or below never reach 1 and never end; their numbers show no
    // digits below zero.
    ASSERT_EQ(panel->getStatusChangeCount(), 2);
    EXPECT_EQ(panel->getStatusChangeData(0)->getTurn(), -3);
    EXPECT_EQ(panel->getStatusChangeData(1)->getTurn(), -5);
    EXPECT_EQ(icon(0)->getChildByTag(0)->getChildrenCount(), 0u);
    // The MaxHPUp entry that started at -2 is still held, so its 10 % stays in force.
    EXPECT_EQ(panel->getMaxHP(), 11000);
}

TEST_F(PanelStatusChangeTest, CountdownAlsoCountsTheCharasDown) {
    BattleChara* leader = panel->getChara(CellPosition(1, 1));
    leader->addStatusChangeData(BattleCharaStatusChangeGroup::STUp, 1, 50);
    EXPECT_EQ(leader->getST(), 150);
    // The same call counts down the entries held by the charas: STUp at turn 1 ends and ST drops
    // from 150 to 100. No entry was added to the panel itself, so no column appears.
    panel->updateStatusChange();
    EXPECT_EQ(leader->getStatusChangeCount(), 0);
    EXPECT_EQ(leader->getST(), 100);
    EXPECT_EQ(column(), nullptr);
}

}  // namespace

/*
 * Drives the power-up menu's material selection through simulated touches and checks what the
 * player would see. Where a test needs sprite frames, locks, campaigns or coins, it sets them up
 * first, then opens the selection on top of the confirmation and taps cells. The outcome is read
 * back from the ordered list of box indices on the menu, from the nodes in the scroll content and
 * from the panel's texts, which have to agree.
 */
#include <gtest/gtest.h>

#include "GrowthTest.h"
#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "menu/chara_view/MenuStateTemplate_MultipleSelectCharaScrollView.h"

#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

// Tint of a cell that is already picked, locked, or shut out because ten others are picked; a cell
// free to pick is white.
const engine::Color3B kGrey(127, 127, 127);

class PowerUpMaterialTest : public GrowthTest {
protected:
    void openSelection(const std::vector<int32_t>& materials = {}) {
        // The confirmation comes first because it receives the materials, which the selection then
        // takes over as its starting picks. A failed ASSERT returns from this helper alone, so the
        // calling test would still run on.
        openConfirmation(materials);
        change(MenuStateHistory::Push, MenuState::Chara_PowerUp_MaterialSelect);
        ASSERT_EQ(menu->getState(), MenuState::Chara_PowerUp_MaterialSelect);
    }
    engine::Node* panel() const {
        return contents()->getChildByTag(MenuStateTemplate_MultipleSelectCharaScrollView::kPanelTag);
    }
    // The panel's value at height y (98 coins kept, 68 needed, 38 exp).
    engine::Node* panelValue(float y) const {
        for (engine::Node* child : panel()->getChildren()) {
            // The values share x 449 and differ in height alone. The comparison is exact, so a
            // label moved in the panel is no longer found and the result is null.
            if (child->getPosition() == engine::Vec2(449, y))
                return child;
        }
        return nullptr;
    }
    std::string neededCoins() const { return textOf(panelValue(68)); }
    std::string expectedExp() const { return textOf(panelValue(38)); }
    // The numbers of the badges, by the record of the cell each stands under.
    std::vector<std::pair<int, int>> badges() const {
        std::vector<std::pair<int, int>> found;
        for (int record = 0; record < 16; ++record) {
            engine::Node* cell = cellOf(record);
            if (cell == nullptr)
                continue;
            // A badge is a child of the scroll content rather than of its cell, so it is matched
            // by place: exactly half a cell height below the cell's position.
            const engine::Vec2 bottom = cell->getPosition() - engine::Vec2(0, cell->getContentSize().height / 2);
            for (engine::Node* child : content()->getChildren()) {
                if (child->getName() != "multipleSelect" || child->getPosition() != bottom)
                    continue;
                for (int n = 1; n <= 10; ++n) {
                    char frame[32];
                    std::snprintf(frame, sizeof frame, "mui020001_%02d.png", n);
                    if (frameNameOf(child, {frame}) == frame)
                        found.emplace_back(record, n);
                }
            }
        }
        return found;
    }
    // badges() knows a badge by its frame name, so tests that compare badges register the frames
    // before opening the screen.
    void addBadgeFrames() {
        std::vector<std::string> names;
        for (int n = 1; n <= 10; ++n) {
            char frame[32];
            std::snprintf(frame, sizeof frame, "mui020001_%02d.png", n);
            names.push_back(frame);
        }
        addFrames(names);
    }
};

TEST_F(PowerUpMaterialTest, PicksAreNumberedInOrderAndThePreviewFollows) {
    addBadgeFrames();
    openSelection();
    EXPECT_EQ(neededCoins(), "0");
    tapCell(3);
    tapCell(1);
    EXPECT_EQ(menu->getCharaMultipleSelectData(), (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(badges(), (std::vector<std::pair<int, int>>{{1, 2}, {3, 1}}));
    EXPECT_EQ(cellOf(3)->getColor(), kGrey);
    EXPECT_EQ(neededCoins(), "30");
    EXPECT_EQ(expectedExp(), "135");
    EXPECT_EQ(soundCount("mn_m00"), 2);
    EXPECT_EQ(textOf(panelValue(98)), "5000");
}

TEST_F(PowerUpMaterialTest, BaseTeamMembersAndLockedOnesAreRefused) {
    addBadgeFrames();
    openSelection();
    for (int record : {kBase, kInTeam, kLocked}) {
        const int refusals = soundCount("mn_m03");
        tapCell(record);
        EXPECT_EQ(soundCount("mn_m03") - refusals, 1) << record;
        EXPECT_TRUE(menu->getCharaMultipleSelectData().empty()) << record;
        EXPECT_EQ(neededCoins(), "0") << record;
    }
    EXPECT_TRUE(badges().empty());
}

TEST_F(PowerUpMaterialTest, TenPicksGreyTheOthersUntilOneIsUnpicked) {
    openSelection();
    std::vector<int> pickable;
    for (int record = 1; record < 16; ++record) {
        if (record != kLocked && record != kInTeam && cellOf(record) != nullptr)
            pickable.push_back(record);
    }
    // Ten picks fill the selection, and an eleventh cell has to meet the limit.
    ASSERT_GE(pickable.size(), 11u) << "too few cells are built";
    for (size_t i = 0; i < 10; ++i)
        tapCell(pickable[i]);
    ASSERT_EQ(menu->getCharaMultipleSelectData().size(), 10u);
    engine::Node* eleventh = cellOf(pickable[10]);
    EXPECT_EQ(eleventh->getColor(), kGrey);
    const int refusals = soundCount("mn_m03");
    tapCell(pickable[10]);
    EXPECT_EQ(soundCount("mn_m03") - refusals, 1);
    EXPECT_EQ(menu->getCharaMultipleSelectData().size(), 10u);

    // Tapping a picked cell drops it, which lifts the limit: the eleventh turns white again while
    // the locked one stays grey for its own reason.
    tapCell(pickable[0]);
    EXPECT_EQ(menu->getCharaMultipleSelectData().size(), 9u);
    EXPECT_EQ(cellOf(pickable[10])->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(cellOf(pickable[0])->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(cellOf(kLocked)->getColor(), kGrey);
    tapCell(pickable[10]);
    EXPECT_EQ(menu->getCharaMultipleSelectData().back(), pickable[10]);
}

TEST_F(PowerUpMaterialTest, UnpickRenumbersTheBadges) {
    addBadgeFrames();
    openSelection();
    for (int record : {1, 2, 3, 6})
        tapCell(record);
    // Taking out the second of four moves the later ones up: 3 goes from badge 3 to 2 and 6 from 4
    // to 3. Three materials cost 3 × 15 = 45.
    tapCell(2);
    EXPECT_EQ(menu->getCharaMultipleSelectData(), (std::vector<int32_t>{1, 3, 6}));
    EXPECT_EQ(badges(), (std::vector<std::pair<int, int>>{{1, 1}, {3, 2}, {6, 3}}));
    EXPECT_EQ(cellOf(2)->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(neededCoins(), "45");
}

TEST_F(PowerUpMaterialTest, EntryRebuildsTheSelectionWithoutCharactersLockedSince) {
    addBadgeFrames();
    // Locked before the screen opens, as the picks are checked on entry; 2 drops out of the
    // middle, and 3 and 1 keep their order.
    UserData::getInstance().getChara(2, CharaOwnerType::Player)->setLockFlag(true);
    openSelection({3, 2, 1});
    EXPECT_EQ(menu->getCharaMultipleSelectData(), (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(badges(), (std::vector<std::pair<int, int>>{{1, 2}, {3, 1}}));
    EXPECT_EQ(neededCoins(), "30");
}

TEST_F(PowerUpMaterialTest, ResetClearsTheSelectionAndThePreview) {
    addBadgeFrames();
    openSelection({1, 3});
    ASSERT_TRUE(tapText("リセット", panel()));
    EXPECT_TRUE(menu->getCharaMultipleSelectData().empty());
    EXPECT_TRUE(badges().empty());
    EXPECT_EQ(neededCoins(), "0");
    EXPECT_EQ(expectedExp(), "0");
    EXPECT_EQ(cellOf(1)->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(soundCount("mn_m01"), 1);
}

TEST_F(PowerUpMaterialTest, OkAndBackReturnToTheConfirmationWithTheSelection) {
    for (bool ok : {true, false}) {
        openSelection();
        // The second round relies on openSelection() clearing the first round's pick, since a tap
        // on a kept 1 would unpick it.
        tapCell(1);
        if (ok) {
            ASSERT_TRUE(tapText("OK", panel()));
        } else {
            // Back must also remove a node of this name from the menu, so an empty one is planted
            // here.
            menu->addChild(engine::Node::create(), 0, "detailsNode");
            pressBack();
            EXPECT_EQ(menu->getChildByName("detailsNode"), nullptr);
        }
        finishChange();
        EXPECT_EQ(menu->getState(), MenuState::Chara_PowerUp_Info) << ok;
        EXPECT_EQ(menu->getCharaMultipleSelectData(), std::vector<int32_t>{1}) << ok;
    }
}

TEST_F(PowerUpMaterialTest, CampaignsThatEndedAreDroppedAndStored) {
    giveCampaigns({{1, 10}, {3, 1000}});
    // Campaign 1 runs out at 10 and campaign 3 at 1000, so a jump of 20 ends the first alone.
    jumpClock(20);
    openSelection({1, 3});
    // Only the half cost runs: 2 × 5 × 3 = 30, halved.
    EXPECT_EQ(neededCoins(), "15");
    EXPECT_EQ(expectedExp(), "135");
    EXPECT_EQ(UserData::getInstance().getCampaignData().count(1), 0u);
    EXPECT_EQ(stored("menu_campaign").find("\"event_type\": 1"), std::string::npos);
    EXPECT_NE(stored("menu_campaign").find("\"event_type\": 3"), std::string::npos);
}

TEST_F(PowerUpMaterialTest, ShortageShowsTheNeededCoinsInRed) {
    loadUser({{"coin", 20}});
    openSelection({1});
    EXPECT_EQ(panelValue(68)->getColor(), engine::Color3B::WHITE);
    // One material at 15 is within the 20 coins; the second raises the cost to 30 and turns the
    // value red.
    tapCell(3);
    EXPECT_EQ(panelValue(68)->getColor(), engine::Color3B::RED);
}

TEST_F(PowerUpMaterialTest, LongPressOpensTheDetailsWithoutPicking) {
    openSelection();
    touchBegan(centreOf(cellOf(3)));
    // Held long enough to count as a long press, so the release that follows must not be taken for
    // a tap that picks the cell.
    runFrames(17);
    touchEnded(centreOf(cellOf(3)));
    runFrames(1);
    EXPECT_EQ(menu->getSelectedCharaID(), 203);
    EXPECT_EQ(menu->getSelectedCharaLv(), 2);
    EXPECT_EQ(menu->getSelectedDetailsCharaIndex(), 3);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Common_CharaDetailsByCharaID_WithLock);
    EXPECT_TRUE(menu->getCharaMultipleSelectData().empty());
}

}  // namespace
}  // namespace menu_scene_test

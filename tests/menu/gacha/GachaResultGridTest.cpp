/*
 * Checks the grid that shows the characters of a draw: where the icons stand, how they slide in,
 * what a tap or a hold does, and where the back button leads. The fixture stores a draw as box
 * indices in the menu and new flags in UserData, and the grid is built from both, so icon i stands
 * for box index i + 2. The animate flag has to be set before the grid is pushed, because opening
 * the grid uses it up.
 */
#include <gtest/gtest.h>

#include "GachaTest.h"
#include "data/UserData.h"
#include "menu/LongPressWatcher.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/gacha_shop/MenuState_Gacha_ShowDrawChara.h"

#include <functional>
#include <vector>

namespace menu_scene_test {
namespace {

// Eleven drawn characters at box indices 2 to 12, the first and the last new, reached from the
// rare gacha list.
class GachaResultGridTest : public GachaTest {
protected:
    void SetUp() override {
        GachaTest::SetUp();
        loadBox(13);
        openGacha(MenuState::Gacha_Rare);
        std::vector<int32_t>& drawn = menu->getGachaMultipleSelectData();
        drawn.clear();
        for (int32_t index = 2; index <= 12; ++index)
            drawn.push_back(index);
        std::vector<bool> flags(11, false);
        flags.front() = flags.back() = true;
        UserData::getInstance().getGachaNewFlag() = flags;
    }
    void openGrid(bool animate) {
        UserData::getInstance().setGachaLastAnimateFlag(animate);
        change(MenuStateHistory::Push, MenuState::Gacha_ShowDrawChara);
        ASSERT_EQ(menu->getState(), MenuState::Gacha_ShowDrawChara);
    }
    std::vector<MenuCharaSprite*> icons() const {
        std::vector<MenuCharaSprite*> found;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (auto* icon = dynamic_cast<MenuCharaSprite*>(node)) {
                found.push_back(icon);
                // The walk does not go below an icon. Results come in children order, which the
                // tests take as the order of the draw.
                return;
            }
            for (engine::Node* child : node->getChildren())
                walk(child);
        };
        walk(contents());
        return found;
    }
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        // The bounding box is in the parent's coordinates, so the parent has to convert it.
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
};

TEST_F(GachaResultGridTest, IconsStandFiveToARowWithNewMarks) {
    openGrid(false);
    const std::vector<MenuCharaSprite*> shown = icons();
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown[0]->getPosition(), engine::Vec2(-240, -100));
    EXPECT_EQ(shown[4]->getPosition(), engine::Vec2(240, -100));
    // Columns lie 120 apart from x = -240 and rows 120 apart from y = -100: icon 5 is in row 5 / 5
    // = 1 at -220, icon 10 in row 2 at -340, both in column 0.
    EXPECT_EQ(shown[5]->getPosition(), engine::Vec2(-240, -220));
    EXPECT_EQ(shown[10]->getPosition(), engine::Vec2(-240, -340));
    EXPECT_EQ(shown[10]->getOpacity(), 255);
    std::vector<bool> marked;
    for (MenuCharaSprite* icon : shown)
        marked.push_back(icon->getChildByName("newMark") != nullptr);
    EXPECT_EQ(marked, UserData::getInstance().getGachaNewFlag());
}

TEST_F(GachaResultGridTest, AfterTheRevealIconsSlideInOneByOneAndOnlyOnce) {
    openGrid(true);
    EXPECT_FALSE(UserData::getInstance().getGachaLastAnimateFlag());
    MenuCharaSprite* last = icons()[10];
    EXPECT_EQ(last->getPosition(), engine::Vec2(260, -340));
    EXPECT_EQ(last->getOpacity(), 0);
    // Each icon starts a tenth of a second after the one before it.
    const std::vector<MenuCharaSprite*> shown = icons();
    std::vector<int> startFrames(shown.size(), -1);
    // The last of eleven icons starts about 60 frames in, so 240 frames leave its slide time to
    // end.
    for (int frame = 0; frame < 240; ++frame) {
        for (size_t i = 0; i < shown.size(); ++i) {
            const engine::Vec2 start = MenuState_Gacha_ShowDrawChara::gridPlaceOf(static_cast<int>(i)) +
                                       engine::Vec2(500, 0);
            // Only the first frame away from the starting place is kept; later movement does not
            // overwrite it.
            if (startFrames[i] < 0 && shown[i]->getPosition() != start)
                startFrames[i] = frame;
        }
        runFrames(1);
    }
    for (size_t i = 1; i < shown.size(); ++i) {
        ASSERT_GE(startFrames[i - 1], 0);
        // A tenth of a second is 6 frames, give or take one for rounding. The assertion above
        // covers the earlier icon; a last icon that never moved still holds -1 and fails here.
        EXPECT_NEAR(startFrames[i] - startFrames[i - 1], 6, 1) << i;
    }
    EXPECT_EQ(last->getPosition(), engine::Vec2(-240, -340));
    EXPECT_EQ(last->getOpacity(), 255);
    EXPECT_EQ(soundCount("mn_m02"), 11);

    // Back from the details the grid stands at once.
    ASSERT_TRUE(tapVisible(icons()[3], "the fourth icon"));
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Chara_Box_CharaDetails);
    change(MenuStateHistory::Back, MenuState::None);
    EXPECT_EQ(icons()[10]->getPosition(), engine::Vec2(-240, -340));
}

TEST_F(GachaResultGridTest, TapOrHoldOpensTheDetailsOfThatCharacter) {
    openGrid(false);
    // A touch that begins beside the icons starts nothing.
    touchBegan(centreOf(icons()[4]) + engine::Vec2(100, 0));
    runFrames(LongPressWatcher::kFireFrame * 2);
    touchEnded(centreOf(icons()[4]) + engine::Vec2(100, 0));
    runFrames(1);
    EXPECT_EQ(menu->getState(), MenuState::Gacha_ShowDrawChara);

    // A hold opens the details before the release, which is then no tap.
    touchBegan(centreOf(icons()[6]));
    runFrames(LongPressWatcher::kFireFrame);
    // The finger is still down, so only the hold can have chosen the character: icon 6 is box
    // index 2 + 6 = 8.
    EXPECT_EQ(menu->getSelectedCharaIndex(), 8);
    EXPECT_EQ(menu->getSelectedCharaOwnerType(), CharaOwnerType::Player);
    touchEnded(centreOf(icons()[6]));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Box_CharaDetails);
    // Top page, rare list, grid and details; a second push by the release would make five.
    EXPECT_EQ(history().size(), 4u);

    // A release before the 17th frame is a tap, and the hold stops.
    change(MenuStateHistory::Back, MenuState::None);
    touchBegan(centreOf(icons()[1]));
    runFrames(3);
    touchEnded(centreOf(icons()[1]));
    EXPECT_EQ(menu->getSelectedCharaIndex(), 3);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Box_CharaDetails);
    EXPECT_EQ(history().size(), 4u);
}

TEST_F(GachaResultGridTest, BackReturnsToThePageOfTheDraw) {
    // The reveal of nothing stands between the page and the grid, as after a real draw.
    menu->getGachaMultipleSelectData().clear();
    change(MenuStateHistory::Push, MenuState::Gacha_Draw);
    runFrames(2);
    endAnimations();
    ASSERT_TRUE(runUntil([&] { return menu->getState() == MenuState::Gacha_ShowDrawChara; },
                         "the result grid"));
    finishChange();
    // The list was emptied above, so it needs an entry again for the last check to show that going
    // back clears it.
    menu->getGachaMultipleSelectData() = {2};
    const int sounds = soundCount("mn_m01");
    pressBack();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Gacha_Rare);
    // The reveal and the grid have both left the history; the two pages opened in SetUp remain.
    EXPECT_EQ(history(), (std::vector<int>{60, 62}));
    EXPECT_TRUE(menu->getGachaMultipleSelectData().empty());
    EXPECT_EQ(soundCount("mn_m01"), sounds + 1);
}

}  // namespace
}  // namespace menu_scene_test

/*
 * Checks the first two steps of a power-up: the list where the base is chosen and the screen that
 * shows the chosen base. The tests send real touches and then read the result from the menu's
 * state, its stored selection and the count of sounds played. In these checks mn_m00 marks an
 * accepted touch and mn_m03 a refused one. The base info fixture builds on the list fixture and
 * reaches its screen through the list, so that going back has the usual screens beneath it.
 */
#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "data/UserData.h"
#include "engine/Node.h"
#include "menu/CharaGridTest.h"
#include "menu/MenuStateTable.h"
#include "menu/StandInScreen.h"
#include "menu/growth/MenuState_Chara_PowerUp.h"
#include "menu/growth/MenuState_Chara_PowerUp_BaseInfo.h"
#include "ui/MenuStandardButton.h"

#include <algorithm>
#include <string>

namespace menu_scene_test {
namespace {

// Two own characters: record 0 is chara 103 at its maximum level 30 (it has no stock skill
// to raise, so it cannot be powered up), record 1 chara 101 at level 5.
class PowerUpBaseTest : public CharaGridTest {
protected:
    void SetUp() override {
        CharaGridTest::SetUp();
        // The details and the confirmation are just destinations here, so StandInScreen is enough
        // to show that they were reached.
        for (MenuState number : {MenuState::Chara_Box_CharaDetails, MenuState::Chara_PowerUp_Info})
            MenuStateTable::getInstance().add(number, &StandInScreen::create);
        // The chrome fixture scripts the power-up list; these tests need the real screens.
        MenuStateTable::getInstance().add(MenuState::Chara_PowerUp,
                                          &MenuState_Chara_PowerUp::create);
        MenuStateTable::getInstance().add(MenuState::Chara_PowerUp_BaseInfo,
                                          &MenuState_Chara_PowerUp_BaseInfo::create);
        loadPlayerData(json11::Json::object{
            {"result_code", 0},
            {"result",
             json11::Json::object{
                 {"chara_info",
                  json11::Json::object{
                      {"data",
                       json11::Json::array{
                           json11::Json::object{{"id", 1}, {"chara_id", 103}, {"chara_lv", 30}},
                           json11::Json::object{{"id", 2}, {"chara_id", 101}, {"chara_lv", 5}},
                       }}}}}},
        });
        // The help window shows once; these tests look past it.
        UserData::getInstance().setBool("tutorial_power_up", true);
    }

    // The built cell showing record index, or null.
    engine::Node* cellOf(int index) const {
        // The cell is recognised by its colour and not by its tag. Record 0 cannot grow and is
        // drawn grey, record 1 is white, so index 0 returns the first grey cell and other values
        // the first white one. This works just for this box of two with one refused character.
        for (int tag : cellTags()) {
            engine::Node* cell = content()->getChildByTag(tag);
            const bool grey = cell->getColor() != engine::Color3B::WHITE;
            if (grey == (index == 0))
                return cell;
        }
        return nullptr;
    }
    // The parent converts the point, because a bounding box is given in the parent's coordinates.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
    // Holds a touch at point for frames frames, then lifts it there.
    void hold(const engine::Vec2& point, int frames) {
        touchBegan(point);
        runFrames(frames);
        touchEnded(point);
        // The release is handled in this last frame; without it a check right after hold would be
        // too early.
        runFrames(1);
    }
};

TEST_F(PowerUpBaseTest, EveryEntryStartsANewPowerUp) {
    // Leftovers of an earlier power-up are planted first, so the checks below show that entering
    // the list removes them and does not merely find them empty.
    menu->setSelectedCharaIndex(1);
    menu->getCharaMultipleSelectData() = {0};
    open(MenuState::Chara_PowerUp);
    EXPECT_EQ(menu->getSelectedCharaIndex(), -1);
    EXPECT_EQ(menu->getSelectedCharaOwnerType(), CharaOwnerType::Player);
    EXPECT_TRUE(menu->getCharaMultipleSelectData().empty());
    EXPECT_EQ(cellTags().size(), 2u);
    ASSERT_NE(findNodeByText("強化するキャラを選択"), nullptr);
}

TEST_F(PowerUpBaseTest, TapChoosesABaseAndRefusesOneThatCannotGrow) {
    open(MenuState::Chara_PowerUp);
    ASSERT_NE(cellOf(0), nullptr);
    // Two frames are far below the long-press time, so this counts as a tap. The grey character
    // answers with the refusal sound, and the selection stays at -1.
    hold(centreOf(cellOf(0)), 2);
    EXPECT_EQ(soundCount("mn_m03"), 1);
    EXPECT_EQ(menu->getSelectedCharaIndex(), -1);

    // The same tap on the white cell is accepted: it stores index 1 and leads on to the base info.
    hold(centreOf(cellOf(1)), 2);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_PowerUp_BaseInfo);
    EXPECT_EQ(menu->getSelectedCharaIndex(), 1);
    EXPECT_EQ(soundCount("mn_m00"), 1);
}

TEST_F(PowerUpBaseTest, LongPressOpensDetailsOnlyFromTheSeventeenthFrame) {
    open(MenuState::Chara_PowerUp);
    // Sixteen frames are still a tap (of the grey character: refused).
    hold(centreOf(cellOf(0)), LongPressWatcher::kFireFrame - 1);
    EXPECT_EQ(menu->getState(), MenuState::Chara_PowerUp);
    EXPECT_EQ(soundCount("mn_m03"), 1);

    // Even the grey character's details open; the release is no tap.
    touchBegan(centreOf(cellOf(0)));
    // The long press fires while the finger is still down, so the selection and the sound are
    // checked before the touch ends.
    runFrames(LongPressWatcher::kFireFrame);
    EXPECT_EQ(menu->getSelectedCharaIndex(), 0);
    EXPECT_EQ(soundCount("mn_m00"), 1);
    touchEnded(centreOf(cellOf(0)));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Box_CharaDetails);
    // Both counts are the same as before the release: the one refusal comes from the short hold
    // above, and the one mn_m00 from the long press.
    EXPECT_EQ(soundCount("mn_m03"), 1);
    EXPECT_EQ(soundCount("mn_m00"), 1);

    // Back to the list: the selection is reset again.
    pressBack();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_PowerUp);
    EXPECT_EQ(menu->getSelectedCharaIndex(), -1);
}

TEST_F(PowerUpBaseTest, HeldFingerDoesNothingAfterBackLeavesTheList) {
    // The box is opened first to give the back button a screen to return to.
    open(MenuState::Chara_Box);
    change(MenuStateHistory::Push, MenuState::Chara_PowerUp);
    touchBegan(centreOf(cellOf(1)));
    runFrames(2);
    pressBack();
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Chara_Box);
    // Twice the long-press time passes with the finger still down, so a watcher that outlived the
    // list would have fired by now.
    runFrames(LongPressWatcher::kFireFrame * 2);
    // The finger lifts over the screen that is now showing, which must not take the end of this
    // old touch as a tap of its own.
    touchEnded(centreOf(content()));
    runFrames(1);
    EXPECT_EQ(menu->getState(), MenuState::Chara_Box);
    EXPECT_EQ(soundCount("mn_m00"), 0);
}

TEST_F(PowerUpBaseTest, HelpWindowOnlyOnTheFirstVisit) {
    // Undoes the flag that SetUp sets, so this opening counts as the first visit. The list sets
    // the flag itself, and that is what keeps the window away on later visits.
    UserData::getInstance().setBool("tutorial_power_up", false);
    open(MenuState::Chara_PowerUp);
    EXPECT_TRUE(UserData::getInstance().getBool("tutorial_power_up", false));
}

class PowerUpBaseInfoTest : public PowerUpBaseTest {
protected:
    void openBase(int index) {
        open(MenuState::Chara_PowerUp);
        // Must follow the opening of the list, which resets the index to -1.
        menu->setSelectedCharaIndex(index);
        change(MenuStateHistory::Push, MenuState::Chara_PowerUp_BaseInfo);
    }
    engine::Vec2 worldOfViewY(float viewY) const {
        // View positions count down from the top while the engine counts up from the bottom. A
        // viewY of height / 2 - 214 therefore becomes a world y of height / 2 + 214, which is
        // above the middle.
        const float height = GameManager::getInstance().getSize().height;
        // At the left edge, beside the button row, which takes the touches on it.
        return engine::Vec2(5, height - viewY);
    }
};

TEST_F(PowerUpBaseInfoTest, TitleShowsNumberNameAndOneStarPerRarity) {
    openBase(0);
    engine::Node* title = contents()->getChildByTag(MenuScene::kTitleBarTag);
    ASSERT_NE(title, nullptr);
    engine::Node* number = findNodeByText("NO.103", title);
    ASSERT_NE(number, nullptr);
    const float w = title->getContentSize().width;
    const float h = title->getContentSize().height;
    EXPECT_EQ(number->getPosition(), engine::Vec2(170, h / 2 + 2));
    // The stars have no text to search for, so they are picked out by their anchor and their
    // height in the bar. Another child with the same anchor and height would be counted as a star.
    std::vector<float> starXs;
    for (engine::Node* child : title->getChildren()) {
        if (child->getAnchorPoint() == engine::Vec2::ANCHOR_MIDDLE_TOP &&
            child->getPosition().y == h - 12)
            starXs.push_back(child->getPosition().x);
    }
    // Five stars, 18 apart, with the last one 48 from the right edge. The comparison also fixes
    // their order among the children, from left to right.
    EXPECT_EQ(starXs, (std::vector<float>{w - 120, w - 102, w - 84, w - 66, w - 48}));
}

TEST_F(PowerUpBaseInfoTest, SelectionIsClearedOnlyAfterAFinishedPowerUp) {
    struct Case {
        bool poweredUp;
        bool keepsSelection;
    };
    // Both cases go forward and come back. Without a finished power-up the materials survive the
    // return; with one they are dropped, since they have been used up. The flag is down after
    // both, so one power-up cannot clear a later selection.
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        openBase(1);
        menu->getCharaMultipleSelectData() = {0};
        // Set by hand before leaving, because the screen opened next is a StandInScreen and does
        // no power-up.
        menu->setIsPowerUped(c.poweredUp);
        change(MenuStateHistory::Push, MenuState::Chara_PowerUp_Info);
        change(MenuStateHistory::Back, MenuState::None);
        EXPECT_EQ(menu->getState(), MenuState::Chara_PowerUp_BaseInfo);
        EXPECT_EQ(menu->getCharaMultipleSelectData().empty(), !c.keepsSelection) << c.poweredUp;
        EXPECT_FALSE(menu->getIsPowerUped());
    }
}

TEST_F(PowerUpBaseInfoTest, ButtonLeadsToTheConfirmation) {
    openBase(1);
    ASSERT_TRUE(tapVisible(findNodeOfType<MenuStandardButton>(contents()), "the button"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_PowerUp_Info);
}

TEST_F(PowerUpBaseInfoTest, LongPressOnlyInTheMiddleBand) {
    // The band is measured from the middle of the screen, so the cases depend on the height and
    // not on fixed positions.
    const float height = GameManager::getInstance().getSize().height;
    struct Case {
        float viewY;
        bool opens;
    };
    // A distance of 214 from the middle still opens the details on both sides, while 215 above and
    // 215.5 below do not.
    for (const Case& c : {Case{height / 2 - 214, true}, Case{height / 2 + 214, true},
                          Case{height / 2 - 215, false}, Case{height / 2 + 215.5f, false}}) {
        openBase(1);
        hold(worldOfViewY(c.viewY), LongPressWatcher::kFireFrame);
        finishChange();
        // Comparing with c.opens checks both directions: a touch outside the band has to leave the
        // screen where it is.
        EXPECT_EQ(menu->getState() == MenuState::Chara_Box_CharaDetails, c.opens) << c.viewY;
        EXPECT_EQ(menu->getSelectedCharaIndex(), 1);
    }
    // A shorter hold in the band is nothing.
    openBase(1);
    // One frame short of the long press. A tap means nothing on this band, so the screen must not
    // change.
    hold(worldOfViewY(height / 2), LongPressWatcher::kFireFrame - 1);
    EXPECT_EQ(menu->getState(), MenuState::Chara_PowerUp_BaseInfo);
}

}  // namespace
}  // namespace menu_scene_test

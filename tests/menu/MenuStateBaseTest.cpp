/*
 * Drives a running menu with touches, keys and state changes to check what a screen gets from its
 * base: going back, closing a sort window and receiving touches. Scripted screens log their calls
 * in the journal as state number and method, such as "9 goBack", and the tests compare that log,
 * the history and the sounds played. A state change takes frames to complete, so a test that
 * starts one through the back key calls finishChange() before it looks at the new state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MenuSceneTest.h"
#include "StandInScreen.h"
#include "menu/MenuStateTable.h"
#include "menu/chara_view/MenuCharaSortWindowBase.h"

namespace menu_scene_test {
namespace {

using Flag = MenuScene::Flag;

// A sort window that closes itself, as the character lists' windows do.
class ClosingSortWindow : public MenuCharaSortWindowBase {
public:
    // The callback is kept by the window it captures, so the bare pointer is enough. It is set
    // before init so that the window is complete once created.
    static ClosingSortWindow* create() {
        auto* window = new ClosingSortWindow();
        window->mCloseCallback = [window] { window->removeFromParent(); };
        return engine::finishCreate(window, window->init());
    }
};

int countOf(const std::vector<std::string>& list, const std::string& entry) {
    return static_cast<int>(std::count(list.begin(), list.end(), entry));
}

// A menu on the home screen with quest type 9 pushed over it.
class MenuScreenBaseTest : public MenuSceneTest {
protected:
    // Both screens are scripted first because entering and pushing create them. The journal is
    // cleared last, so a test sees just the calls it causes itself.
    void SetUp() override {
        MenuSceneTest::SetUp();
        script(MenuState::Home);
        script(MenuState::Home_QuestType);
        ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
        change(MenuStateHistory::Push, MenuState::Home_QuestType);
        journal.clear();
    }
    // Hangs the window under a tagged holder, the node the menu looks for. Closing removes the
    // window but not the holder, so an empty holder tells a test that the window has closed.
    engine::Node* openSortWindow() {
        engine::Node* holder = engine::Node::create();
        holder->setTag(MenuScene::kSortWindowHolderTag);
        holder->addChild(ClosingSortWindow::create());
        contents()->addChild(holder);
        return holder;
    }
};

TEST_F(MenuScreenBaseTest, ScreenOverridingNothingIsShownAndLeftWithTheDefaults) {
    MenuStateTable::getInstance().add(MenuState::Home_AreaSelect, &StandInScreen::create);
    change(MenuStateHistory::Push, MenuState::Home_AreaSelect);
    ASSERT_NE(dynamic_cast<StandInScreen*>(menu->getMenuState().get()), nullptr);
    // The default touch hook claims nothing.
    tap(engine::Vec2(320, 480));
    pressBack();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home_QuestType);
    // Home is 1 and the quest type screen 9. The pushed area screen, 10, has been taken off again.
    EXPECT_EQ(history(), (std::vector<int>{1, 9}));
    EXPECT_EQ(countOf(soundsPlayed(), "mn_m01.ogg"), 1);
}

TEST_F(MenuScreenBaseTest, BackKeyReachesTheScreenOnlyWhenNothingStandsInTheWay) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool reaches;
    };
    // A change under way and the touch blocker each keep the key from the screen. The
    // changeState() call only starts its change, so the key is pressed in the middle of it.
    const Case cases[] = {
        {"idle", [] {}, true},
        {"during a change", [this] { menu->changeState(MenuStateHistory::Push, MenuState::Home); },
         false},
        {"behind the touch blocker", [this] { menu->createAndAddDisabler(false); }, false},
    };
    for (const Case& c : cases) {
        journal.clear();
        c.arrange();
        pressBack();
        EXPECT_EQ(countOf(journal, "9 goBack"), c.reaches ? 1 : 0) << c.name;
        finishChange();
        // Undoes what the case left behind, since the next one must start on the quest type screen
        // with no blocker. The idle case has gone back to Home and the second case has pushed
        // Home, so both need the push below.
        if (menu->getDisablerCount() > 0)
            menu->removeDisabler();
        if (menu->getState() != MenuState::Home_QuestType)
            change(MenuStateHistory::Push, MenuState::Home_QuestType);
    }
}

TEST_F(MenuScreenBaseTest, OtherKeysDoNothing) {
    pressKey(static_cast<engine::EventKeyboard::KeyCode>(7));
    // Gives a key that was wrongly accepted two frames to show up in the journal.
    runFrames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(MenuScreenBaseTest, BackGoesBackWithTheBackSoundEvenWhenRefused) {
    pressBack();
    EXPECT_EQ(countOf(soundsPlayed(), "mn_m01.ogg"), 1);
    // A second back during the change is refused but still sounds.
    current()->goBack();
    // This back was called on the screen directly, because the key does not reach a screen during
    // a change. The count runs on from the first back, and the history below shows that just one
    // step was taken.
    EXPECT_EQ(countOf(soundsPlayed(), "mn_m01.ogg"), 2);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    EXPECT_EQ(history(), std::vector<int>{1});
}

TEST_F(MenuScreenBaseTest, BackClosesAnOpenSortWindowAndTheScreenStays) {
    engine::Node* holder = openSortWindow();
    pressBack();
    EXPECT_TRUE(holder->getChildren().empty());
    EXPECT_FALSE(menu->getChangingSceneFlag());
    // Closing the window is not a step back: no change starts and the back sound stays silent.
    EXPECT_EQ(countOf(soundsPlayed(), "mn_m01.ogg"), 0);
    // With the window closed, the next back leaves.
    pressBack();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
}

TEST_F(MenuScreenBaseTest, NewScreenRemovesALeftOverSortWindowHolder) {
    openSortWindow();
    ScreenScript keeping;
    // Starts as true so that the test also fails if the init hook never runs.
    bool holderAtInit = true;
    // A screen that keeps the old nodes would still see the holder: it is gone before init.
    keeping.then["init"] = [&] {
        holderAtInit = contents()->getChildByTag(MenuScene::kSortWindowHolderTag) != nullptr;
    };
    script(MenuState::Home_AreaSelect, keeping);
    change(MenuStateHistory::Push, MenuState::Home_AreaSelect);
    EXPECT_FALSE(holderAtInit);
}

TEST_F(MenuScreenBaseTest, TouchesReachTheScreenThatClaimsThem) {
    const engine::Vec2 point(320, 480);
    touchBegan(point);
    touchMoved(point);
    touchEnded(point);
    touchBegan(point);
    touchCancelled(point);
    // A cancelled touch reaches the screen as onTouchEnded, so a screen has one place to finish a
    // touch.
    EXPECT_EQ(journal, (Journal{"9 onTouchBegan", "9 onTouchMoved", "9 onTouchEnded",
                                "9 onTouchBegan", "9 onTouchEnded"}));

    ScreenScript unclaiming;
    unclaiming.claimTouches = false;
    script(MenuState::Home_AreaSelect, unclaiming);
    change(MenuStateHistory::Push, MenuState::Home_AreaSelect);
    journal.clear();
    touchBegan(point);
    touchMoved(point);
    touchEnded(point);
    // A screen that does not claim the touch at its start hears nothing more of it, neither the
    // move nor the end.
    EXPECT_EQ(journal, Journal{"10 onTouchBegan"});
}

}  // namespace
}  // namespace menu_scene_test

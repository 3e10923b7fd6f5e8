/*
 * Opens the dialogs of MenuNotice on a running menu and checks their texts, their buttons and the
 * moment their answer takes effect. A test opens a dialog, runs 0.3 s so that the window is up,
 * then taps a button and looks at the result directly after the tap.
 */
#include <gtest/gtest.h>

#include "MenuSharedPatternsTest.h"
#include "app/GameManager.h"
#include "menu/MenuNotice.h"
#include "ui/WindowBase.h"
#include "ui/WindowQueue.h"

#include <algorithm>
#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

using MenuNoticeTest = MenuSharedPatternsTest;

TEST_F(MenuNoticeTest, NoticeShowsOverACurtainAndActsAfterItsClose) {
    bool windowGoneFirst = false;
    int calls = 0;
    MenuNotice::notice(menu, "notice_key", [&] {
        ++calls;
        // Read inside the callback, because after the tap the count alone could not tell whether
        // the window went before or after the action.
        windowGoneFirst = WindowQueue::getInstance().getWindowCount() == 0;
    });
    runSeconds(0.3f);
    ASSERT_NE(shownWindow(), nullptr);
    EXPECT_TRUE(shownWindow()->getGlayOutFlag());
    const engine::Size size = GameManager::getInstance().getSize();
    EXPECT_EQ(shownWindow()->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
    const std::vector<std::string> texts = shownWindowTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "お知らせ"), texts.end());
    EXPECT_EQ(shownWindowButtons(), std::vector<std::string>{"OK"});
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(tapWindowButton("OK"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(windowGoneFirst);
}

TEST_F(MenuNoticeTest, ConfirmationGivesYesAsZeroAndNoAsOne) {
    for (int pressed : {0, 1}) {
        // Starts outside the two answers, so a callback that never runs cannot pass for button 0.
        int answer = -1;
        MenuNotice::confirm(menu, "notice_key", [&answer](int index) { answer = index; });
        runSeconds(0.3f);
        EXPECT_EQ(shownWindowButtons(), (std::vector<std::string>{"はい", "いいえ"}));
        ASSERT_TRUE(tapWindowButton(pressed));
        EXPECT_EQ(answer, pressed);
    }
}

TEST_F(MenuNoticeTest, GrowthErrorGoesBackOneScreenBehindATouchBlocker) {
    // Gives the error a screen to go back from: the history is Home, then Chara, and one step back
    // lands on Home.
    change(MenuStateHistory::Push, MenuState::Chara);
    MenuNotice::growthError(menu);
    runSeconds(0.3f);
    EXPECT_EQ(menu->getDisablerCount(), 1);
    const std::vector<std::string> texts = shownWindowTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "エラー"), texts.end());
    ASSERT_TRUE(tapWindowButton("OK"));
    // The blocker is gone right after the tap, before the change back to Home has run its course.
    EXPECT_EQ(menu->getDisablerCount(), 0);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
}

}  // namespace
}  // namespace menu_scene_test

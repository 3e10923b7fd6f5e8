/*
 * Opens the menu scene's pop-up windows by direct calls, taps them and checks what they show and
 * leave behind: texts, screen history, sounds, stored flags and drawing levels. The fixture loads
 * its own text table and can fill the player's box. A typical test sets up data, enters the menu
 * as after a login, opens a window and lets simulated time pass before checking, since windows
 * open and close over several frames. The numbers in history() are the screens' state values, with
 * Home as 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuChromeTest.h"
#include "app/GameManager.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "ui/GZOrderManager.h"
#include "ui/WindowBase.h"
#include "ui/WindowQueue.h"

namespace menu_scene_test {
namespace {

using Flag = MenuScene::Flag;

class MenuDialogsTest : public MenuChromeTest {
protected:
    void SetUp() override {
        MenuChromeTest::SetUp();
        // The two body texts differ, so a test can tell from the dialog which case was chosen. The
        // %d takes the number of characters over the limit.
        writeMaster("localize_ja.txt",
                    "\"close\" = \"閉じる\";\n"
                    "\"menu/gacha/chara_box_max\" = \"BOXが一杯です\";\n"
                    "\"menu/gacha/chara_over_num\" = \"上限を%d体超えています\";\n"
                    "\"menu/gacha/chara_box_max_text_quest\" = \"クエストに行けません\";\n"
                    "\"menu/gacha/chara_box_max_text_gacha\" = \"ガチャを引けません\";\n"
                    "\"menu/gacha/chara_box_expansion\" = \"拡張\";\n"
                    "\"menu/gacha/chara_box_intensification\" = \"強化\";\n"
                    "\"menu/gacha/chara_box_sale\" = \"売却\";\n");
        // Reads the table just written. A test that rewrites the file has to call load() again for
        // its texts to count.
        vlt::LocalizeString::getInstance()->load();
    }
    // The player's box holding count characters.
    void fillBox(int count) {
        // IDs run from 1 to count and so stay distinct, while the characters share one chara_id.
        // The tests' numbers put the limit at 100: 105 characters show as 5 over, and 100 show no
        // excess.
        json11::Json::array charas;
        for (int id = 1; id <= count; ++id)
            charas.push_back(json11::Json::object{{"id", id}, {"chara_id", 31}});
        loadPlayerData(json11::Json::object{
            {"result_code", 0},
            {"result", json11::Json::object{{"chara_info", json11::Json::object{{"data", charas}}}}},
        });
    }
    // Looked up afresh on each call, so a null result is how the tests see that the dialog has
    // closed.
    engine::Node* boxMaxWindow() const { return menu->getChildByName("box_max_window"); }
    void openBoxMax() {
        menu->createBoxMaxAlertWindow();
        // Lets the opening animation finish; the first test expects the window at exactly full
        // scale afterwards.
        runSeconds(0.3f);
    }
    engine::Node* retryWindow() const { return menu->getChildByName("menu_retry_window"); }
    // Button 0 is the retry and button 1 the no. A missing window is reported with ADD_FAILURE
    // because ASSERT macros need a void function; the false result then stops the caller's
    // ASSERT_TRUE.
    bool tapRetryButton(int index) {
        auto* window = dynamic_cast<WindowBase*>(retryWindow());
        if (window == nullptr) {
            ADD_FAILURE() << "no retry window";
            return false;
        }
        return tapVisible(window->getButton(index), "the retry window's button");
    }
};

TEST_F(MenuDialogsTest, BoxFullOnHomeShowsTheExcessAndTheQuestText) {
    fillBox(105);
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    openBoxMax();
    ASSERT_NE(boxMaxWindow(), nullptr);
    // The order counts: title, excess, reason, then the three ways out. 105 characters against 100
    // put 5 into the %d text.
    EXPECT_EQ(textsUnder(boxMaxWindow()),
              (std::vector<std::string>{"BOXが一杯です", "上限を5体超えています", "クエストに行けません",
                                        "拡張", "強化", "売却"}));
    EXPECT_EQ(boxMaxWindow()->getScaleY(), 1);
}

TEST_F(MenuDialogsTest, BoxFullOnAGiftShowsTheReceivingTextAndNoExcessWhenNone) {
    fillBox(100);
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    change(MenuStateHistory::Push, MenuState::Home_GiftBox_Details);
    openBoxMax();
    const std::vector<std::string> texts = textsUnder(boxMaxWindow());
    // With exactly 100 characters the excess line is left out, so five of the usual six texts
    // remain and the reason moves up to index 1.
    ASSERT_EQ(texts.size(), 5u);
    // rfind with position 0 equal to 0 means "starts with"; whatever follows the prefix is left
    // open.
    EXPECT_EQ(texts[1].rfind("キャラBOXが一杯で\nキャラを受け取ることができません。", 0), 0u) << texts[1];
    change(MenuStateHistory::Back, MenuState::None);
}

TEST_F(MenuDialogsTest, BoxFullElsewhereShowsTheGachaTextAndADataPatternCannotBreakIt) {
    fillBox(101);
    // A %s where the excess is a number would make printf-style formatting read an int as a
    // pointer. The dialog is expected to show such a pattern as it stands. The other texts still
    // come from the first load, as texts[2] shows.
    writeMaster("localize_ja.txt", "\"menu/gacha/chara_over_num\" = \"%s体超え\";\n");
    vlt::LocalizeString::getInstance()->load();
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    change(MenuStateHistory::Push, MenuState::Home_QuestType);
    openBoxMax();
    const std::vector<std::string> texts = textsUnder(boxMaxWindow());
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[1], "%s体超え");
    EXPECT_EQ(texts[2], "ガチャを引けません");
}

TEST_F(MenuDialogsTest, BoxFullWaysOutCloseTheDialogAndPushTheirScreen) {
    fillBox(105);
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    // A selection left over from before, which taking a way out has to empty before the next
    // screen uses it.
    menu->getCharaMultipleSelectData() = {3, 4};
    openBoxMax();
    ASSERT_TRUE(tapText("売却", boxMaxWindow()));
    // A second way out while it closes does not count.
    runFrames(1);
    // The result is not asserted, because the button may no longer take taps. What counts is that
    // 58, the screen behind this button, is missing from the history below.
    tapText("拡張", boxMaxWindow());
    runSeconds(0.3f);
    EXPECT_EQ(boxMaxWindow(), nullptr);
    EXPECT_EQ(menu->getChildByName("box_max_curtain"), nullptr);
    finishChange();
    EXPECT_EQ(history(), (std::vector<int>{1, 40}));
    EXPECT_TRUE(menu->getCharaMultipleSelectData().empty());

    // Opening the dialog again on screen 40 shows that the ignored second tap left nothing
    // blocked: the same button now works and pushes 58.
    openBoxMax();
    ASSERT_TRUE(tapText("拡張", boxMaxWindow()));
    runSeconds(0.3f);
    finishChange();
    EXPECT_EQ(history(), (std::vector<int>{1, 40, 58}));
}

TEST_F(MenuDialogsTest, TapBesideTheBoxFullDialogClosesItWithTheBackSound) {
    fillBox(105);
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    openBoxMax();
    // A point near the screen's corner, outside the dialog.
    tap(engine::Vec2(10, 10));
    runSeconds(0.3f);
    EXPECT_EQ(boxMaxWindow(), nullptr);
    EXPECT_EQ(soundCount("mn_m01"), 1);
    EXPECT_EQ(history(), std::vector<int>{1});
}

TEST_F(MenuDialogsTest, RetryWindowsResendTheQueueFrontOrRunTheirNo) {
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    // Takes the next drawing level and gives it straight back, just to learn its value. The last
    // check takes one again: the same value proves that both retry windows returned theirs.
    const float freeLevel = GZOrderManager::getInstance().pushBack();
    GZOrderManager::getInstance().popBack();
    // Left unanswered, so this request stays at the front of the queue and is the one a retry
    // sends again.
    GameManager::getInstance().sendRequest("get_user_info", json11::Json::object{});
    runFrames(1);
    ASSERT_EQ(server->receivedNames(), std::vector<std::string>{"get_user_info"});

    menu->createAndAddRetryWindow();
    // It stands beside the window queue, not in it.
    EXPECT_EQ(WindowQueue::getInstance().getWindowCount(), 0);
    EXPECT_EQ(textsUnder(retryWindow()).front(), "通信に失敗しました\nリトライします");
    ASSERT_TRUE(tapRetryButton(0));
    runFrames(1);
    EXPECT_EQ(retryWindow(), nullptr);
    EXPECT_EQ(server->receivedNames(),
              (std::vector<std::string>{"get_user_info", "get_user_info"}));

    int noes = 0;
    menu->createAndAddRetryYesNoWindow([&] { ++noes; });
    ASSERT_TRUE(tapRetryButton(1));
    runFrames(1);
    EXPECT_EQ(noes, 1);
    EXPECT_EQ(retryWindow(), nullptr);
    // Still two requests: the no runs its callback and sends nothing.
    EXPECT_EQ(server->receivedNames().size(), 2u);
    EXPECT_EQ(GZOrderManager::getInstance().pushBack(), freeLevel);
}

TEST_F(MenuDialogsTest, HelpWindowShowsOnceAfterTheChangeAndHoldsTouchesUntilClosed) {
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    int continued = 0;
    menu->changeState(MenuStateHistory::Push, MenuState::Home_QuestType);
    // Called while the change is still running. The flag is set and stored and touches are held at
    // once, but the window itself waits for the change to end.
    menu->createAndAddMenuTutorialWindow("tutorial_quest", 11, "閉じる", [&] { ++continued; });
    EXPECT_TRUE(UserData::getInstance().getBool("tutorial_quest", false));
    EXPECT_NE(stored("local_json").find("tutorial_quest"), std::string::npos);
    EXPECT_EQ(menu->getDisablerCount(), 1);
    runFrames(2);
    EXPECT_EQ(shownWindow(), nullptr);
    finishChange();
    runFrames(1);
    ASSERT_NE(shownWindow(), nullptr);
    EXPECT_EQ(shownWindowButtons(), std::vector<std::string>{"閉じる"});

    // Closing the window runs the callback and releases the hold on touches taken when the window
    // was requested.
    ASSERT_TRUE(tapWindowButton("閉じる"));
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(menu->getDisablerCount(), 0);

    // The short form: once seen, never again.
    menu->createAndAddMenuTutorialWindow("tutorial_quest", 11);
    runFrames(2);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(menu->getDisablerCount(), 0);
    // A key not seen before, so the window does appear, with the close text as its default button.
    menu->createAndAddMenuTutorialWindow("tutorial_gacha", 14);
    runFrames(2);
    EXPECT_EQ(shownWindowButtons(), std::vector<std::string>{"閉じる"});
}

TEST_F(MenuDialogsTest, TitleBarBackButtonGoesBackFromTheCurrentScreen) {
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    change(MenuStateHistory::Push, MenuState::Home_QuestType);
    engine::Node* bar = menu->createAndAddTitleWindow("クエスト");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getTag(), MenuScene::kTitleBarTag);
    EXPECT_EQ(bar->getBoundingBox().getMinY(), -72);
    EXPECT_NE(findNodeByText("クエスト", bar), nullptr);

    menu->setBackButtonVisible(false);
    EXPECT_FALSE(findNode("title_back_button", bar)->isVisible());
    menu->setBackButtonVisible(true);
    // Drops the entries made so far, so that front() is the first thing the tap caused. An entry
    // is the screen's number and the call it received; 9 is Home_QuestType.
    journal.clear();
    ASSERT_TRUE(tapNamed("title_back_button"));
    EXPECT_EQ(journal.front(), "9 goBack");
    finishChange();
    EXPECT_EQ(history(), std::vector<int>{1});
}

TEST_F(MenuDialogsTest, TouchDisablerDimsAndSwallowsTouches) {
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    engine::Node* cover = menu->createAndAddTouchDisabler();
    journal.clear();
    // The same point is tapped with and without the cover, so the cover alone explains why Home,
    // screen 1, hears nothing the first time.
    tap(engine::Vec2(300, 600));
    EXPECT_TRUE(journal.empty());
    cover->removeFromParent();
    tap(engine::Vec2(300, 600));
    EXPECT_EQ(journal.front(), "1 onTouchBegan");
}

}  // namespace
}  // namespace menu_scene_test

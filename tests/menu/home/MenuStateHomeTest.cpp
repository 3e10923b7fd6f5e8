/*
 * Drives the home screen of the menu through its fixture and checks what a player would see and
 * hear. A test first sets the player's data and the keep_alive answers, then enters the home
 * screen, taps a button or presses back, and runs frames until the outcome can be read. Outcomes
 * are read from the screen history, the sound counts, the shown window and the node tree. In the
 * history 1 is the home screen, 2 the gift box, 4 the missions and 9 the quest types.
 */
#include <gtest/gtest.h>

#include "HomeScreenTest.h"
#include "app/GameManager.h"
#include "app/SceneBase.h"
#include "app/ServerSettings.h"
#include "data/UserData.h"
#include "engine/Scene.h"
#include "engine/ui/WebView.h"
#include "framework/Math.h"
#include "menu/MenuScene.h"
#include "ui/BrowserWindow.h"
#include "ui/MenuBadge.h"
#include "ui/WindowQueue.h"

#include <string>
#include <vector>

namespace home_test {
namespace {

using Json = json11::Json;
using Flag = MenuScene::Flag;

// Where a node's box lies on the screen.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // Both corners are converted, not just the origin, so that scaling by parent nodes shows in
    // the resulting size. The box is exact only while no node in the chain is rotated.
    const engine::Vec2 bottomLeft = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 topRight = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x,
                        topRight.y - bottomLeft.y);
}

Json giftBlock(const std::vector<bool>& read) {
    Json::array gifts;
    for (size_t i = 0; i < read.size(); ++i)
        gifts.push_back(Json::object{{"id", static_cast<int>(i) + 1}, {"read", read[i]}});
    return Json::object{{"data", gifts}};
}

// The position in types sets both ids, from 1 and from 10, so two blocks of equal length describe
// the same missions with changed types. The missions badge counts those of type 2.
Json missionBlock(const std::vector<int>& types) {
    Json::array missions;
    for (size_t i = 0; i < types.size(); ++i)
        missions.push_back(Json::object{{"id", static_cast<int>(i) + 1},
                                        {"mission_id", 10 + static_cast<int>(i)},
                                        {"type", types[i]}});
    return Json::object{{"data", missions}};
}

class MenuStateHomeTest : public HomeScreenTest {
protected:
    // What the badge on a button shows: "" while hidden.
    std::string badgeText(const char* buttonName) const {
        const engine::Node* badge = findNode(MenuState_Home::kBadgeName, button(buttonName));
        if (badge == nullptr) {
            // ASSERT macros need a function returning void, so a missing badge is recorded as a
            // failure here and the test runs on with an empty text.
            ADD_FAILURE() << "no badge on " << buttonName;
            return "";
        }
        if (!badge->isVisible())
            return "";
        const std::vector<std::string> texts = textsUnder(badge);
        // A visible badge without any text gets a word of its own, so that it can't be mistaken
        // for a hidden one.
        return texts.empty() ? "mark" : texts.front();
    }
};

TEST_F(MenuStateHomeTest, LoginLandsOnTheHomeScreenAndKeepsTheSessionAlive) {
    answerKeepAlives();
    auto* base = SceneBase::create();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(base);
    runScene(scene);
    GameManager::getInstance().sendLoginAPI(base, false, nullptr);
    runFrames(1);
    answerPending(Json::object{
        {"result_code", 0},
        {"server_time", static_cast<int>(kStartTime)},
        {"result", Json::object{{"info", Json::object{{"session_id", "s-1"},
                                                      {"keep_alive_second", kKeepAliveSeconds}}},
                                {"user_info", Json::object{{"tutorial_step", -1}}}}}});
    runFrames(1);
    menu = sceneBase<MenuScene>();
    ASSERT_NE(menu, nullptr);
    // Waiting for the state alone would not do: the change must be over as well before the history
    // and the header and footer states are compared.
    runUntil([this] { return home() != nullptr && !menu->getChangingSceneFlag(); },
             "the home screen");
    EXPECT_EQ(historyNumbers(), std::vector<int>{1});
    EXPECT_EQ(menu->getMainMenu(), MainMenu::Home);
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Full);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Full);
    EXPECT_EQ(keepAlivesSent(), 1);
    // Then one every interval while the screen is shown.
    runSeconds(kKeepAliveSeconds + 1);
    EXPECT_EQ(keepAlivesSent(), 2);
    EXPECT_EQ(server->lastReceived().data(), Json(Json::object{}));
}

TEST_F(MenuStateHomeTest, ButtonsStandInTheirGridCentredBetweenHeaderAndFooter) {
    answerKeepAlives();
    ASSERT_NE(enterHome(), nullptr);
    const engine::Rect notices = worldBox(button(MenuState_Home::kNoticesButtonName));
    const engine::Rect gift = worldBox(button(MenuState_Home::kGiftBoxButtonName));
    const engine::Rect cont = worldBox(button(MenuState_Home::kContinueButtonName));
    const engine::Rect missions = worldBox(button(MenuState_Home::kMissionsButtonName));
    const engine::Rect quest = worldBox(button(MenuState_Home::kQuestButtonName));
    const float left = worldBox(contents()).getMinX();

    // Positions are relative, x to the left edge of the contents and heights to the top of the
    // notices button, so the table holds on any screen size. Two columns of 264 with 32 between
    // them span 560, the width of the quest button; rows of 136 with 24 between them start 160
    // apart.
    struct Case {
        const char* name;
        engine::Rect box;
        float x;
        float topBelowNotices;
        float width;
        float height;
    } cases[] = {
        {"notices", notices, 80, 0, 264, 136}, {"gift box", gift, 376, 0, 264, 136},
        {"continue", cont, 80, 160, 264, 136}, {"missions", missions, 376, 160, 264, 136},
        {"quest", quest, 80, 320, 560, 112},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.box.getMinX() - left, c.x) << c.name;
        EXPECT_FLOAT_EQ(notices.getMaxY() - c.box.getMaxY(), c.topBelowNotices) << c.name;
        EXPECT_FLOAT_EQ(c.box.size.width, c.width) << c.name;
        EXPECT_FLOAT_EQ(c.box.size.height, c.height) << c.name;
    }
    const float screenHeight = GameManager::getInstance().getSize().height;
    const float aboveBlock = screenHeight - menu->getHeaderHeight() - notices.getMaxY();
    const float belowBlock = quest.getMinY() - menu->getFooterHeight();
    // The space between header and first row must equal the space between last row and footer; the
    // tolerance absorbs rounding from the coordinate conversions.
    EXPECT_NEAR(aboveBlock, belowBlock, 0.01);
}

// The gift badge counts unread gifts, so one read out of three gives 2, while the missions badge
// counts achieved ones. The second half feeds new data while the screen is already open: the
// badges must follow without entering it again, and the gift badge must hide at zero instead of
// showing it.
TEST_F(MenuStateHomeTest, BadgesFollowTheUnreadGiftsAndAchievedMissions) {
    givePlayer(
        {{"gift_info", giftBlock({false, true, false})}, {"mission_info", missionBlock({2, 1})}});
    answerKeepAlives();
    ASSERT_NE(enterHome(), nullptr);
    EXPECT_EQ(badgeText(MenuState_Home::kGiftBoxButtonName), "2");
    EXPECT_EQ(badgeText(MenuState_Home::kMissionsButtonName), "1");

    // A keep_alive answer that reads every gift and achieves the second mission.
    GameManager::getInstance().updateData(okAnswer(
        {{"gift_info", giftBlock({true, true, true})}, {"mission_info", missionBlock({2, 2})}}));
    runSeconds(0.5f);
    EXPECT_EQ(badgeText(MenuState_Home::kGiftBoxButtonName), "");
    EXPECT_EQ(badgeText(MenuState_Home::kMissionsButtonName), "2");
}

// The grey button still takes the tap: it answers with the refusal sound mn_m03 in place of mn_m00
// and opens no window.
TEST_F(MenuStateHomeTest, ContinueWithoutALastStageIsGreyAndRefuses) {
    answerKeepAlives();
    ASSERT_NE(enterHome(), nullptr);
    engine::Node* label =
        findNode(MenuState_Home::kLabelName, button(MenuState_Home::kContinueButtonName));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getColor(), engine::Color3B(100, 100, 100));
    ASSERT_TRUE(tapNamed(MenuState_Home::kContinueButtonName));
    EXPECT_EQ(soundCount("mn_m03"), 1);
    EXPECT_EQ(soundCount("mn_m00"), 0);
    EXPECT_EQ(shownWindow(), nullptr);
}

TEST_F(MenuStateHomeTest, ContinueAfterAStageOpensTheLastPlayWindow) {
    UserData::getInstance().setInt("last_stage_id", 3);
    answerKeepAlives();
    ASSERT_NE(enterHome(), nullptr);
    engine::Node* label =
        findNode(MenuState_Home::kLabelName, button(MenuState_Home::kContinueButtonName));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getColor(), engine::Color3B::WHITE);
    ASSERT_TRUE(tapNamed(MenuState_Home::kContinueButtonName));
    EXPECT_EQ(soundCount("mn_m00"), 1);
    runFrames(1);
    EXPECT_NE(findNodeByText("前回のステージ", shownWindow()), nullptr);
}

// The limit lies between box sizes 1 and 2 for this player: 2 still opens the quest types, 1 keeps
// the home screen and puts box_max_window on the menu. The tap sound is the same either way, so it
// tells nothing about the outcome.
TEST_F(MenuStateHomeTest, QuestButtonOpensTheQuestTypesUnlessTheBoxIsOverFull) {
    struct Case {
        int boxSize;
        bool opens;
    } cases[] = {{2, true}, {3, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxSize);
        givePlayer({{"user_info",
                     Json::object{{"max_chara_box_count", c.boxSize}, {"tutorial_step", -1}}}});
        answerKeepAlives();
        ASSERT_NE(enterHome(), nullptr);
        // Sound counts add up across the rows of the table, so each row compares against the count
        // taken just before its own tap.
        const int sounds = soundCount("mn_m00");
        ASSERT_TRUE(tapNamed(MenuState_Home::kQuestButtonName));
        EXPECT_EQ(soundCount("mn_m00"), sounds + 1);
        finishChange();
        // The outer parentheses keep the preprocessor from splitting the braced list at its commas
        // into extra macro arguments.
        EXPECT_EQ(historyNumbers(), (c.opens ? std::vector<int>{1, 9} : std::vector<int>{1}));
        EXPECT_EQ(menu->getChildByName("box_max_window") != nullptr, !c.opens);
    }
}

TEST_F(MenuStateHomeTest, GiftBoxAndMissionsButtonsOpenTheirLists) {
    struct Case {
        const char* button;
        int screen;
    } cases[] = {{MenuState_Home::kGiftBoxButtonName, 2}, {MenuState_Home::kMissionsButtonName, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        answerKeepAlives();
        // Entering again for each button gives a fresh history, so the second row doesn't start on
        // the gift box screen.
        ASSERT_NE(enterHome(), nullptr);
        ASSERT_TRUE(tapNamed(c.button));
        finishChange();
        EXPECT_EQ(historyNumbers(), (std::vector<int>{1, c.screen}));
    }
}

TEST_F(MenuStateHomeTest, NoticesShowTheInformationPageOfTheApiServer) {
    ServerSettings::getInstance().setApiServer("https://api.example.test");
    answerKeepAlives();
    ASSERT_NE(enterHome(), nullptr);
    ASSERT_TRUE(tapNamed(MenuState_Home::kNoticesButtonName));
    EXPECT_EQ(soundCount("mn_m00"), 1);
    runFrames(1);
    // The cast gives null for any other kind of window, so the check below also proves that the
    // notices open in a browser window.
    auto* window = dynamic_cast<BrowserWindow*>(shownWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->getGlayOutFlag());
    const engine::ui::WebView* page = findNodeOfType<engine::ui::WebView>(window);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getURL(), "https://api.example.test/web/get_information");
    EXPECT_NE(findNodeByText("お知らせ", window), nullptr);
    EXPECT_EQ(shownWindowButtons(), std::vector<std::string>{"閉じる"});
    ASSERT_TRUE(tapWindowButton("閉じる"));
    EXPECT_EQ(shownWindow(), nullptr);
    // The notices are a window over the home screen, not a screen of their own, so opening and
    // closing them leaves no entry in the history.
    EXPECT_EQ(historyNumbers(), std::vector<int>{1});
}

TEST_F(MenuStateHomeTest, BackKeyDoesNothing) {
    answerKeepAlives();
    ASSERT_NE(enterHome(), nullptr);
    // Comparing the state object itself also catches a change from home to a newly made home,
    // which the history number alone might not show. The ten frames give a change time to begin.
    MenuStateBase* before = menu->getMenuState().get();
    pressBack();
    runFrames(10);
    EXPECT_EQ(menu->getMenuState().get(), before);
    EXPECT_FALSE(menu->getChangingSceneFlag());
    EXPECT_EQ(soundCount("mn_m01"), 0);
}

// A finger already on a button when a change starts lifts while it runs.
TEST_F(MenuStateHomeTest, ButtonsReleasedDuringAChangeOnlyLetTheGiftBoxSound) {
    // With a last stage set, the continue button would normally play mn_m00. Without one it would
    // refuse with another sound, and its expected count of 0 would prove nothing.
    UserData::getInstance().setInt("last_stage_id", 3);
    struct Case {
        const char* button;
        int sounds;
    } cases[] = {{MenuState_Home::kNoticesButtonName, 0},
                 {MenuState_Home::kContinueButtonName, 0},
                 {MenuState_Home::kMissionsButtonName, 0},
                 {MenuState_Home::kGiftBoxButtonName, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        answerKeepAlives();
        ASSERT_NE(enterHome(), nullptr);
        engine::Node* pressed = button(c.button);
        const engine::Rect box = worldBox(pressed);
        const engine::Vec2 centre(box.getMidX(), box.getMidY());
        const int sounds = soundCount("mn_m00");
        // The order matters: the press lands while the button is still live, the change starts
        // under the finger, and only the release falls into the running change.
        touchBegan(centre);
        menu->changeState(MenuStateHistory::Push, MenuState::Home_QuestType);
        touchEnded(centre);
        EXPECT_EQ(soundCount("mn_m00"), sounds + c.sounds);
        finishChange();
        // The gift box may sound, but its own screen 2 must not be pushed: only the change started
        // above may reach the history.
        EXPECT_EQ(historyNumbers(), (std::vector<int>{1, 9}));
        EXPECT_EQ(WindowQueue::getInstance().getWindowCount(), 0);
    }
}

// The four picks are places in the guest list, 0 to 5, not the ids from 100 up, and no place may
// appear twice. The draws are scripted before entering because the picks are made on the way in.
// Six draws fill four slots, since two are thrown away as clashes; a redraw is checked against all
// earlier picks, not just the one it clashed with.
TEST_F(MenuStateHomeTest, GuestsOfTheNextQuestComeFromTheGameRandomSource) {
    Json::array guests;
    for (int i = 0; i < 6; ++i)
        guests.push_back(Json::object{{"id", 100 + i}, {"chara_id", 31}, {"user_id", 500 + i}});
    givePlayer({{"guest_info", Json::object{{"data", guests}}}});
    // 4, then 1; 1 clashes and its redraw 4 clashes with the first again; then 2 and 3.
    vlt::Math::getInstance().scriptDraws({4, 1, 1, 4, 2, 3});
    answerKeepAlives();
    ASSERT_NE(enterHome(), nullptr);
    EXPECT_EQ(menu->getGuestNum(), (std::vector<int32_t>{4, 1, 2, 3}));
    // Nothing left over shows that every redraw took its number from this source and that picking
    // stopped after the fourth guest.
    EXPECT_EQ(vlt::Math::getInstance().scriptedDrawsLeft(), 0u);
}

}  // namespace
}  // namespace home_test

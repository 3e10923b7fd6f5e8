/*
 * Checks the quest type screen: its three buttons, the lists they push, their layout and the help
 * picture of the first visit. The buttons are found through their description texts, whose parent
 * node is the button itself. The stored flag "tutorial_quest" decides whether the help window
 * appears, so tests that tap buttons set it before they open the screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QuestScreenTest.h"
#include "data/UserData.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "ui/MenuTutorialWindow.h"

namespace menu_scene_test {
namespace {

// In button order from the top; the index also picks the expected target and the expected position
// in the tests.
constexpr const char* kDescriptions[] = {
    "メインストーリーを遊ぶ場合はこちら",
    "ホロウィックの世界を巡る、様々なエピソードを\n遊ぶ場合はこちら",
    "曜日ステージ、ゲリラステージなど\n期間限定ステージはこちら",
};

class MenuState_Home_QuestTypeTest : public QuestScreenTest {
protected:
    // The three lists that the buttons lead to are scripted here, before a test opens the screen.
    void SetUp() override {
        QuestScreenTest::SetUp();
        for (MenuState number : {MenuState::Home_AreaSelect, MenuState::Quest_EpisodeSelect,
                                 MenuState::Home_EventSelect})
            script(number);
    }
    // Whether a picture with that file shows under node.
    static bool showsPicture(const engine::Node* node, const std::string& file) {
        // Goes depth first and compares by substring, so the folder in the texture's path does not
        // matter. A sprite without a texture is passed over, but its children are still searched.
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
            if (sprite->getTexture() != nullptr &&
                sprite->getTexture()->getPath().find(file) != std::string::npos)
                return true;
        }
        for (const engine::Node* child : node->getChildren()) {
            if (showsPicture(child, file))
                return true;
        }
        return false;
    }
};

TEST_F(MenuState_Home_QuestTypeTest, EachButtonPushesItsList) {
    UserData::getInstance().setBool("tutorial_quest", true);
    const int targets[] = {10, 11, 14};
    // The screen is opened afresh for each button, so the history starts over, while the sounds
    // add up: 1, 2 and 3 after the three taps.
    for (int index = 0; index < 3; ++index) {
        open(MenuState::Home_QuestType);
        ASSERT_TRUE(tapText(kDescriptions[index])) << index;
        finishChange();
        EXPECT_EQ(history(), (std::vector<int>{1, 9, targets[index]})) << index;
        EXPECT_EQ(soundCount("mn_m00"), index + 1);
    }
}

TEST_F(MenuState_Home_QuestTypeTest, ButtonsStandBelowTheTitleBar) {
    open(MenuState::Home_QuestType);
    EXPECT_NE(findNodeByText("クエスト選択"), nullptr);
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Full);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Sub);
    for (int index = 0; index < 3; ++index) {
        engine::Node* button = findNodeByText(kDescriptions[index])->getParent();
        // The upper edges lie at -96, -280 and -464. With a height of 168 and a step of 184, a gap
        // of 16 stays between two buttons.
        EXPECT_EQ(button->getBoundingBox().getMaxY(), -96 - index * 184.0f) << index;
        EXPECT_EQ(button->getContentSize(), engine::Size(480, 168)) << index;
    }
}

TEST_F(MenuState_Home_QuestTypeTest, HelpPictureShowsOnTheFirstVisitOnly) {
    open(MenuState::Home_QuestType);
    runFrames(1);
    ASSERT_NE(dynamic_cast<MenuTutorialWindow*>(shownWindow()), nullptr);
    EXPECT_TRUE(showsPicture(shownWindow(), "mhlp0011.png"));
    EXPECT_NE(stored("local_json").find("\"tutorial_quest\": true"), std::string::npos)
        << stored("local_json");
    // The window has to be closed first, so that the back press below reaches the screen.
    ASSERT_TRUE(tapWindowButton(0));

    pressBack();
    finishChange();
    EXPECT_EQ(history(), std::vector<int>{1});
    EXPECT_EQ(soundCount("mn_m01"), 1);
    // Second visit within the same menu: the flag stored by the first one now keeps the window
    // away.
    change(MenuStateHistory::Push, MenuState::Home_QuestType);
    runFrames(2);
    EXPECT_EQ(shownWindow(), nullptr);
}

TEST_F(MenuState_Home_QuestTypeTest, WhileOneButtonIsHeldTheOthersDoNotReact) {
    UserData::getInstance().setBool("tutorial_quest", true);
    open(MenuState::Home_QuestType);
    engine::Node* main = findNodeByText(kDescriptions[0])->getParent();
    engine::Node* events = findNodeByText(kDescriptions[2])->getParent();
    // Touch 0 stays down on the first button while touch 1 taps the third. The second tap is lost,
    // yet the first button still acts on its own release and pushes list 10.
    touchBegan(centreOf(main), 0);
    touchBegan(centreOf(events), 1);
    touchEnded(centreOf(events), 1);
    runFrames(2);
    EXPECT_EQ(history(), (std::vector<int>{1, 9}));
    touchEnded(centreOf(main), 0);
    finishChange();
    EXPECT_EQ(history(), (std::vector<int>{1, 9, 10}));
}

}  // namespace
}  // namespace menu_scene_test

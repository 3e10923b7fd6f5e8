/*
 * Checks what the tutorial scene does around its sub-screens: which one opens first, what is left
 * when the signature check fails, and how the title bar is laid out. The table of cases runs the
 * scene with a mode and a stored step and compares the sub-screen number and the history. The
 * title bar test goes from the partner choice to the terms, so that it sees a bar without a back
 * button and then one with it.
 */
#include "TutorialSceneTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/TextureManager.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "scenes/TutorialScene_InputName.h"
#include "scenes/TutorialScene_Welcome.h"

namespace {

// A mode and a tutorial step, with the sub-screen they must lead to.
struct FirstSceneCase {
    const char* name;
    int mode;
    int tutorialStep;
    // The sub-screen opened first; 0 for none.
    int expected;
    friend void PrintTo(const FirstSceneCase& c, std::ostream* os) { *os << c.name; }
};

class TutorialFirstSceneTest : public TutorialSceneTest,
                               public testing::WithParamInterface<FirstSceneCase> {};

TEST_P(TutorialFirstSceneTest, ModeAndTutorialStepChooseTheFirstSubScreen) {
    const FirstSceneCase& c = GetParam();
    // No sub-screen will appear to wait for, so the scene is run directly for a second; it must
    // exist with an empty root and no local scene.
    if (c.expected == 0) {
        runScene(TutorialScene::createScene(c.mode));
        runSeconds(1);
        ASSERT_NE(scene(), nullptr);
        EXPECT_EQ(scene()->getLocalScene(), nullptr);
        ASSERT_NE(root(), nullptr);
        EXPECT_TRUE(root()->getChildren().empty());
        return;
    }
    openTutorial(c.mode, c.tutorialStep);
    EXPECT_EQ(scene()->getHistory(), std::vector<int32_t>{c.expected});
    EXPECT_EQ(scene()->getLocalSceneNumber(), c.expected);
    // at() throws if the texture has no entry, which fails the test as well.
    EXPECT_EQ(TextureManager::getInstance().getTextures().at("tutorial01.png"), -1);
}

// Mode 0 opens the name entry whatever the step, here 2. In mode 1, steps 0 and 1 open the partner
// choice and 2 or more the welcome, 9 included. Mode 2 opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Modes, TutorialFirstSceneTest,
    testing::Values(FirstSceneCase{"NewPlayer", 0, 2, TutorialScene::kInputNameScene},
                    FirstSceneCase{"StepZero", 1, 0, TutorialScene::kPartnerSelectScene},
                    FirstSceneCase{"StepOne", 1, 1, TutorialScene::kPartnerSelectScene},
                    FirstSceneCase{"StepTwo", 1, 2, TutorialScene::kWelcomeScene},
                    FirstSceneCase{"StepThree", 1, 3, TutorialScene::kWelcomeScene},
                    FirstSceneCase{"LargerStep", 1, 9, TutorialScene::kWelcomeScene},
                    FirstSceneCase{"OtherMode", 2, 0, 0}),
    [](const testing::TestParamInfo<FirstSceneCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(TutorialSceneTest, FailedSignatureLeavesAnEmptyScene) {
    // Set before the scene is created, so that the check already fails on its first run.
    setSignatureValid(false);
    runScene(TutorialScene::createScene(0));
    runSeconds(1);
    // A scene is running all the same, but it is not a tutorial scene.
    EXPECT_EQ(scene(), nullptr);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
}

// The title sits halfway between the back button's right edge and the bar's right edge,
// whether the button is there or not.
float expectedTitleX(const engine::Node* bar) {
    // The button starts at 56. With a button 64 wide its right edge is at 120, and in a bar of 512
    // the title belongs at 256 + 60 = 316.
    const float buttonRight =
        56 + engine::Sprite::createWithSpriteFrameName("mui000101_07.png")->getContentSize().width;
    return bar->getContentSize().width / 2 + buttonRight / 2;
}

TEST_F(TutorialSceneTest, EachSubScreenHasItsOwnTitleBarWithTheTitleRightOfTheBackButton) {
    openTutorial(1, 0);
    engine::Node* bar = scene()->getTitleWindow();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), engine::Size(512, 64));
    EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2::ANCHOR_TOP_LEFT);
    engine::Node* title = findNodeByText(text("tutorial/partner_select/title"), bar);
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->getPositionX(), expectedTitleX(bar));
    // No back button on the partner choice.
    EXPECT_EQ(bar->getChildrenCount(), 1u);

    openTerms();
    // Fetched anew, because the bar of the partner choice is replaced with its sub-screen.
    engine::Node* termsBar = scene()->getTitleWindow();
    ASSERT_NE(termsBar, nullptr);
    // Counts the bars by name: a second one would mean that the old bar was left behind under the
    // new one.
    int bars = 0;
    for (const engine::Node* child : root()->getChildren())
        bars += child->getName() == TutorialScene::kTitleWindowName ? 1 : 0;
    EXPECT_EQ(bars, 1);
    engine::Node* termsTitle = findNodeByText(text("terms"), termsBar);
    ASSERT_NE(termsTitle, nullptr);
    EXPECT_FLOAT_EQ(termsTitle->getPositionX(), expectedTitleX(termsBar));
    // The title and the back button, against the title alone on the partner choice.
    EXPECT_EQ(termsBar->getChildrenCount(), 2u);
}

}  // namespace

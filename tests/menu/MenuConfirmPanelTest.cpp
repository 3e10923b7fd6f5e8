/*
 * Checks the yes and no panel: its lines and their spacing, its opening animation, what its two
 * buttons do, and the pulse that an icon can be given. The fixture adds a panel to the contents
 * node and counts the calls of its two callbacks, while the tests advance time and read scales or
 * the menu's state.
 */
#include <gtest/gtest.h>

#include "MenuSharedPatternsTest.h"
#include "engine/Label.h"
#include "menu/MenuConfirmPanel.h"
#include "ui/MenuAlertWindow.h"

#include <vector>

namespace menu_scene_test {
namespace {

class MenuConfirmPanelTest : public MenuSharedPatternsTest {
protected:
    // A panel of two lines in the contents node, counting the yes and no calls.
    MenuAlertWindow* addPanel() {
        // The first callback is the action of yes. The second runs when no is pressed, in addition
        // to the panel's own step back to the previous screen.
        MenuAlertWindow* panel = MenuConfirmPanel::create(
            menu, {"一行目", "二行目"}, [this] { ++yes; }, [this] { ++beforeBack; });
        if (panel != nullptr) {
            panel->setPosition(360, -400);
            contents()->addChild(panel);
        }
        return panel;
    }
    int yes = 0;
    int beforeBack = 0;
};

TEST_F(MenuConfirmPanelTest, LinesAboveYesAndNo) {
    MenuAlertWindow* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(textsUnder(panel), (std::vector<std::string>{"一行目", "二行目", "はい", "いいえ"}));
    auto* first = dynamic_cast<engine::Label*>(findNodeByText("一行目", panel));
    auto* second = dynamic_cast<engine::Label*>(findNodeByText("二行目", panel));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getTTFConfig().fontSize, 25);
    EXPECT_EQ(second->getTTFConfig().fontSize, 22);
    // Top to bottom, 24 points apart.
    const float firstBottom = first->getParent()->convertToWorldSpace(first->getPosition()).y -
                              first->getContentSize().height * first->getAnchorPoint().y;
    const float secondTop = second->getParent()->convertToWorldSpace(second->getPosition()).y +
                            second->getContentSize().height * (1 - second->getAnchorPoint().y);
    EXPECT_FLOAT_EQ(firstBottom - secondTop, 24);
}

TEST_F(MenuConfirmPanelTest, OpensFromNothingInAFifthOfASecond) {
    MenuAlertWindow* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    // Hidden first, so that the visibility check below proves that open() shows the panel.
    panel->setVisible(false);
    MenuConfirmPanel::open(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getScale(), 0);
    runSeconds(0.1f);
    // Halfway through the 0.2 seconds the scale should be near 0.5; the wide bounds allow for
    // frame steps. Another 0.11 seconds go just past the end, where the scale must be 1.
    EXPECT_GT(panel->getScale(), 0.3f);
    EXPECT_LT(panel->getScale(), 0.7f);
    runSeconds(0.11f);
    EXPECT_FLOAT_EQ(panel->getScale(), 1);
}

TEST_F(MenuConfirmPanelTest, YesActsAndNoGoesBackOneScreen) {
    // Pushes a second screen so that no has one to go back to. Yes must leave the menu on Chara,
    // and no must not count as another yes.
    change(MenuStateHistory::Push, MenuState::Chara);
    MenuAlertWindow* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(tapText("はい", panel));
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(menu->getState(), MenuState::Chara);
    runFrames(2);
    ASSERT_TRUE(tapText("いいえ", panel));
    EXPECT_EQ(beforeBack, 1);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    EXPECT_EQ(yes, 1);
}

TEST_F(MenuConfirmPanelTest, PulseRepeatsUntilRest) {
    engine::Node* icon = engine::Node::create();
    contents()->addChild(icon);
    icon->setScale(0.75f);
    MenuConfirmPanel::pulse(icon);
    // One leg takes 0.2 seconds, down by 0.1 and then up again, so two rounds last 0.8 seconds.
    // The tolerance covers frame steps.
    for (float scale : {0.65f, 0.75f, 0.65f, 0.75f}) {
        runSeconds(0.2f);
        EXPECT_NEAR(icon->getScale(), scale, 0.01f);
    }
    // Stops in the middle of a shrinking leg, so rest() has to restore the scale of 0.75 exactly
    // as well as end the action.
    runSeconds(0.1f);
    MenuConfirmPanel::rest(icon);
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0);
    EXPECT_EQ(icon->getScale(), 0.75f);
}

}  // namespace
}  // namespace menu_scene_test

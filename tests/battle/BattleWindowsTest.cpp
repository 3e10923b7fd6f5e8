/*
 * Builds the battle windows and the battle menu button from registered sprite frames, inspects
 * their node trees, and taps them to see what reaches the callback and the sound record. The
 * windows share one table-driven test: a factory makes the window, its state before showing is
 * checked, it goes through the window queue onto the layer, time runs, and a button is tapped. The
 * frame cache, the order manager and the window queue are singletons, so what one test or table
 * row leaves in them can be met by the next. Set-up therefore has to come before a window or
 * button is created.
 */
#include "battle/BattleMenuButton.h"
#include "battle/BattleWindow.h"
#include "battle/SkillWindow.h"
#include "battle/TutorialWindow.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/SpriteFrameCache.h"
#include "support/TestFrames.h"
#include "support/UiTest.h"
#include "ui/GZOrderManager.h"
#include "ui/WindowQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Labels = std::vector<std::string>;

class BattleWindowsTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        for (const char* frame : {"ui011401_01.png", "ui011402_01.png"})
            testing_support::addTestSpriteFrame(frame, engine::Size(40, 40), engine::Size(40, 40));
        // Both managers are process-wide and outlive a test, so they are initialised again before
        // each one.
        GZOrderManager::getInstance().init();
        WindowQueue::getInstance().init();
    }
    // A null node and a node that is no sprite both give a null cast, so the answer is false
    // instead of a crash. The frame is looked up by name in the cache, so it has to be registered
    // there for a match to mean anything.
    static bool shows(const engine::Node* node, const std::string& frame) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr &&
               sprite->isFrameDisplayed(
                   engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }
    // Walks the tree depth first, a node's own text before those of its children, so expected
    // lists must follow child order. The node must not be null, as its children are read without a
    // check.
    static std::vector<std::string> labelsUnder(const engine::Node* node) {
        std::vector<std::string> texts;
        if (auto* label = dynamic_cast<const engine::Label*>(node))
            texts.push_back(label->getString());
        for (const engine::Node* child : node->getChildren()) {
            for (const std::string& text : labelsUnder(child))
                texts.push_back(text);
        }
        return texts;
    }
};

TEST_F(BattleWindowsTest, EachWindowHasItsFrameButtonsAndPopsIn) {
    struct Case {
        const char* name;
        // Returns the base pointer so that one loop body can drive windows of different classes.
        std::function<WindowBase*(const WindowBase::Callback&)> make;
        const char* frame;
        const char* buttonFrame;
    } cases[] = {
        {"battle text",
         [](const WindowBase::Callback& callback) {
             return BattleWindow::create("T", "text", {"yes", "no"}, 1001, callback);
         },
         "ui011401_01.png", "ui011402_01.png"},
        {"battle content",
         [](const WindowBase::Callback& callback) {
             return BattleWindow::create(engine::Node::create(), {"yes", "no"}, 1001, callback);
         },
         "ui011401_01.png", "ui011402_01.png"},
        {"skill",
         [](const WindowBase::Callback& callback) {
             // The extra list names one sound per button: tapping button 1, the second, is
             // expected to play bt_m11.ogg.
             return SkillWindow::create(engine::Node::create(), {"yes", "no"}, {"bt_m10", "bt_m11"},
                                        1001, callback);
         },
         "ui011401_01.png", "ui011402_01.png"},
        {"tutorial text",
         [](const WindowBase::Callback& callback) {
             return TutorialWindow::create("T", "text", {"yes", "no"}, 1001, callback);
         },
         "mui000101_02.png", "mui000101_17.png"},
        {"tutorial content",
         [](const WindowBase::Callback& callback) {
             return TutorialWindow::create(engine::Node::create(), {"yes", "no"}, 1001, callback);
         },
         "mui000101_02.png", "mui000101_17.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback holds a reference to this vector, which lives for one pass of the loop, so
        // the window must receive no taps after the pass ends.
        std::vector<int> pressed;
        WindowBase* window =
            c.make([&pressed](WindowBase*, int index) { pressed.push_back(index); });
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(shows(window, c.frame));
        EXPECT_EQ(window->getOption(), 10);
        EXPECT_EQ(window->getOpacity(), 0);
        // Asserted, because the lines below use button 1, which needs at least two buttons.
        ASSERT_EQ(window->getButtonCount(), 2);
        EXPECT_TRUE(shows(window->getButton(1), c.buttonFrame));
        WindowQueue::getInstance().add(window, layer, engine::Vec2(360, 480));
        runSeconds(0.2f);
        // Drops whatever sounded while the window was opening, so that the comparison below sees
        // the tap's sound alone.
        clearSounds();
        tapNode(window->getButton(1));
        EXPECT_EQ(pressed, std::vector<int>{1});
        EXPECT_EQ(
            soundsPlayed(),
            std::vector<std::string>{std::string(c.name) == "skill" ? "bt_m11.ogg" : "mn_m00.ogg"});
        // The queue is shared by all the rows, so it is initialised again before the next window
        // is added.
        WindowQueue::getInstance().init();
        window->removeFromParent();
    }
}

TEST_F(BattleWindowsTest, WindowWithoutTitleShowsTheTextAlone) {
    BattleWindow* window = BattleWindow::create("", "only text", {"ok"}, 1001, {});
    ASSERT_NE(window, nullptr);
    // The list must match exactly: a title label created with an empty string would appear as a
    // leading "" and fail here.
    EXPECT_EQ(labelsUnder(window), (Labels{"only text", "ok"}));
}

TEST_F(BattleWindowsTest, MenuButtonClicksAndLiftsItsPartsAboveItsLevel) {
    int clicks = 0;
    BattleMenuButton* button = BattleMenuButton::create("retire", [&clicks] { ++clicks; });
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), engine::Size(258, 80));
    EXPECT_EQ(labelsUnder(button), Labels{"retire"});
    // The parts sit 0.1 above the button's own level, so 50 gives 50.1. Setting the level on the
    // button has to reach its children too.
    button->setGlobalZOrder(50);
    EXPECT_FLOAT_EQ(button->getGlobalZOrder(), 50);
    for (engine::Node* child : button->getChildren())
        EXPECT_FLOAT_EQ(child->getGlobalZOrder(), 50.1f);
    button->setPosition(engine::Vec2(360, 480));
    layer->addChild(button);
    clearSounds();
    tapNode(button);
    EXPECT_EQ(clicks, 1);
    // Unlike the windows' buttons above, this one is silent when clicked.
    EXPECT_TRUE(soundsPlayed().empty());
}

TEST_F(BattleWindowsTest, MenuButtonWithoutItsFrameIsNotMade) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("mui000101_02.png");
    // A frame that is absent shows up as a null result, so callers have to check what create
    // returns.
    EXPECT_EQ(BattleMenuButton::create("retire", {}), nullptr);
}

}  // namespace

#include "ui/WindowQueue.h"

#include "engine/Layer.h"
#include "engine/Vector.h"
#include "support/UiTest.h"
#include "ui/ColorButton.h"
#include "ui/CommonWindowButton.h"
#include "ui/GZOrderManager.h"
#include "ui/WindowBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;

// A window of a plain content node with the given option, as the battle's interruptible
// windows and the standard ones are made.
class TestWindow : public WindowBase {
public:
    static TestWindow* create(int32_t option, float z, const Callback& callback = nullptr) {
        auto* window = new TestWindow();
        engine::Node* content = engine::Node::create();
        content->setContentSize(engine::Size(300, 100));
        return engine::finishCreate(
            window, window->init(content, {"ok"}, z, callback, "mui000101_11.png",
                                 engine::Rect(16, 16, 8, 8), CommonWindowButton::create, option));
    }
};

constexpr float kOpenSeconds = 0.1f;
constexpr float kCloseSeconds = 2.0f / 15;

class WindowQueueTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GZOrderManager::getInstance().init();
        queue().init();
    }

    void TearDown() override {
        UiTest::TearDown();
        held.clear();
    }

    static WindowQueue& queue() { return WindowQueue::getInstance(); }
    static GZOrderManager& levels() { return GZOrderManager::getInstance(); }

    // Takes a level, makes a window at it and hands it to the queue, as the screens do.
    TestWindow* addWindow(int32_t option = 9, bool glayOut = false, const std::string& name = "",
                          const WindowBase::Callback& callback = nullptr) {
        const float z = levels().pushBack();
        TestWindow* window = TestWindow::create(option, z, callback);
        if (glayOut)
            window->enableGlayOut(z);
        if (!name.empty())
            window->setName(name);
        queue().add(window, layer, Vec2(320, 480));
        held.pushBack(window);
        return window;
    }

    void settle() { runSeconds(kCloseSeconds + 0.05f); }

    void closeAndSettle(const WindowQueue::Next& next = nullptr) {
        queue().closeCurrentWindow(next);
        settle();
    }

    // The screen disabler under a window: the colour button child of its parent.
    vlt::ColorButton* disablerOf(const WindowBase* window) const {
        if (window->getParent() == nullptr)
            return nullptr;
        for (engine::Node* child : window->getParent()->getChildren()) {
            if (auto* disabler = dynamic_cast<vlt::ColorButton*>(child))
                return disabler;
        }
        return nullptr;
    }

    static bool isOnScreen(const WindowBase* window) {
        return window->getParent() != nullptr && window->isVisible();
    }

    // Every window the test made, kept so that it can be looked at after the queue let go.
    engine::Vector<TestWindow*> held;
};

TEST_F(WindowQueueTest, FirstWindowPopsInWithItsDimmedDisablerFading) {
    TestWindow* window = addWindow(9, true, "First");
    EXPECT_EQ(queue().getCurrentWindowIndex(), 0);
    EXPECT_EQ(queue().getCurrentWindowName(), "First");
    EXPECT_EQ(window->getParent(), layer);
    EXPECT_EQ(window->getPosition(), Vec2(320, 480));
    EXPECT_FALSE(queue().isCurrentWindowTouchable());

    vlt::ColorButton* disabler = disablerOf(window);
    ASSERT_NE(disabler, nullptr);
    EXPECT_EQ(layer->getChildren().back(), disabler);
    EXPECT_FLOAT_EQ(disabler->getGlobalZOrder(), 1001);
    EXPECT_EQ(disabler->getChildren().at(0)->getContentSize(), engine::Size(640, 960));
    EXPECT_EQ(disabler->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(disabler->getOpacity(), 0);

    runFrames(3);
    EXPECT_GT(disabler->getOpacity(), 0);
    EXPECT_LT(disabler->getOpacity(), 100);
    EXPECT_GT(window->getScale(), 0);
    EXPECT_LT(window->getScale(), 1);
    runSeconds(kOpenSeconds);
    EXPECT_EQ(disabler->getOpacity(), 100);
    EXPECT_FLOAT_EQ(window->getScale(), 1);
    EXPECT_EQ(window->getOpacity(), 255);
    EXPECT_TRUE(queue().isCurrentWindowTouchable());
}

TEST_F(WindowQueueTest, ClearDisablerStaysTransparentAndNoFlagMeansNoDisabler) {
    const float z = levels().pushBack();
    TestWindow* clear = TestWindow::create(9, z);
    clear->setDisablerFlag(true);
    clear->setDisablerGlobalZOrder(z);
    queue().add(clear, layer, Vec2(320, 480));
    settle();
    ASSERT_NE(disablerOf(clear), nullptr);
    EXPECT_EQ(disablerOf(clear)->getOpacity(), 0);
    closeAndSettle();
    EXPECT_EQ(layer->getChildrenCount(), 0u);

    TestWindow* plain = addWindow();
    settle();
    EXPECT_EQ(disablerOf(plain), nullptr);
}

TEST_F(WindowQueueTest, WindowAddedBehindAShownOneWaitsUntilItCloses) {
    TestWindow* first = addWindow();
    settle();
    TestWindow* second = addWindow();
    EXPECT_EQ(queue().getWindowCount(), 2);
    EXPECT_EQ(queue().getCurrentWindowIndex(), 0);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_TRUE(isOnScreen(first));

    queue().closeCurrentWindow(nullptr);
    EXPECT_FALSE(queue().isCurrentWindowTouchable());
    runFrames(3);
    EXPECT_LT(first->getOpacity(), 255);
    EXPECT_LT(first->getScaleY(), 1);
    settle();
    EXPECT_EQ(queue().getWindowCount(), 1);
    EXPECT_EQ(queue().getCurrentWindowIndex(), 0);
    EXPECT_EQ(second->getParent(), layer);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_TRUE(queue().isCurrentWindowTouchable());
}

TEST_F(WindowQueueTest, InterruptibleWindowGivesWayAndComesBackDimmedAtOnce) {
    TestWindow* battle = addWindow(10, true);
    settle();
    vlt::ColorButton* oldDisabler = disablerOf(battle);
    ASSERT_NE(oldDisabler, nullptr);
    oldDisabler->retain();

    TestWindow* notice = addWindow();
    settle();
    EXPECT_EQ(queue().getCurrentWindowIndex(), 1);
    EXPECT_EQ(battle->getParent(), layer);
    EXPECT_FALSE(battle->isVisible());
    EXPECT_EQ(oldDisabler->getParent(), layer);
    EXPECT_TRUE(isOnScreen(notice));

    queue().closeCurrentWindow(nullptr);
    runSeconds(kCloseSeconds);
    EXPECT_EQ(queue().getCurrentWindowIndex(), 0);
    EXPECT_TRUE(battle->isVisible());
    // The disabler from before the interruption made way for a new one, dimmed at once.
    EXPECT_EQ(oldDisabler->getParent(), nullptr);
    vlt::ColorButton* newDisabler = disablerOf(battle);
    ASSERT_NE(newDisabler, nullptr);
    EXPECT_NE(newDisabler, oldDisabler);
    EXPECT_EQ(newDisabler->getOpacity(), 100);
    oldDisabler->release();
}

TEST_F(WindowQueueTest, InterruptedWindowShownAgainKeepsItsButtonsAndTimers) {
    int presses = 0;
    TestWindow* battle = addWindow(10, false, "Battle", [&](WindowBase*, int) { ++presses; });
    settle();
    int ticks = 0;
    battle->schedule([&](float) { ++ticks; }, "countdown");
    addWindow();
    settle();
    closeAndSettle();
    ASSERT_EQ(queue().getCurrentWindowName(), "Battle");
    runSeconds(kOpenSeconds);

    tapNode(battle->getButton(0));
    EXPECT_EQ(presses, 1);
    const int ticksBefore = ticks;
    runFrames(2);
    EXPECT_EQ(ticks, ticksBefore + 2) << "the window's own timer still runs";
}

// A window interrupted within its pop-in: the pop-in's end must not revive it while it fades.
TEST_F(WindowQueueTest, WindowInterruptedDuringItsPopInStaysDeadWhileItFades) {
    int presses = 0;
    bool opened = false;
    TestWindow* battle = addWindow(10, false, "Battle", [&](WindowBase*, int) {
        ++presses;
        queue().closeCurrentWindow(nullptr);
    });
    battle->setOpenCallBack([&](WindowBase*) { opened = true; });
    runFrames(3);
    addWindow(9, false, "Notice");
    // Past the end the pop-in would have had, within the fade.
    runSeconds(kOpenSeconds);
    ASSERT_TRUE(battle->isVisible());
    EXPECT_TRUE(battle->getAnimationFlag());
    EXPECT_FALSE(opened);
    tapNode(battle->getButton(0));
    EXPECT_EQ(presses, 0);

    settle();
    EXPECT_EQ(queue().getCurrentWindowName(), "Notice");
    EXPECT_FALSE(battle->isVisible());
    closeAndSettle();
    ASSERT_EQ(queue().getCurrentWindowName(), "Battle");
    runSeconds(kOpenSeconds);
    EXPECT_TRUE(opened);
    tapNode(battle->getButton(0));
    EXPECT_EQ(presses, 1);
    settle();
    EXPECT_EQ(queue().getWindowCount(), 0) << "the queue honours the window's own close";
}

TEST_F(WindowQueueTest, InterruptShowsTheNewestAndClosesWalkBackThroughTheQueue) {
    TestWindow* x = addWindow(9, false, "X");
    TestWindow* a = addWindow(10, false, "A");
    TestWindow* c = addWindow(9, false, "C");
    settle();
    closeAndSettle();
    EXPECT_EQ(queue().getCurrentWindowName(), "A");
    EXPECT_TRUE(isOnScreen(a));
    EXPECT_EQ(x->getParent(), nullptr);
    EXPECT_EQ(x->getReferenceCount(), 1u) << "only the test's own hold is left";

    TestWindow* d = addWindow(9, false, "D");
    settle();
    EXPECT_EQ(queue().getCurrentWindowName(), "D");
    EXPECT_EQ(queue().getCurrentWindowIndex(), 2);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(c->getParent(), nullptr);

    closeAndSettle();
    EXPECT_EQ(queue().getCurrentWindowName(), "C");
    EXPECT_EQ(d->getParent(), nullptr);
    closeAndSettle();
    EXPECT_EQ(queue().getCurrentWindowName(), "A");
    EXPECT_TRUE(isOnScreen(a));
    closeAndSettle();
    EXPECT_EQ(queue().getWindowCount(), 0);
}

TEST_F(WindowQueueTest, ClosingTheLastWindowEmptiesTheQueueAndGivesTheLevelBack) {
    addWindow(9, true);
    settle();
    closeAndSettle();
    EXPECT_EQ(queue().getCurrentWindowIndex(), -1);
    EXPECT_EQ(queue().getWindowCount(), 0);
    EXPECT_FALSE(queue().isCurrentWindowTouchable());
    EXPECT_EQ(queue().getCurrentWindowName(), "");
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(levels().pushBack(), 1001);
}

TEST_F(WindowQueueTest, NextRunsAfterTheWindowIsGoneAndBeforeTheFollowingOnePopsIn) {
    TestWindow* first = addWindow();
    TestWindow* second = addWindow();
    settle();
    bool ran = false;
    TestWindow* added = nullptr;
    queue().closeCurrentWindow([&] {
        ran = true;
        EXPECT_EQ(first->getParent(), nullptr);
        EXPECT_EQ(second->getParent(), nullptr);
        EXPECT_EQ(queue().getWindowCount(), 1);
        added = addWindow(9, false, "Added");
    });
    settle();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(isOnScreen(second));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getParent(), nullptr) << "a window added by next waits at the end";
    EXPECT_EQ(queue().getWindowCount(), 2);
    closeAndSettle();
    EXPECT_TRUE(isOnScreen(added));
}

// Closing the only window with a next that adds one (an alert leading to another, or a new scene
// whose reset is followed by its first window): the new window is shown once, as a first showing.
TEST_F(WindowQueueTest, WindowAddedByNextIntoAnEmptiedQueueIsShownOnce) {
    struct Case {
        const char* name;
        bool resetFirst;
    };
    for (const Case& c : {Case{"alert after alert", false}, Case{"new scene's first", true}}) {
        SCOPED_TRACE(c.name);
        queue().init();
        GZOrderManager::getInstance().init();
        layer->removeAllChildren();
        addWindow(9, true);
        settle();
        TestWindow* added = nullptr;
        vlt::ColorButton* fading = nullptr;
        int opened = 0;
        queue().closeCurrentWindow([&] {
            if (c.resetFirst) {
                GZOrderManager::getInstance().init();
                queue().init();
            }
            added = addWindow(9, true);
            added->setOpenCallBack([&](WindowBase*) { ++opened; });
            fading = disablerOf(added);
        });
        settle();
        runSeconds(kOpenSeconds);
        ASSERT_NE(added, nullptr);
        EXPECT_TRUE(isOnScreen(added));
        EXPECT_EQ(opened, 1) << "the window pops in once";
        EXPECT_EQ(disablerOf(added), fading) << "the grey-out fading in is not replaced";
        int disablers = 0;
        for (engine::Node* child : layer->getChildren())
            disablers += dynamic_cast<vlt::ColorButton*>(child) != nullptr ? 1 : 0;
        EXPECT_EQ(disablers, 1);
        EXPECT_EQ(queue().getWindowCount(), 1);
        EXPECT_TRUE(queue().isCurrentWindowTouchable());
        closeAndSettle();
        EXPECT_EQ(layer->getChildrenCount(), 0u);
        EXPECT_FLOAT_EQ(levels().pushBack(), 1001);
    }
}

TEST_F(WindowQueueTest, SecondCloseWhileOneIsInFlightIsIgnored) {
    addWindow();
    TestWindow* second = addWindow();
    TestWindow* third = addWindow();
    settle();
    int firstNext = 0;
    int secondNext = 0;
    queue().closeCurrentWindow([&] { ++firstNext; });
    runFrames(2);
    queue().closeCurrentWindow([&] { ++secondNext; });
    queue().closeAllWindows([&] { ++secondNext; });
    settle();
    EXPECT_EQ(firstNext, 1);
    EXPECT_EQ(secondNext, 0);
    EXPECT_EQ(queue().getWindowCount(), 2);
    EXPECT_TRUE(isOnScreen(second));
    EXPECT_EQ(third->getParent(), nullptr);
    EXPECT_FLOAT_EQ(levels().pushBack(), 1003);
}

TEST_F(WindowQueueTest, CloseAllRemovesEveryWindowGivesBackEachLevelThenRunsNext) {
    TestWindow* battle = addWindow(10, true);
    settle();
    addWindow(9, true);
    addWindow();
    settle();
    ASSERT_EQ(queue().getWindowCount(), 3);
    bool ran = false;
    queue().closeAllWindows([&] {
        ran = true;
        EXPECT_EQ(queue().getWindowCount(), 0);
    });
    settle();
    EXPECT_TRUE(ran);
    EXPECT_EQ(queue().getCurrentWindowIndex(), -1);
    EXPECT_EQ(battle->getParent(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u) << "windows and disablers all gone";
    EXPECT_FLOAT_EQ(levels().pushBack(), 1001);
}

TEST_F(WindowQueueTest, ClosesOnAnEmptyQueueDoNothing) {
    bool ran = false;
    queue().closeCurrentWindow([&] { ran = true; });
    queue().closeAllWindows([&] { ran = true; });
    runFrames(10);
    EXPECT_FALSE(ran);
    EXPECT_FLOAT_EQ(levels().pushBack(), 1001);
}

TEST_F(WindowQueueTest, ResetForgetsQueuedWindowsAndIgnoresACloseStillAnimating) {
    TestWindow* shown = addWindow();
    TestWindow* waiting = addWindow();
    settle();
    bool ran = false;
    queue().closeCurrentWindow([&] { ran = true; });
    runFrames(2);
    // A new scene starts while the old scene's window is still closing.
    GZOrderManager::getInstance().init();
    queue().init();
    EXPECT_EQ(waiting->getReferenceCount(), 1u);
    TestWindow* fresh = addWindow();
    settle();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(waiting->getParent(), nullptr);
    EXPECT_EQ(queue().getWindowCount(), 1);
    EXPECT_TRUE(isOnScreen(fresh));
    EXPECT_FLOAT_EQ(levels().pushBack(), 1002);
}

TEST(GZOrderManagerTest, LevelsCountUpFrom1001AndComeBackOneAtATime) {
    GZOrderManager& levels = GZOrderManager::getInstance();
    EXPECT_FLOAT_EQ(levels.pushBack(), 1001);
    EXPECT_FLOAT_EQ(levels.pushBack(), 1002);
    levels.popBack();
    EXPECT_FLOAT_EQ(levels.pushBack(), 1002);
    levels.init();
    levels.popBack();
    EXPECT_FLOAT_EQ(levels.pushBack(), 1000) << "no lower bound";
}

}  // namespace

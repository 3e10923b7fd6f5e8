/*
 * Checks that buttons of different types share one touch lock, read through GameManager: a press
 * takes it, and the end, cancellation or removal of that press gives it back. The parameterised
 * tests build their buttons through a ButtonKind, so the same touches run against MyButton2 and
 * ColorButton. Each test sends touches at a button's stored centre, then compares click counters
 * and the lock. The remaining tests cover what is particular to one widget: drawing, opacity, draw
 * order, and the touch area MyButton puts over its picture.
 */
#include "app/GameManager.h"
#include "engine/Layer.h"
#include "support/UiTest.h"
#include "ui/ColorButton.h"
#include "ui/MyButton.h"
#include "ui/MyButton2.h"
#include "ui/TransparentButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

// The flag reads true while a press holds the lock. It belongs to the GameManager singleton, so
// one button left holding it would block the others.
bool lockTaken() {
    return GameManager::getInstance().getActiveButtonEnabled();
}

// A 100 × 100 tap target of either touch-locked kind, placed with its bottom left at a point.
struct LockedButton {
    // A plain pointer that does not keep the node alive; the tests stop using it once the node has
    // been removed.
    engine::Node* node = nullptr;
    // Worked out once from the origin, so it can still be touched after the button is gone but
    // does not follow a button that moves.
    Vec2 centre;
    // The widget that takes the touches: the button itself or the colour button's child.
    engine::Node* touchArea = nullptr;
};

// One row of the parameter table: the name labels the test and picks the opposite kind, and make
// builds a button under the parent. An empty onClick means that no callback is registered.
struct ButtonKind {
    std::string name;
    std::function<LockedButton(engine::Node* parent, const Vec2& origin,
                               const std::function<void()>& onClick)>
        make;
};

LockedButton makeMyButton2(engine::Node* parent, const Vec2& origin,
                           const std::function<void()>& onClick) {
    MyButton2* button = MyButton2::create();
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(100, 100));
    // With this anchor the position is the lower left corner: origin (100, 100) covers 100 to 200
    // on both axes, with its centre at (150, 150).
    button->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    button->setPosition(origin);
    // An empty function must not be wrapped: the lambda would count as a callback, and calling the
    // empty function inside it would throw.
    if (onClick)
        button->addClickEventListener([onClick](engine::Ref*) { onClick(); });
    parent->addChild(button);
    return {button, origin + Vec2(50, 50), button};
}

// No anchor is set, because the colour rectangle starts at the node's position anyway. Touches go
// to a child, which is looked up by name.
LockedButton makeColorButton(engine::Node* parent, const Vec2& origin,
                             const std::function<void()>& onClick) {
    vlt::ColorButton* button =
        vlt::ColorButton::create(engine::Size(100, 100), engine::Color3B::RED, 255);
    button->setPosition(origin);
    if (onClick)
        button->setClickCallback([onClick](engine::Ref*) { onClick(); });
    parent->addChild(button);
    return {button, origin + Vec2(50, 50), button->getChildByName("ColorButton/button")};
}

// GoogleTest finds this overload through the type's namespace and prints the name in failure
// messages instead of raw bytes.
void PrintTo(const ButtonKind& kind, std::ostream* out) {
    *out << kind.name;
}

// The order matters: the test with two kinds picks the opposite one by index.
const ButtonKind kKinds[] = {{"MyButton2", makeMyButton2}, {"ColorButton", makeColorButton}};

class TouchLockTest : public testing_support::UiTest,
                      public testing::WithParamInterface<ButtonKind> {
protected:
    LockedButton make(const Vec2& origin, const std::function<void()>& onClick) {
        return GetParam().make(layer, origin, onClick);
    }
};

TEST_P(TouchLockTest, TapClicksOnceAndFreesTheLock) {
    int clicks = 0;
    LockedButton button = make(Vec2(100, 100), [&] { ++clicks; });
    touchBegan(button.centre);
    EXPECT_TRUE(lockTaken());
    touchEnded(button.centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(lockTaken());
}

TEST_P(TouchLockTest, SecondFingerOnAnotherButtonNeverClicks) {
    int firstClicks = 0;
    int secondClicks = 0;
    LockedButton first = make(Vec2(100, 100), [&] { ++firstClicks; });
    LockedButton second = make(Vec2(300, 100), [&] { ++secondClicks; });
    // The last argument tells the fingers apart, so both presses are down at the same time.
    touchBegan(first.centre, 0);
    touchBegan(second.centre, 1);
    touchEnded(second.centre, 1);
    EXPECT_EQ(secondClicks, 0);
    // The second press neither took nor freed the first button's lock.
    EXPECT_TRUE(lockTaken());
    touchEnded(first.centre, 0);
    EXPECT_EQ(firstClicks, 1);
    EXPECT_FALSE(lockTaken());
}

TEST_P(TouchLockTest, PressSlidOffAndLiftedElsewhereFreesTheLockWithoutClick) {
    int clicks = 0;
    LockedButton button = make(Vec2(100, 100), [&] { ++clicks; });
    touchBegan(button.centre);
    // The button ends at 200 on both axes, so this point is well outside it.
    touchMoved(Vec2(500, 500));
    touchEnded(Vec2(500, 500));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(lockTaken());
}

TEST_P(TouchLockTest, CancelledPressFreesTheLock) {
    int clicks = 0;
    LockedButton button = make(Vec2(100, 100), [&] { ++clicks; });
    touchBegan(button.centre);
    touchCancelled(button.centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(lockTaken());
}

TEST_P(TouchLockTest, ButtonRemovedDuringItsPressFreesTheLock) {
    LockedButton button = make(Vec2(100, 100), [] {});
    touchBegan(button.centre);
    ASSERT_TRUE(lockTaken());
    // Removal in mid-press has to free the lock itself, since the button is no longer there to
    // take the lift. The late lift below must then change nothing.
    button.node->removeFromParent();
    EXPECT_FALSE(lockTaken());
    touchEnded(button.centre);
    EXPECT_FALSE(lockTaken());
}

TEST_P(TouchLockTest, CallersExitCallbacksKeepTheReleaseOnExit) {
    LockedButton button = make(Vec2(100, 100), [] {});
    std::vector<std::string> exits;
    // For MyButton2 both pointers are the same node, for ColorButton they are parent and child.
    // The number of entries may therefore differ, and only the last one is compared.
    button.node->setOnExitCallback([&] { exits.push_back("button"); });
    button.touchArea->setOnExitCallback([&] { exits.push_back("touch area"); });
    touchBegan(button.centre);
    ASSERT_TRUE(lockTaken());
    button.node->removeFromParent();
    EXPECT_FALSE(lockTaken());
    EXPECT_FALSE(exits.empty());
    EXPECT_EQ(exits.back(), "touch area");
}

TEST_P(TouchLockTest, ClickThatRemovesItsOwnButtonRunsOnceAndFreesTheLock) {
    int clicks = 0;
    LockedButton button;
    // The callback captures button by reference, so it reads the node that make() has returned by
    // the time of the tap.
    button = make(Vec2(100, 100), [&] {
        ++clicks;
        button.node->removeFromParent();
    });
    tap(button.centre);
    // A frame passes before the checks, so a second click arriving late would be counted too.
    runFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(lockTaken());
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_P(TouchLockTest, PressWhileTheOtherKindHoldsTheLockDoesNothingUntilThatPressEnds) {
    int clicks = 0;
    int otherClicks = 0;
    LockedButton button = make(Vec2(100, 100), [&] { ++clicks; });
    // Chooses the kind not under test, so that the lock is shown to be shared across types and not
    // just between buttons of one type.
    const ButtonKind& other = GetParam().name == "MyButton2" ? kKinds[1] : kKinds[0];
    LockedButton holder = other.make(layer, Vec2(300, 100), [&] { ++otherClicks; });
    touchBegan(holder.centre, 0);
    tap(button.centre, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(lockTaken());
    touchEnded(holder.centre, 0);
    EXPECT_EQ(otherClicks, 1);
    // The same tap that was refused before now clicks, so the refused press left no state behind.
    tap(button.centre, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(lockTaken());
}

// A press without a click to follow (no callback) must not leave the button believing it owns
// the lock: its later exit or press would free the lock of the button holding it.
TEST_P(TouchLockTest, ButtonWithoutCallbackHoldsNothingAfterItsPress) {
    // The null pointer becomes an empty function, so the factory registers no callback.
    LockedButton silent = make(Vec2(100, 100), nullptr);
    tap(silent.centre);
    EXPECT_FALSE(lockTaken());
    int clicks = 0;
    LockedButton holder = makeMyButton2(layer, Vec2(300, 100), [&] { ++clicks; });
    touchBegan(holder.centre, 0);
    ASSERT_TRUE(lockTaken());
    tap(silent.centre, 1);
    EXPECT_TRUE(lockTaken()) << "its press while another holds the lock";
    silent.node->removeFromParent();
    EXPECT_TRUE(lockTaken()) << "its exit";
    touchEnded(holder.centre, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(lockTaken());
}

// A second finger on the owner frees the lock and ends the ownership: neither press clicks,
// and every button answers taps afterwards.
TEST_P(TouchLockTest, SecondFingerOnTheOwnerFreesTheLockWithoutClick) {
    int clicks = 0;
    int otherClicks = 0;
    LockedButton button = make(Vec2(100, 100), [&] { ++clicks; });
    LockedButton other = make(Vec2(300, 100), [&] { ++otherClicks; });
    touchBegan(button.centre, 0);
    touchBegan(button.centre, 1);
    EXPECT_FALSE(lockTaken());
    // The fingers lift in reverse order, and neither lift may click or disturb the lock that is
    // already free.
    touchEnded(button.centre, 1);
    touchEnded(button.centre, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(lockTaken());
    tap(other.centre);
    EXPECT_EQ(otherClicks, 1);
    tap(button.centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(lockTaken());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TouchLockTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<ButtonKind>& info) {
                             // The name becomes the end of the test's name, so it must be unique
                             // and made of letters, digits or underscores.
                             return info.param.name;
                         });

class MyButton2Test : public testing_support::UiTest {};

TEST_F(MyButton2Test, AnEmptyClickCallbackTakesTheClickAway) {
    int clicks = 0;
    LockedButton made = makeMyButton2(layer, Vec2(100, 100), [&] { ++clicks; });
    // Setting a null listener replaces the counting one. The tap must still leave the lock free.
    static_cast<MyButton2*>(made.node)->addClickEventListener(nullptr);
    tap(made.centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(lockTaken());
}

class ColorButtonTest : public testing_support::UiTest {};

TEST_F(ColorButtonTest, RectangleFillsTheSizeFromTheOriginWhateverTheAnchor) {
    vlt::ColorButton* button =
        vlt::ColorButton::create(engine::Size(200, 80), engine::Color3B(10, 20, 30), 0x164);
    button->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    button->setPosition(100, 100);
    layer->addChild(button);
    // The node itself has no size, so the middle anchor shifts nothing and the rectangle runs from
    // (100, 100) to (300, 180).
    EXPECT_EQ(button->getContentSize(), engine::Size::ZERO);
    engine::Node* rectangle = button->getChildren().at(0);
    EXPECT_EQ(rectangle->getName(), "ColorButton/name");
    EXPECT_EQ(rectangle->getContentSize(), engine::Size(200, 80));
    EXPECT_EQ(rectangle->getDisplayedColor(), engine::Color3B(10, 20, 30));
    // Only the low eight bits of the opacity remain: 0x164 is 356, and 356 - 256 is 100, or 0x64.
    EXPECT_EQ(rectangle->getDisplayedOpacity(), 0x64);
    EXPECT_EQ(button->getChildren().at(1)->getName(), "ColorButton/button");
    // The order set on the button has to reach its children, as they do the drawing and take the
    // touches.
    button->setGlobalZOrder(1005);
    for (engine::Node* child : button->getChildren())
        EXPECT_EQ(child->getGlobalZOrder(), 1005);
    int clicks = 0;
    button->setClickCallback([&](engine::Ref*) { ++clicks; });
    // x = 290 lies inside the right edge at 300 and 310 lies beyond it, so just one of the two
    // taps clicks.
    tap(Vec2(290, 170));
    tap(Vec2(310, 170));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ColorButtonTest, TransparentButtonDrawsNothingButStopsTapsBelow) {
    int clicks = 0;
    LockedButton below = makeMyButton2(layer, Vec2(100, 100), [&] { ++clicks; });
    below.node->setGlobalZOrder(1);
    vlt::TransparentButton* shield = vlt::TransparentButton::create(engine::Size(640, 960));
    // The higher order puts the shield in front of the button, whose centre (150, 150) it covers.
    shield->setGlobalZOrder(2);
    layer->addChild(shield);
    EXPECT_EQ(shield->getChildren().at(0)->getDisplayedOpacity(), 0);
    tap(below.centre);
    EXPECT_EQ(clicks, 0);
    // With the shield gone the same tap clicks, which shows that the shield was what stopped it.
    shield->removeFromParent();
    tap(below.centre);
    EXPECT_EQ(clicks, 1);
}

// A picture and the factor, equal on both axes, by which its touch area must be enlarged to reach
// the minimum of 88 passed at creation.
struct TouchAreaCase {
    std::string frame;
    float expectedScale;
};

void PrintTo(const TouchAreaCase& touchArea, std::ostream* out) {
    *out << touchArea.frame;
}

class MyButtonTest : public testing_support::UiTest,
                     public testing::WithParamInterface<TouchAreaCase> {};

TEST_P(MyButtonTest, TouchAreaReachesTheMinimumSizeAndIsInvisible) {
    MyButton* button = MyButton::createWithSpriteFrameName(GetParam().frame, 88);
    ASSERT_NE(button, nullptr);
    button->setPosition(320, 480);
    layer->addChild(button);
    auto* touchButton = dynamic_cast<MyButton2*>(button->getChildren().at(0));
    ASSERT_NE(touchButton, nullptr);
    EXPECT_FLOAT_EQ(touchButton->getScaleX(), GetParam().expectedScale);
    EXPECT_FLOAT_EQ(touchButton->getScaleY(), GetParam().expectedScale);
    // The touch area is fully transparent yet still takes taps, while the picture around it keeps
    // its full opacity.
    EXPECT_EQ(touchButton->getDisplayedOpacity(), 0);
    EXPECT_EQ(button->getDisplayedOpacity(), 255);
    EXPECT_EQ(touchButton->getNormalFrame(), button->getSpriteFrame());

    int clicks = 0;
    // The listener is set on the outer button, though the tap lands on the inner one, so the click
    // has to be passed on.
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });
    // Just inside the enlarged area, outside the picture.
    const float halfWidth = button->getContentSize().width * GetParam().expectedScale / 2;
    // At a scale of 2.2 a picture of width w reaches 1.1 w from the centre, and the tap falls one
    // unit short of that.
    tap(Vec2(320 + halfWidth - 1, 480));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(lockTaken());
}

INSTANTIATE_TEST_SUITE_P(Frames, MyButtonTest,
                         testing::Values(TouchAreaCase{"tall.png", 2.2f},
                                         TouchAreaCase{"square.png", 1.0f}),
                         [](const testing::TestParamInfo<TouchAreaCase>& info) {
                             // Cuts the name at the dot, which a test name may not contain:
                             // "tall.png" gives "tall".
                             return info.param.frame.substr(0, info.param.frame.find('.'));
                         });

// An unknown frame yields null instead of an empty button, so callers have to check the result.
TEST_F(ColorButtonTest, MissingFrameGivesNoMyButton) {
    EXPECT_EQ(MyButton::createWithSpriteFrameName("missing.png", 88), nullptr);
}

}  // namespace

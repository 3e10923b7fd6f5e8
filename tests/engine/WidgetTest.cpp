/*
 * Checks that touchable nodes hear presses again after leaving the scene and coming back. Each
 * test runs once per entry of kKinds, whose functions hide the differences between a widget, a
 * button and a scroll view. The fixture builds scene, holder and node in that order, and the tests
 * then take out either the node or its holder and press at the node's middle to see whether it
 * reacts.
 */
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/extension/ScrollView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using engine::Size;
using engine::Vec2;
using engine::extension::ScrollView;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

// A 100 × 100 touch-enabled node of one kind, anchored at its bottom left, and how to read
// whether it holds a press now.
struct TouchKind {
    std::string name;
    // Called from SetUp(), once the engine is up; building the table itself creates no nodes.
    std::function<engine::Node*()> make;
    // Casts the node down without a check, so it may only be given nodes from the make of the same
    // entry.
    std::function<bool(engine::Node*)> isPressed;
    std::function<void(engine::Node*, bool)> setTouchEnabled;
};

void PrintTo(const TouchKind& kind, std::ostream* out) {
    *out << kind.name;
}

// With the bottom left anchor the node covers 100 to 200 on both axes, which puts its middle at
// (150, 150), where hearsPress() touches.
template <class T>
void placeWidget(T* widget) {
    widget->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    widget->setPosition(100, 100);
}

// Only the plain widget is switched on for touches; the others must react as created, which the
// first check of the removal test confirms. The names become part of the test names, so they must
// be unique and free of blanks.
const TouchKind kKinds[] = {
    {"Widget",
     [] {
         Widget* widget = Widget::create();
         widget->ignoreContentAdaptWithSize(false);
         widget->setContentSize(Size(100, 100));
         widget->setTouchEnabled(true);
         placeWidget(widget);
         return static_cast<engine::Node*>(widget);
     },
     [](engine::Node* node) { return static_cast<Widget*>(node)->isHighlighted(); },
     [](engine::Node* node, bool on) { static_cast<Widget*>(node)->setTouchEnabled(on); }},
    {"Button",
     [] {
         Button* button = Button::create();
         button->setScale9Enabled(true);
         button->setContentSize(Size(100, 100));
         placeWidget(button);
         return static_cast<engine::Node*>(button);
     },
     [](engine::Node* node) { return static_cast<Widget*>(node)->isHighlighted(); },
     [](engine::Node* node, bool on) { static_cast<Widget*>(node)->setTouchEnabled(on); }},
    {"ScrollView",
     [] {
         ScrollView* view = ScrollView::create(Size(100, 100));
         view->setPosition(100, 100);
         return static_cast<engine::Node*>(view);
     },
     [](engine::Node* node) { return static_cast<ScrollView*>(node)->isDragging(); },
     [](engine::Node* node, bool on) { static_cast<ScrollView*>(node)->setTouchEnabled(on); }},
};

class WidgetReentryTest : public testing_support::EngineTest,
                          public testing::WithParamInterface<TouchKind> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        holder = engine::Node::create();
        scene->addChild(holder);
        node = GetParam().make();
        holder->addChild(node);
        runScene(scene);
    }

    // Whether a press at the node's middle is claimed by it.
    bool hearsPress() {
        // The state is read between began and ended, as it tells of a press held now. Ending the
        // touch lets the next call start afresh.
        touchBegan(Vec2(150, 150));
        const bool pressed = GetParam().isPressed(node);
        touchEnded(Vec2(150, 150));
        return pressed;
    }

    engine::Scene* scene = nullptr;
    engine::Node* holder = nullptr;
    engine::Node* node = nullptr;
};

TEST_P(WidgetReentryTest, RemovedWithCleanupAndAddedAgainHearsTouches) {
    ASSERT_TRUE(hearsPress());
    // Leaving the parent gives up the parent's reference, so without this one the node could be
    // destroyed before it is added again.
    node->retain();
    node->removeFromParent();
    holder->addChild(node);
    node->release();
    EXPECT_TRUE(hearsPress()) << "the node itself removed";

    // A window is taken away with its whole subtree and shown again.
    holder->retain();
    holder->removeFromParent();
    scene->addChild(holder);
    holder->release();
    EXPECT_TRUE(hearsPress()) << "an ancestor removed";
}

TEST_P(WidgetReentryTest, TouchTurnedOffStaysOffAfterEnteringAgain) {
    // Entering the scene again must restore the node's own setting rather than switch touches on.
    // Turning them on afterwards shows that the node was only disabled, not cut off for good.
    GetParam().setTouchEnabled(node, false);
    node->retain();
    node->removeFromParent();
    holder->addChild(node);
    node->release();
    EXPECT_FALSE(hearsPress());
    GetParam().setTouchEnabled(node, true);
    EXPECT_TRUE(hearsPress());
}

INSTANTIATE_TEST_SUITE_P(Kinds, WidgetReentryTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<TouchKind>& info) {
                             return info.param.name;
                         });

}  // namespace

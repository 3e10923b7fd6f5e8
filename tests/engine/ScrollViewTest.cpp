#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/extension/ScrollView.h"
#include "support/DrawingTest.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Size;
using engine::Vec2;
using engine::extension::ScrollView;

namespace {

// A scroll view that is its own delegate and can stop a fling, as the game's lists do.
class ListView : public ScrollView, public engine::extension::ScrollViewDelegate {
public:
    static ListView* create(const Size& viewSize, engine::Node* container) {
        auto* view = new ListView();
        const bool initialised = view->initWithViewSize(viewSize, container);
        if (initialised) view->setDelegate(view);
        return engine::finishCreate(view, initialised);
    }
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    void stopScroll() { mScrollDistance = Vec2::ZERO; }

    std::vector<Vec2> offsets;
};

class ScrollViewTest : public testing_support::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        container = engine::Layer::create();
        container->setContentSize(Size(400, 1000));
        view = ListView::create(Size(400, 600), container);
        view->setDirection(ScrollView::Direction::VERTICAL);
        view->setPosition(100, 100);
        view->setContentOffset(Vec2(0, -400));
        view->offsets.clear();
        auto* scene = engine::Scene::create();
        scene->addChild(view);
        runScene(scene);
    }

    // A drag inside the view, in steps of (0, step), then released.
    void drag(float fromY, float step, int steps) {
        Vec2 point(300, fromY);
        touchBegan(point);
        for (int i = 0; i < steps; ++i) {
            point.y += step;
            touchMoved(point);
        }
        touchEnded(point);
    }

    engine::Layer* container = nullptr;
    ListView* view = nullptr;
};

}  // namespace

TEST_F(ScrollViewTest, CodeSetOffsetMovesTheContainerAndNotifiesAtOnce) {
    view->setContentOffset(Vec2(0, -100));
    ASSERT_EQ(view->offsets.size(), 1u);
    EXPECT_EQ(view->offsets[0], Vec2(0, -100));
    EXPECT_EQ(container->getPosition(), Vec2(0, -100));
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -400));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));

    // Past the ends only while bounceable.
    view->setContentOffset(Vec2(0, 50));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 50));
    view->setBounceable(false);
    view->setContentOffset(Vec2(0, 50));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->setContentOffset(Vec2(0, -900));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -400));
    EXPECT_EQ(view->offsets.size(), 4u);
}

TEST_F(ScrollViewTest, AnimatedOffsetNotifiesEveryFrameUntilItArrives) {
    view->setContentOffset(Vec2(0, 0), true);
    EXPECT_TRUE(view->offsets.empty());
    runFrames(2);
    ASSERT_FALSE(view->offsets.empty());
    EXPECT_GT(view->offsets.back().y, -400);
    EXPECT_LT(view->offsets.back().y, 0);

    runSeconds(ScrollView::BOUNCE_DURATION);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(view->offsets.back(), Vec2(0, 0));
    const size_t calls = view->offsets.size();
    runFrames(5);
    EXPECT_EQ(view->offsets.size(), calls);
}

TEST_F(ScrollViewTest, DragMovesAlongTheDirectionAndNotifies) {
    touchBegan(Vec2(300, 300));
    touchMoved(Vec2(340, 350));
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -350));
    ASSERT_EQ(view->offsets.size(), 1u);
    touchCancelled(Vec2(340, 350));
}

// Touch turned off in the middle of a drag (a window opens over the list): the drag ends with
// it, and once touch is back a new drag scrolls.
TEST_F(ScrollViewTest, TouchTurnedOffMidDragLetsTheNextDragScroll) {
    touchBegan(Vec2(300, 300));
    touchMoved(Vec2(300, 350));
    view->setTouchEnabled(false);
    touchEnded(Vec2(300, 350));
    EXPECT_FALSE(view->isDragging());
    view->setTouchEnabled(true);

    touchBegan(Vec2(300, 300));
    EXPECT_TRUE(view->isDragging());
    touchMoved(Vec2(300, 350));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
    touchEnded(Vec2(300, 350));
}

// A scene pushed over the list mid-drag: the list hears no end of that touch, and once it is
// back a new drag scrolls.
TEST_F(ScrollViewTest, DragCutByAScenePushLetsTheNextDragScroll) {
    touchBegan(Vec2(300, 300));
    touchMoved(Vec2(300, 350));
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    runFrames(1);
    touchEnded(Vec2(300, 350));
    engine::Director::getInstance()->popScene();
    runFrames(1);
    EXPECT_FALSE(view->isDragging());

    touchBegan(Vec2(300, 300));
    touchMoved(Vec2(300, 350));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
    touchEnded(Vec2(300, 350));
}

TEST_F(ScrollViewTest, SmallMovesAndTouchesOutsideTheViewDoNotScroll) {
    touchBegan(Vec2(300, 300));
    touchMoved(Vec2(300, 305));
    touchEnded(Vec2(300, 305));
    // Below the view, which spans y 100 to 700.
    touchBegan(Vec2(300, 50));
    touchMoved(Vec2(300, 90));
    touchEnded(Vec2(300, 90));
    runFrames(3);
    EXPECT_TRUE(view->offsets.empty());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -400));
}

TEST_F(ScrollViewTest, InertiaCarriesOnAfterReleaseUntilStopped) {
    drag(200, 20, 5);
    const float released = view->getContentOffset().y;
    EXPECT_FLOAT_EQ(released, -300);
    runFrames(1);
    const float carried = view->getContentOffset().y;
    EXPECT_GT(carried, released);
    EXPECT_FLOAT_EQ(view->getScrollDistance().y, 20 * ScrollView::DECELERATION_RATE);

    view->stopScroll();
    runFrames(10);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, carried);
}

TEST_F(ScrollViewTest, FlingPastTheEndSpringsBack) {
    drag(200, 60, 8);
    EXPECT_GT(view->getContentOffset().y, 0);
    runSeconds(1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(view->offsets.back(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ChildrenAndContentSizeBelongToTheContainer) {
    auto* row = engine::Node::create();
    view->addChild(row);
    EXPECT_EQ(row->getParent(), container);
    view->setContentSize(Size(400, 1200));
    EXPECT_EQ(container->getContentSize(), Size(400, 1200));
    EXPECT_EQ(view->getContentSize(), Size(400, 1200));
    EXPECT_EQ(view->getViewSize(), Size(400, 600));
    EXPECT_EQ(static_cast<engine::Node*>(view)->getContentSize(), Size(400, 600));
}

// A container smaller than the view along its direction has nowhere to scroll: one shorter than
// the view keeps its top at the view's top, one narrower keeps its left edge at the view's left,
// whether the offset is set by code, dragged and let go, or flung.
TEST_F(ScrollViewTest, ContainerSmallerThanTheViewRestsAtItsStart) {
    struct Case {
        const char* name;
        ScrollView::Direction direction;
        Size containerSize;
        Vec2 step;  // of a drag
        Vec2 rest;
    } cases[] = {
        {"shorter, dragged up", ScrollView::Direction::VERTICAL, Size(400, 384), Vec2(0, 20),
         Vec2(0, 216)},
        {"shorter, dragged down", ScrollView::Direction::VERTICAL, Size(400, 384), Vec2(0, -20),
         Vec2(0, 216)},
        {"narrower, dragged right", ScrollView::Direction::HORIZONTAL, Size(300, 600),
         Vec2(20, 0), Vec2(0, 0)},
        {"narrower, dragged left", ScrollView::Direction::HORIZONTAL, Size(300, 600),
         Vec2(-20, 0), Vec2(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setDirection(c.direction);
        container->setContentSize(c.containerSize);

        view->setBounceable(false);
        for (const Vec2& offset : {Vec2(-100, -100), Vec2(0, 0), Vec2(100, 100), Vec2(0, 216),
                                   Vec2(400, 400)}) {
            view->setContentOffset(offset);
            EXPECT_EQ(view->getContentOffset(), c.rest) << offset.x << ", " << offset.y;
        }

        // Moved off while bouncing: put back at once.
        view->setBounceable(true);
        view->setContentOffset(c.rest + c.step);
        view->relocateContainer(false);
        EXPECT_EQ(view->getContentOffset(), c.rest);

        // A slow drag, let go: it springs back.
        Vec2 point(300, 400);
        touchBegan(point);
        for (int i = 0; i < 5; ++i) {
            point = point + c.step;
            touchMoved(point);
        }
        touchEnded(point);
        runSeconds(1);
        EXPECT_EQ(view->getContentOffset(), c.rest);

        // A fling: the inertia stops within its overshoot and it springs back.
        point = Vec2(300, 400);
        touchBegan(point);
        for (int i = 0; i < 3; ++i) {
            point = point + c.step * 3;
            touchMoved(point);
        }
        touchEnded(point);
        runSeconds(1);
        EXPECT_EQ(view->getContentOffset(), c.rest);
        EXPECT_EQ(view->offsets.back(), c.rest);
    }
}

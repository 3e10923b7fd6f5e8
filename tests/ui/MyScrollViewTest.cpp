/*
 * Tests the scroll view that opens a list at its start, moves a slider along a track and plays a
 * sound while it is dragged. The geometry tests set offsets directly and compare slider positions
 * with worked values. The touch tests need the view in a running scene, which showListWithSlider
 * sets up, and then send a drag through it. Sounds are counted from the audio engine's call log,
 * which is shared by the whole process and is therefore cleared around each test and between
 * cases.
 */
#include "ui/MyScrollView.h"

#include "engine/AudioEngine.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using engine::Node;
using engine::Size;
using engine::Vec2;
using engine::extension::ScrollView;

namespace {

Node* containerOf(const Size& size) {
    Node* container = engine::Layer::create();
    container->setContentSize(size);
    return container;
}

// Counts since the log was last cleared, so a case that wants only its own sounds has to clear it
// first.
int dragSoundsPlayed() {
    int played = 0;
    for (const engine::AudioCall& call : engine::AudioEngine::getCallLog())
        if (call.operation == "play2d" && call.file == "mn_m02.ogg")
            ++played;
    return played;
}

class MyScrollViewTest : public testing_support::EngineTest {
protected:
    // The log is static and may hold calls from an earlier test. It is cleared after end(), so it
    // starts empty whatever end() adds to it.
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioEngine::end();
        engine::AudioEngine::clearCallLog();
    }
    void TearDown() override {
        engine::AudioEngine::end();
        engine::AudioEngine::clearCallLog();
        EngineTest::TearDown();
    }

    // A vertical list of 400×800 in a 400×400 view at (100, 100) with a slider on the track
    // 396 to 4 beside it, in the running scene.
    MyScrollView* showListWithSlider(bool withSlider) {
        // The offset runs from 400 - 800 = -400 at the top of the list to 0 at its end.
        view = MyScrollView::create(Size(400, 400), containerOf(Size(400, 800)),
                                    MyScrollView::VERTICAL);
        view->setPosition(100, 100);
        slider = Node::create();
        auto* scene = engine::Scene::create();
        scene->addChild(view);
        scene->addChild(slider);
        if (withSlider)
            view->setSlider(slider, 520, 396, 4);
        runScene(scene);
        return view;
    }

    // A drag inside the view: began, moves of 10 points up, ended.
    void drag(int moves) {
        // The view covers 100 to 500 both ways. The longest drag used here, 30 moves, ends at y =
        // 150 + 300 = 450 and so never leaves it.
        Vec2 point(300, 150);
        touchBegan(point);
        for (int i = 0; i < moves; ++i) {
            point.y += 10;
            touchMoved(point);
        }
        touchEnded(point);
    }

    // Both are null until showListWithSlider runs, and each call replaces them with new nodes in a
    // new scene.
    MyScrollView* view = nullptr;
    Node* slider = nullptr;
};

}  // namespace

TEST_F(MyScrollViewTest, AVerticalListOpensAtTheTopOfItsContainer) {
    Node* container = containerOf(Size(300, 1000));
    MyScrollView* list = MyScrollView::create(Size(400, 600), container, MyScrollView::VERTICAL);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getContainer(), container);
    // The origin is at the bottom, so showing the top of the container means shifting it down by
    // the excess: 600 - 1000 = -400.
    EXPECT_EQ(list->getContentOffset(), Vec2(0, -400));
    // The side across the scroll direction is set to that of the view, here 300 to 400; the length
    // of the list is kept.
    EXPECT_EQ(container->getContentSize(), Size(400, 1000));
    EXPECT_EQ(list->getDirection(), ScrollView::Direction::VERTICAL);
    EXPECT_EQ(list->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
    // The view is its own delegate.
    EXPECT_EQ(list->getDelegate(), list);
    EXPECT_EQ(list->getViewSize(), Size(400, 600));
}

TEST_F(MyScrollViewTest, AHorizontalStripOpensAtItsStart) {
    Node* container = containerOf(Size(1000, 100));
    MyScrollView* strip = MyScrollView::create(Size(400, 300), container, MyScrollView::HORIZONTAL);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getContentOffset(), Vec2(0, 0));
    // Here the height is the side across, so it grows from 100 to 300 and the width stays.
    EXPECT_EQ(container->getContentSize(), Size(1000, 300));
    EXPECT_EQ(strip->getDirection(), ScrollView::Direction::HORIZONTAL);
}

TEST_F(MyScrollViewTest, AnotherTypeLeavesOffsetSizeAndDirectionAlone) {
    Node* container = containerOf(Size(1000, 100));
    // The value 2 matches neither of the two directions, so the container keeps its height of 100
    // and the view stays scrollable both ways.
    MyScrollView* view =
        MyScrollView::create(Size(400, 300), container, static_cast<MyScrollView::Type>(2));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(container->getContentSize(), Size(1000, 100));
    EXPECT_EQ(view->getDirection(), ScrollView::Direction::BOTH);
}

TEST_F(MyScrollViewTest, TheSliderFollowsTheOffsetWithinItsTrack) {
    showListWithSlider(true);
    // The slider takes the visible share of the track: (396 - 4) * 400 / 800 = 196.
    EXPECT_EQ(view->getSliderHeight(), 196);
    // The slider's top travels 392 - 196 = 196 points while the offset goes from -400 to 0. At
    // -200 half of that is used: 396 - 98 = 298. Offsets outside the range are held at the ends,
    // so the bounce does not push the slider off its track.
    const struct {
        float offset;
        float sliderY;
    } cases[] = {{-400, 396},  // the top of the list
                 {0, 200},     // its end: 392 − 196 lower
                 {-200, 298},  // half way
                 {-500, 396},  // bounced past the top
                 {80, 200}};   // bounced past the end
    for (const auto& c : cases) {
        view->setContentOffset(Vec2(0, c.offset));
        EXPECT_EQ(slider->getPosition(), Vec2(520, c.sliderY)) << "offset " << c.offset;
    }
}

TEST_F(MyScrollViewTest, AttachingTheSliderDoesNotMoveItYet) {
    showListWithSlider(false);
    slider->setPosition(5, 5);
    view->setSlider(slider, 520, 396, 4);
    EXPECT_EQ(slider->getPosition(), Vec2(5, 5));
    // This is the offset the list opened with, so setting even an unchanged offset puts the slider
    // in place.
    view->setContentOffset(Vec2(0, -400));
    EXPECT_EQ(slider->getPosition(), Vec2(520, 396));
}

TEST_F(MyScrollViewTest, SliderHeightIsCutTowardsZero) {
    // The height is track * view / container: 100 * 300 / 700 = 42.86 becomes 42, not 43. A
    // container as high as the view fills the whole track, and an empty one gives 0.
    const struct {
        float top;
        float bottom;
        Size view;
        float container;
        int height;
    } cases[] = {{396, 4, Size(400, 400), 800, 196},
                 {100, 0, Size(10, 300), 700, 42},  // 42.86
                 {100, 0, Size(10, 300), 300, 100},
                 {100, 0, Size(10, 300), 0, 0}};  // an empty container: no division
    for (const auto& c : cases) {
        MyScrollView* list = MyScrollView::create(c.view, containerOf(Size(10, c.container)),
                                                  MyScrollView::VERTICAL);
        list->setSlider(Node::create(), 0, c.top, c.bottom);
        EXPECT_EQ(list->getSliderHeight(), c.height) << "container " << c.container;
    }
}

TEST_F(MyScrollViewTest, ASliderIsRequiredOnlyForAContainerTallerThanTheView) {
    const struct {
        // 601 against a view of 600 is enough; an equal height needs no slider.
        float container;
        bool required;
    } cases[] = {{601, true}, {600, false}, {200, false}};
    for (const auto& c : cases) {
        MyScrollView* list = MyScrollView::create(
            Size(400, 600), containerOf(Size(400, c.container)), MyScrollView::VERTICAL);
        EXPECT_EQ(list->scrollBarIsRequired(), c.required) << c.container;
    }
}

TEST_F(MyScrollViewTest, ASliderOnAContainerAsHighAsTheViewStaysAtTheTop) {
    MyScrollView* list =
        MyScrollView::create(Size(400, 600), containerOf(Size(400, 600)), MyScrollView::VERTICAL);
    Node* bar = Node::create();
    list->setSlider(bar, 10, 500, 100);
    // With equal heights the scroll range is 600 - 600 = 0, so there is no fraction to work out.
    // The slider has to stay at the top of its track even when the offset is pushed to 30.
    list->setContentOffset(Vec2(0, 30));
    EXPECT_EQ(bar->getPosition(), Vec2(10, 500));
}

TEST_F(MyScrollViewTest, TheCallbackRunsAfterEveryMoveWithTheSliderInPlace) {
    for (bool withSlider : {false, true}) {
        SCOPED_TRACE(withSlider ? "with slider" : "without slider");
        showListWithSlider(withSlider);
        std::vector<float> sliderYs;
        int calls = 0;
        view->setDidScrollCallback([&](MyScrollView* scrolled) {
            EXPECT_EQ(scrolled, view);
            // Records where the slider is at the moment of the call. Finding 200 for offset 0
            // shows that it was moved before the callback ran, not after.
            sliderYs.push_back(slider->getPositionY());
            ++calls;
        });
        view->setContentOffset(Vec2(0, 0));
        EXPECT_EQ(calls, 1);
        if (withSlider) {
            EXPECT_EQ(sliderYs.back(), 200);
        }
        drag(5);
        // The exact number of calls during the drag is left open; it only has to add to the one
        // from setContentOffset.
        EXPECT_GT(calls, 1);
    }
}

// A touch sets the count to 10 and each move adds one, so moves 4, 17 and 30 start from 13, 26 and
// 39, the multiples of 13. The cases sit on both sides of these steps: 3 moves are silent and 4
// sound once, 16 still give one and 17 give two.
TEST_F(MyScrollViewTest, DraggingWithASliderSoundsOnTheFourthMoveAndEveryThirteenth) {
    const struct {
        int moves;
        int sounds;
    } cases[] = {{3, 0}, {4, 1}, {16, 1}, {17, 2}, {30, 3}};
    for (const auto& c : cases) {
        showListWithSlider(true);
        engine::AudioEngine::clearCallLog();
        drag(c.moves);
        EXPECT_EQ(dragSoundsPlayed(), c.sounds) << c.moves << " moves";
        EXPECT_EQ(view->getCount(), 10 + c.moves);
    }
}

TEST_F(MyScrollViewTest, EveryTouchStartsTheCountAgain) {
    showListWithSlider(true);
    // Counted on, the second drag would sound on its first move.
    drag(3);
    drag(3);
    EXPECT_EQ(dragSoundsPlayed(), 0);
    // Whatever value was left in the count, the start of a touch alone puts it back to 10.
    view->setCount(500);
    touchBegan(Vec2(300, 150));
    EXPECT_EQ(view->getCount(), 10);
}

TEST_F(MyScrollViewTest, DraggingWithoutASliderIsSilent) {
    showListWithSlider(false);
    drag(30);
    EXPECT_EQ(dragSoundsPlayed(), 0);
    // Without a slider the moves are not counted at all; with one, 30 moves would have made three
    // sounds.
    EXPECT_EQ(view->getCount(), 10);
}

TEST_F(MyScrollViewTest, StopScrollEndsAFlingAtOnce) {
    // The run without stopScroll is the control: it shows that this drag does leave the list
    // moving, so standing still in the other run is due to the call.
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "left running");
        showListWithSlider(true);
        // Starts away from both ends of the range -400 to 0. A drag of 40 points leaves room on
        // either side, so the later movement is a fling and not a bounce back from an edge.
        view->setContentOffset(Vec2(0, -300));
        drag(4);
        runFrames(1);
        if (stop)
            view->stopScroll();
        // Read after the stop, so the comparison covers only what happens in the three frames that
        // follow.
        const Vec2 released = view->getContentOffset();
        runFrames(3);
        if (stop) {
            EXPECT_EQ(view->getContentOffset(), released);
        } else {
            EXPECT_NE(view->getContentOffset(), released);
        }
    }
}

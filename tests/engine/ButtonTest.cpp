/*
 * Drives a button with simulated touches and checks which events it reports, in what order, and
 * when it stays silent. The fixture puts one button in a running scene and appends a word to a
 * shared list for each touch event and click, so a test compares the list with the expected
 * sequence. Later tests cover swallowing touches, removal from inside a click, and how the content
 * size depends on the picture and on nine-slice mode.
 */
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "support/DrawingTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

class ButtonTest : public testing_support::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // The sheet must be loaded before the button is created, because PLIST pictures are looked
        // up by frame name in this cache.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
        scene = engine::Scene::create();
        // The extra node between scene and button lets a test hide an ancestor without hiding the
        // button itself.
        holder = engine::Node::create();
        scene->addChild(holder);
        button = Button::create("icon.png", "", "", Widget::TextureResType::PLIST);
        button->setPosition(320, 480);
        holder->addChild(button);
        button->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
            // The enum value is used as an index, so names must keep the order of TouchEventType:
            // began 0, moved 1, ended 2, canceled 3.
            events.push_back(names[static_cast<int>(type)]);
        });
        button->addClickEventListener([this](engine::Ref*) { events.push_back("click"); });
        runScene(scene);
    }

    const char* names[4] = {"began", "moved", "ended", "canceled"};
    engine::Scene* scene = nullptr;
    engine::Node* holder = nullptr;
    Button* button = nullptr;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(ButtonTest, ReleaseInsideGivesEndedThenClick) {
    tapNode(button);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended", "click"}));
}

TEST_F(ButtonTest, ReleaseOutsideGivesCanceledOnly) {
    touchBegan(Vec2(320, 480));
    // At y = 600 the touch is 90 above the button's top edge at 510. The button still hears the
    // move, since it claimed the touch when it began; the release point then decides between ended
    // and canceled.
    touchMoved(Vec2(320, 600));
    touchEnded(Vec2(320, 600));
    EXPECT_EQ(events, (std::vector<std::string>{"began", "moved", "canceled"}));
}

TEST_F(ButtonTest, SlidingBackInsideBeforeReleaseStillClicks) {
    touchBegan(Vec2(320, 480));
    touchMoved(Vec2(320, 600));
    // The highlight follows the finger: off once it leaves the box, on again when it returns, with
    // the same touch still held.
    EXPECT_FALSE(button->isHighlighted());
    touchMoved(Vec2(325, 485));
    EXPECT_TRUE(button->isHighlighted());
    touchEnded(Vec2(325, 485));
    EXPECT_EQ(events, (std::vector<std::string>{"began", "moved", "moved", "ended", "click"}));
}

TEST_F(ButtonTest, CancelledTouchGivesCanceled) {
    touchBegan(Vec2(320, 480));
    touchCancelled(Vec2(320, 480));
    EXPECT_EQ(events, (std::vector<std::string>{"began", "canceled"}));
}

TEST_F(ButtonTest, TouchesOutsideTheContentBoxAreNotClaimed) {
    // The 40 x 60 picture centred at (320, 480) spans 300..340 and 450..510, edges included.
    tap(Vec2(341, 480));
    // Each of these two taps misses by one unit on one axis, while the tap at (340, 510) lands
    // exactly on the corner and counts.
    tap(Vec2(320, 449));
    EXPECT_TRUE(events.empty());
    tap(Vec2(340, 510));
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended", "click"}));
}

TEST_F(ButtonTest, UnreachableButtonsHearNothing) {
    const struct {
        const char* name;
        std::function<void(bool)> apply;
    } cases[] = {
        {"hidden", [this](bool on) { button->setVisible(!on); }},
        {"hidden ancestor", [this](bool on) { holder->setVisible(!on); }},
        {"disabled", [this](bool on) { button->setEnabled(!on); }},
        {"touch disabled", [this](bool on) { button->setTouchEnabled(!on); }},
    };
    // All cases share one button, so each undoes its change. The second tap must give three events
    // (began, ended, click), which shows that the silence came from the setting and not from a tap
    // that missed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        c.apply(true);
        tapNode(button);
        EXPECT_TRUE(events.empty());
        c.apply(false);
        tapNode(button);
        EXPECT_EQ(events.size(), 3u);
    }
}

TEST_F(ButtonTest, SwallowsTheTouchesItClaims) {
    int heardBelow = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++heardBelow;
        return true;
    };
    // Attached to the scene, the listener is below the button in touch order.
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    tapNode(button);
    EXPECT_EQ(heardBelow, 0);
    // This tap falls outside the button and does reach the listener, so the earlier zero was due
    // to swallowing and not to a listener that never runs.
    tap(Vec2(10, 10));
    EXPECT_EQ(heardBelow, 1);
}

TEST_F(ButtonTest, ClickThatRemovesTheButtonRunsOnce) {
    int clicks = 0;
    button->addClickEventListener([&](engine::Ref* sender) {
        ++clicks;
        // The button leaves its parent from within its own click callback. The frame run
        // afterwards gives any delayed work a chance to click again before the count is checked.
        static_cast<engine::Node*>(sender)->removeFromParent();
    });
    tapNode(button);
    runFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(ButtonTest, ContentSizeFollowsThePictureUntilNineSliceIsOn) {
    Button* framed = Button::create();
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getContentSize(), Size(0, 0));
    framed->loadTextureNormal("panel.png", Widget::TextureResType::PLIST);
    EXPECT_EQ(framed->getContentSize(), Size(40, 40));
    // On the 40 x 40 picture this centre leaves borders of 17 on all sides: 17 + 6 + 17 = 40.
    framed->setCapInsets(engine::Rect(17, 17, 6, 6));
    framed->setContentSize(Size(168, 64));
    // Without nine-slice the picture dictates the size, but the requested 168 x 64 is remembered
    // and takes effect once the mode is turned on.
    EXPECT_EQ(framed->getContentSize(), Size(40, 40));
    framed->setScale9Enabled(true);
    EXPECT_EQ(framed->getContentSize(), Size(168, 64));
    framed->setScale9Enabled(false);
    EXPECT_EQ(framed->getContentSize(), Size(40, 40));

    // A button without pictures sized before nine-slice is turned on.
    Button* plain = Button::create();
    plain->setContentSize(Size(720, 1280));
    plain->setScale9Enabled(true);
    EXPECT_EQ(plain->getContentSize(), Size(720, 1280));
    // A missing picture keeps what was there.
    framed->loadTextureNormal("nothing.png", Widget::TextureResType::PLIST);
    EXPECT_EQ(framed->getNormalFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("panel.png"));
}

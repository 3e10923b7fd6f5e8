/*
 * Adapts the engine's scroll view to menu lists. Being its own delegate, it hears of each movement
 * in scrollViewDidScroll, where it moves the slider and then tells the owner. Touch handlers add
 * only the drag sound and pass everything on to the base. The slider and the callback are attached
 * after init, which clears both.
 */
#include "ui/MyScrollView.h"

#include "app/SoundManager.h"

#include <algorithm>
#include <string>

namespace {

// A drag with a slider sounds on every 13th touch move; a touch starts the count at 10, so
// the first sound comes with the 4th move.
constexpr int kDragSoundPeriod = 13;
constexpr int kDragCountAtTouch = 10;

}  // namespace

MyScrollView* MyScrollView::create(const engine::Size& viewSize, engine::Node* container,
                                   Type type) {
    auto* view = new MyScrollView();
    return engine::finishCreate(view, view->init(viewSize, container, type));
}

MyScrollView::~MyScrollView() = default;

bool MyScrollView::init(const engine::Size& viewSize, engine::Node* container, Type type) {
    if (!initWithViewSize(viewSize, container))
        return false;
    setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    setContainer(container);
    setDelegate(this);
    const engine::Size& containerSize = getContainer()->getContentSize();
    if (type == VERTICAL) {
        // The offset is the container's bottom edge relative to the view. A view of 400 and a
        // container of 1000 give -600, which lines up the two top edges.
        setContentOffset(engine::Vec2(0, viewSize.height - containerSize.height), false);
        setContentSize(engine::Size(viewSize.width, containerSize.height));
        setDirection(Direction::VERTICAL);
    } else if (type == HORIZONTAL) {
        setContentOffset(engine::Vec2::ZERO, false);
        setContentSize(engine::Size(containerSize.width, viewSize.height));
        setDirection(Direction::HORIZONTAL);
    }
    mSlider = nullptr;
    mDidScrollCallback = nullptr;
    return true;
}

void MyScrollView::scrollViewDidScroll(engine::extension::ScrollView* /*view*/) {
    if (mSlider != nullptr) {
        const float viewHeight = getViewSize().height;
        const float containerHeight = getContainer()->getContentSize().height;
        const float sliderHeight = static_cast<float>(getSliderHeight());
        // The slider is placed by its top end, so it can travel only the track less its own
        // height. With a track from 500 to 100, a view of 400 and a container of 1000, the slider
        // is 160 high and the travel is 240.
        const float travel = (mSliderTop - mSliderBottom) - sliderHeight;
        const float scrollRange = containerHeight - viewHeight;
        // A container no taller than the view has nowhere to scroll: the slider stays on top.
        float distance = 0;
        // Continuing that example, the range is 600: offset -600 gives 0, -300 gives 120 and 0
        // gives 240. The test also avoids dividing by zero.
        if (scrollRange > 0)
            distance = travel * (scrollRange + getContentOffset().y) / scrollRange;
        // Pulling the list beyond its ends would otherwise carry the slider off its track.
        distance = std::min(std::max(distance, 0.0f), travel);
        mSlider->setPosition(mSliderX, mSliderTop - distance);
    }
    // Runs last, so the callback already sees the slider in its new place.
    if (mDidScrollCallback)
        mDidScrollCallback(this);
}

void MyScrollView::stopScroll() {
    // The offset is left alone, so the list halts where it is.
    mScrollDistance = engine::Vec2::ZERO;
}

// The pointer is kept raw: pass nullptr before the slider is destroyed if this view may still
// scroll. getSliderHeight needs the track ends, so call this before asking for the height.
void MyScrollView::setSlider(engine::Node* slider, float x, float top, float bottom) {
    mSlider = slider;
    mSliderX = x;
    mSliderTop = top;
    mSliderBottom = bottom;
}

int MyScrollView::getSliderHeight() const {
    const float containerHeight = getContainer()->getContentSize().height;
    // An empty container gives 0 instead of a division by zero.
    if (containerHeight <= 0)
        return 0;
    return static_cast<int>((mSliderTop - mSliderBottom) * getViewSize().height / containerHeight);
}

bool MyScrollView::scrollBarIsRequired() const {
    // Equal heights need no bar, as nothing is hidden.
    return getContainer()->getContentSize().height > getViewSize().height;
}

bool MyScrollView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // Restarting the count gives each drag the same rhythm, however the last one ended.
    mCount = kDragCountAtTouch;
    return ScrollView::onTouchBegan(touch, event);
}

void MyScrollView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (mSlider != nullptr) {
        // Tested before counting: moves see 10, 11, 12, then 13, which sounds; the next is at 26.
        if (mCount % kDragSoundPeriod == 0)
            SoundManager::getInstance().playEffect("mn_m02");
        ++mCount;
    }
    ScrollView::onTouchMoved(touch, event);
}

void MyScrollView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    ScrollView::onTouchEnded(touch, event);
}

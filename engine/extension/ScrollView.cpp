/*
 * Scrolls a container node by moving its position, driven by one touch at a time. onTouchBegan
 * claims the touch, onTouchMoved turns its steps into offsets, and onTouchEnded schedules
 * deaccelerateScrolling, which repeats the last step ever smaller and hands over to
 * relocateContainer for the way back within the ends. Immediate moves go through setContentOffset,
 * which clamps if needed and tells the delegate; animated ones run as an action on the container
 * while a scheduled tick does the telling. mDragging links these paths: both scheduled callbacks
 * take themselves off as soon as a new drag has begun.
 */
#include "engine/extension/ScrollView.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace extension {

namespace {

// Each key names one scheduled callback; unschedule has to be given the same key as schedule.
const std::string kDeaccelerateKey = "ScrollView::deaccelerateScrolling";
const std::string kAnimatedScrollKey = "ScrollView::performedAnimatedScroll";
// How far past its ends the inertia may carry the container, as a part of the view size.
constexpr float kInertiaOvershoot = 0.2f;

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    return finishCreate(view, view->initWithViewSize(viewSize, container));
}

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    return finishCreate(view, view->init());
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    if (container == nullptr) container = Layer::create();
    if (container == nullptr) return false;
    setContainer(container);
    setViewSize(viewSize);
    setTouchEnabled(true);
    mDelegate = nullptr;
    mBounceable = true;
    mClippingToBounds = true;
    mDirection = Direction::BOTH;
    return true;
}

// Gives back the two references this class takes itself: the listener's from registerTouchListener
// and the touch's from onTouchBegan.
ScrollView::~ScrollView() {
    if (mTouchListener != nullptr) {
        getEventDispatcher()->removeEventListener(mTouchListener);
        mTouchListener->release();
    }
    if (mTouch != nullptr) mTouch->release();
}

// Null and the present container are ignored, so the offset survives setting the same one again.
// The anchor of zero is what makes maxContainerOffset (0, 0). Layer::addChild is named explicitly
// because the container belongs to the layer itself, not inside a container.
void ScrollView::setContainer(Node* container) {
    if (container == nullptr || container == mContainer) return;
    if (mContainer != nullptr) mContainer->removeFromParent();
    mContainer = container;
    mContainer->setAnchorPoint(Vec2::ZERO);
    mContainer->setPosition(Vec2::ZERO);
    Layer::addChild(mContainer, mContainer->getLocalZOrder(), mContainer->getTag());
}

// Calls Node's version on purpose: this class's setContentSize would resize the container instead.
void ScrollView::setViewSize(const Size& viewSize) {
    mViewSize = viewSize;
    Node::setContentSize(viewSize);
}

// The offset is not adjusted here, even if the new size leaves it outside the ends;
// relocateContainer brings it back.
void ScrollView::setContentSize(const Size& size) {
    // Layer::init sizes the layer before there is a container: that size is the view's.
    if (mContainer == nullptr) {
        Node::setContentSize(size);
        return;
    }
    mContainer->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    return mContainer != nullptr ? mContainer->getContentSize() : Node::getContentSize();
}

Vec2 ScrollView::getContentOffset() const { return mContainer->getPosition(); }

// The position at which the container's scaled lower left corner meets the view's origin. With an
// anchor of 0.5 and a scaled width of 400, x is 200.
Vec2 ScrollView::maxContainerOffset() const {
    const Vec2& anchor = mContainer->getAnchorPoint();
    const float width = mContainer->getContentSize().width * mContainer->getScaleX();
    const float height = mContainer->getContentSize().height * mContainer->getScaleY();
    return Vec2(anchor.x * width, anchor.y * height);
}

// The position at which the container's far edges meet the view's. With anchor 0, a view 200 wide
// and a container 500 wide give -300; a container only 100 wide gives 100, which is above the
// maximum of 0.
Vec2 ScrollView::minContainerOffset() const {
    const Vec2& anchor = mContainer->getAnchorPoint();
    const float width = mContainer->getContentSize().width * mContainer->getScaleX();
    const float height = mContainer->getContentSize().height * mContainer->getScaleY();
    return Vec2(mViewSize.width - (1 - anchor.x) * width,
                mViewSize.height - (1 - anchor.y) * height);
}

// The axes differ because y grows upwards. For a container 100 by 100 in a view of 200 by 200,
// minimum is (100, 100) and maximum (0, 0): x is held at 0, the left edge, and y at 100, the top.
Vec2 ScrollView::lowestOffset() const {
    const Vec2 minimum = minContainerOffset();
    return Vec2(std::min(minimum.x, maxContainerOffset().x), minimum.y);
}

Vec2 ScrollView::highestOffset() const {
    const Vec2 maximum = maxContainerOffset();
    return Vec2(maximum.x, std::max(minContainerOffset().y, maximum.y));
}

// With ends of -300 and 0, an offset of 20 becomes 0 and one of -350 becomes -300. Both steps rely
// on lowest never exceeding highest.
Vec2 ScrollView::clampedOffset(const Vec2& offset) const {
    const Vec2 lowest = lowestOffset();
    const Vec2 highest = highestOffset();
    return Vec2(std::min(std::max(offset.x, lowest.x), highest.x),
                std::min(std::max(offset.y, lowest.y), highest.y));
}

// Only the immediate path clamps; an animated move heads for the offset exactly as given.
void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, BOUNCE_DURATION);
        return;
    }
    mContainer->setPosition(mBounceable ? offset : clampedOffset(offset));
    notifyDidScroll();
}

// Stops every action on the container, not just an earlier scroll, so that two moves never compete
// for its position. The callback at the end of the sequence ends the tick that reports the frames
// in between.
void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    mContainer->stopAllActions();
    mContainer->runAction(Sequence::create(
        MoveTo::create(duration, offset), CallFunc::create([this] { stoppedAnimatedScroll(); }),
        nullptr));
    schedule([this](float dt) { performedAnimatedScroll(dt); }, kAnimatedScrollKey);
}

// A drag reports its own offsets through setContentOffset, so the tick is no longer needed then.
void ScrollView::performedAnimatedScroll(float /*dt*/) {
    if (mDragging) {
        unschedule(kAnimatedScrollKey);
        return;
    }
    notifyDidScroll();
}

// The last notification lets the delegate hear the final position after the tick is gone.
void ScrollView::stoppedAnimatedScroll() {
    unschedule(kAnimatedScrollKey);
    notifyDidScroll();
}

// Corrects only the axis that scrolls: a VERTICAL view keeps its x even outside the ends. BOTH and
// NONE correct both axes. If nothing changes, the delegate hears nothing.
void ScrollView::relocateContainer(bool animated) {
    const Vec2 current = getContentOffset();
    const Vec2 clamped = clampedOffset(current);
    Vec2 target = current;
    if (mDirection != Direction::VERTICAL) target.x = clamped.x;
    if (mDirection != Direction::HORIZONTAL) target.y = clamped.y;
    if (target != current) setContentOffset(target, animated);
}

void ScrollView::notifyDidScroll() {
    if (mDelegate != nullptr) mDelegate->scrollViewDidScroll(this);
}

void ScrollView::setTouchEnabled(bool enabled) {
    if (enabled == mTouchEnabled) return;
    mTouchEnabled = enabled;
    if (enabled) {
        registerTouchListener();
    } else {
        // The listener's claim goes with it, so the touch held now never ends here: drop it.
        if (mTouchListener != nullptr) getEventDispatcher()->removeEventListener(mTouchListener);
        dropTouch();
    }
}

// The listener is kept and retained when touches are disabled, so enabling them again reuses it.
// The isRegistered check lets onEnter call this on each entry without adding it twice.
void ScrollView::registerTouchListener() {
    if (mTouchListener == nullptr) {
        mTouchListener = EventListenerTouchOneByOne::createForwardingTo(this);
        mTouchListener->retain();
    }
    if (!mTouchListener->isRegistered())
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(mTouchListener, this);
}

// The size is multiplied by the scales of the view and all its ancestors: a view 200 wide at scale
// 0.5 under a parent at scale 2 is 200 wide in the world. Rotation is not taken into account.
Rect ScrollView::getViewRect() const {
    const Vec2 origin = convertToWorldSpace(Vec2::ZERO);
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (const Node* node = getParent(); node != nullptr; node = node->getParent()) {
        scaleX *= node->getScaleX();
        scaleY *= node->getScaleY();
    }
    Rect rect(origin, Size(mViewSize.width * scaleX, mViewSize.height * scaleY));
    // Negative scales turn the rectangle around its origin.
    if (rect.size.width < 0) {
        rect.origin.x += rect.size.width;
        rect.size.width = -rect.size.width;
    }
    if (rect.size.height < 0) {
        rect.origin.y += rect.size.height;
        rect.size.height = -rect.size.height;
    }
    return rect;
}

// Turns the view into the container's coordinates, so node has to be a direct child of the
// container. At offset x -300 and a view width of 200 the visible span is 300 to 500; at scale 2
// it is 150 to 250.
bool ScrollView::isNodeVisible(const Node* node) const {
    const Vec2 offset = getContentOffset();
    const Rect viewRect(-offset.x / mContainer->getScaleX(), -offset.y / mContainer->getScaleY(),
                        mViewSize.width / mContainer->getScaleX(),
                        mViewSize.height / mContainer->getScaleY());
    return viewRect.intersectsRect(node->getBoundingBox());
}

bool ScrollView::hasVisibleParents() const {
    for (const Node* node = getParent(); node != nullptr; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// A second finger is refused while a touch is held. Zeroing mScrollDistance and setting mDragging
// halts inertia still running from an earlier fling.
bool ScrollView::onTouchBegan(Touch* touch, Event* /*event*/) {
    if (!isVisible() || !hasVisibleParents() || mTouch != nullptr) return false;
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    touch->retain();
    mTouch = touch;
    mTouchPoint = convertTouchToNodeSpace(touch);
    mTouchMoved = false;
    mDragging = true;
    mScrollDistance = Vec2::ZERO;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* /*event*/) {
    if (!isVisible() || touch != mTouch || !mDragging) return;
    const Vec2 newPoint = convertTouchToNodeSpace(touch);
    Vec2 moveDistance = newPoint - mTouchPoint;
    float distance = 0;
    // Only movement along the scroll axis counts: in a VERTICAL view, 10 points sideways and 3 up
    // make a distance of 3.
    switch (mDirection) {
        case Direction::VERTICAL:
            distance = std::fabs(moveDistance.y);
            moveDistance.x = 0;
            break;
        case Direction::HORIZONTAL:
            distance = std::fabs(moveDistance.x);
            moveDistance.y = 0;
            break;
        case Direction::BOTH:
            distance = moveDistance.length();
            break;
        case Direction::NONE:
            return;
    }
    // mTouchPoint stays at the start until the threshold is passed, so slow movement adds up: at 3
    // and 6 points nothing happens, at 9 the container moves the whole 9. Later steps of any size
    // are followed.
    if (!mTouchMoved && distance < MOVE_THRESHOLD) return;
    mTouchMoved = true;
    mTouchPoint = newPoint;
    // Outside the view the reference point still advances but the container rests, so a finger
    // coming back in causes no jump.
    if (!getViewRect().containsPoint(touch->getLocation())) return;
    mScrollDistance = moveDistance;
    setContentOffset(getContentOffset() + moveDistance);
}

// The inertia is scheduled before dropTouch, which clears mTouchMoved. A touch that never passed
// the threshold starts none.
void ScrollView::onTouchEnded(Touch* touch, Event* /*event*/) {
    if (touch != mTouch) return;
    if (mTouchMoved && isVisible()) {
        schedule([this](float dt) { deaccelerateScrolling(dt); }, kDeaccelerateKey);
    }
    dropTouch();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* /*event*/) {
    if (touch != mTouch) return;
    dropTouch();
}

// Leaves mScrollDistance alone, because the inertia started by onTouchEnded still needs it.
// Calling it without a touch held is fine.
void ScrollView::dropTouch() {
    mDragging = false;
    mTouchMoved = false;
    if (mTouch != nullptr) {
        mTouch->release();
        mTouch = nullptr;
    }
}

void ScrollView::onEnter() {
    if (mTouchEnabled) registerTouchListener();
    Layer::onEnter();
}

void ScrollView::onExit() {
    dropTouch();
    Layer::onExit();
}

void ScrollView::deaccelerateScrolling(float /*dt*/) {
    if (mDragging) {
        unschedule(kDeaccelerateKey);
        return;
    }
    const Vec2 minimum = lowestOffset();
    const Vec2 maximum = highestOffset();
    // A view 200 wide allows 40 points beyond each end, so a range of -300 to 0 becomes -340 to 40
    // for the inertia.
    const Vec2 overshoot(mViewSize.width * kInertiaOvershoot, mViewSize.height * kInertiaOvershoot);
    Vec2 position = getContentOffset() + mScrollDistance;
    if (mBounceable) {
        position.x = std::max(minimum.x - overshoot.x, std::min(position.x, maximum.x + overshoot.x));
        position.y = std::max(minimum.y - overshoot.y, std::min(position.y, maximum.y + overshoot.y));
    }
    // Shrunk before setContentOffset, so a delegate asking getScrollDistance gets the next step. A
    // step of 10 falls to 9.5, then 9.025, and reaches the stop limit after 45 frames.
    mScrollDistance = mScrollDistance * DECELERATION_RATE;
    setContentOffset(position);
    const bool slow = std::fabs(mScrollDistance.x) <= DECELERATION_STOP &&
                      std::fabs(mScrollDistance.y) <= DECELERATION_STOP;
    const bool vertical = mDirection == Direction::VERTICAL || mDirection == Direction::BOTH;
    const bool horizontal = mDirection == Direction::HORIZONTAL || mDirection == Direction::BOTH;
    // Tests the position before any clamping by setContentOffset, so a view that is not bounceable
    // also stops at its ends.
    const bool pastEnd = (vertical && (position.y >= maximum.y || position.y <= minimum.y)) ||
                         (horizontal && (position.x >= maximum.x || position.x <= minimum.x));
    if (slow || pastEnd) {
        unschedule(kDeaccelerateKey);
        relocateContainer(true);
    }
}

void ScrollView::addChild(Node* child) { addChild(child, child->getLocalZOrder(), child->getTag()); }

void ScrollView::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child->getTag());
}

// The container itself goes to the layer, as does any child added before there is a container. The
// two shorter overloads end here as well.
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (mContainer != nullptr && child != mContainer) {
        mContainer->addChild(child, localZOrder, tag);
    } else {
        Layer::addChild(child, localZOrder, tag);
    }
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (mContainer != nullptr && child != mContainer) {
        mContainer->addChild(child, localZOrder, name);
    } else {
        Layer::addChild(child, localZOrder, name);
    }
}

}  // namespace extension
}  // namespace engine

/*
 * Turns the touches forwarded by a listener into highlight state and callbacks, and settles the
 * widget's content size. onTouchBegan decides whether a touch is claimed; the later handlers
 * update the highlight and then report through reportTouch. mTouchEnabled holds the wish and the
 * listener's registration follows it, from setTouchEnabled or again from onEnter.
 */
#include "engine/ui/Widget.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Touch.h"

namespace engine {
namespace ui {

Widget::Widget() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

Widget::~Widget() {
    // The listener is unregistered before the reference taken in registerTouchListener is given
    // back.
    if (mTouchListener != nullptr) {
        getEventDispatcher()->removeEventListener(mTouchListener);
        mTouchListener->release();
    }
}

Widget* Widget::create() {
    auto* widget = new Widget();
    return finishCreate(widget, widget->init());
}

bool Widget::init() {
    if (!Node::init()) return false;
    ignoreContentAdaptWithSize(true);
    return true;
}

void Widget::setEnabled(bool enabled) { mEnabled = enabled; }

void Widget::onEnter() {
    // A clean-up (removal with clean-up) unregistered the listener but left the widget enabled.
    if (mTouchEnabled) registerTouchListener();
    Node::onEnter();
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == mTouchEnabled) return;
    mTouchEnabled = enabled;
    if (enabled) {
        registerTouchListener();
    } else if (mTouchListener != nullptr) {
        // The listener object is kept, so enabling touches again registers the same one.
        getEventDispatcher()->removeEventListener(mTouchListener);
    }
}

void Widget::registerTouchListener() {
    if (mTouchListener == nullptr) {
        mTouchListener = EventListenerTouchOneByOne::createForwardingTo(this);
        mTouchListener->retain();
    }
    // Both onEnter and setTouchEnabled lead here, so a listener still registered must not be added
    // twice.
    if (mTouchListener->isRegistered()) return;
    mTouchListener->setSwallowTouches(mSwallowTouches);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(mTouchListener, this);
}

void Widget::setSwallowTouches(bool swallow) {
    mSwallowTouches = swallow;
    if (mTouchListener != nullptr) mTouchListener->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 point = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(point);
}

// Starts at the parent: the widget's own state is left to the caller. A plain node only has to be
// visible.
bool Widget::isAncestorsReachable() const {
    for (const Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
        if (auto* widget = dynamic_cast<const Widget*>(node)) {
            if (!widget->isEnabled() || !widget->isTouchEnabled()) return false;
        }
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/) {
    mTouchBeganPosition = touch->getLocation();
    if (!isVisible() || !mEnabled || !mTouchEnabled || !isAncestorsReachable() ||
        !hitTest(mTouchBeganPosition))
        return false;
    setHighlighted(true);
    // The callback may drop the last outside reference, so no member may be used after this call.
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/) {
    mTouchMovePosition = touch->getLocation();
    setHighlighted(hitTest(mTouchMovePosition));
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/) {
    mTouchEndPosition = touch->getLocation();
    // Checked again because an ancestor may have been hidden or disabled during the press; the
    // touch then ends as CANCELED.
    const bool inside = isVisible() && isAncestorsReachable() && hitTest(mTouchEndPosition);
    setHighlighted(false);
    if (inside) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/) {
    mTouchEndPosition = touch->getLocation();
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::pushDownEvent() { reportTouch(TouchEventType::BEGAN); }

void Widget::moveEvent() { reportTouch(TouchEventType::MOVED); }

void Widget::reportTouch(TouchEventType type) {
    // The callback may remove the widget or replace its callbacks: hold it and call a copy.
    retain();
    if (mTouchCallback) {
        const ccWidgetTouchCallback callback = mTouchCallback;
        callback(this, type);
    }
    release();
}

void Widget::releaseUpEvent() {
    retain();
    // Copied before ENDED is reported, so this tap still calls the old click callback if the touch
    // callback replaces it. The outer retain keeps the widget alive between the two calls.
    const ccWidgetClickCallback click = mClickCallback;
    reportTouch(TouchEventType::ENDED);
    if (click) click(this);
    release();
}

void Widget::cancelUpEvent() { reportTouch(TouchEventType::CANCELED); }

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    mIgnoreSize = ignore;
    updateContentSize();
}

void Widget::setContentSize(const Size& contentSize) {
    mCustomSize = contentSize;
    updateContentSize();
}

// With a size set of 100 by 40 and a picture of 64 by 32, the content is 64 by 32 while ignoring
// and 100 by 40 afterwards. The base version is called by name because the override would come
// straight back here.
void Widget::updateContentSize() {
    Node::setContentSize(mIgnoreSize ? getVirtualRendererSize() : mCustomSize);
}

}  // namespace ui
}  // namespace engine

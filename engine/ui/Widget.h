#pragma once

#include "engine/Node.h"

#include <functional>

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

namespace ui {

// The base of the UI widgets. A touch-enabled widget claims and swallows the touches that begin
// inside its content box while it, and every ancestor, is visible, and every widget ancestor is
// enabled and touch-enabled. Its touch-event callback hears BEGAN, MOVED, then ENDED followed by
// the click callback when the touch is released inside, or CANCELED alone when it is released
// outside or cancelled. Anchored at its middle.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;
    void onEnter() override;

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }
    void setBright(bool bright) { mBright = bright; }
    bool isBright() const { return mBright; }
    // A touch-enabled widget hears touches whenever it runs, also after a clean-up took its
    // listener away and it entered again.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return mTouchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return mSwallowTouches; }
    // True while a claimed touch is inside the widget.
    bool isHighlighted() const { return mHighlighted; }
    virtual void setHighlighted(bool highlighted) { mHighlighted = highlighted; }

    void addTouchEventListener(const ccWidgetTouchCallback& callback) { mTouchCallback = callback; }
    void addClickEventListener(const ccWidgetClickCallback& callback) { mClickCallback = callback; }

    // Whether a world point lies inside the content box (edges included).
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether every ancestor is visible and every widget ancestor enabled and touch-enabled.
    bool isAncestorsReachable() const;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    const Vec2& getTouchBeganPosition() const { return mTouchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return mTouchMovePosition; }
    const Vec2& getTouchEndPosition() const { return mTouchEndPosition; }

    // While ignoring, the content size follows the widget's own picture (for widgets that have
    // one) and a size set is only remembered; otherwise the size set is the content size.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return mIgnoreSize; }
    void setContentSize(const Size& contentSize) override;
    const Size& getCustomSize() const { return mCustomSize; }
    // The size of the widget's own picture; a widget without one takes the size set.
    virtual Size getVirtualRendererSize() const { return mCustomSize; }

protected:
    Widget();

    // The content size after the picture or the adapt switch changed.
    void updateContentSize();
    void pushDownEvent();
    void moveEvent();
    void releaseUpEvent();
    void cancelUpEvent();

private:
    void reportTouch(TouchEventType type);
    // Registers the touch listener, made on first use, unless it is registered already.
    void registerTouchListener();

    bool mEnabled = true;
    bool mBright = true;
    bool mTouchEnabled = false;
    bool mSwallowTouches = true;
    bool mHighlighted = false;
    bool mIgnoreSize = false;
    Size mCustomSize;
    Vec2 mTouchBeganPosition;
    Vec2 mTouchMovePosition;
    Vec2 mTouchEndPosition;
    EventListenerTouchOneByOne* mTouchListener = nullptr;
    ccWidgetTouchCallback mTouchCallback;
    ccWidgetClickCallback mClickCallback;
};

}  // namespace ui
}  // namespace engine

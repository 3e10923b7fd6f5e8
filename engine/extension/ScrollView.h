#pragma once

#include "engine/Layer.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

namespace extension {

class ScrollView;

// Told about the scroll view's movements.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset: drags, inertia, animated and code-set moves.
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    virtual void scrollViewDidZoom(ScrollView* /*view*/) {}
};

// A window of view size onto a larger container node, which is dragged inside it. The content
// offset is the container's position; it runs from minContainerOffset() (the container's far end
// showing) to maxContainerOffset() (0, 0: the container's origin at the view's origin). A
// container shorter than the view keeps its top at the view's top, one narrower than the view its
// left edge at the view's left. A drag moves the container along the scroll direction, past the
// ends when bounceable; on release it keeps moving with its last step, slowing each frame (the
// inertia), and then springs back within the ends. Its own content size is the view size;
// setContentSize and this class's getContentSize are the container's. Children added to the
// scroll view go into the container.
class ScrollView : public Layer {
public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

    // How long an animated offset change lasts, in seconds.
    static constexpr float BOUNCE_DURATION = 0.15f;
    // A drag starts when the touch has moved this far, in points.
    static constexpr float MOVE_THRESHOLD = 7.0f;
    // Each frame the inertia keeps this part of its step; it stops below DECELERATION_STOP.
    static constexpr float DECELERATION_RATE = 0.95f;
    static constexpr float DECELERATION_STOP = 1.0f;

    // A scroll view with an empty layer as container when container is null.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    static ScrollView* create();
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;
    // A touch-enabled view hears touches again after a clean-up took its listener away.
    void onEnter() override;
    // A touch in progress ends unheard while the view is off the stage, so the view lets it go.
    void onExit() override;

    // Replaces the container (the old one is removed) and puts it at offset (0, 0).
    void setContainer(Node* container);
    Node* getContainer() const { return mContainer; }
    void setViewSize(const Size& viewSize);
    const Size& getViewSize() const { return mViewSize; }
    void setContentSize(const Size& size) override;
    // NOTE: hides Node::getContentSize, which answers the view size through a Node pointer.
    const Size& getContentSize() const;

    void setDirection(Direction direction) { mDirection = direction; }
    Direction getDirection() const { return mDirection; }
    void setBounceable(bool bounceable) { mBounceable = bounceable; }
    bool isBounceable() const { return mBounceable; }
    void setClippingToBounds(bool clipping) { mClippingToBounds = clipping; }
    bool isClippingToBounds() const { return mClippingToBounds; }
    void setDelegate(ScrollViewDelegate* delegate) { mDelegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return mDelegate; }

    // Without animation the offset changes at once (kept within the ends unless bounceable) and
    // the delegate hears it inside the call; animated, the container moves there over
    // BOUNCE_DURATION and the delegate hears every frame of it.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // The offset brought within the ends.
    void relocateContainer(bool animated);

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return mTouchEnabled; }
    bool isDragging() const { return mDragging; }
    bool isTouchMoved() const { return mTouchMoved; }
    // The step the inertia will move next; (0, 0) stops it at its next frame.
    const Vec2& getScrollDistance() const { return mScrollDistance; }
    // The view's rectangle in world space.
    Rect getViewRect() const;
    // Whether the node's bounding box meets the view.
    bool isNodeVisible(const Node* node) const;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

protected:
    ScrollView() = default;

    // The step the inertia moves each frame after a drag; a subclass may cut it to stop a fling.
    Vec2 mScrollDistance;

private:
    // The ends as the offset is kept within them, the lowest never above the highest: a
    // container shorter than the view (its minimum above its maximum) keeps its top at the
    // view's top, one narrower than the view its left edge at the view's left.
    Vec2 lowestOffset() const;
    Vec2 highestOffset() const;
    Vec2 clampedOffset(const Vec2& offset) const;
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll();
    void notifyDidScroll();
    bool hasVisibleParents() const;
    // Registers the touch listener, made on first use, unless it is registered already.
    void registerTouchListener();
    // Ends the drag and lets go of its touch.
    void dropTouch();

    Node* mContainer = nullptr;
    Size mViewSize;
    Direction mDirection = Direction::BOTH;
    bool mBounceable = true;
    bool mClippingToBounds = true;
    bool mTouchEnabled = false;
    bool mDragging = false;
    bool mTouchMoved = false;
    Touch* mTouch = nullptr;
    Vec2 mTouchPoint;
    ScrollViewDelegate* mDelegate = nullptr;
    EventListenerTouchOneByOne* mTouchListener = nullptr;
};

}  // namespace extension
}  // namespace engine

#pragma once

#include "engine/Ref.h"
#include "engine/Types.h"
#include "engine/Vector.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class Touch;

// A node of the scene graph. Children are kept in local z order, then in order of arrival; a
// parent holds a reference on each child. Position is the anchor point's place in the parent's
// space, measured from the parent's bottom-left corner; rotation is in degrees, clockwise.
// A node that is not part of the running scene gets no updates, actions, timers or touches: what
// is scheduled on it waits, paused, until it enters.
class alignas(64) Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();

    // Children. A child must not have a parent already.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // The first child with the tag or name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Vector<Node*>& getChildren() { return mChildren; }
    const Vector<Node*>& getChildren() const { return mChildren; }
    size_t getChildrenCount() const { return mChildren.size(); }
    Node* getParent() const { return mParent; }
    // The scene at the root of this node's tree, or null when the root is not a scene.
    Scene* getScene() const;

    // Removal. With cleanup, the removed subtree's actions, timers, updates and listeners stop.
    // A node removed during one of its own callbacks stays alive until the callback returns.
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Moves child among its siblings: last among those of the new local z.
    virtual void reorderChild(Node* child, int localZOrder);

    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return mLocalZOrder; }
    // Drawing and touch order across the whole scene: higher draws later and is touched first.
    virtual void setGlobalZOrder(float globalZOrder);
    float getGlobalZOrder() const { return mGlobalZOrder; }
    void setTag(int tag) { mTag = tag; }
    int getTag() const { return mTag; }
    void setName(const std::string& name) { mName = name; }
    const std::string& getName() const { return mName; }

    // Geometry.
    // Not virtual: no node overrides it, and a move sets it on every step.
    void setPosition(const Vec2& position) { mPosition = position; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return mPosition; }
    void setPositionX(float x) { setPosition(Vec2(x, mPosition.y)); }
    void setPositionY(float y) { setPosition(Vec2(mPosition.x, y)); }
    float getPositionX() const { return mPosition.x; }
    float getPositionY() const { return mPosition.y; }
    // Fractions of the content size: (0, 0) bottom-left, (1, 1) top-right.
    virtual void setAnchorPoint(const Vec2& anchorPoint);
    const Vec2& getAnchorPoint() const { return mAnchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& contentSize);
    const Size& getContentSize() const { return mContentSize; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meant for nodes scaled uniformly.
    float getScale() const { return mScaleX; }
    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return mRotation; }

    // The content rectangle in the parent's space (axis-aligned bounds).
    virtual Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // Conversions between this node's space (origin at its bottom-left corner; AR: at its
    // anchor point) and world space.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // Display. The displayed opacity and colour are the node's own times its parent's displayed
    // ones / 255 when the parent cascades them; otherwise the node's own.
    virtual void setVisible(bool visible);
    bool isVisible() const { return mVisible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return mOpacity; }
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return mColor; }
    Color3B getDisplayedColor() const;
    virtual void setCascadeOpacityEnabled(bool enabled) { mCascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return mCascadeOpacity; }
    virtual void setCascadeColorEnabled(bool enabled) { mCascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return mCascadeColor; }

    // Appends the nodes this subtree draws, in visit order: children with negative local z, the
    // node, then the other children. A hidden node draws nothing of its subtree.
    virtual void visit(std::vector<Node*>& drawList);

    // Actions. An action's start values are taken at once, its first step comes with the next
    // action update.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // The per-frame update, called once a frame in scheduling order while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float delta);

    // Timers: the first call comes one interval after scheduling (interval 0: every frame), then
    // every interval; repeat counts the calls after the first. A key names the timer on this
    // node: scheduling a key again replaces its timer.
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval,
                  const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay,
                      const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Every timer and the per-frame update.
    void unscheduleAllCallbacks();

    // Timers calling a member function of the node's class; the method is the timer's key.
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0) {
        schedule(bindMethod(method), interval, methodKey(method));
    }
    template <class T>
    void schedule(void (T::*method)(float), float interval, unsigned int repeat, float delay) {
        schedule(bindMethod(method), interval, repeat, delay, methodKey(method));
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        scheduleOnce(bindMethod(method), delay, methodKey(method));
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unschedule(methodKey(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return isScheduled(methodKey(method));
    }

    // Running state: true from onEnter (the node joined the running scene) to onExit.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return mRunning; }
    // Called whenever the node leaves the running scene, before its children leave.
    void setOnExitCallback(const std::function<void()>& callback) { mOnExitCallback = callback; }
    // Stops the node's actions, timers, update and listeners, and those of its subtree.
    virtual void cleanup();
    // Holds or lets go of the node's actions, timers, update and listeners.
    void pause();
    void resume();

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    ~Node() override;

protected:
    Node();

    // Adds a child at its place by local z, after its equals, and enters it when this node runs.
    void insertChild(Node* child, int localZOrder);

private:
    template <class T>
    std::function<void(float)> bindMethod(void (T::*method)(float)) {
        T* self = static_cast<T*>(this);
        return [self, method](float delta) { (self->*method)(delta); };
    }
    template <class T>
    static std::string methodKey(void (T::*method)(float)) {
        unsigned char bytes[sizeof method];
        std::memcpy(bytes, &method, sizeof method);
        return methodKeyFromBytes(bytes, sizeof bytes);
    }
    static std::string methodKeyFromBytes(const unsigned char* bytes, size_t size);
    // The children as they are now, each retained until the snapshot goes away.
    Vector<Node*> snapshotChildren() const { return mChildren; }
    void placeChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);

    // What a frame reads of every node (the visit, the draw order, a move), first: with the
    // base's fields they fill the object's first cache line, which the alignment keeps whole.
    bool mVisible = true;
    bool mRunning = false;
    bool mCascadeOpacity = false;
    bool mCascadeColor = false;
    Node* mParent = nullptr;
    Vector<Node*> mChildren;
    int mLocalZOrder = 0;
    float mGlobalZOrder = 0;
    Vec2 mPosition;

    Vec2 mAnchorPoint;
    Size mContentSize;
    float mScaleX = 1;
    float mScaleY = 1;
    float mRotation = 0;
    uint8_t mOpacity = 255;
    Color3B mColor = Color3B::WHITE;
    int mTag = INVALID_TAG;
    std::string mName;
    std::function<void()> mOnExitCallback;
};

}  // namespace engine

/*
 * Keeps a tree of nodes whose children are sorted by local z, and works out transforms, displayed
 * colour and draw order from that tree on demand. A child is added by placeChild, which sorts it
 * in and marks the orders dirty, and then enters if its parent is running. Removal exits the
 * child, optionally cleans it up, and then unlinks it. Actions, timers and listeners live in the
 * director's managers with the node as their target; entering resumes them and exiting pauses
 * them.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;

// After a change of the tree or of a global z: the touch and draw orders are worked out afresh.
// The draw order is marked on tree changes too, as a node that replaces a removed one may take
// its address.
void markOrdersDirty() {
    Director* director = Director::getInstance();
    director->getEventDispatcher()->markOrderDirty();
    director->markDrawOrderDirty();
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // A child may outlive this node through a reference held elsewhere, so its parent pointer must
    // not be left dangling.
    for (Node* child : mChildren) child->mParent = nullptr;
    Director* director = Director::getInstance();
    // The managers are given this node's address as a target, so its entries must go before the
    // address becomes invalid.
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

Node* Node::create() {
    Node* node = new Node();
    return finishCreate(node, node->init());
}

bool Node::init() { return true; }

void Node::addChild(Node* child) { addChild(child, child->mLocalZOrder); }

void Node::addChild(Node* child, int localZOrder) {
    assert(child != nullptr && "addChild of null");
    addChild(child, localZOrder, child->mTag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    assert(child != nullptr && "addChild of null");
    child->mTag = tag;
    insertChild(child, localZOrder);
}

// Sets the name and leaves the child's tag as it was, just as the tag overload leaves the name.
void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    assert(child != nullptr && "addChild of null");
    child->mName = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    placeChild(child, localZOrder);
    // The child is placed first, so its onEnter() already sees its parent and siblings. Under a
    // parent that is not running it waits until the parent enters.
    if (mRunning && !child->mRunning) child->onEnter();
}

// Keeps mChildren sorted by local z, which visit() relies on. upper_bound finds the first sibling
// with a greater z, so equals stay in the order they were added: among siblings at 0, 0 and 5, a
// new child at 0 goes to index 2. The child must have no parent yet.
void Node::placeChild(Node* child, int localZOrder) {
    assert(child->mParent == nullptr && "the child already has a parent");
    assert(child != this);
    const auto& children = mChildren.data();
    auto place = std::upper_bound(
        children.begin(), children.end(), localZOrder,
        [](int z, const Node* sibling) { return z < sibling->mLocalZOrder; });
    child->mLocalZOrder = localZOrder;
    mChildren.insert(static_cast<size_t>(place - children.begin()), child);
    child->mParent = this;
    markOrdersDirty();
}

// When several children share the tag, the first in z order is returned. Grandchildren are not
// searched.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : mChildren) {
        if (child->mTag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : mChildren) {
        if (child->mName == name) return child;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->mParent) root = root->mParent;
    // Null when the topmost ancestor is not a Scene, as in a tree that has not been attached to
    // one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (mParent) mParent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    // Null and other nodes' children are ignored, so removing by a tag or name that matches
    // nothing does nothing.
    if (child == nullptr || child->mParent != this) return;
    detachChild(child, cleanup);
}

// Exits the child while it is still linked, so its callbacks can reach the parent. Without
// cleanup, its actions and timers are only paused and resume when it enters a tree again.
void Node::detachChild(Node* child, bool cleanup) {
    // Keeps the child alive to the end of this method, as the exit callbacks or the erase could
    // drop the last other reference.
    child->retain();
    if (child->mRunning) child->onExit();
    // The exit may have removed the child already.
    if (child->mParent == this) {
        if (cleanup) child->cleanup();
        // Asked again after cleanup, so a child that was unlinked meanwhile is not erased a second
        // time.
        if (child->mParent == this) {
            child->mParent = nullptr;
            mChildren.eraseObject(child);
            markOrdersDirty();
        }
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(const std::string& name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Works on a snapshot, because exit callbacks may add or remove children. The parent checks
    // skip a child that an earlier callback has already taken away.
    Vector<Node*> leaving = snapshotChildren();
    for (Node* child : leaving) {
        if (child->mParent == this && child->mRunning) child->onExit();
        if (child->mParent == this && cleanup) child->cleanup();
    }
    // One pass over the children instead of one erase per child; children added by exit
    // callbacks stay.
    Vector<Node*> staying;
    for (Node* child : mChildren) {
        if (leaving.contains(child)) {
            child->mParent = nullptr;
        } else {
            staying.pushBack(child);
        }
    }
    mChildren.swap(staying);
    markOrdersDirty();
}

// Takes the child out and sorts it in again without exit or enter, so its actions and timers run
// on undisturbed. It lands behind siblings that already have the new z; an unchanged z keeps its
// place.
void Node::reorderChild(Node* child, int localZOrder) {
    if (child == nullptr || child->mParent != this) return;
    if (child->mLocalZOrder == localZOrder) return;
    // Guards the child while it is out of the list, where it might otherwise have no reference
    // left.
    child->retain();
    mChildren.eraseObject(child);
    // placeChild asserts that the child has no parent.
    child->mParent = nullptr;
    placeChild(child, localZOrder);
    child->release();
}

void Node::setLocalZOrder(int localZOrder) {
    if (mParent) {
        mParent->reorderChild(this, localZOrder);
    } else {
        // Without a parent there is nothing to sort; the value takes effect when addChild(child)
        // reads it.
        mLocalZOrder = localZOrder;
    }
}

void Node::setGlobalZOrder(float globalZOrder) {
    if (mGlobalZOrder == globalZOrder) return;
    mGlobalZOrder = globalZOrder;
    markOrdersDirty();
}

void Node::setAnchorPoint(const Vec2& anchorPoint) { mAnchorPoint = anchorPoint; }

// Turns the anchor from a fraction of the content size into points: (0.5, 0.5) of a 100 by 40 node
// is (50, 20).
Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(mAnchorPoint.x * mContentSize.width, mAnchorPoint.y * mContentSize.height);
}

void Node::setContentSize(const Size& contentSize) { mContentSize = contentSize; }

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    mScaleX = scaleX;
    mScaleY = scaleY;
}

void Node::setScaleX(float scaleX) { mScaleX = scaleX; }

void Node::setScaleY(float scaleY) { mScaleY = scaleY; }

void Node::setRotation(float degrees) { mRotation = degrees; }

// The box is in the parent's space, with this node's scale and rotation applied. Children that
// reach outside the content size do not enlarge it.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, mContentSize.width, mContentSize.height));
}

AffineTransform Node::getNodeToParentTransform() const {
    // Scale, then rotate clockwise, about the anchor point, which lands on the position.
    const float radians = mRotation * kRadiansPerDegree;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    AffineTransform transform;
    // At 90 degrees and scale 1 this gives a = 0, b = -1, c = 1, d = 0, so the point (1, 0) turns
    // to (0, -1): clockwise with y pointing up.
    transform.a = cosine * mScaleX;
    transform.b = -sine * mScaleX;
    transform.c = sine * mScaleY;
    transform.d = cosine * mScaleY;
    const Vec2 anchor = getAnchorPointInPoints();
    // Chooses the translation that puts the anchor on the position. With position (100, 100),
    // anchor (50, 20), scale 2 and no rotation, tx = 100 - 100 = 0 and ty = 100 - 40 = 60, so the
    // anchor maps to (100, 100).
    transform.tx = mPosition.x - (transform.a * anchor.x + transform.c * anchor.y);
    transform.ty = mPosition.y - (transform.b * anchor.x + transform.d * anchor.y);
    return transform;
}

// Climbs from the parent to the root, putting each ancestor's transform in front of the product so
// far. Nothing is cached, so every call costs one step per ancestor but reflects the latest
// positions.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* ancestor = mParent; ancestor; ancestor = ancestor->mParent) {
        transform = ancestor->getNodeToParentTransform().concat(transform);
    }
    return transform;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

// Takes a point measured from the anchor instead of the lower left corner. For a 100 by 40 node
// anchored at its centre, (0, 0) becomes (50, 20), which lands on the node's position.
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

void Node::setVisible(bool visible) { mVisible = visible; }

void Node::setOpacity(uint8_t opacity) { mOpacity = opacity; }

// The parent's cascade flag decides, not this node's own. An opacity of 128 under a parent
// displayed at 128 gives 128 * 128 / 255 = 64, rounded down. A parent without the flag ends the
// chain, so ancestors above it have no effect either.
uint8_t Node::getDisplayedOpacity() const {
    if (mParent == nullptr || !mParent->mCascadeOpacity) return mOpacity;
    return static_cast<uint8_t>(mOpacity * mParent->getDisplayedOpacity() / 255);
}

void Node::setColor(const Color3B& color) { mColor = color; }

// Works like the opacity, channel by channel, but under the separate colour flag: red 200 under a
// displayed red of 100 gives 78.
Color3B Node::getDisplayedColor() const {
    if (mParent == nullptr || !mParent->mCascadeColor) return mColor;
    const Color3B parent = mParent->getDisplayedColor();
    return Color3B(static_cast<uint8_t>(mColor.r * parent.r / 255),
                   static_cast<uint8_t>(mColor.g * parent.g / 255),
                   static_cast<uint8_t>(mColor.b * parent.b / 255));
}

// Appends the subtree in drawing order, back to front: children with negative z, the node itself,
// then the rest. Children at -1, 0 and 2 give -1, node, 0, 2. An invisible node leaves out its
// whole subtree. The single index works only because mChildren is sorted.
void Node::visit(std::vector<Node*>& drawList) {
    if (!mVisible) return;
    size_t index = 0;
    const auto& children = mChildren.data();
    for (; index < children.size() && children[index]->mLocalZOrder < 0; ++index) {
        children[index]->visit(drawList);
    }
    drawList.push_back(this);
    for (; index < children.size(); ++index) children[index]->visit(drawList);
}

Action* Node::runAction(Action* action) {
    assert(action != nullptr && "runAction of null");
    // On a node that is not running the action is added paused; the resume() in onEnter() starts
    // it. The schedule methods follow the same rule.
    getActionManager()->addAction(action, this, !mRunning);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() { getScheduler()->scheduleUpdate(this, !mRunning); }

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    unsigned int repeat, float delay, const std::string& key) {
    getScheduler()->schedule(callback, this, interval, repeat, delay, !mRunning, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

// Writes two hex digits per byte, high half first, so the bytes 1f a0 give "method:1fa0". The
// fixed width keeps different byte sequences from sharing a key.
std::string Node::methodKeyFromBytes(const unsigned char* bytes, size_t size) {
    static const char kDigits[] = "0123456789abcdef";
    std::string key = "method:";
    for (size_t i = 0; i < size; ++i) {
        key += kDigits[bytes[i] >> 4];
        key += kDigits[bytes[i] & 15];
    }
    return key;
}

void Node::onEnter() {
    if (mRunning) return;
    // Set before the children enter, so a child added by one of their callbacks is entered at once
    // by insertChild.
    mRunning = true;
    resume();
    Vector<Node*> entering = snapshotChildren();
    for (Node* child : entering) {
        // Skips a child that was removed or has already entered, and stops entering children if a
        // callback made this node exit.
        if (child->mParent == this && mRunning && !child->mRunning) child->onEnter();
    }
}

void Node::onExit() {
    if (!mRunning) return;
    // Cleared first, so a nested onExit() returns at once and a child added by the callback is not
    // entered.
    mRunning = false;
    pause();
    if (mOnExitCallback) {
        // The callback may replace itself or drop the last reference to this node's owner.
        std::function<void()> callback = mOnExitCallback;
        callback();
    }
    // Taken after the callback, so the children it removed are no longer visited here.
    Vector<Node*> leaving = snapshotChildren();
    for (Node* child : leaving) {
        if (child->mParent == this && child->mRunning) child->onExit();
    }
}

// Removes actions, timers and listeners for good, where pause() only suspends them, and does so
// for the whole subtree. The children stay attached.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
    Vector<Node*> children = snapshotChildren();
    for (Node* child : children) child->cleanup();
}

// Affects this node alone; onEnter() and onExit() reach the descendants by walking the children
// themselves.
void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}

EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace engine

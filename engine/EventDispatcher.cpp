/*
 * Keeps the registered listeners and delivers touch and key events to those whose node is in the
 * running scene. Registration fills a flat list and a per-node map and marks the order dirty; the
 * next dispatch walks the scene once to rebuild the sorted order. Dispatch works on a copy of that
 * order and checks each listener again just before calling it, so callbacks may add, remove or
 * pause listeners. Listeners removed during a dispatch are released only when the outermost one
 * ends, which keeps the copied pointers valid.
 */
#include "engine/EventDispatcher.h"

#include "engine/Director.h"
#include "engine/EventKeyboard.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/EventTouch.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// The sort keys of one listener, collected during the scene walk so that sorting need not go back
// to the nodes.
struct Placed {
    float globalZ;
    size_t visitIndex;
    unsigned long sequence;
    EventListener* listener;
};

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() { reset(); }

// The node is stored as a plain pointer and not retained, so its listeners must be removed before
// it is destroyed. The node need not be running yet: canHear keeps the listener silent until it
// is.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    assert(listener != nullptr && node != nullptr);
    assert(!listener->mRegistered && "the listener is already added");
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        assert(static_cast<EventListenerTouchOneByOne*>(listener)->onTouchBegan &&
               "a one-by-one touch listener needs onTouchBegan");
    }
    listener->retain();
    listener->mRegistered = true;
    listener->mPaused = false;
    listener->mNode = node;
    listener->mSequence = mNextSequence++;
    mListeners.push_back(listener);
    mByNode[node].push_back(listener);
    mOrderDirty = true;
}

// Every single removal ends here. A second call for the same listener returns at once, so the
// reference taken on adding is given back only once.
void EventDispatcher::unregister(EventListener* listener) {
    if (!listener->mRegistered) return;
    listener->mRegistered = false;
    mListeners.erase(std::find(mListeners.begin(), mListeners.end(), listener));
    auto found = mByNode.find(listener->mNode);
    if (found != mByNode.end()) {
        auto& list = found->second;
        list.erase(std::find(list.begin(), list.end(), listener));
        // Empty entries are erased so that no key is left behind for a node that may be destroyed
        // later.
        if (list.empty()) mByNode.erase(found);
    }
    listener->mNode = nullptr;
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        static_cast<EventListenerTouchOneByOne*>(listener)->mClaimedTouches.clear();
    }
    // mOrdered may still name this listener. The flag makes dispatchEvent and
    // getListenersInDispatchOrder rebuild it before they read it.
    mOrderDirty = true;
    // A running dispatch may still have this pointer in its copied list, so the release waits
    // until the depth is back to 0.
    if (mDispatchDepth > 0) {
        mRemovedWhileDispatching.push_back(listener);
    } else {
        listener->release();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(const Node* target, bool recursive) {
    auto found = mByNode.find(target);
    if (found != mByNode.end()) {
        // Copied because unregister erases from this very list and, with the last listener, drops
        // the map entry that holds it.
        std::vector<EventListener*> listeners = found->second;
        for (EventListener* listener : listeners) unregister(listener);
    }
    if (recursive) {
        for (Node* child : target->getChildren()) removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    std::vector<EventListener*> listeners = mListeners;
    for (EventListener* listener : listeners) {
        if (listener->getType() == type) unregister(listener);
    }
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> listeners = mListeners;
    for (EventListener* listener : listeners) unregister(listener);
}

// Walks the live list, so apply must not add or remove listeners. Pausing and resuming only flip a
// flag that canHear reads, which is why the order stays valid.
void EventDispatcher::forEachListenerOf(const Node* target, bool recursive,
                                        void (*apply)(EventListener*)) {
    auto found = mByNode.find(target);
    if (found != mByNode.end()) {
        for (EventListener* listener : found->second) apply(listener);
    }
    if (recursive) {
        for (Node* child : target->getChildren()) forEachListenerOf(child, true, apply);
    }
}

void EventDispatcher::pauseEventListenersForTarget(const Node* target, bool recursive) {
    forEachListenerOf(target, recursive, [](EventListener* listener) { listener->mPaused = true; });
}

void EventDispatcher::resumeEventListenersForTarget(const Node* target, bool recursive) {
    forEachListenerOf(target, recursive,
                      [](EventListener* listener) { listener->mPaused = false; });
}

// Asked right before each callback, since an earlier callback of the same event may have removed,
// disabled or paused this listener or stopped its node.
bool EventDispatcher::canHear(const EventListener* listener) {
    return listener->mRegistered && listener->mEnabled && !listener->mPaused &&
           listener->mNode != nullptr && listener->mNode->isRunning();
}

void EventDispatcher::rebuildOrder() {
    // Cleared before the early return too: without a running scene the empty order counts as
    // current until something marks it dirty again.
    mOrderDirty = false;
    mOrdered.clear();
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr || mByNode.empty()) return;
    std::vector<Placed> placed;
    placed.reserve(mListeners.size());
    size_t visitIndex = 0;
    // Drawing order of the whole tree, hidden nodes included: a hidden node's listeners still
    // hear touches.
    std::vector<std::pair<Node*, bool>> stack{{scene, false}};
    // Each node is popped twice: first to push its children around it, then to take its visit
    // index. For a node P with children A at local z -1 and B at 0, the pops yield A, P, B with
    // indices 0, 1, 2.
    while (!stack.empty()) {
        auto [node, childrenDone] = stack.back();
        stack.pop_back();
        const auto& children = node->getChildren().data();
        // The scan for the split stops at the first child whose local z is not negative, so it
        // needs the children sorted by local z.
        if (!childrenDone) {
            // Push in reverse: negative-z children first, then the node itself, then the rest.
            size_t split = 0;
            while (split < children.size() && children[split]->getLocalZOrder() < 0) ++split;
            for (size_t i = children.size(); i > split; --i) stack.push_back({children[i - 1], false});
            stack.push_back({node, true});
            for (size_t i = split; i > 0; --i) stack.push_back({children[i - 1], false});
            continue;
        }
        // Only nodes reached by this walk contribute, so listeners on nodes outside the running
        // scene stay registered but get no place in the order.
        auto found = mByNode.find(node);
        if (found != mByNode.end()) {
            for (EventListener* listener : found->second) {
                placed.push_back({node->getGlobalZOrder(), visitIndex, listener->mSequence, listener});
            }
        }
        ++visitIndex;
    }
    // Larger z and later visit come first: B, P, A in the example above when their global z is
    // equal. The sequence decides only between listeners of one node, where the one registered
    // first is called first.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.globalZ != b.globalZ) return a.globalZ > b.globalZ;
        if (a.visitIndex != b.visitIndex) return a.visitIndex > b.visitIndex;
        return a.sequence < b.sequence;
    });
    mOrdered.reserve(placed.size());
    for (const Placed& entry : placed) mOrdered.push_back(entry.listener);
}

std::vector<EventListener*> EventDispatcher::getListenersInDispatchOrder() {
    if (mOrderDirty) rebuildOrder();
    return mOrdered;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!mEnabled || event == nullptr) return;
    if (mOrderDirty) rebuildOrder();
    ++mDispatchDepth;
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
    } else {
        dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
    }
    // Nested dispatches share the list of removed listeners, so only the outermost one releases
    // them. The swap empties the member before any release can run other code.
    if (--mDispatchDepth == 0) {
        std::vector<EventListener*> removed;
        removed.swap(mRemovedWhileDispatching);
        for (EventListener* listener : removed) listener->release();
    }
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    // The order as it was when the event came: listeners added meanwhile hear later events.
    const std::vector<EventListener*> listeners = mOrdered;
    const EventTouch::EventCode code = event->getEventCode();
    // Each touch walks the listeners from the top, so a touch swallowed by one listener does not
    // hide the other touches of the event.
    for (Touch* touch : event->getTouches()) {
        for (EventListener* base : listeners) {
            if (base->getType() != EventListener::Type::TOUCH_ONE_BY_ONE || !canHear(base)) {
                continue;
            }
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            Node* node = listener->mNode;
            event->setCurrentTarget(node);
            // The node stays alive through its own callback even if the callback removes it.
            node->retain();
            bool handled = false;
            // Callbacks are copied: one may replace itself while it runs.
            if (code == EventTouch::EventCode::BEGAN) {
                const auto began = listener->onTouchBegan;
                handled = began(touch, event);
                // The callback may have removed its own listener. Unregistering has already
                // cleared the claims, so a new one must not be added after that.
                if (handled && listener->mRegistered) listener->mClaimedTouches.pushBack(touch);
            } else if (listener->hasClaimed(touch)) {
                // A claimer counts as having handled the touch even when it has no callback for
                // this phase, so swallowing still applies.
                handled = true;
                if (code == EventTouch::EventCode::MOVED) {
                    const auto moved = listener->onTouchMoved;
                    if (moved) moved(touch, event);
                } else {
                    // The claim ends before the callback runs, so hasClaimed already answers false
                    // inside it. The local touch pointer is still used afterwards.
                    listener->mClaimedTouches.eraseObject(touch);
                    const auto callback = code == EventTouch::EventCode::ENDED
                                               ? listener->onTouchEnded
                                               : listener->onTouchCancelled;
                    if (callback) callback(touch, event);
                }
            }
            node->release();
            if ((handled && listener->mSwallowTouches) || event->isStopped()) break;
        }
    }
}

// Keys have no claims or swallowing: each listener that can hear is called in order until one
// stops the event.
void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
    const std::vector<EventListener*> listeners = mOrdered;
    for (EventListener* base : listeners) {
        if (base->getType() != EventListener::Type::KEYBOARD || !canHear(base)) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        Node* node = listener->mNode;
        event->setCurrentTarget(node);
        node->retain();
        // Copied so that the function stays alive while it runs, even if it replaces the
        // listener's member.
        const auto callback = event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) callback(event->getKeyCode(), event);
        node->release();
        if (event->isStopped()) break;
    }
}

// Must run outside a dispatch, as it releases listeners at once and sets the depth to 0. The lists
// are emptied first, and each listener is marked unregistered so that it can be added again if
// someone else still holds it.
void EventDispatcher::reset() {
    std::vector<EventListener*> listeners;
    listeners.swap(mListeners);
    mByNode.clear();
    mOrdered.clear();
    for (EventListener* listener : listeners) {
        listener->mRegistered = false;
        listener->mNode = nullptr;
        if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
            static_cast<EventListenerTouchOneByOne*>(listener)->mClaimedTouches.clear();
        }
        listener->release();
    }
    std::vector<EventListener*> removed;
    removed.swap(mRemovedWhileDispatching);
    for (EventListener* listener : removed) listener->release();
    mOrderDirty = true;
    mDispatchDepth = 0;
}

}  // namespace engine

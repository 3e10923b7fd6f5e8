#pragma once

#include "engine/EventListener.h"

#include <unordered_map>
#include <vector>

namespace engine {

class Event;
class EventKeyboard;
class EventTouch;
class Node;

// Hands input events to listeners attached to nodes of the running scene, top-most first: higher
// global z, then later in drawing order (children with negative local z, the node, the other
// children). A listener added while an event is being dispatched hears only later events. The
// order is rebuilt only after the scene graph or the listeners changed.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher holds a reference on the listener until it is removed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* target, bool recursive = false);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(const Node* target, bool recursive = false);
    void resumeEventListenersForTarget(const Node* target, bool recursive = false);
    // A disabled dispatcher drops every event.
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }

    void dispatchEvent(Event* event);
    // The scene graph changed (a node added, removed or reordered, a global z, the scene).
    void markOrderDirty() { mOrderDirty = true; }
    // Listeners of the running scene in dispatch order (tests).
    std::vector<EventListener*> getListenersInDispatchOrder();

    // Drops every listener (the engine being reset).
    void reset();

private:
    void rebuildOrder();
    void dispatchTouchEvent(EventTouch* event);
    void dispatchKeyboardEvent(EventKeyboard* event);
    void unregister(EventListener* listener);
    void forEachListenerOf(const Node* target, bool recursive, void (*apply)(EventListener*));
    static bool canHear(const EventListener* listener);

    // Every registered listener, in registration order.
    std::vector<EventListener*> mListeners;
    std::unordered_map<const Node*, std::vector<EventListener*>> mByNode;
    std::vector<EventListener*> mOrdered;
    // Listeners removed during a dispatch, released when it ends.
    std::vector<EventListener*> mRemovedWhileDispatching;
    unsigned long mNextSequence = 0;
    int mDispatchDepth = 0;
    bool mOrderDirty = true;
    bool mEnabled = true;
};

}  // namespace engine

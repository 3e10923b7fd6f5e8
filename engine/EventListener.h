#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// The base of input listeners. A listener is attached to a node with the event dispatcher and
// hears events only while that node runs, the listener is enabled and not paused.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

    Type getType() const { return mType; }
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }
    bool isRegistered() const { return mRegistered; }
    bool isPaused() const { return mPaused; }
    Node* getSceneGraphPriority() const { return mNode; }

protected:
    explicit EventListener(Type type) : mType(type) {}

private:
    friend class EventDispatcher;

    Type mType;
    bool mEnabled = true;
    bool mRegistered = false;
    bool mPaused = false;
    Node* mNode = nullptr;
    // Registration order among listeners of the same node.
    unsigned long mSequence = 0;
};

}  // namespace engine

#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// An input event handed to listeners. A listener may stop it so that no later listener sees it.
class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD };

    explicit Event(Type type) : mType(type) {}

    Type getType() const { return mType; }
    void stopPropagation() { mStopped = true; }
    bool isStopped() const { return mStopped; }
    // The node of the listener being called.
    Node* getCurrentTarget() const { return mCurrentTarget; }
    void setCurrentTarget(Node* target) { mCurrentTarget = target; }

private:
    Type mType;
    bool mStopped = false;
    Node* mCurrentTarget = nullptr;
};

}  // namespace engine

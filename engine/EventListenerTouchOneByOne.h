#pragma once

#include "engine/EventListener.h"
#include "engine/Touch.h"
#include "engine/Vector.h"

#include <functional>

namespace engine {

class Event;

// Hears touches one at a time. onTouchBegan returns whether the listener claims the touch; only
// a claimer hears that touch's moved, ended and cancelled. A swallowing claimer hides the touch
// from the listeners below it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    // An autoreleased listener whose four callbacks call the owner's public touch handlers of
    // the same names (widgets and scroll views route their touches this way).
    template <class Owner>
    static EventListenerTouchOneByOne* createForwardingTo(Owner* owner) {
        EventListenerTouchOneByOne* listener = create();
        listener->onTouchBegan = [owner](Touch* touch, Event* event) {
            return owner->onTouchBegan(touch, event);
        };
        listener->onTouchMoved = [owner](Touch* touch, Event* event) {
            owner->onTouchMoved(touch, event);
        };
        listener->onTouchEnded = [owner](Touch* touch, Event* event) {
            owner->onTouchEnded(touch, event);
        };
        listener->onTouchCancelled = [owner](Touch* touch, Event* event) {
            owner->onTouchCancelled(touch, event);
        };
        return listener;
    }

    void setSwallowTouches(bool swallow) { mSwallowTouches = swallow; }
    bool isSwallowTouches() const { return mSwallowTouches; }
    bool hasClaimed(const Touch* touch) const;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

protected:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

private:
    friend class EventDispatcher;

    bool mSwallowTouches = false;
    Vector<Touch*> mClaimedTouches;
};

}  // namespace engine

/*
 * Carries one phase and the touches it applies to, which the dispatcher delivers in vector order.
 */
#pragma once

#include "engine/Event.h"

#include <vector>

namespace engine {

class Touch;

// A phase of one or more touches.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, const std::vector<Touch*>& touches)
        : Event(Type::TOUCH), mCode(code), mTouches(touches) {}

    EventCode getEventCode() const { return mCode; }
    const std::vector<Touch*>& getTouches() const { return mTouches; }

private:
    EventCode mCode;
    // Only the pointers are copied and nothing is retained, so the touches must outlive the event.
    std::vector<Touch*> mTouches;
};

}  // namespace engine

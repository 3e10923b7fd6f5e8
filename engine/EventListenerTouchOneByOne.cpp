/*
 * Creates touch listeners and answers whether one has claimed a touch.
 */
#include "engine/EventListenerTouchOneByOne.h"

#include "engine/Touch.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return finishCreate(new EventListenerTouchOneByOne(), true);
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    // The cast only matches the list's element type.
    return mClaimedTouches.contains(const_cast<Touch*>(touch));
}

}  // namespace engine

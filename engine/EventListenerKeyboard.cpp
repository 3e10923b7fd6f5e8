/*
 * Creates keyboard listeners by passing a new instance to finishCreate.
 */
#include "engine/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    return finishCreate(new EventListenerKeyboard(), true);
}

}  // namespace engine

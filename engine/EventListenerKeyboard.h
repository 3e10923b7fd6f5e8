/*
 * Declares a listener made of two optional callbacks: the dispatcher picks one by the event's
 * pressed state and skips it when empty.
 */
#pragma once

#include "engine/EventKeyboard.h"
#include "engine/EventListener.h"

#include <functional>

namespace engine {

// Hears keys pressed and released.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

protected:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace engine

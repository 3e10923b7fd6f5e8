#pragma once

#include "engine/Event.h"

namespace engine {

// A key pressed or released. Android's back key arrives as KEY_BACK (code 6).
class EventKeyboard : public Event {
public:
    enum class KeyCode {
        KEY_NONE = 0,
        KEY_BACK = 6,
        KEY_ESCAPE = 6,
        KEY_MENU = 15,
        KEY_ENTER = 35,
    };

    EventKeyboard(KeyCode keyCode, bool isPressed)
        : Event(Type::KEYBOARD), mKeyCode(keyCode), mIsPressed(isPressed) {}

    KeyCode getKeyCode() const { return mKeyCode; }
    bool isPressed() const { return mIsPressed; }

private:
    KeyCode mKeyCode;
    bool mIsPressed;
};

}  // namespace engine

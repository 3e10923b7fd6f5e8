#pragma once

#include <cstdint>

// FIXME: the screen numbers the game manager names so far; the menu framework numbers them all.
enum class MenuState : int32_t {
    None = 0,
    Shop_Gem = 56,
};

// The history operation of a screen change.
enum class MenuStateHistory : int32_t {
    Replace = 0,
    Push = 1,
    Back = 2,
    Reset = 3,
    Leave = 4,
};

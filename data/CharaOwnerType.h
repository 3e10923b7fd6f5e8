#pragma once

#include <cstdint>

// The list a character record belongs to.
enum class CharaOwnerType : int32_t {
    Player = 0,
    Friend = 1,
    Guest = 2,
};

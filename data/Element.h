#pragma once

#include <cstdint>

// The element of a character or an enemy, as the master files number it. Fire beats Wood, Wood
// beats Water, Water beats Fire; Light and Dark beat each other. A value outside 1 to 5 (read from
// bad data) is neutral to every rule.
enum class Element : int32_t {
    Fire = 1,
    Water = 2,
    Wood = 3,
    Light = 4,
    Dark = 5,
};

#pragma once

#include <cstdint>

// The kinds of timed effect a stock skill gives the whole party; the numbers are stored in the
// battle snapshot.
enum class StatusChangeGroup : int32_t {
    Guard = 1,
    STUp = 2,
    HealUp = 3,
    MaxHPUp = 4,
};

// The variant of a party status change: a guard against every enemy, against one element or
// against one tribe (the entry's option), or the one type of each other group.
enum class StatusChangeType : int32_t {
    GuardAll = 1,
    GuardElement = 2,
    GuardTribe = 3,
    STUp = 4,
    HealUp = 5,
    MaxHPUp = 6,
};

#pragma once

#include "framework/Singleton.h"

#include <cstdint>
#include <random>

namespace vlt {

// The one source of game randomness (a Mersenne Twister seeded once from the system's random
// device, so no two launches draw alike) and a few integer and angle helpers. Draws go through
// the instance: vlt::Singleton<vlt::Math>::getInstance().rand(0, 7).
class Math : public Singleton<Math> {
public:
    Math();

    // Decimal digits of |n|; 0 has one digit.
    static int32_t getDigits(int32_t n);
    static int32_t min(int32_t a, int32_t b) { return a <= b ? a : b; }
    static int32_t max(int32_t a, int32_t b) { return a <= b ? b : a; }
    // Angles in degrees.
    static float sin(float degrees);
    static float cos(float degrees);

    // Uniform in [a, b], both ends included; needs a <= b.
    int32_t rand(int32_t a, int32_t b);
    // Uniform in [a, b); needs a < b.
    float frand(float a, float b);

private:
    std::mt19937 mEngine;
};

}  // namespace vlt

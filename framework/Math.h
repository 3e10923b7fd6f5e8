#pragma once

#include "framework/Singleton.h"

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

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

    // Uniform in [a, b], both ends included. A range with a > b (a caller's rand(0, count - 1)
    // on an empty list) answers a and logs.
    int32_t rand(int32_t a, int32_t b);
    // Uniform in [a, b). A range with a >= b answers a (and logs when a > b).
    float frand(float a, float b);

    // Test seams. seed restarts the generator from a fixed value, so a run draws the same as the
    // last run with that seed. scriptDraws queues values that the next draws answer, in order,
    // before the generator is asked again: rand takes a value's integer part, and both kinds of
    // draws clamp a value into their range.
    void seed(uint32_t value);
    void scriptDraws(const std::vector<double>& values);
    size_t scriptedDrawsLeft() const { return mScripted.size(); }

private:
    bool takeScripted(double* value);

    std::mt19937 mEngine;
    std::deque<double> mScripted;
};

}  // namespace vlt

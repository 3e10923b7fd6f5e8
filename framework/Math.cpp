#include "framework/Math.h"

#include <cassert>
#include <cmath>

namespace vlt {

namespace {

constexpr double kPi = 3.14159265358979323846;

float toRadians(float degrees) {
    return static_cast<float>(degrees * kPi / 180.0);
}

}  // namespace

Math::Math() {
    std::random_device device("default");
    mEngine.seed(device());
}

int32_t Math::getDigits(int32_t n) {
    // Work on the unsigned magnitude so that the lowest int32 has a magnitude too.
    uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    int32_t count = 0;
    do {
        magnitude /= 10;
        ++count;
    } while (magnitude > 0);
    return count;
}

float Math::sin(float degrees) {
    return std::sin(toRadians(degrees));
}

float Math::cos(float degrees) {
    return std::cos(toRadians(degrees));
}

int32_t Math::rand(int32_t a, int32_t b) {
    assert(a <= b);
    return std::uniform_int_distribution<int32_t>(a, b)(mEngine);
}

float Math::frand(float a, float b) {
    assert(a < b);
    const float value = std::uniform_real_distribution<float>(a, b)(mEngine);
    // Single-precision rounding of a + u * (b - a) can land on b itself; keep the range half-open.
    return value < b ? value : std::nextafter(b, a);
}

}  // namespace vlt

/*
 * Draws random numbers from one generator and offers a few number and angle helpers. Both draw
 * methods test their range first, then ask takeScripted() for a queued value, and turn to the
 * generator when the queue is empty. A range they reject uses up neither a queued value nor a
 * generator step.
 */
#include "framework/Math.h"

#include "engine/Log.h"

#include <algorithm>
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
    // The body runs before the first test, so 0 counts one digit; 120 goes to 12, 1 and 0 and
    // counts 3.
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
    if (a > b) {
        engine::log("Math::rand: empty range [%d, %d], answering %d", a, b, a);
        return a;
    }
    double scripted = 0;
    // Clamping happens on the double, before the cast, so a huge queued value cannot overflow
    // int32. In [0, 7] a queued 7.9 gives 7.
    if (takeScripted(&scripted))
        return static_cast<int32_t>(std::clamp(std::trunc(scripted), double(a), double(b)));
    return std::uniform_int_distribution<int32_t>(a, b)(mEngine);
}

float Math::frand(float a, float b) {
    // The negated test also catches a NaN bound, which answers a.
    if (!(a < b)) {
        if (a > b)
            engine::log("Math::frand: empty range [%g, %g), answering %g", a, b, a);
        return a;
    }
    // Single-precision rounding of a + u * (b - a) can land on b itself; keep the range half-open.
    const float last = std::nextafter(b, a);
    double scripted = 0;
    if (takeScripted(&scripted))
        return std::clamp(static_cast<float>(scripted), a, last);
    const float value = std::uniform_real_distribution<float>(a, b)(mEngine);
    return value < b ? value : last;
}

void Math::seed(uint32_t value) {
    mEngine.seed(value);
}

void Math::scriptDraws(const std::vector<double>& values) {
    mScripted.insert(mScripted.end(), values.begin(), values.end());
}

bool Math::takeScripted(double* value) {
    if (mScripted.empty())
        return false;
    *value = mScripted.front();
    mScripted.pop_front();
    return true;
}

}  // namespace vlt

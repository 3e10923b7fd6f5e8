/*
 * Turns linear progress into eased progress with stateless functions. Several families define only
 * an in curve: their out curve is the mirror 1 - in(1 - t), and inOut joins a half-size in curve
 * to its own mirror. The sine, circle, elastic and rate curves use direct formulas where these are
 * simpler, and bounce is built the other way round, from its out curve.
 */
#include "engine/EaseCurves.h"

#include <cmath>

namespace engine::easing {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;

// Both halves of an in-out curve from its in curve.
template <class In>
float inOut(float t, In in) {
    // With quadraticIn, t = 0.25 gives in(0.5) / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    // The halves meet at 0.5 only if in(1) is 1.
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

}  // namespace

float sineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float sineOut(float t) { return std::sin(t * kPi / 2); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1); }

float quadraticIn(float t) { return t * t; }
float quadraticOut(float t) { return -t * (t - 2); }
float quadraticInOut(float t) { return inOut(t, quadraticIn); }

float cubicIn(float t) { return t * t * t; }
float cubicOut(float t) { return 1 - cubicIn(1 - t); }
float cubicInOut(float t) { return inOut(t, cubicIn); }

float quinticIn(float t) { return t * t * t * t * t; }
float quinticOut(float t) { return 1 - quinticIn(1 - t); }
float quinticInOut(float t) { return inOut(t, quinticIn); }

// The power alone gives 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
// exponentialOut pins its end for the same reason.
float exponentialIn(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
float exponentialOut(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float exponentialInOut(float t) { return inOut(t, exponentialIn); }

float circleIn(float t) { return 1 - std::sqrt(1 - t * t); }
float circleOut(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float circleInOut(float t) { return inOut(t, circleIn); }

// Dips below 0 before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
float backIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
float backOut(float t) { return 1 - backIn(1 - t); }
float backInOut(float t) {
    // inOut halves the dip, so a larger overshoot is used here to keep it visible.
    constexpr float overshoot = kBackOvershoot * 1.525f;
    auto in = [](float x) { return x * x * ((overshoot + 1) * x - overshoot); };
    return inOut(t, in);
}

float bounceOut(float t) {
    // Each piece is a parabola moved to the centre of its bounce and raised to that bounce's
    // lowest point. As 2.75 * 2.75 = 7.5625, the first one reaches 1 exactly at t = 1 / 2.75.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float bounceIn(float t) { return 1 - bounceOut(1 - t); }
float bounceInOut(float t) { return inOut(t, bounceIn); }

// Exponentially growing (in) or decaying (out) sine swings of the given period.
float elasticIn(float t, float period) {
    // The ends are pinned because the decayed swing is not exactly zero there. The period divides
    // the phase, so it must not be 0.
    if (t <= 0 || t >= 1) return t;
    const float shift = period / 4;
    const float x = t - 1;
    return -std::pow(2.0f, 10 * x) * std::sin((x - shift) * 2 * kPi / period);
}
float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    const float shift = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * 2 * kPi / period) + 1;
}
float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    const float shift = period / 4;
    // x runs from -1 to 1. At x = 0 the swing is -1 and both branches give 0.5, so the curve has
    // no jump.
    const float x = t * 2 - 1;
    const float swing = std::sin((x - shift) * 2 * kPi / period);
    return x < 0 ? -0.5f * std::pow(2.0f, 10 * x) * swing
                 : std::pow(2.0f, -10 * x) * swing * 0.5f + 1;
}

float rateIn(float t, float rate) { return std::pow(t, rate); }
// Undoes rateIn: with rate 2, 0.5 becomes 0.25 there and 0.25 becomes 0.5 here.
float rateOut(float t, float rate) { return std::pow(t, 1 / rate); }
float rateInOut(float t, float rate) {
    return inOut(t, [rate](float x) { return rateIn(x, rate); });
}

}  // namespace engine::easing

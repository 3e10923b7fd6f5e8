/*
 * Declares stateless easing functions, grouped in families of in, out and in-out curves.
 */
#pragma once

// The easing curves: progress t in [0, 1] to eased progress, 0 at 0 and 1 at 1.
namespace engine::easing {

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float quadraticIn(float t);
float quadraticOut(float t);
float quadraticInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);
float quinticIn(float t);
float quinticOut(float t);
float quinticInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float circleIn(float t);
float circleOut(float t);
float circleInOut(float t);
// The back and elastic curves leave [0, 1] on their way, so callers must accept such values.
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
// period is the length of one swing in units of t; it must not be 0.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
// rate is an exponent and must not be 0, since rateOut divides by it.
float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);

}  // namespace engine::easing

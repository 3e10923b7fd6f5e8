#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The 32-bit arithmetic of the game's formulas without undefined behaviour on values that only
// bad master data can produce.
namespace Int32Arithmetic {

// Truncates toward zero; values beyond the int32 range stop at its ends, NaN gives 0.
inline int32_t truncate(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The sum wrapped to 32 bits, as the device's int addition gives it.
inline int32_t add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The difference wrapped to 32 bits, as the device's int subtraction gives it.
inline int32_t subtract(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// The product wrapped to 32 bits, as the device's int multiplication gives it.
inline int32_t multiply(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

}  // namespace Int32Arithmetic

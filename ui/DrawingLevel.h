#pragma once

// The drawing level step above z, summed in double precision and rounded to float; a node at
// level 0 keeps its children at 0 too.
inline float levelAbove(float z, double step) {
    if (z == 0)
        return 0;
    return static_cast<float>(static_cast<double>(z) + step);
}

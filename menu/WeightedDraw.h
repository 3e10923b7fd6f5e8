#pragma once

#include "framework/Math.h"

#include <cstdint>
#include <vector>

// Draws r = rand(1, total) and answers the first candidate whose running sum of weights reaches
// r; weights of 0 never reach it. total must be the sum of the weights and at least 1.
template <typename Record, typename WeightOf>
Record* drawByWeight(const std::vector<Record*>& candidates, int32_t total, WeightOf weightOf) {
    const int32_t drawn = vlt::Singleton<vlt::Math>::getInstance().rand(1, total);
    int32_t sum = 0;
    for (Record* candidate : candidates) {
        const int32_t weight = weightOf(*candidate);
        if (weight <= 0)
            continue;
        sum += weight;
        if (sum >= drawn)
            return candidate;
    }
    return nullptr;
}

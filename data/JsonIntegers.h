#pragma once

#include "json/Json.h"

#include <cstdint>
#include <vector>

// The integer values of a JSON array's items, in order; a non-array gives an empty list and a
// non-number item 0, as the JSON library's lenient reading does.
inline std::vector<int32_t> jsonIntegers(const json11::Json& array) {
    std::vector<int32_t> values;
    values.reserve(array.array_items().size());
    for (const json11::Json& item : array.array_items())
        values.push_back(item.int_value());
    return values;
}

#pragma once

#include <vector>

#include "json/Json.h"

namespace game_server {

// The object with the members laid over the base's (a base that is no object counts as empty).
inline json11::Json overlay(const json11::Json& base, const json11::Json::object& members) {
    json11::Json::object merged = base.object_items();
    for (const auto& [key, value] : members)
        merged[key] = value;
    return merged;
}

// The integers of an array, in order; anything else gives none.
inline std::vector<int> integers(const json11::Json& list) {
    std::vector<int> values;
    for (const json11::Json& item : list.array_items())
        values.push_back(item.int_value());
    return values;
}

}  // namespace game_server

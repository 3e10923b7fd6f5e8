#pragma once

#include "engine/Value.h"

#include <string>

namespace engine {

// Reads an XML property list (the engine's sprite-sheet and settings format) whose root is a
// dictionary: dict, array, string, integer, real, true, false and date elements become values.
// Malformed text or another root gives an empty map.
ValueMap readPropertyList(const std::string& xmlText);

}  // namespace engine

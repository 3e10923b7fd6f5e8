#pragma once

#include "engine/Types.h"

#include <string>

namespace testing_support {

// Puts a sprite frame of that name into the engine's sprite-frame cache: a picture trimmed to
// trimmedSize out of originalSize, cut from a texture of its own.
void addTestSpriteFrame(const std::string& name, const engine::Size& trimmedSize,
                        const engine::Size& originalSize);

}  // namespace testing_support

#pragma once

#include "engine/Sprite.h"

namespace vlt {

// An invisible square of the given side, anchored at its bottom left: the gap between two
// members of a GroupSprite.
class SpaceSprite : public engine::Sprite {
public:
    static SpaceSprite* create(float size);
    virtual bool init(float size);

protected:
    SpaceSprite() = default;

private:
    using engine::Sprite::init;
};

}  // namespace vlt

/*
 * Makes a sprite without a picture whose content size alone takes up room when a group lines up
 * its members.
 */
#include "framework/SpaceSprite.h"

namespace vlt {

SpaceSprite* SpaceSprite::create(float size) {
    auto* space = new SpaceSprite();
    return engine::finishCreate(space, space->init(size));
}

bool SpaceSprite::init(float size) {
    if (!engine::Sprite::init())
        return false;
    setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    setContentSize(engine::Size(size, size));
    return true;
}

}  // namespace vlt

/*
 * Keeps textures and plists in two separate maps, so the same name can be in both, and release
 * passes each map to releaseGroup with the matching engine cache removal, textures first.
 */
#include "app/TextureManager.h"

#include "app/ReleaseGroup.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

void TextureManager::addTexture(const std::string& name, int32_t group) {
    mTextures[name] = group;
}

void TextureManager::addPlist(const std::string& name, int32_t group) {
    mPlists[name] = group;
}

void TextureManager::release(int32_t group) {
    releaseGroup(mTextures, group, [](const std::string& name) {
        engine::TextureCache::getInstance()->removeTextureForKey(name);
    });
    releaseGroup(mPlists, group, [](const std::string& name) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(name);
    });
}

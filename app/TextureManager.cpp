#include "app/TextureManager.h"

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <functional>

namespace {

// Calls remove for every name of the group, in name order, and erases it from the registry.
void releaseGroup(std::map<std::string, int32_t>& registry, int32_t group,
                  const std::function<void(const std::string&)>& remove) {
    for (auto it = registry.begin(); it != registry.end();) {
        if (it->second != group) {
            ++it;
            continue;
        }
        remove(it->first);
        it = registry.erase(it);
    }
}

}  // namespace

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

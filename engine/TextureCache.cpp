/*
 * Loads pictures on request and keeps them by resolved path, so repeated requests share one
 * texture. addImage does the loading, and addImageAsync ends in the same call after its trip
 * through the main-thread queue. A global switch decides whether an unreadable picture becomes a
 * placeholder or null, and the sprite-frame cache consults it too.
 */
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/ImageHeader.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

#include <atomic>

namespace engine {

namespace {

// Being atomic, the switch can be set and read from different threads without a data race.
std::atomic<bool> gPlaceholders{false};

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

void TextureCache::setPlaceholdersForMissingArt(bool enabled) { gPlaceholders = enabled; }

bool TextureCache::isPlaceholdersForMissingArt() { return gPlaceholders; }

std::string TextureCache::keyFor(const std::string& filename) const {
    // Different spellings of one file share an entry when they resolve to the same path; an
    // unresolved name is its own key.
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filename);
    return fullPath.empty() ? filename : fullPath;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    if (filename.empty()) return nullptr;
    const std::string key = keyFor(filename);
    if (Texture2D* held = mTextures.at(key)) return held;

    Texture2D* texture = nullptr;
    const std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(key);
    if (auto size = readImageSize(bytes.data(), bytes.size())) {
        texture = Texture2D::create(size->width, size->height, key);
    } else if (isPlaceholdersForMissingArt()) {
        // The placeholder is stored under the picture's key, so later requests keep getting it,
        // even with the switch off, until the entry is removed.
        texture = Texture2D::createPlaceholder(key);
    } else {
        log("TextureCache: cannot load the picture \"%s\"", filename.c_str());
        // A failure is not stored, so the next request reads the file again.
        return nullptr;
    }
    mTextures.insert(key, texture);
    return texture;
}

void TextureCache::addImageAsync(const std::string& filename,
                                 const std::function<void(Texture2D*)>& callback) {
    if (Texture2D* held = getTextureForKey(filename)) {
        // For a picture already held, the callback runs at once, before addImageAsync returns.
        // Callers must be ready for both timings.
        if (callback) callback(held);
        return;
    }
    // Two hops through the main-thread queue: the first stands for the background decode, the
    // second delivers, so the answer always comes in a later frame than the request.
    MainThreadQueue::getInstance().post([filename, callback] {
        // Both lambdas capture by value, because the caller's name and callback may be gone when
        // they run.
        MainThreadQueue::getInstance().post([filename, callback] {
            // The cache is checked again here, so a picture loaded in the meantime is reused. The
            // callback receives null if loading fails.
            Texture2D* texture = TextureCache::getInstance()->addImage(filename);
            if (callback) callback(texture);
        });
    });
}

Texture2D* TextureCache::getTextureForKey(const std::string& filename) const {
    if (filename.empty()) return nullptr;
    return mTextures.at(keyFor(filename));
}

void TextureCache::removeTextureForKey(const std::string& filename) {
    if (filename.empty()) return;
    mTextures.erase(keyFor(filename));
}

void TextureCache::removeAllTextures() { mTextures.clear(); }

}  // namespace engine

#pragma once

#include "engine/Map.h"
#include "engine/Texture2D.h"

#include <functional>
#include <string>

namespace engine {

// The pictures loaded so far, by the full path of their file. A texture's size comes from its
// file's PNG or JPEG header. Main thread only.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of the file, loading it when it is not held yet; null when the file is missing
    // or not a picture (unless placeholders are on).
    Texture2D* addImage(const std::string& filename);
    // Loads the file and calls callback on the main thread at a later frame with the texture, or
    // with null when the load fails, so that no waiter hangs. A texture already held is answered
    // at once, inside this call.
    void addImageAsync(const std::string& filename,
                       const std::function<void(Texture2D*)>& callback);
    // The held texture of the file, or null; loads nothing.
    Texture2D* getTextureForKey(const std::string& filename) const;
    void removeTextureForKey(const std::string& filename);
    void removeAllTextures();
    size_t getTextureCount() const { return mTextures.size(); }

    // Without the game's art, any missing picture (and any missing sprite frame) can be answered
    // with a placeholder of PLACEHOLDER_PICTURE_SIZE; off unless switched on.
    static void setPlaceholdersForMissingArt(bool enabled);
    static bool isPlaceholdersForMissingArt();

private:
    TextureCache() = default;
    std::string keyFor(const std::string& filename) const;

    Map<std::string, Texture2D*> mTextures;
};

}  // namespace engine

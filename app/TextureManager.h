#pragma once

#include "framework/Singleton.h"

#include <cstdint>
#include <map>
#include <string>

// Remembers under which group each loaded texture and sprite-frame list (plist) was registered,
// so that a scene can drop everything of its group from the engine's caches in one call when it
// ends. Each name belongs to one group: registering it again moves it. Main thread only.
class TextureManager : public vlt::Singleton<TextureManager> {
public:
    // Records a texture the caller has loaded into the engine's texture cache; loads nothing.
    void addTexture(const std::string& name, int32_t group);
    // Records a plist whose frames the caller has added to the engine's sprite-frame cache.
    void addPlist(const std::string& name, int32_t group);
    // Removes every texture and plist of the group from the engine's caches and forgets them;
    // other groups stay as they are. A name the caches no longer hold is only forgotten.
    void release(int32_t group);

    // File name to group, in name order.
    const std::map<std::string, int32_t>& getTextures() const { return mTextures; }
    const std::map<std::string, int32_t>& getPlists() const { return mPlists; }

private:
    std::map<std::string, int32_t> mTextures;
    std::map<std::string, int32_t> mPlists;
};

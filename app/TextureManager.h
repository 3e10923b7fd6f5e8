#pragma once

#include "framework/Singleton.h"

#include <cstdint>
#include <map>
#include <string>

// Remembers under which group each loaded texture and sprite-frame list was registered, so that
// a scene can release its group when it ends.
// FIXME: stand-in until the texture groups are built; it records registrations and releases
// nothing.
class TextureManager : public vlt::Singleton<TextureManager> {
public:
    // Registering a name again moves it to the new group.
    void addTexture(const std::string& name, int32_t group) { mTextures[name] = group; }
    void addPlist(const std::string& name, int32_t group) { mPlists[name] = group; }

    const std::map<std::string, int32_t>& getTextures() const { return mTextures; }
    const std::map<std::string, int32_t>& getPlists() const { return mPlists; }

private:
    std::map<std::string, int32_t> mTextures;
    std::map<std::string, int32_t> mPlists;
};

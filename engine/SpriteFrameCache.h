#pragma once

#include "engine/Map.h"
#include "engine/SpriteFrame.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

// The sprite frames loaded from the engine's property-list frame files, by frame name. A frame
// name belongs to the file that last added it. Main thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds the frames of a property-list file; its picture is the file named in its metadata
    // (beside the list), else the list's name with ".png". Adding a file already added does
    // nothing. A missing list or picture adds nothing and is logged; while placeholders for
    // missing art are on, only the first missing list gets a line of its own.
    void addSpriteFramesWithFile(const std::string& plist);
    // The same with the picture given.
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Removes the frames the file added (those not re-added by another file since).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

    // The frame, or null when none has the name (a placeholder frame while placeholders for
    // missing art are on).
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // Only the frames that were really loaded: never a placeholder.
    bool hasSpriteFrame(const std::string& name) const { return mFrames.contains(name); }

private:
    SpriteFrameCache() = default;
    std::string keyFor(const std::string& plist) const;
    void addFrames(const std::string& key, const std::string& listText, Texture2D* texture);

    Map<std::string, SpriteFrame*> mFrames;
    // Frame name -> the file (key) that added it.
    std::map<std::string, std::string> mFrameFiles;
    // File key -> the frame names it added.
    std::map<std::string, std::vector<std::string>> mLoadedFiles;
    SpriteFrame* mPlaceholder = nullptr;
    bool mToldOfPlaceholders = false;
};

}  // namespace engine

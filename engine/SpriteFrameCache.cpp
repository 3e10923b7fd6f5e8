/*
 * Reads property-list frame files, turns their entries into sprite frames and serves them by name.
 * A load resolves the list to a key, reads its text, finds the picture through the texture cache
 * and hands all three to addFrames. Three maps work together: mFrames holds the frames,
 * mFrameFiles the current owner of each name, and mLoadedFiles the names each file added. Names go
 * into the last two together on load, so unloading a file can leave alone what another file has
 * since replaced. Lookups that miss return null or one shared placeholder frame.
 */
#include "engine/SpriteFrameCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/TextureCache.h"

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// The numbers of a text such as "{{2,4},{40,60}}", in order.
std::vector<float> numbersOf(const std::string& text) {
    std::vector<float> numbers;
    const char* cursor = text.c_str();
    while (*cursor != '\0') {
        // Only a digit, sign or point can start a number; braces, commas and spaces are skipped.
        // "{{2,4},{40,60}}" gives 2, 4, 40, 60.
        if ((*cursor >= '0' && *cursor <= '9') || *cursor == '-' || *cursor == '+' || *cursor == '.') {
            char* end = nullptr;
            const float number = std::strtof(cursor, &end);
            if (end == cursor) {
                // A lone sign or point starts no number, and strtof then leaves end at cursor.
                // Without this step the loop would never finish.
                ++cursor;
                continue;
            }
            numbers.push_back(number);
            cursor = end;
        } else {
            ++cursor;
        }
    }
    // Padding to at least four values lets the helpers below index without checks: "{3,5}" becomes
    // 3, 5, 0, 0 and an empty text four zeros.
    numbers.resize(std::max<size_t>(numbers.size(), 4), 0.0f);
    return numbers;
}

Rect rectOf(const Value& value) {
    const std::vector<float> n = numbersOf(value.asString());
    return Rect(n[0], n[1], n[2], n[3]);
}

Vec2 pointOf(const Value& value) {
    const std::vector<float> n = numbersOf(value.asString());
    return Vec2(n[0], n[1]);
}

Size sizeOf(const Value& value) {
    const std::vector<float> n = numbersOf(value.asString());
    return Size(n[0], n[1]);
}

// Returns a reference into the map, or the shared Value::Null for a missing key, so the result
// must not outlive the map.
const Value& entry(const ValueMap& map, const std::string& key) {
    auto found = map.find(key);
    return found == map.end() ? Value::Null : found->second;
}

// Keeps the trailing slash so a file name can be appended directly: "ui/menu.plist" gives "ui/",
// and "menu.plist" gives an empty text.
std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Each list format names its fields differently. Format 0 has separate numbers, 1 and 2 have texts
// in braces, and 3 has its own set of keys. The result is null for any other format.
SpriteFrame* frameOf(const ValueMap& description, int format, Texture2D* texture) {
    switch (format) {
        case 0: {
            const Rect rect(entry(description, "x").asFloat(), entry(description, "y").asFloat(),
                            entry(description, "width").asFloat(),
                            entry(description, "height").asFloat());
            const Vec2 offset(entry(description, "offsetX").asFloat(),
                              entry(description, "offsetY").asFloat());
            // Original sizes may be written as negative numbers; fabs turns -50 into 50.
            const Size original(std::fabs(entry(description, "originalWidth").asFloat()),
                                std::fabs(entry(description, "originalHeight").asFloat()));
            return SpriteFrame::createWithTexture(texture, rect, false, offset, original);
        }
        case 1:
        case 2:
            // Formats 1 and 2 differ only in rotation: a "rotated" entry in a format 1 list is
            // ignored.
            return SpriteFrame::createWithTexture(
                texture, rectOf(entry(description, "frame")),
                format == 2 && entry(description, "rotated").asBool(),
                pointOf(entry(description, "offset")), sizeOf(entry(description, "sourceSize")));
        case 3: {
            const Size spriteSize = sizeOf(entry(description, "spriteSize"));
            const Rect textureRect = rectOf(entry(description, "textureRect"));
            // Only the origin comes from textureRect; the size comes from spriteSize. The
            // untrimmed size is a third entry, spriteSourceSize.
            return SpriteFrame::createWithTexture(
                texture, Rect(textureRect.origin, spriteSize),
                entry(description, "textureRotated").asBool(),
                pointOf(entry(description, "spriteOffset")),
                sizeOf(entry(description, "spriteSourceSize")));
        }
        default:
            return nullptr;
    }
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

// Names that resolve to the same full path share one key. A name that cannot be resolved is its
// own key, so adding, asking and removing still agree.
std::string SpriteFrameCache::keyFor(const std::string& plist) const {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    return fullPath.empty() ? plist : fullPath;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string key = keyFor(plist);
    // A key enters mLoadedFiles only in addFrames, so a list whose text or picture failed to load
    // is tried again on the next call.
    if (mLoadedFiles.count(key) != 0) return;
    const std::string text = FileUtils::getInstance()->getStringFromFile(key);
    if (text.empty()) {
        // Without the game's art every list is missing: one line says so, the rest are traces.
        if (!TextureCache::isPlaceholdersForMissingArt()) {
            log("SpriteFrameCache: cannot read the frame list \"%s\"", plist.c_str());
        } else if (!mToldOfPlaceholders) {
            mToldOfPlaceholders = true;
            log("SpriteFrameCache: the frame lists of the game's art are not here (\"%s\" the "
                "first); their pictures are drawn as placeholders",
                plist.c_str());
        } else {
            logDebug("SpriteFrameCache: cannot read the frame list \"%s\"", plist.c_str());
        }
        return;
    }
    const ValueMap list = readPropertyList(text);
    const ValueMap& metadata = entry(list, "metadata").asValueMap();
    std::string textureFile = entry(metadata, "textureFileName").asString();
    // The second metadata entry is read only when the first is empty. Either name is taken
    // relative to the list: "ui/menu.plist" naming "sheet.png" loads "ui/sheet.png". With neither,
    // it loads "ui/menu.png".
    if (textureFile.empty()) textureFile = entry(metadata, "realTextureFileName").asString();
    if (textureFile.empty()) {
        const size_t dot = plist.rfind('.');
        textureFile = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
    } else {
        textureFile = directoryOf(plist) + textureFile;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (texture == nullptr) {
        log("SpriteFrameCache: cannot load the picture \"%s\" of \"%s\"", textureFile.c_str(),
            plist.c_str());
        return;
    }
    addFrames(key, text, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    const std::string key = keyFor(plist);
    if (mLoadedFiles.count(key) != 0) return;
    const std::string text = FileUtils::getInstance()->getStringFromFile(key);
    // The picture is requested before the text is checked, so it can stay in the texture cache
    // even when the list turns out to be empty.
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (text.empty() || texture == nullptr) {
        log("SpriteFrameCache: cannot load \"%s\" with \"%s\"", plist.c_str(), textureFile.c_str());
        return;
    }
    addFrames(key, text, texture);
}

void SpriteFrameCache::addFrames(const std::string& key, const std::string& listText,
                                 Texture2D* texture) {
    const ValueMap list = readPropertyList(listText);
    const int format = entry(entry(list, "metadata").asValueMap(), "format").asInt();
    // This creates the file's entry even when the list has no frames, so the file still counts as
    // loaded.
    std::vector<std::string>& names = mLoadedFiles[key];
    for (const auto& [name, description] : entry(list, "frames").asValueMap()) {
        SpriteFrame* frame = frameOf(description.asValueMap(), format, texture);
        if (frame == nullptr) {
            log("SpriteFrameCache: frame list format %d of \"%s\" is not supported", format,
                key.c_str());
            return;
        }
        // The order matters: addSpriteFrame erases the name's owner, so the owner must be written
        // after it.
        addSpriteFrame(frame, name);
        mFrameFiles[name] = key;
        names.push_back(name);
        if (format == 3) {
            // Aliases are further names for the same frame object. They are recorded like the main
            // name, so unloading the file removes them too.
            for (const Value& alias : entry(description.asValueMap(), "aliases").asValueVector()) {
                addSpriteFrame(frame, alias.asString());
                mFrameFiles[alias.asString()] = key;
                names.push_back(alias.asString());
            }
        }
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return mLoadedFiles.count(keyFor(plist)) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) return;
    mFrames.insert(name, frame);
    // A frame added directly belongs to no file, so unloading a list that once supplied this name
    // leaves the new frame in place.
    mFrameFiles.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto loaded = mLoadedFiles.find(keyFor(plist));
    if (loaded == mLoadedFiles.end()) return;
    for (const std::string& name : loaded->second) {
        auto owner = mFrameFiles.find(name);
        // If list A adds "hero" and list B adds it again, the owner is B. Removing A skips the
        // name and removing B erases it. Names already removed one by one have no owner and are
        // skipped as well.
        if (owner == mFrameFiles.end() || owner->second != loaded->first) continue;
        mFrameFiles.erase(owner);
        mFrames.erase(name);
    }
    // The entry goes last because the loop reads its key and names. Once it is gone, the file can
    // be added again.
    mLoadedFiles.erase(loaded);
}

// The file that supplied the name still counts as loaded, so adding it again does not bring the
// frame back unless removeSpriteFramesFromFile is called first.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    mFrames.erase(name);
    mFrameFiles.erase(name);
}

// All three maps are cleared together, so every list can be loaded afresh. The shared placeholder
// frame is kept.
void SpriteFrameCache::removeSpriteFrames() {
    mFrames.clear();
    mFrameFiles.clear();
    mLoadedFiles.clear();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    // A loaded frame takes precedence, even while placeholders are on.
    if (SpriteFrame* frame = mFrames.at(name)) return frame;
    if (!TextureCache::isPlaceholdersForMissingArt()) {
        log("SpriteFrameCache: no sprite frame \"%s\"", name.c_str());
        return nullptr;
    }
    // One frame serves all missing names and is made on first need. The extra retain keeps it
    // alive between calls, whatever the sprites showing it do.
    if (mPlaceholder == nullptr) {
        Texture2D* texture = Texture2D::createPlaceholder("");
        mPlaceholder = SpriteFrame::createWithTexture(
            texture, Rect(0, 0, PLACEHOLDER_PICTURE_SIZE, PLACEHOLDER_PICTURE_SIZE));
        mPlaceholder->retain();
    }
    return mPlaceholder;
}

}  // namespace engine

// Property lists: the sprite-frame lists of the app's assets and of downloaded packs.
#include "engine/FileUtils.h"
#include "engine/PropertyList.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The smallest file whose header the engine reads as a 64 x 32 picture.
std::string pictureHeader() {
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                   'I',  'H', 'D', 'R', 0,    0,    0,    64,  0, 0, 0, 32,
                                   8,    6,   0,   0,   0,    0,    0,    0,   0};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzzing::writeScratch("fuzz.png", pictureHeader());
        return true;
    }();
    (void)ready;
    const std::string text = fuzzing::text(data, size);
    engine::readPropertyList(text);

    fuzzing::writeScratch("fuzz.plist", text);
    engine::FileUtils::getInstance()->setSearchPaths({fuzzing::scratchFolder()});
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("fuzz.plist", "fuzz.png");
    cache->removeSpriteFramesFromFile("fuzz.plist");
    cache->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    return 0;
}

/*
 * Empties the engine's shared picture, frame and animation caches before and after each test and
 * points file lookups at the drawing fixtures, so that art loaded by one test doesn't reach the
 * next.
 */
#include "support/DrawingTest.h"

#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/ss/ResourceManager.h"

namespace testing_support {

namespace {

void clearCaches() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    ss::ResourceManager::getInstance()->removeAllData();
    engine::TextureCache::setPlaceholdersForMissingArt(false);
}

}  // namespace

std::string drawingFixturesPath() { return std::string(HOLLOWICK_TEST_FIXTURES) + "/engine"; }

void DrawingTest::SetUp() {
    EngineTest::SetUp();
    clearCaches();
    engine::FileUtils::getInstance()->setSearchPaths({drawingFixturesPath()});
}

void DrawingTest::TearDown() {
    EngineTest::TearDown();
    // Comes after the base teardown, which resets the director first.
    clearCaches();
    engine::FileUtils::getInstance()->reset();
}

}  // namespace testing_support

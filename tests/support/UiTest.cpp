/*
 * Prepares and clears the engine's shared state around each UI test. Setup points file lookup at
 * the fixtures, loads the window frames and runs a scene with one layer; teardown undoes this in
 * stages. Sounds are read from the audio engine's call log, which is cleared on both sides so that
 * tests do not see each other's.
 */
#include "support/UiTest.h"

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "ui/GZOrderManager.h"
#include "ui/WindowQueue.h"

namespace testing_support {

std::string uiFixturesPath() {
    return std::string(HOLLOWICK_TEST_FIXTURES) + "/ui";
}

void UiTest::SetUp() {
    EngineTest::SetUp();
    // The search path must be set first, since the plist below is found through it.
    engine::FileUtils::getInstance()->setSearchPaths({uiFixturesPath()});
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("windows.plist");
    engine::AudioEngine::clearCallLog();
    engine::Scene* scene = engine::Scene::create();
    layer = engine::Layer::create();
    scene->addChild(layer);
    runScene(scene);
}

void UiTest::TearDown() {
    // Windows go before the engine fixture is torn down, the caches after it.
    releaseWindows();
    EngineTest::TearDown();
    releaseUiCaches();
}

void releaseWindows() {
    WindowQueue::getInstance().init();
    GZOrderManager::getInstance().init();
}

void releaseUiCaches() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::FileUtils::getInstance()->reset();
    engine::AudioEngine::end();
    engine::AudioEngine::clearCallLog();
}

std::vector<std::string> soundEffectsPlayed() {
    std::vector<std::string> files;
    for (const engine::AudioCall& call : engine::AudioEngine::getCallLog()) {
        // The log holds other audio operations too; only plays count as sound effects.
        if (call.operation == "play2d")
            files.push_back(call.file);
    }
    return files;
}

std::vector<std::string> UiTest::soundsPlayed() { return soundEffectsPlayed(); }

void UiTest::clearSounds() {
    engine::AudioEngine::clearCallLog();
}

}  // namespace testing_support

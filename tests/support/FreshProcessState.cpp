/*
 * Puts the engine's process-wide singletons and static settings back to fixed starting values in
 * one pass. The scenes end first, then the main thread queue and the autorelease pool are cleared,
 * and only after that are the art caches emptied. Files, preferences, network, audio, logging and
 * the clock follow.
 */
#include "support/FreshProcessState.h"

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/network/HttpClient.h"
#include "engine/ss/ResourceManager.h"
#include "engine/ui/WebView.h"

namespace testing_support {

void FreshProcessState::restore() {
    engine::Director::getInstance()->reset();
    engine::MainThreadQueue::getInstance().clear();
    engine::AutoreleasePool::getInstance()->clear();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::TextureCache::setPlaceholdersForMissingArt(false);
    ss::ResourceManager::getInstance()->removeAllData();
    engine::FileUtils::getInstance()->reset();
    engine::UserDefault::getInstance()->reset();
    engine::network::HttpClient* client = engine::network::HttpClient::getInstance();
    // Takes away the fake transport an earlier test may have installed, so that its parked
    // requests and log do not carry over into the next test.
    client->setTransport(nullptr);
    client->setTimeoutForConnect(engine::network::HttpClient::DEFAULT_CONNECT_TIMEOUT_SECONDS);
    client->setTimeoutForRead(engine::network::HttpClient::DEFAULT_TOTAL_TIMEOUT_SECONDS);
    engine::AudioEngine::end();
    // Cleared after end(), so that whatever ending the audio adds to the log goes too.
    engine::AudioEngine::clearCallLog();
    engine::SimpleAudioEngine::getInstance()->clearCallLog();
    engine::Application::clearOpenedURLs();
    engine::ui::WebView::clearLoadedURLs();
    engine::GLView::setGLContextAttrs(engine::GLContextAttrs());
    engine::setLogSink(nullptr);
    engine::setVerboseLog(false);
    engine::Clock::useSystemTime();
    engine::Clock::setTimeZone("");
}

}  // namespace testing_support

/*
 * Answers the engine's lifecycle calls. Launch does the one-time work in a fixed order: the view
 * and its design size, then the key of the encrypted store, then the API client's version, and
 * last the boot scene, which can count on everything before it. Going to the background and coming
 * back are a matching pair that stops and restarts animation and sound.
 */
#include "app/AppDelegate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/GameManager.h"
#include "app/PlainStoreEntry.h"
#include "app/SoundManager.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/EncryptedUserDefault.h"
#include "scenes/FirstScene.h"

namespace {

constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 5;
constexpr int kVersionPatch = 3;
// In seconds, about 0.0167. The 1.0 keeps the division in floating point; 1 / 60 would be 0.
constexpr double kFrameInterval = 1.0 / 60;

}  // namespace

std::string AppDelegate::appVersion() {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d", kVersionMajor, kVersionMinor, kVersionPatch);
    return text;
}

engine::Size AppDelegate::designResolutionFor(float width, float height) {
    // The quotient is taken in single precision: a 2:3 screen then counts as wide (and gets
    // 640 × 960 either way).
    const float aspect = width / height;
    if (static_cast<double>(aspect) > 2.0 / 3.0) {
        // The cast drops the fraction before the clamp: 768 × 1024 gives exactly 720, while a
        // square window gives 960 and is cut to 720.
        int designWidth = static_cast<int>(960.0 * width / height);
        designWidth = std::min(std::max(designWidth, 640), 720);
        return engine::Size(static_cast<float>(designWidth), 960);
    }
    // Narrow screens work the other way round: 800 × 1280 gives 1024, and 1080 × 1920 gives 1137,
    // which the clamp cuts to 1136.
    int designHeight = static_cast<int>(640.0 * height / width);
    designHeight = std::min(std::max(designHeight, 960), 1136);
    return engine::Size(640, static_cast<float>(designHeight));
}

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attributes;
    attributes.redBits = 5;
    attributes.greenBits = 6;
    attributes.blueBits = 5;
    attributes.alphaBits = 0;
    attributes.depthBits = 16;
    attributes.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attributes);
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A view that already exists is kept. The lines below use the view unchecked, so this must
    // come first.
    if (director->getOpenGLView() == nullptr)
        director->setOpenGLView(engine::GLView::create("My Game"));

    const engine::Size frame = director->getOpenGLView()->getFrameSize();
    const engine::Size design = designResolutionFor(frame.width, frame.height);
    director->getOpenGLView()->setDesignResolutionSize(design.width, design.height,
                                                       engine::ResolutionPolicy::SHOW_ALL);

    std::srand(static_cast<unsigned>(engine::Clock::now()));

    // Must precede any use of the encrypted store, such as getUniqueID() and the login request,
    // which read from it.
    EncryptedUserDefault::getInstance().setKey(PlainStoreEntry::readOrCreateDeviceID());

    // Normally the game manager's first use: it builds the API client.
    GameManager::getInstance().getAPIClient().SetAppVersion(appVersion());

    director->setAnimationInterval(kFrameInterval);
    director->runWithScene(FirstScene::createScene(FirstScene::Flag::Normal));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    SoundManager::getInstance().pauseAll();
    engine::log("didEnterBackground");
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    SoundManager::getInstance().resumeAll();
    engine::log("willEnterForeground");
}

bool AppDelegate::applicationOpenURL(const std::string&) {
    return false;
}


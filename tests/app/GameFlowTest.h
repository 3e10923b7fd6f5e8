#pragma once

#include <string>

#include "app/GameManager.h"
#include "app/SceneBase.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "support/FakeHttpTransport.h"
#include "support/PlayerDataTest.h"
#include "ui/WindowQueue.h"

// The game manager's server flows driven frame by frame: the app's Android side (with a data
// file whose signature holds unless a test says otherwise), a fresh engine running a scene base,
// and a fake HTTP transport that the test answers.
class GameFlowTest : public PlayerDataTest {
protected:
    static constexpr const char* kBaseUrl = "http://server.test/api/";

    void SetUp() override {
        PlayerDataTest::SetUp();
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        engine::GLView* view = engine::GLView::create("test");
        view->setFrameSize(640, 960);
        view->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        engine::MainThreadQueue::getInstance().clear();
        // The windows' frames are not part of these fixtures.
        engine::TextureCache::setPlaceholdersForMissingArt(true);
        transport = FakeHttpTransport::install();
        setSignatureValid(true);
        GameManager::getInstance().getAPIClient().SetServerUrl(kBaseUrl);
    }
    void TearDown() override {
        WindowQueue::getInstance().init();
        engine::TextureCache::setPlaceholdersForMissingArt(false);
        engine::Director::getInstance()->reset();
        engine::MainThreadQueue::getInstance().clear();
        PlayerDataTest::TearDown();
    }

    void setSignatureValid(bool valid) {
        app->runtime().registerBooleanMethod(
            "jp/co/velta/hollowick/RSA", "verifySignature",
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
            [valid](const host::JavaCall&) { return valid; });
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
    // Runs a new scene holding a scene base and returns the scene base.
    SceneBase* runSceneBase() {
        engine::Scene* scene = engine::Scene::create();
        SceneBase* base = SceneBase::create();
        scene->addChild(base);
        runScene(scene);
        return base;
    }
    void runScene(engine::Scene* scene) {
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(scene);
        } else {
            director->replaceScene(scene);
        }
        runFrames(1);
    }
    // The running scene's child 1, as the game's scenes are laid out.
    template <class T>
    T* runningSceneBase() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (scene == nullptr || scene->getChildrenCount() < 2)
            return nullptr;
        return dynamic_cast<T*>(scene->getChildren().at(1));
    }

    // The API name and envelope of the pending request at index.
    std::string pendingApiName(size_t index = 0) const {
        const std::string url = transport->pending(index).url;
        return url.substr(std::string(kBaseUrl).size());
    }
    json11::Json pendingEnvelope(size_t index = 0) const {
        const std::string body = transport->pending(index).body;
        return parse(body.substr(std::string("param=").size()));
    }
    // Answers the front and runs the frames in which the answer arrives and is polled.
    void answerFront(const json11::Json& answer) {
        transport->answerFront(200, answer.dump());
        runFrames(2);
    }

    static int shownWindowCount() { return WindowQueue::getInstance().getWindowCount(); }

    std::shared_ptr<FakeHttpTransport> transport;
};

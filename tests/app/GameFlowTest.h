#pragma once

#include "app/SceneBase.h"
#include "engine/Scene.h"
#include "support/ScreenTest.h"

// The game manager's server flows on the screen fixture, starting from a plain scene base.
class GameFlowTest : public testing_support::ScreenTest {
protected:
    static constexpr time_t kNow = kStartTime;

    // Runs a new scene holding a scene base and returns the scene base.
    SceneBase* runSceneBase() {
        engine::Scene* scene = engine::Scene::create();
        SceneBase* base = SceneBase::create();
        scene->addChild(base);
        runScene(scene);
        return base;
    }
};

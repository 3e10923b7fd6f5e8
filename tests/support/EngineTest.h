#pragma once

#include "engine/EventKeyboard.h"
#include "engine/Types.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace testing_support {

// A fixture that starts each test from a fresh engine (640×960 design size, show-all, in a frame
// of the same size) and a fixed clock, and drives the engine like a player between frames:
// frames stepped with a fixed dt, touches at points or on nodes, keys, nodes found by name.
class EngineTest : public testing::Test {
public:
    static constexpr float kFrameTime = 1.0f / 60;
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 960;
    // 2016-12-01 12:00:00 in Tokyo, where the clock's zone is set.
    static constexpr time_t kStartTime = 1480561200;

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs scene (replacing the running one) and steps the frame in which it enters.
    void runScene(engine::Scene* scene);
    engine::Scene* runningScene() const;

    void runFrames(int count, float dt = kFrameTime);
    // As many frames as make up seconds (rounded up).
    void runSeconds(float seconds, float dt = kFrameTime);
    // Steps one frame of the director; fixtures that do work around each frame override it and
    // call this one.
    virtual void stepFrame(float dt);

    // Touch phases at a world point (design units, y up), touch id 0 unless given.
    void touchBegan(const engine::Vec2& point, int id = 0);
    void touchMoved(const engine::Vec2& point, int id = 0);
    void touchEnded(const engine::Vec2& point, int id = 0);
    void touchCancelled(const engine::Vec2& point, int id = 0);
    // Began then ended at once, at a point or at the centre of a node's content.
    void tap(const engine::Vec2& point, int id = 0);
    void tapNode(const engine::Node* node, int id = 0);
    static engine::Vec2 centreOf(const engine::Node* node);

    void pressKey(engine::EventKeyboard::KeyCode keyCode);
    void pressBack() { pressKey(engine::EventKeyboard::KeyCode::KEY_BACK); }

    // The first node named name under root (the running scene by default), depth first in
    // children order; null when none.
    engine::Node* findNode(const std::string& name, const engine::Node* root = nullptr) const;
    template <class T>
    T* findNode(const std::string& name, const engine::Node* root = nullptr) const {
        return dynamic_cast<T*>(findNode(name, root));
    }
};

}  // namespace testing_support

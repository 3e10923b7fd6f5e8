#pragma once

#include "engine/Node.h"
#include "menu/MenuScene.h"
#include "menu/MenuStateBase.h"

namespace menu_scene_test {

// A screen that overrides nothing but what every screen must do: leave a node to animate. Tests
// register it for the numbers a screen under test leads to that other parts of the game build.
class StandInScreen : public MenuStateBase {
public:
    static StandInScreen* create(MenuScene* scene) {
        auto* screen = new StandInScreen();
        return engine::finishCreate(screen, screen->init(scene));
    }
    bool init(MenuScene* scene) override {
        if (!MenuStateBase::init(scene))
            return false;
        scene->getContentsSprite()->removeAllChildren();
        scene->getContentsSprite()->addChild(engine::Node::create());
        return true;
    }
};

}  // namespace menu_scene_test

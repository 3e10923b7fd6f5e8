/*
 * Plays a finger by sending touch events straight to the engine's dispatcher, all with one Touch
 * object. Construction sends BEGAN, move sends what follows, and claimers tells which listeners
 * took the touch. Destruction sends no event, so the owner has to call lift to end the touch.
 */
#include "tools/scenario-player/Finger.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Touch.h"

namespace screen_probe {

Finger::Finger(const engine::Vec2& worldPoint) : mTouch(new engine::Touch()) {
    move(engine::EventTouch::EventCode::BEGAN, worldPoint);
}

Finger::~Finger() {
    mTouch->release();
}

void Finger::move(engine::EventTouch::EventCode code, const engine::Vec2& worldPoint) {
    mTouch->setTouchInfo(0, engine::Director::getInstance()->convertToUI(worldPoint));
    engine::EventTouch event(code, {mTouch});
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void Finger::lift(engine::EventTouch::EventCode code) {
    // Lifts where the touch last stood, so the caller gives no point.
    move(code, mTouch->getLocation());
}

engine::Node* Finger::claimer() const {
    const std::vector<engine::Node*> nodes = claimers();
    // The first claimer in dispatch order, or null without one.
    return nodes.empty() ? nullptr : nodes.front();
}

std::vector<engine::Node*> Finger::claimers() const {
    std::vector<engine::Node*> nodes;
    for (engine::EventListener* listener :
         engine::Director::getInstance()->getEventDispatcher()->getListenersInDispatchOrder()) {
        auto* touches = dynamic_cast<engine::EventListenerTouchOneByOne*>(listener);
        if (touches != nullptr && touches->hasClaimed(mTouch))
            nodes.push_back(touches->getSceneGraphPriority());
    }
    return nodes;
}

}  // namespace screen_probe

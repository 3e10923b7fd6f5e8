#pragma once

#include <vector>

#include "engine/EventTouch.h"
#include "engine/Types.h"

namespace engine {
class Node;
class Touch;
}  // namespace engine

namespace screen_probe {

// A finger on the screen, handed to the engine's dispatcher as the view would hand it: it goes
// down where it is made, moves as told and lifts once told to (nothing lifts it by itself).
class Finger {
public:
    explicit Finger(const engine::Vec2& worldPoint);
    ~Finger();
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    void move(engine::EventTouch::EventCode code, const engine::Vec2& worldPoint);
    void lift(engine::EventTouch::EventCode code);

    // The node of the listener that claimed the touch as it began; null when none did.
    engine::Node* claimer() const;
    // The nodes of every listener that claimed it, in dispatch order (a claim that does not
    // swallow leaves the touch to those below).
    std::vector<engine::Node*> claimers() const;

private:
    engine::Touch* mTouch;
};

}  // namespace screen_probe

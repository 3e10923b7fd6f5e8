#pragma once

#include <cstdint>
#include <functional>

#include "app/LocalSceneBase.h"
#include "engine/Types.h"
#include "scenes/TutorialScene.h"

namespace json11 {
class Json;
}

// The base of the tutorial's sub-screens: their scene as the tutorial scene, and the
// "send_tutorial" request with which three of them are left.
class TutorialScene_LocalSceneBase : public LocalSceneBase {
public:
    TutorialScene* getScene() const override;

protected:
    TutorialScene_LocalSceneBase() = default;

    // The two halves of the side decoration, left and right of the content root's centre line.
    void addSideDecorations();
    // The content root's centre moved down by half the title bar's height: the centre of the
    // room below the title bar.
    engine::Vec2 centreBelowTitle() const;

    // Sends request as "send_tutorial" behind the busy indicator and polls for the answer with a
    // task on the content root. A failed answer brings the retry window and the task waits on;
    // code 0 stores the player data and "send_tutorial_step" = step, then runs onStored (when
    // set) without the indicator, and calls continuation.
    void sendTutorialStep(const json11::Json& request, int32_t step,
                          const std::function<void(const json11::Json& answer)>& onStored,
                          const std::function<void()>& continuation);
};

#pragma once

#include "menu/quest/StageStartRules.h"

#include <cstdint>
#include <string>

class MenuScene;

// What the stage lists do with the answer of a start check: a stage that may go becomes the
// selected stage and the helper choice opens; a refused one gets its one window and the refusal
// sound. Nothing is sent to the server.
namespace StageStartWindows {

// How a refusal window keeps the list untouchable while it is open.
enum class Curtain {
    // The scene's dimmed touch blocker, removed when the window closes.
    DimmedBlocker,
    // The window's own grey-out curtain.
    OwnCurtain,
};

// notPlayableText is the text of the not-playable window (the episode's own).
void answer(MenuScene* scene, StageStartRules::Start start, int32_t stageID, Curtain curtain,
            const std::string& notPlayableText = "");

}  // namespace StageStartWindows

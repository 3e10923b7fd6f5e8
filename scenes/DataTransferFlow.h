#pragma once

#include <string>

namespace engine {
class Node;
}
class TitleScene;

// The title screen's data transfer: moves an account from another device onto this one by its
// nine-digit user ID and the transfer code issued there. A chain of windows in the title's
// content root over an invisible full-screen blocker (start, user ID, code, check, confirm),
// then the request "input_takeover", whose answer replaces the player's stored data. The player
// stays on the title screen and logs in with the next tap.
class DataTransferFlow {
public:
    // The tag of the blocker under the windows.
    static constexpr int kBlockerTag = 12;
    static constexpr const char* kFirstWindow = "firstWindow";
    static constexpr const char* kSecondWindow = "secondWindow";
    static constexpr const char* kThirdWindow = "thirdWindow";
    static constexpr const char* kFourthWindow = "fourthWindow";
    static constexpr const char* kFifthWindow = "fifthWindow";
    static constexpr const char* kErrorWindow = "errorWindow";
    static constexpr const char* kSuccessWindow = "successWindow";

    // Puts the blocker and the first window on the scene's content root.
    static void start(TitleScene* scene);
    // Removes every window of the flow that is present, then the blocker, sending nothing.
    static void closeAll(engine::Node* contentRoot);
};

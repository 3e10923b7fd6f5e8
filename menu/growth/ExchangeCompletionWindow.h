#pragma once

#include <cstdint>
#include <string>

class MenuScene;

// The window that tells the player what a successful exchange gave, over the whole menu scene
// behind a dark curtain; not a queued window. Its OK button and a tap on the curtain close it
// alike: a short fade, "mn_m01", a history Back, and both nodes removed. A second close during
// the first one's run does nothing.
class ExchangeCompletionWindow {
public:
    static constexpr const char* kCurtainName = "exchangeDisabler";
    static constexpr const char* kWindowName = "confirmExchange";
    static constexpr int kCurtainZOrder = 8;
    static constexpr int kWindowZOrder = 9;
    static constexpr float kCloseSeconds = 0.1f;

    // Adds the curtain and the window for a reward of that ItemType to scene.
    static void open(MenuScene* scene, int32_t rewardType);
    // Removes both at once, without the closing run; false when no window is shown.
    static bool remove(MenuScene* scene);
    // The message of a reward type; "" for an unknown one.
    static std::string messageOf(int32_t rewardType);
};

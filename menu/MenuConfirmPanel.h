#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class MenuAlertWindow;
class MenuScene;

// The confirmation panels of the growth and sale screens, which are not queued windows: a
// MenuAlertWindow around a centred column (24-point gaps, a first line of size 25, further
// lines of size 22, a row of "yes" and "no" buttons) that the screen adds to its own nodes.
// "no" leaves the screen one step back.
class MenuConfirmPanel {
public:
    static constexpr float kFirstLineSize = 25;
    static constexpr float kLineSize = 22;
    static constexpr float kGap = 24;
    // How long a panel takes to open, and the pulse of the characters a warning is about.
    static constexpr float kOpenSeconds = 0.2f;
    static constexpr float kPulseStepSeconds = 0.2f;
    static constexpr float kPulseSmallScale = 0.65f;
    static constexpr float kPulseRestScale = 0.75f;

    // The panel of lines (texts as shown, the first one first). "yes" calls onYes; "no" calls
    // beforeBack (may be empty), then changes state Back one screen. Null when the frame or a
    // button cannot be made.
    static MenuAlertWindow* create(MenuScene* scene, const std::vector<std::string>& lines,
                                   const std::function<void()>& onYes,
                                   const std::function<void()>& beforeBack);
    // Shows panel from scale 0, growing to 1 in kOpenSeconds.
    static void open(engine::Node* panel);
    // Scales node to kPulseSmallScale and back to kPulseRestScale, kPulseStepSeconds each, for
    // ever.
    static void pulse(engine::Node* node);
    // Stops node's actions and leaves it at kPulseRestScale.
    static void rest(engine::Node* node);
};

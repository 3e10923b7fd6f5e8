#pragma once

#include <functional>
#include <string>

class MenuScene;
namespace engine {
class Node;
}

// The head of the result screens after a quest: the frame (tag 0 in the contents node) with
// the area picture, the area name, the stage name and the inner panel of the quest just played.
// A missing area record, area picture or stage name leaves that part out. The screens after a
// quest also share how they prepare the scene and how their parts slide in.
class ResultPanel {
public:
    static constexpr int kFrameTag = 0;
    // How far right of their places the sliding parts wait.
    static constexpr float kSlideDistance = 1100;

    // Shows the full header without the footer (both animated), empties the contents node and
    // adds the empty frame to it (tag 0, centred, 608 wide and 32 less high than the contents
    // node); null when the frame cannot be made. The helper pages after a quest use it too.
    static engine::Node* createFrame(MenuScene* scene);
    // The frame with its first four children.
    static engine::Node* create(MenuScene* scene);

    // A title picture of the frame, anchored at its middle while its top edge stays at the
    // frame's H - 243, so that it scales about its centre; null when that picture is missing.
    static engine::Node* addTitle(engine::Node* frame, const std::string& frameName, int tag);

    // Shows node after delay and moves it 1100 left over 1/6 s (0 s when instant), then plays
    // "mn_m02" when withSound and runs then.
    static void slideIn(engine::Node* node, float delay, bool instant, bool withSound,
                        const std::function<void()>& then = nullptr);
};

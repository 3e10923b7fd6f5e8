#pragma once

#include <string>

namespace engine {
class Node;
struct Vec2;
}  // namespace engine
class FriendData;
class MenuScene;

// Layout shared by the friend and system-menu screens.
class SocialLayout {
public:
    // The start of a screen under the sub header and footer: both set (animated), the contents
    // node emptied and the title bar added, which is returned.
    static engine::Node* beginSubScreen(MenuScene* scene, const std::string& title);
    // Anchors panel at its middle, places it at centreBelowTitle and adds it to the contents
    // node at z; nothing for a null panel.
    static void addPanel(MenuScene* scene, engine::Node* panel, int z = 0);
    // The middle of the space between the title bar's lower edge and the bottom of the contents
    // node (x 360), where a screen with one panel puts it; under the top when there is no bar.
    static engine::Vec2 centreBelowTitle(MenuScene* scene);
    // The point of the contents node at fraction (0 top, 1 bottom) of the space below the bar.
    static engine::Vec2 belowTitle(MenuScene* scene, float fraction);
    // The cell of the system menu and its lists: a 560 × 104 frame with its label, at
    // (344, container height - topOffset - 120 × index), tagged index, added to container.
    static void addListCell(engine::Node* container, int index, float topOffset,
                            const std::string& label);
    // The friend screens' title bar: the player's name and user ID, and the favourite heart
    // (named kHeartName, shown while the record's mark is set). The name is plain text.
    static constexpr const char* kHeartName = "heartIcon";
    static void addFriendTitle(MenuScene* scene, FriendData* record);
};

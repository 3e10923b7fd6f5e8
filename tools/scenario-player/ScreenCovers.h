#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Types.h"

namespace engine {
class Node;
}  // namespace engine

namespace screen_probe {

// What covers the running screen, read at one moment between frames: the windows (queued, or
// standing on the scene by themselves), the menu's own modal panels (the growth and sale
// confirmations, and what a screen puts over a curtain of its own: the title's transfer
// dialogs, the full box's dialog, the battle's pause menu), and the curtains that swallow the
// touches beneath them (a
// window's own shield and the queue's curtain under it, a scene's touch blocker, a screen's own
// blocker). The list, the screen's description, taps and the waits all ask it where a touch
// goes before the controls beneath. Main thread only.
class ScreenCovers {
public:
    // A window or a modal panel: what the player answers before the screen behind it.
    struct Dialog {
        enum class Kind { Window, Panel };
        Kind kind = Kind::Window;
        engine::Node* node = nullptr;
        // Its node's own name, else its class ("WindowBase", "MenuAlertWindow").
        std::string name;
    };

    // What covers the running scene now; nothing when no scene runs.
    static ScreenCovers ofRunningScene();

    // The window or panel drawn on top; null when none shows.
    const Dialog* top() const;
    // Whether the window or panel on top is still opening or closing: neither it nor the screen
    // behind it takes a touch until it stands.
    bool isTopMoving() const;
    // Whether node (a colour button or its touch area) is a curtain: as large as the screen, or a
    // window's own shield. It swallows touches and does nothing a player asks for: no control.
    bool isCurtain(const engine::Node* node) const;
    // What takes a touch at point (world coordinates) before node, said as a player meets it:
    // "window NAME" for a window or panel drawn above node (a curtain under one counts as that
    // one), "curtain NAME" for a curtain that guards none; "" when nothing covers node there.
    // What lies inside a window or panel is covered only by what is drawn above that one.
    std::string coverOver(const engine::Node* node, const engine::Vec2& point) const;
    // The window or panel holding node, else, for a curtain, the one it guards; null for the
    // others.
    const Dialog* dialogOf(const engine::Node* node) const;

private:
    // Where a node stands in drawing order, as the engine hands out touches: global z first,
    // then the order of the tree's visit.
    struct Rank {
        float globalZ = 0;
        size_t visit = 0;
        bool isAbove(const Rank& other) const;
    };
    // A node that takes touches over an area before what is drawn below it there, or, for a
    // panel of its own screen, everything of its parent drawn below it.
    struct Cover {
        const engine::Node* node = nullptr;
        engine::Rect area;
        // The parent whose nodes alone it covers; null for all of the screen's.
        const engine::Node* scope = nullptr;
        // The window or panel it is, belongs to or guards (index into mDialogs); -1 for none.
        int dialog = -1;
    };

    void rankTree(const engine::Node* root);
    void findDialogs(engine::Node* node);
    void findCurtains(engine::Node* node);
    void findPanelsAbove(engine::Node* node, const Cover& curtain);
    Rank rankOf(const engine::Node* node) const;
    // The highest of node and all it holds: where what it shows is drawn highest.
    Rank topRankOf(const engine::Node* node) const;
    bool isWindowShield(const engine::Node* node) const;
    std::string describe(const Cover& cover) const;

    std::unordered_map<const engine::Node*, Rank> mRanks;
    // Topmost first.
    std::vector<Dialog> mDialogs;
    std::vector<Cover> mCovers;
    engine::Rect mScreen;
};

}  // namespace screen_probe

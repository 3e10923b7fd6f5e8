#pragma once

#include "engine/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
}  // namespace engine
class MenuAlertWindow;
class MenuScene;

// Nodes the growth screens build alike.
class GrowthNodes {
public:
    // A nine-slice frame of a sprite frame, anchored at its middle bottom, cascading opacity; a
    // plain node of the same place when the picture is missing.
    static engine::Node* addFrame(engine::Node* parent, const std::string& frame,
                                  const engine::Rect& insets, const engine::Size& size,
                                  const engine::Vec2& position);
    // A label of "scmarugo.ttf".
    static engine::Label* addLabel(engine::Node* parent, const std::string& shown, float size,
                                   const engine::Vec2& anchor, const engine::Vec2& position,
                                   const engine::Color3B& colour);
    // A confirmation panel (MenuConfirmPanel) in parent at (360, 200), hidden until opened;
    // null when it cannot be made.
    static MenuAlertWindow* addHiddenPanel(MenuScene* scene, engine::Node* parent,
                                           const std::vector<std::string>& lines,
                                           const std::function<void()>& onYes,
                                           const std::function<void()>& beforeBack);
    // Where a tap on a result screen's details leaves it, in root's space: from the details'
    // lower left corner (raised by the header and 100) to its right edge and the window's
    // height less the footer.
    static engine::Rect detailsTapArea(const MenuScene& scene, const engine::Node& details);
};

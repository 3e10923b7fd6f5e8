#pragma once

#include "engine/ui/Scale9Sprite.h"

#include <string>

// A 600-point wide nine-slice frame around a content node, 60 points taller than the content,
// which sits centred on it. Screens place it themselves; it is not a modal window.
class MenuStandardWindow : public engine::ui::Scale9Sprite {
public:
    // The standard frame "mui000101_10.png".
    static MenuStandardWindow* create(engine::Node* content);
    // Another frame with the caps of the gold frames; callers pass "mui000101_17.png".
    static MenuStandardWindow* create(engine::Node* content, const std::string& frameName);

    virtual bool init(engine::Node* content);
    virtual bool init(engine::Node* content, const std::string& frameName);

    // Frames content with panel as above; false when the frame is missing.
    static bool framePanel(engine::ui::Scale9Sprite* panel, engine::Node* content,
                           const std::string& frameName, const engine::Rect& capInsets);

protected:
    MenuStandardWindow() = default;
    using engine::ui::Scale9Sprite::init;
};

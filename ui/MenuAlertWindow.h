#pragma once

#include "engine/ui/Scale9Sprite.h"

// The menu panel of MenuStandardWindow in the alert frame "mui000101_11.png".
class MenuAlertWindow : public engine::ui::Scale9Sprite {
public:
    static MenuAlertWindow* create(engine::Node* content);

    virtual bool init(engine::Node* content);

protected:
    MenuAlertWindow() = default;
    using engine::ui::Scale9Sprite::init;
};

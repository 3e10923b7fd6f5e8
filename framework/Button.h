#pragma once

#include "engine/Sprite.h"
#include "engine/ui/Button.h"

#include <string>

namespace vlt {

// A picture from a sprite frame that reacts to taps through an invisible engine button (its
// child 0) showing the same frame, enlarged so that its smaller side reaches a minimum size.
// It takes no part in the touch lock.
class Button : public engine::Sprite {
public:
    static Button* createWithSpriteFrameName(const std::string& name, float minimumSize);

    virtual bool initWithSpriteFrameName(const std::string& name, float minimumSize);

    // callback takes the sender.
    void addClickEventListener(const engine::ui::Widget::ccWidgetClickCallback& callback);

    // Sets touchButton up as the invisible touch area of sprite, which shows the frame name:
    // the same frame, centred, no press zoom, scaled up to minimumSize on its smaller side.
    static void addTouchButton(engine::Sprite* sprite, engine::ui::Button* touchButton,
                               const std::string& name, float minimumSize);

protected:
    Button() = default;

private:
    using engine::Sprite::initWithSpriteFrameName;
};

}  // namespace vlt

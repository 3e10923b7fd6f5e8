#pragma once

#include "engine/Sprite.h"
#include "engine/ui/Widget.h"
#include "ui/TouchLockOwner.h"

namespace vlt {

// A plain coloured rectangle of a given size and opacity that swallows the touches falling on it
// and may report clicks under the one-button touch lock. Its own content size stays 0 × 0: the
// rectangle (child 0, "ColorButton/name") and the touch area (child 1, "ColorButton/button")
// extend from its origin to (width, height) whatever its anchor.
class ColorButton : public engine::Sprite {
public:
    // Only the low 8 bits of opacity are used.
    static ColorButton* create(const engine::Size& size, const engine::Color3B& colour,
                               int opacity);

    virtual bool init(const engine::Size& size, const engine::Color3B& colour, int opacity);
    // callback takes the sender and runs only for the press that held the lock. Without one the
    // button only swallows touches.
    virtual void setClickCallback(const engine::ui::Widget::ccWidgetClickCallback& callback);

    // The button and both children take the level.
    void setGlobalZOrder(float globalZOrder) override;
    // Frees the lock a press still holds; the exit callback slots stay the caller's.
    void onExit() override;

protected:
    using engine::Sprite::init;
    ColorButton() = default;

private:
    engine::ui::Widget* touchButton() const;

    TouchLockOwner mLock;
};

}  // namespace vlt

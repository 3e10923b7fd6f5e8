#pragma once

#include "engine/ui/Scale9Sprite.h"

#include <functional>
#include <string>

// The framed button of a window's button row: a nine-slice frame with an invisible, slightly
// larger touch-locked touch area and a label. A click runs only while the button is enabled and
// touchable (the window clears touchable while it animates).
class WindowButtonBase : public engine::ui::Scale9Sprite {
public:
    using ClickCallback = std::function<void()>;

    // Buttons sit 0.3 above z, their labels 0.1 above that plus 1000.
    virtual bool init(const std::string& label, float z, const ClickCallback& click,
                      const std::string& frame, const engine::Rect& capInsets);

    // White when enabled, grey (127, 127, 127) when not; the tint reaches the label.
    void setEnabled(bool enabled);
    bool getEnabled() const { return mEnabled; }
    void setTouchable(bool touchable) { mTouchable = touchable; }
    bool getTouchable() const { return mTouchable; }

protected:
    using engine::ui::Scale9Sprite::init;
    WindowButtonBase() = default;

    // Adds the touch area ("WindowButtonBase/button", 184 × 80, touch-locked, clicking while
    // enabled and touchable) and the label ("WindowButtonBase/label"), both centred.
    void addTouchAreaAndLabel(float buttonLevel, const std::string& label, float fontSize,
                              float labelLevel, const ClickCallback& click);

private:
    bool mTouchable = false;
    bool mEnabled = false;
};

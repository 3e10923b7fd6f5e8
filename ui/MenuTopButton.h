#pragma once

#include "engine/ui/Scale9Sprite.h"

#include <functional>
#include <string>

// The framed panel (544 × 120) of one entry of a footer tab's top menu. It handles no touches:
// the top-menu screen lays the entries out, adds their titles, hit-tests them and runs the
// callback of the one touched.
class MenuTopButton : public engine::ui::Scale9Sprite {
public:
    using Callback = std::function<void()>;

    static MenuTopButton* create(const std::string& text, const Callback& callback);

    // text is not shown: the owner adds its own labels.
    virtual bool init(const std::string& text, const Callback& callback);
    virtual Callback getClickCallback() const { return mClickCallback; }

protected:
    MenuTopButton() = default;
    using engine::ui::Scale9Sprite::init;

private:
    Callback mClickCallback;
};

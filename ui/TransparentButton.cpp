/*
 * Fixes the colour and opacity that ColorButton::init takes, so a caller chooses nothing but the
 * size.
 */
#include "ui/TransparentButton.h"

namespace vlt {

TransparentButton* TransparentButton::create(const engine::Size& size) {
    auto* button = new TransparentButton();
    return engine::finishCreate(button, button->init(size));
}

bool TransparentButton::init(const engine::Size& size) {
    return ColorButton::init(size, engine::Color3B::WHITE, 0);
}

}  // namespace vlt

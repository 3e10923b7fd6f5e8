#pragma once

#include "ui/ColorButton.h"

namespace vlt {

// An invisible area (a white colour button at opacity 0) that swallows the touches on it.
class TransparentButton : public ColorButton {
public:
    static TransparentButton* create(const engine::Size& size);

    virtual bool init(const engine::Size& size);

protected:
    TransparentButton() = default;

private:
    using ColorButton::init;
};

}  // namespace vlt

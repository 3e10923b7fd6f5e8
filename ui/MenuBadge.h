#pragma once

#include "engine/Sprite.h"

// The notification badge of footer tabs and top-menu entries: a mark alone, or a number on a
// plate. It is hidden while its value is 0 and fades in or out (1/6 s) when the value becomes
// non-zero or zero; during a fade-out it still counts as shown.
class MenuBadge : public engine::Sprite {
public:
    static MenuBadge* create(int value, bool markOnly);

    virtual bool init(int value, bool markOnly);

    // 0 hides the badge; any other value shows it, and a number badge shows the value.
    void setValue(int value);

protected:
    MenuBadge() = default;
    using engine::Sprite::init;

private:
    bool mMarkOnly = false;
};

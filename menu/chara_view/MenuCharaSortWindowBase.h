#pragma once

#include "engine/Node.h"

#include <functional>

// FIXME: stand-in for the base of the character lists' sort and filter windows until the
// character lists land: a node that hands out the callback closing it.
class MenuCharaSortWindowBase : public engine::Node {
public:
    virtual std::function<void()> getCloseCallback() const { return mCloseCallback; }

protected:
    MenuCharaSortWindowBase() = default;

    std::function<void()> mCloseCallback;
};

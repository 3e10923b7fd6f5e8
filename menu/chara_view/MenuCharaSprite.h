#pragma once

#include "engine/Node.h"

#include <cstdint>

class CharaData;

// FIXME: stand-in for the character icon until the character views land: an empty node that
// only tells whether it accepts taps (it does not unless told).
class MenuCharaSprite : public engine::Node {
public:
    enum class Type : int32_t { Normal = 0, EmptySlot = 3 };

    static MenuCharaSprite* create(CharaData* data, Type type) {
        auto* icon = new MenuCharaSprite();
        return engine::finishCreate(icon, icon->init(data, type));
    }

    virtual bool init(CharaData*, Type) { return engine::Node::init(); }
    virtual bool getTouchable() const { return mTouchable; }
    virtual void setTouchable(bool touchable) { mTouchable = touchable; }

protected:
    MenuCharaSprite() = default;

private:
    using engine::Node::init;

    bool mTouchable = false;
};

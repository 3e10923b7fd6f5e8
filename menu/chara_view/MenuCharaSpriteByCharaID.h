#pragma once

#include "engine/Node.h"

// The full character icon of a chara ID at a level, without a record of the caller's: the
// character's master row is read from "chara_data.tsv" inside init, so the icon is complete when
// create returns. The level is always drawn in digits; there is no leader or helper mark.
class MenuCharaSpriteByCharaID : public engine::Node {
public:
    // Null when the master file has no row for the chara ID.
    static MenuCharaSpriteByCharaID* create(int charaID, int level);

    virtual bool init(int charaID, int level);
    virtual bool getTouchable() const { return mTouchable; }
    virtual void setTouchable(bool touchable) { mTouchable = touchable; }

    // As MenuCharaSprite::setGlobalZOrder.
    void setGlobalZOrder(float z) override;

protected:
    MenuCharaSpriteByCharaID() = default;

private:
    using engine::Node::init;

    bool mTouchable = false;
};

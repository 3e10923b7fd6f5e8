#pragma once

#include "engine/Node.h"

class CharaData;

// The picture-book entry of a character: the silhouette while unknown (flag 0), the grey
// portrait with its element frame once seen (1), portrait, frame, element mark and stars once
// obtained (2); any other flag shows only the background. The catalogue number, with leading
// zeros, runs along the bottom edge in every state.
class MenuCharaSpriteForPictureBook : public engine::Node {
public:
    // bookFlag is the character's flag in the player's picture-book map. Null when data is null.
    static MenuCharaSpriteForPictureBook* create(CharaData* data, int bookFlag);

    virtual bool init(CharaData* data, int bookFlag);
    virtual bool getTouchable() const { return mTouchable; }
    virtual void setTouchable(bool touchable) { mTouchable = touchable; }

    // As MenuCharaSprite::setGlobalZOrder.
    void setGlobalZOrder(float z) override;

protected:
    MenuCharaSpriteForPictureBook() = default;

private:
    using engine::Node::init;

    void addCatalogueNumber(int charaID);

    bool mTouchable = false;
};

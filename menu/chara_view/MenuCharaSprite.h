#pragma once

#include "engine/Node.h"
#include "menu/chara_view/MenuCharaSpriteBuilder.h"

#include <cstdint>
#include <string>

class CharaData;

// The character icon, 150 × 144 points, of one record in the look its caller chooses: portrait
// cut to the icon's shape, element frame and mark, chain mark and count, level, cursor count and
// stars, or only a placeholder for an empty cell. Built once in init and never updated; a screen
// that needs another look makes a new icon. The icon handles no touches: screens hit-test it and
// read getTouchable().
class MenuCharaSprite : public engine::Node {
public:
    // The looks; 9 and values above 10 draw like Normal.
    enum class Type : int32_t {
        Normal = 0,
        Leader = 1,
        EmptyFriendCell = 2,
        EmptySlot = 3,
        EmptyTeamCell = 4,
        Friend = 5,
        PortraitOnly = 6,
        PortraitOnlyBase = 7,
        NoStatus = 8,
        LevelAlways = 10,
    };

    // What a look draws: only a placeholder picture (and at which scale), or the full look with
    // the pieces given.
    struct Pieces {
        std::string placeholder;
        float placeholderScale = 1;
        MenuCharaSpriteBuilder::Look look;
    };
    static Pieces piecesFor(Type type);
    // The look getType() reports: 5, 6 and 7 are kept as 0.
    static Type storedType(Type type);

    // Null when the node cannot be initialised, or when the look needs a record and data is null.
    // The placeholder looks 2, 3 and 4 never read data.
    static MenuCharaSprite* create(CharaData* data, Type type);

    virtual bool init(CharaData* data, Type type);
    virtual bool getTouchable() const { return mTouchable; }
    virtual void setTouchable(bool touchable) { mTouchable = touchable; }
    virtual Type getType() const { return mType; }

    // The portrait's clipping node, its stencil and the portrait take z, every other piece z - 1;
    // nothing when z is the current order.
    void setGlobalZOrder(float z) override;

protected:
    MenuCharaSprite() = default;

private:
    using engine::Node::init;

    bool mTouchable = false;
    Type mType = Type::Normal;
};

/*
 * Translates a look into a set of pieces and has MenuCharaSpriteBuilder attach them to the icon.
 * init prepares the node, then either adds a lone placeholder or draws the background and the full
 * look from the record. The record is read during init and no pointer to it is kept, so later
 * changes to it do not show.
 */
#include "menu/chara_view/MenuCharaSprite.h"

#include "data/CharaData.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kLeaderMark = "mui020103_01.png";
constexpr const char* kHelperMark = "mui020103_02.png";

}  // namespace

MenuCharaSprite::Pieces MenuCharaSprite::piecesFor(Type type) {
    // Each case sets just what differs from the default Pieces, and a non-empty placeholder is
    // what tells init to skip the full look.
    Pieces pieces;
    switch (type) {
        case Type::EmptyFriendCell:
            pieces.placeholder = "mui020103_04.png";
            break;
        case Type::EmptySlot:
            pieces.placeholder = "mui020201_02.png";
            pieces.placeholderScale = 1.3f;
            break;
        case Type::EmptyTeamCell:
            pieces.placeholder = "mui020103_03.png";
            break;
        case Type::Leader:
            pieces.look.mark = kLeaderMark;
            break;
        case Type::Friend:
            pieces.look.mark = kHelperMark;
            break;
        case Type::PortraitOnly:
        case Type::PortraitOnlyBase:
            pieces.look.elementMark = false;
            pieces.look.chainMark = false;
            pieces.look.status = false;
            break;
        case Type::NoStatus:
            pieces.look.status = false;
            break;
        case Type::LevelAlways:
            pieces.look.levelAlwaysDigits = true;
            break;
        default:
            break;
    }
    return pieces;
}

MenuCharaSprite::Type MenuCharaSprite::storedType(Type type) {
    // After this, getType cannot tell these three looks from Normal.
    switch (type) {
        case Type::Friend:
        case Type::PortraitOnly:
        case Type::PortraitOnlyBase:
            return Type::Normal;
        default:
            return type;
    }
}

MenuCharaSprite* MenuCharaSprite::create(CharaData* data, Type type) {
    auto* icon = new MenuCharaSprite();
    return engine::finishCreate(icon, icon->init(data, type));
}

bool MenuCharaSprite::init(CharaData* data, Type type) {
    if (!engine::Node::init())
        return false;
    mTouchable = true;
    mType = storedType(type);
    MenuCharaSpriteBuilder::prepare(this);

    // Taken from the type passed in, not from mType, which has already lost the difference between
    // Friend, the portrait looks and Normal.
    const Pieces pieces = piecesFor(type);
    // Tested before the record, so that an empty cell can be made with null data. If the
    // placeholder picture is missing, the icon still succeeds and is simply bare.
    if (!pieces.placeholder.empty()) {
        engine::Sprite* placeholder = MenuCharaSpriteBuilder::addFrame(
            this, pieces.placeholder, engine::Vec2::ANCHOR_MIDDLE,
            engine::Vec2(MenuCharaSpriteBuilder::kCentreX, MenuCharaSpriteBuilder::kCentreY));
        if (placeholder != nullptr)
            placeholder->setScale(pieces.placeholderScale);
        return true;
    }
    // From here on the record is dereferenced, so a full look without one fails and create gives
    // null.
    if (data == nullptr) {
        engine::log("MenuCharaSprite: look %d needs a record", static_cast<int>(type));
        return false;
    }
    // addFullLook adds no background of its own, so it is put in first here.
    MenuCharaSpriteBuilder::addBackground(this);
    MenuCharaSpriteBuilder::addFullLook(this, data, pieces.look);
    return true;
}

void MenuCharaSprite::setGlobalZOrder(float z) {
    // Children take their orders only when the value changes: a piece added later keeps its own
    // order until a different z is set.
    if (z == getGlobalZOrder())
        return;
    engine::Node::setGlobalZOrder(z);
    MenuCharaSpriteBuilder::spreadGlobalZOrder(this, z);
}

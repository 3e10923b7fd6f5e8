/*
 * Turns a bare chara ID and a level into a finished icon. init fills a record from the master row,
 * lifts it to the wanted level and hands it to the shared builder, background first so that the
 * other pieces lie above it.
 */
#include "menu/chara_view/MenuCharaSpriteByCharaID.h"

#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "engine/Log.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/chara_view/MenuCharaSpriteBuilder.h"

MenuCharaSpriteByCharaID* MenuCharaSpriteByCharaID::create(int charaID, int level) {
    auto* icon = new MenuCharaSpriteByCharaID();
    return engine::finishCreate(icon, icon->init(charaID, level));
}

bool MenuCharaSpriteByCharaID::init(int charaID, int level) {
    if (!engine::Node::init())
        return false;
    mTouchable = true;
    MenuCharaSpriteBuilder::prepare(this);

    CharaData* chara = CharaData::create(charaID);
    if (!CharaDataLoader::loadInto(charaID, chara)) {
        engine::log("MenuCharaSpriteByCharaID: no master row for chara ID %d", charaID);
        return false;
    }
    // The level follows from the exp: the record first gets the exp at which the level begins,
    // then updateLv works the level out from it, so the order matters.
    chara->setExp(chara->getRequireExp(level));
    chara->updateLv();

    MenuCharaSpriteBuilder::addBackground(this);
    MenuCharaSpriteBuilder::addFullLook(
        this, chara, MenuCharaSprite::piecesFor(MenuCharaSprite::Type::LevelAlways).look);
    return true;
}

void MenuCharaSpriteByCharaID::setGlobalZOrder(float z) {
    if (z == getGlobalZOrder())
        return;
    engine::Node::setGlobalZOrder(z);
    MenuCharaSpriteBuilder::spreadGlobalZOrder(this, z);
}

/*
 * Shows an evolved character's summary by running the shared build of MenuCharaInfoSprite on its
 * own node.
 */
#include "menu/chara_view/MenuCharaInfoSpriteAtEvolution.h"

#include "menu/chara_view/MenuCharaInfoSprite.h"

MenuCharaInfoSpriteAtEvolution* MenuCharaInfoSpriteAtEvolution::create(CharaData* before,
                                                                       CharaData* after) {
    auto* sprite = new MenuCharaInfoSpriteAtEvolution();
    return engine::finishCreate(sprite, sprite->init(before, after));
}

// Both arguments have the same type, so the compiler won't notice a swap: the record shown comes
// first, the stock skill's source second.
bool MenuCharaInfoSpriteAtEvolution::init(CharaData* before, CharaData* after) {
    return engine::Node::init() && MenuCharaInfoSprite::build(this, after, before);
}

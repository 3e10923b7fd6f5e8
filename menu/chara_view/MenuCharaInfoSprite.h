#pragma once

#include "engine/Node.h"

class CharaData;

// The 618 × 192 summary of a character on the growth and trade confirmations: icon, status
// window, and strips with the chain skill's name and the stock skill's name and level. Built once.
class MenuCharaInfoSprite : public engine::Node {
public:
    // Null when the node cannot be initialised or chara is null.
    static MenuCharaInfoSprite* create(CharaData* chara);

    virtual bool init(CharaData* chara);

    // The parts into sprite: icon, status window, chain skill and the level line's visibility
    // of shown; stock skill name and level line text of stockSource.
    static bool build(engine::Node* sprite, CharaData* shown, CharaData* stockSource);

protected:
    MenuCharaInfoSprite() = default;

private:
    using engine::Node::init;
};

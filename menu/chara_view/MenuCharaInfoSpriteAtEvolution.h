#pragma once

#include "engine/Node.h"

class CharaData;

// The summary of a character after evolution whose stock skill keeps its name: everything from
// after, but the stock skill's name and level line from before (the line hidden when after has
// no stock skill to show).
class MenuCharaInfoSpriteAtEvolution : public engine::Node {
public:
    // Null when the node cannot be initialised or a record is null.
    static MenuCharaInfoSpriteAtEvolution* create(CharaData* before, CharaData* after);

    virtual bool init(CharaData* before, CharaData* after);

protected:
    MenuCharaInfoSpriteAtEvolution() = default;

private:
    using engine::Node::init;
};

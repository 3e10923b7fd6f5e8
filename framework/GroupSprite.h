#pragma once

#include "engine/Sprite.h"
#include "engine/Types.h"

namespace vlt {

// Lines up the nodes added to it in a row (left to right) or a column (top to bottom) and grows
// its content size to enclose them. Members follow each other without gaps (gaps are
// SpaceSprite members); a group never removes or re-sorts them, and a member taken out by other
// code stays counted. Shows no picture of its own; anchored at its middle like any sprite.
class GroupSprite : public engine::Sprite {
public:
    enum Alignment : int {
        ROW_TOP = 0,
        ROW_CENTER = 1,
        ROW_BOTTOM = 2,
        COLUMN_LEFT = 3,
        COLUMN_CENTER = 4,
        COLUMN_RIGHT = 5
    };

    static GroupSprite* create(Alignment alignment);
    virtual bool init(Alignment alignment);

    // Appends node (anchored bottom left in a row, top left in a column; given the group's level
    // when its own is 0) and lines up every child again. offset is in multiples of the node's
    // scaled size; callers pass the zero vector.
    void addSprite(engine::Node* node, const engine::Vec2& offset);

    // Gives z to every descendant still at level 0; the group's own level stays as it is.
    void setGlobalZOrder(float globalZOrder) override;

    Alignment getAlignment() const { return mAlignment; }

protected:
    GroupSprite() = default;

private:
    using engine::Sprite::init;

    Alignment mAlignment = ROW_TOP;
    float mGlobalZOrder = 0;
    // Running sums: the members' width in a row, their height in a column.
    engine::Size mSize;
};

}  // namespace vlt

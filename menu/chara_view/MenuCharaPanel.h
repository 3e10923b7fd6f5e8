#pragma once

#include "data/TeamData.h"
#include "engine/Node.h"
#include "menu/chara_view/MenuCharaSprite.h"

#include <cstdint>

// One of the player's teams as a 3 × 3 block of character icons (473 × 453 points), optionally on
// a frame. Each icon's look follows its cell's role and the panel's option; the icon of cell
// (x, y) carries the tag x + 3y. Drawn once; screens reach the icons by tag.
class MenuCharaPanel : public engine::Node {
public:
    enum class Option : int32_t {
        // Team editing: placeholders for the helper's cell and the empty cells.
        Edit = 0,
        // The helper in the helper's cell is a friend, drawn with the helper mark.
        FriendHelper = 1,
        // The helper is a guest, drawn in the full look.
        GuestHelper = 2,
    };

    // The icon look of a cell of that role under the option.
    static MenuCharaSprite::Type lookFor(TeamData::Type role, Option option);
    // The centre of the icon of cell (x, y) in the panel.
    static engine::Vec2 cellCentre(int x, int y);

    // The panel of the player's team teamID; a team the player does not have gives only the
    // frame (when asked for). Null when the node cannot be initialised.
    static MenuCharaPanel* create(int teamID, Option option, bool withFrame);

    virtual bool init(int teamID, Option option, bool withFrame);

protected:
    MenuCharaPanel() = default;

private:
    using engine::Node::init;
};

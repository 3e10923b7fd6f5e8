#pragma once

#include "data/Tribe.h"
#include "engine/Node.h"

#include <string>

class CharaData;
class MenuCharaStatusWindowBase;
class MenuCharaStockSkillWindow;

namespace engine {
namespace ui {
class Scale9Sprite;
}
}  // namespace engine

// Everything about one character on a 632 × 429 page: a plate with its tribe, how many of it the
// player owns, and a panel (tag 0) with its icon, its status window (tag 1) and its chain, stock
// (tag 2) and leader skill windows. Mode 1 (power-up result) uses the power-up status window and
// mode 2 (picture book) shows no owned count; any other mode behaves as 0. Built once.
class MenuCharaDetailsWindow : public engine::Node {
public:
    static constexpr int kPanelTag = 0;
    static constexpr int kStatusWindowTag = 1;
    static constexpr int kStockSkillWindowTag = 2;

    // The text-table key of a tribe; "menu/sprite/tribe_type_none" outside 1 to 9.
    static std::string tribeTextKey(Tribe tribe);
    // How many records of the chara ID the player's box holds.
    static int ownedCount(int charaID);
    // The tribe plate of the character at y, as both details windows show it.
    static void addTribePlate(engine::Node* window, const CharaData& chara, float y);
    // The panel of that height at the window's origin under kPanelTag; null when its picture is
    // missing.
    static engine::ui::Scale9Sprite* addPanel(engine::Node* window, float height);
    // Adds a part to the panel with its anchor, position and tag; nothing for a null part (one
    // whose create failed).
    static void addPart(engine::Node* panel, engine::Node* part, const engine::Vec2& anchor,
                        const engine::Vec2& position, int tag = INVALID_TAG);

    // Null when the node cannot be initialised or chara is null.
    static MenuCharaDetailsWindow* create(CharaData* chara, int mode);

    virtual bool init(CharaData* chara, int mode);

    // The panel's status window and stock skill window; null when they are missing.
    MenuCharaStatusWindowBase* getStatusWindow() const;
    MenuCharaStockSkillWindow* getStockSkillWindow() const;

protected:
    MenuCharaDetailsWindow() = default;

private:
    using engine::Node::init;
};

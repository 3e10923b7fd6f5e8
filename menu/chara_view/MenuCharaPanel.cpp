/*
 * Draws a team as nine icons, each picked from the role of its cell and the panel's option. init
 * sets the size, adds the optional frame, looks the team up in UserData and then, cell by cell,
 * asks lookFor for the look and cellCentre for the place. The icons show the team as it was at
 * that moment; later changes to it need a new panel or work on the tagged icons.
 */
#include "menu/chara_view/MenuCharaPanel.h"

#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/ui/Scale9Sprite.h"

namespace {

using Look = MenuCharaSprite::Type;

constexpr float kWidth = 473;
constexpr float kHeight = 453;

}  // namespace

MenuCharaSprite::Type MenuCharaPanel::lookFor(TeamData::Type role, Option option) {
    switch (role) {
        case TeamData::Type::Leader:
            return Look::Leader;
        case TeamData::Type::Friend:
            // While editing, the helper's cell gets the placeholder look whether or not a record
            // stands in it.
            if (option == Option::Edit)
                return Look::EmptyFriendCell;
            return option == Option::FriendHelper ? Look::Friend : Look::Normal;
        case TeamData::Type::Empty:
            return option == Option::Edit ? Look::EmptyTeamCell : Look::Normal;
        // Members land here and get the full look.
        default:
            return Look::Normal;
    }
}

// Row 0 is the top one, hence 1 - y: cell (0, 0) is centred at 236.5 - 159 = 77.5 and 226.5 + 154
// = 380.5, and cell (1, 1) in the middle of the panel.
engine::Vec2 MenuCharaPanel::cellCentre(int x, int y) {
    return engine::Vec2(kWidth / 2 + 159.0f * static_cast<float>(x - 1),
                        kHeight / 2 + 154.0f * static_cast<float>(1 - y));
}

MenuCharaPanel* MenuCharaPanel::create(int teamID, Option option, bool withFrame) {
    auto* panel = new MenuCharaPanel();
    return engine::finishCreate(panel, panel->init(teamID, option, withFrame));
}

bool MenuCharaPanel::init(int teamID, Option option, bool withFrame) {
    if (!engine::Node::init())
        return false;
    setCascadeOpacityEnabled(true);
    setContentSize(engine::Size(kWidth, kHeight));

    if (withFrame) {
        if (auto* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName(
                "mui000101_10.png", engine::Rect(4, 4, 8, 8))) {
            frame->setContentSize(engine::Size(kWidth, kHeight));
            frame->setPosition(kWidth / 2, kHeight / 2);
            addChild(frame);
        }
    }

    TeamData* team = UserData::getInstance().getTeam(teamID);
    if (team == nullptr) {
        engine::log("MenuCharaPanel: no team %d", teamID);
        // An unknown team still counts as success, so the caller gets a panel of full size without
        // icons.
        return true;
    }
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            const CellPosition cell(x, y);
            CharaData* chara = team->getChara(cell);
            const Look look = lookFor(team->getType(cell), option);
            // A cell without the record its look needs shows the empty cell instead.
            MenuCharaSprite* icon = MenuCharaSprite::create(chara, look);
            if (icon == nullptr && chara == nullptr)
                icon = MenuCharaSprite::create(nullptr, Look::EmptyTeamCell);
            // Reached with a null icon when a record exists but its sprite could not be made, or
            // when the empty cell failed as well. The place stays blank and no child carries its
            // tag, so a lookup by tag must allow for that.
            if (icon == nullptr)
                continue;
            icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            icon->setCascadeOpacityEnabled(true);
            icon->setPosition(cellCentre(x, y));
            addChild(icon, 0, CellPosition::getIndex(x, y));
        }
    }
    return true;
}

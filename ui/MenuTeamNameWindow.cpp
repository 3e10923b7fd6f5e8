/*
 * Builds the team plate from the user's data once, at init: it looks up the team, sums HP and cost
 * over its cells, then lays out the name, the totals and the captions. After that nothing is
 * recalculated. The owner pushes new text through the setters, which find their labels by tag, so
 * the tags and the parent of each label must stay as init sets them.
 */
#include "ui/MenuTeamNameWindow.h"

#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "ui/TransparentButton.h"

#include <cstdint>

namespace {

constexpr float kNamePlateStretch = 1.1f;

struct TeamTotals {
    int32_t hp = 0;
    int32_t cost = 0;
};

// A null team gives zero for both totals, which lets init build the plate without a special case.
TeamTotals totalsOf(const TeamData* team) {
    TeamTotals totals;
    if (team == nullptr)
        return totals;
    for (int index = 0; index < TeamData::kCellCount; ++index) {
        const CellPosition cell(index);
        const TeamData::Type type = team->getType(cell);
        // Cells of other types are left out even when they hold a character.
        if (type != TeamData::Type::Leader && type != TeamData::Type::Member)
            continue;
        const CharaData* chara = team->getChara(cell);
        // A counted cell can be empty: no character, or one whose ID is not positive, adds
        // nothing.
        if (chara == nullptr || chara->getCharaID() <= 0)
            continue;
        totals.hp += chara->getHP();
        totals.cost += chara->getCost();
    }
    return totals;
}

// Returns the label so that the caller can tag the ones that change; captions stay untagged.
engine::Label* addTextLabel(engine::Node* parent, const std::string& text,
                            const engine::Vec2& anchor, const engine::Vec2& position) {
    engine::Label* label = engine::Label::createWithTTF(text, "scmarugo.ttf", 20);
    label->setColor(engine::Color3B::WHITE);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

}  // namespace

MenuTeamNameWindow* MenuTeamNameWindow::create(int teamID, const Callback& callback) {
    auto* plate = new MenuTeamNameWindow();
    return engine::finishCreate(plate, plate->init(teamID, callback));
}

bool MenuTeamNameWindow::init(int teamID, const Callback& callback) {
    if (!engine::ui::Scale9Sprite::initWithSpriteFrameName("mui020101_01.png",
                                                           engine::Rect(21, 21, 14, 30)))
        return false;
    const UserData& user = UserData::getInstance();
    const TeamData* team = user.getTeam(teamID);
    // A team the player does not have shows an empty plate rather than failing the screen.
    if (team == nullptr)
        engine::log("MenuTeamNameWindow: no team %d", teamID);
    const TeamTotals totals = totalsOf(team);

    setCascadeOpacityEnabled(true);
    const engine::Size size(544, 72);
    setContentSize(size);

    engine::ui::Scale9Sprite* namePlate = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui010402_04.png", engine::Rect(9, 9, 6, 6));
    if (namePlate == nullptr)
        return false;
    namePlate->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    namePlate->setCascadeOpacityEnabled(true);
    namePlate->setContentSize(engine::Size(240, 40));
    // The content stays 240 wide but is drawn 264 wide, and children are stretched with it.
    namePlate->setScale(kNamePlateStretch, 1);
    namePlate->setPosition(24, 16);
    namePlate->setTag(kNamePlateTag);
    // Sized in the plate's unscaled space; as a child it is stretched too, so it covers the full
    // drawn width.
    vlt::TransparentButton* tapArea = vlt::TransparentButton::create(namePlate->getContentSize());
    tapArea->setPosition(engine::Vec2::ZERO);
    // The listener passes this plate on, so one callback can serve several plates. An empty
    // callback leaves the tap area without an action.
    if (callback)
        tapArea->setClickCallback([this, callback](engine::Ref*) { callback(this); });
    namePlate->addChild(tapArea);
    addChild(namePlate);

    engine::Label* name = engine::Label::createWithSystemFont(
        team != nullptr ? team->getTeamName() : "", "Helvetica", 25);
    name->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    name->setColor(engine::Color3B::BLACK);
    // Undoes the plate's stretch so that the letters keep their proportions: 1 / 1.1 × 1.1 = 1.
    name->setScaleX(name->getScaleX() / kNamePlateStretch);
    // The middle of the unscaled 240 × 40 plate.
    name->setPosition(120, 20);
    name->setTag(kNameLabelTag);
    namePlate->addChild(name);

    // With a height of 72 the two rows sit at 48 and 24.
    const float upper = size.height / 2 + 12;
    const float lower = size.height / 2 - 12;
    addTextLabel(this, "合計HP", engine::Vec2::ANCHOR_MIDDLE_LEFT, engine::Vec2(308, upper));
    // Anchored by its right edge at 544 - 22 = 522, so longer numbers grow to the left.
    addTextLabel(this, std::to_string(totals.hp), engine::Vec2::ANCHOR_MIDDLE_RIGHT,
                 engine::Vec2(size.width - 22, upper))
        ->setTag(kHPLabelTag);
    addTextLabel(this, "合計コスト", engine::Vec2::ANCHOR_MIDDLE_LEFT, engine::Vec2(308, lower));
    // Totals of 85 against a limit of 100 show as "85/100"; setTeamCost replaces the whole string,
    // limit included.
    addTextLabel(this, std::to_string(totals.cost) + "/" + std::to_string(user.getMaxCost()),
                 engine::Vec2::ANCHOR_MIDDLE_RIGHT, engine::Vec2(size.width - 22, lower))
        ->setTag(kCostLabelTag);
    return true;
}

void MenuTeamNameWindow::setTeamName(const std::string& text) {
    // The name label is a child of the name plate, so it takes two lookups; the totals hang
    // directly on this node.
    engine::Node* namePlate = getChildByTag(kNamePlateTag);
    static_cast<engine::Label*>(namePlate->getChildByTag(kNameLabelTag))->setString(text);
}

void MenuTeamNameWindow::setTeamHP(const std::string& text) {
    static_cast<engine::Label*>(getChildByTag(kHPLabelTag))->setString(text);
}

void MenuTeamNameWindow::setTeamCost(const std::string& text) {
    static_cast<engine::Label*>(getChildByTag(kCostLabelTag))->setString(text);
}

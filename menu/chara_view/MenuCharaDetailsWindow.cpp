/*
 * Builds the full details window of a character as a tribe plate, an optional owned count and a
 * panel of smaller windows. Initialisation runs once from top to bottom, and the finished children
 * are found again by tag, not through stored pointers. The plate, panel and part helpers are
 * static and take their parent as an argument, so another details window can build itself from the
 * same pieces. Parts that fail to load are left out and the window still succeeds.
 */
#include "menu/chara_view/MenuCharaDetailsWindow.h"

#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/LocalizeString.h"
#include "framework/StringUtils.h"
#include "menu/chara_view/MenuCharaChainSkillWindow.h"
#include "menu/chara_view/MenuCharaLeaderSkillWindow.h"
#include "menu/chara_view/MenuCharaPowerUpStatusWindow.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/chara_view/MenuCharaStatusWindow.h"
#include "menu/chara_view/MenuCharaStockSkillWindow.h"

namespace {

using engine::Vec2;

constexpr float kWidth = 632;
constexpr float kHeight = 429;

}  // namespace

std::string MenuCharaDetailsWindow::tribeTextKey(Tribe tribe) {
    static const char* const kKeys[] = {
        "menu/sprite/tribe_type_normal",    "menu/sprite/tribe_type_beast",
        "menu/sprite/tribe_type_demon",     "menu/sprite/tribe_type_god",
        "menu/sprite/tribe_type_wild",      "menu/sprite/tribe_type_enhance",
        "menu/sprite/tribe_type_evolution", "menu/sprite/tribe_type_special",
        "menu/sprite/tribe_type_dragon",
    };
    const int value = static_cast<int>(tribe);
    // The table starts at tribe 1, so value 1 reads entry 0 and value 9 reads entry 8. The check
    // has to come before the lookup, and its bounds must follow the table's length.
    if (value < 1 || value > 9)
        return "menu/sprite/tribe_type_none";
    return kKeys[value - 1];
}

int MenuCharaDetailsWindow::ownedCount(int charaID) {
    const UserData& user = UserData::getInstance();
    int count = 0;
    // Scans the whole box on each call. Every record with the same chara ID counts, so three
    // copies give 3.
    for (int index = 0; index < user.getCharaCount(CharaOwnerType::Player); ++index) {
        if (user.getChara(index, CharaOwnerType::Player)->getCharaID() == charaID)
            ++count;
    }
    return count;
}

// The plate stands at the left edge with its bottom at y. If its picture is missing, the tribe
// name is left out too, since the label is a child of the plate.
void MenuCharaDetailsWindow::addTribePlate(engine::Node* window, const CharaData& chara, float y) {
    auto* plate = engine::ui::Scale9Sprite::createWithSpriteFrameName("mui020101_03.png",
                                                                      engine::Rect(16, 16, 8, 8));
    if (plate == nullptr)
        return;
    plate->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // Cascading must be on at each level for a fade of the window to reach the label inside.
    plate->setCascadeOpacityEnabled(true);
    plate->setContentSize(engine::Size(152, 64));
    plate->setPosition(0, y);
    window->addChild(plate);
    engine::Label* tribe = engine::Label::createWithTTF(
        vlt::LocalizeString::getInstance()->get(tribeTextKey(chara.getTribe())), "scmarugo.ttf",
        22);
    tribe->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    tribe->setColor(engine::Color3B::WHITE);
    // The middle of the 152 × 64 plate; change both together.
    tribe->setPosition(76, 32);
    plate->addChild(tribe);
}

engine::ui::Scale9Sprite* MenuCharaDetailsWindow::addPanel(engine::Node* window, float height) {
    auto* panel = engine::ui::Scale9Sprite::createWithSpriteFrameName("mui000101_10.png",
                                                                      engine::Rect(4, 4, 8, 8));
    if (panel == nullptr)
        return nullptr;
    panel->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    panel->setCascadeOpacityEnabled(true);
    // The width is fixed to the full window width; only the height varies between callers.
    panel->setContentSize(engine::Size(kWidth, height));
    panel->setPosition(Vec2::ZERO);
    // The tag is what the status and stock skill lookups use to find the panel.
    window->addChild(panel, 0, kPanelTag);
    return panel;
}

void MenuCharaDetailsWindow::addPart(engine::Node* panel, engine::Node* part, const Vec2& anchor,
                                     const Vec2& position, int tag) {
    // Lets callers pass the result of a create call straight in without checking it.
    if (part == nullptr)
        return;
    part->setAnchorPoint(anchor);
    part->setPosition(position);
    part->setCascadeOpacityEnabled(true);
    panel->addChild(part, 0, tag);
}

MenuCharaDetailsWindow* MenuCharaDetailsWindow::create(CharaData* chara, int mode) {
    auto* window = new MenuCharaDetailsWindow();
    return engine::finishCreate(window, window->init(chara, mode));
}

bool MenuCharaDetailsWindow::init(CharaData* chara, int mode) {
    // The record is checked here because everything below dereferences it.
    if (!engine::Node::init() || chara == nullptr)
        return false;
    setCascadeOpacityEnabled(true);
    setContentSize(engine::Size(kWidth, kHeight));

    // 373 leaves a gap of 4 above the panel, which is 369 high from the window's origin.
    addTribePlate(this, *chara, 373);
    if (mode != 1 && mode != 2) {
        const int owned = ownedCount(chara->getCharaID());
        // A character the player does not own gets no label at all, not a count of 0.
        if (owned > 0) {
            engine::Label* label = engine::Label::createWithTTF(
                "所持数：" + std::to_string(owned) + " 体", "scmarugo.ttf", 20);
            label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_RIGHT);
            label->setColor(engine::Color3B::WHITE);
            label->setPosition(624, 373);
            label->setCascadeOpacityEnabled(true);
            addChild(label);
        }
    }

    engine::ui::Scale9Sprite* panel = addPanel(this, 369);
    // Without the panel the window is still valid, showing just the plate and perhaps the count;
    // both getters then return null.
    if (panel == nullptr)
        return true;
    addPart(panel, MenuCharaSprite::create(chara, MenuCharaSprite::Type::Normal),
            Vec2::ANCHOR_MIDDLE, Vec2(84, 271));
    // The two branches create different classes, so one is cast to Node to give the expression a
    // common type.
    engine::Node* status =
        mode == 1 ? static_cast<engine::Node*>(MenuCharaPowerUpStatusWindow::create(chara))
                  : MenuCharaStatusWindow::create(chara);
    // The windows stack 92 apart, with bottoms at 9, 101, 193 and 285. The upper two start at x
    // 171 to leave room for the icon centred at (84, 271).
    addPart(panel, status, Vec2::ANCHOR_BOTTOM_LEFT, Vec2(171, 285), kStatusWindowTag);
    addPart(panel, MenuCharaChainSkillWindow::create(chara), Vec2::ANCHOR_BOTTOM_LEFT,
            Vec2(171, 193));
    addPart(panel, MenuCharaStockSkillWindow::create(chara), Vec2::ANCHOR_BOTTOM_LEFT, Vec2(8, 101),
            kStockSkillWindowTag);
    addPart(panel, MenuCharaLeaderSkillWindow::create(chara), Vec2::ANCHOR_BOTTOM_LEFT, Vec2(8, 9));
    return true;
}

// Looks in the panel, since the status window is a grandchild of this node. The base type lets one
// getter serve the status windows of all modes; a missing child or one of another type gives null.
MenuCharaStatusWindowBase* MenuCharaDetailsWindow::getStatusWindow() const {
    engine::Node* panel = getChildByTag(kPanelTag);
    return panel != nullptr
               ? dynamic_cast<MenuCharaStatusWindowBase*>(panel->getChildByTag(kStatusWindowTag))
               : nullptr;
}

// Same two-step lookup under the stock skill tag. Only the status and stock skill windows are
// tagged, so the chain and leader skill windows cannot be fetched this way.
MenuCharaStockSkillWindow* MenuCharaDetailsWindow::getStockSkillWindow() const {
    engine::Node* panel = getChildByTag(kPanelTag);
    return panel != nullptr ? dynamic_cast<MenuCharaStockSkillWindow*>(
                                  panel->getChildByTag(kStockSkillWindowTag))
                            : nullptr;
}

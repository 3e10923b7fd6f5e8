/*
 * Builds the bar of a stage and keeps its colour in step with the player's stamina. init lays out
 * the name, the cost and the badge, and starts watchStamina only when the stamina falls short at
 * that moment. The mark is not part of init: the owner sets it through setIconState afterwards.
 * The mark and the stamina group are found again by their node names, so no pointers to them are
 * kept.
 */
#include "menu/quest/StageButton.h"

#include "data/StageData.h"
#include "data/StageNameList.h"
#include "data/UserData.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "menu/quest/QuestListCell.h"
#include "menu/quest/QuestRules.h"
#include "menu/quest/StageCategoryIcon.h"

#include <cassert>

namespace {

constexpr const char* kFont = "scmarugo.ttf";
const engine::Size kSize(416, 104);
const engine::Color3B kGrey(127, 127, 127);
const engine::Color3B kCostColour(0, 255, 0);
constexpr float kTintSeconds = 1.0f / 6;

}  // namespace

StageButton* StageButton::create(const StageData* stage) {
    auto* button = new StageButton();
    return engine::finishCreate(button, button->init(stage));
}

std::string StageButton::getFileName(StageCategory category) {
    return category == StageCategory::SkillBattle ? "mui000101_38.png" : "mui000101_05.png";
}

bool StageButton::init(const StageData* stage) {
    assert(stage != nullptr);
    if (!initWithSpriteFrameName(getFileName(stage->getCategory()), engine::Rect(7, 7, 10, 10)))
        return false;
    // Lets the grey and the later tint of the bar reach its children. Under the grey of 127, the
    // green cost figure shows at about half its brightness.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    setContentSize(kSize);

    engine::Label* name = engine::Label::createWithTTF(
        StageNameList::getInstance().getName(stage->getStageNameID()), kFont, 30);
    name->enableShadow(engine::Color4B::BLACK, engine::Size(3, -3), 0);
    name->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    name->setPosition(kSize.width / 2, kSize.height / 2);
    addChild(name);

    // One value decides on the grey, feeds the watch and is printed below, so the figure and the
    // colour agree. Stamina equal to the cost is enough.
    const int32_t cost = QuestRules::staminaCostOf(*stage);
    if (UserData::getInstance().getCurrentStamina() < cost) {
        setColor(kGrey);
        watchStamina(cost);
    }

    // A node of its own holds picture and figure, so that hideStamina can switch both at once. It
    // needs the cascade flags as well, or the bar's colour would stop here and not reach them.
    engine::Node* stamina = engine::Node::create();
    stamina->setCascadeColorEnabled(true);
    stamina->setCascadeOpacityEnabled(true);
    stamina->setContentSize(kSize);
    stamina->setName(kStaminaName);
    addChild(stamina);
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("mui000201_05.png")) {
        picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        picture->setPosition(315, 10);
        stamina->addChild(picture);
    }
    engine::Label* figure = engine::Label::createWithTTF(std::to_string(cost), kFont, 24);
    figure->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    figure->setColor(kCostColour);
    figure->setPosition(380, 10);
    stamina->addChild(figure);

    if (StageCategoryIcon* badge = StageCategoryIcon::create(stage->getCategory())) {
        badge->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        badge->setPosition(10, 10);
        addChild(badge);
    }
    return true;
}

// The cost is fixed when the watch starts. With a cost of 20 the watch passes over each frame at
// 19 and ends in the first one that finds 20 or more.
void StageButton::watchStamina(int32_t cost) {
    QuestListCell::tickEveryFrame(this, [this, cost] {
        if (UserData::getInstance().getCurrentStamina() < cost)
            return;
        // Ends the watch too; the blink of a new mark runs on the mark and goes on.
        stopAllActions();
        // Must follow stopAllActions, which would otherwise stop this tint along with the watch.
        runAction(engine::TintTo::create(kTintSeconds, engine::Color3B::WHITE));
    });
}

void StageButton::setIconState(IconState state) {
    // The old mark goes first in every case, so None simply clears it and repeated calls do not
    // pile up marks under the same name.
    removeChildByName(kIconName);
    engine::Sprite* icon = nullptr;
    switch (state) {
        case IconState::New:
            icon = engine::Sprite::createWithSpriteFrameName("mui000101_13.png");
            if (icon != nullptr)
                QuestListCell::blinkForever(icon);
            break;
        case IconState::Cleared:
            icon = engine::Sprite::createWithSpriteFrameName("mui000101_18.png");
            break;
        case IconState::NotPlayable:
            setColor(kGrey);
            icon = engine::Sprite::createWithSpriteFrameName("mui000101_34.png");
            break;
        // None and values without a name end here, with the old mark already removed.
        default:
            return;
    }
    if (icon == nullptr)
        return;
    icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    // The mark sits at the upper left, y = 94 on a bar 104 high, clear of the badge, whose middle
    // is at y = 10.
    icon->setPosition(10, getContentSize().height - 10);
    icon->setName(kIconName);
    addChild(icon);
}

// Only the visibility changes; the cost goes on being watched while it is hidden.
void StageButton::hideStamina(bool hide) {
    if (engine::Node* stamina = getChildByName(kStaminaName))
        stamina->setVisible(!hide);
}

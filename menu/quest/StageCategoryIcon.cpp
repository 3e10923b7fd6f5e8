/*
 * Draws the skill battle badge as a node holding a stretched frame, which in turn holds the label.
 * init doubles as the filter: it fails for other categories, and StageButton takes the null that
 * create then returns as a bar without a badge.
 */
#include "menu/quest/StageCategoryIcon.h"

#include "engine/Label.h"
#include "engine/ui/Scale9Sprite.h"

namespace {

const engine::Size kSize(214, 34);

}  // namespace

StageCategoryIcon* StageCategoryIcon::create(StageCategory category) {
    auto* icon = new StageCategoryIcon();
    return engine::finishCreate(icon, icon->init(category));
}

bool StageCategoryIcon::init(StageCategory category) {
    if (!engine::Node::init())
        return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setContentSize(kSize);
    if (category != StageCategory::SkillBattle)
        return false;

    engine::ui::Scale9Sprite* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000101_39.png", engine::Rect(32, 7, 16, 20));
    if (frame == nullptr)
        return false;
    // Colour and opacity pass from the badge through this frame to the label, so each level needs
    // the flags for a greyed bar to grey the text too.
    frame->setCascadeColorEnabled(true);
    frame->setCascadeOpacityEnabled(true);
    frame->setContentSize(kSize);
    frame->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    frame->setPosition(kSize.width / 2, kSize.height / 2);
    addChild(frame);

    engine::Label* label = engine::Label::createWithTTF("スキルバトルステージ", "scmarugo.ttf", 16);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    // The label is a child of the frame, so its place counts from the frame's lower left corner: y
    // = 17 is the middle of the height of 34.
    label->setPosition(36, frame->getContentSize().height / 2);
    frame->addChild(label);
    return true;
}

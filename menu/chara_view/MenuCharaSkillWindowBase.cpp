/*
 * Supplies the shared parts of the skill boxes: a stretchable frame, a title picture with the name
 * beside it, and a wrapped description below. A window calls initFrame first, since addDescription
 * takes its line width from the size set there. The add methods return their labels so that the
 * caller can name or adjust them.
 */
#include "menu/chara_view/MenuCharaSkillWindowBase.h"

#include "data/SkillNameData.h"
#include "engine/Label.h"
#include "menu/chara_view/MenuCharaSpriteBuilder.h"

namespace {

using engine::Vec2;

constexpr float kTitleY = 71;

}  // namespace

bool MenuCharaSkillWindowBase::initFrame(const std::string& frameName, const engine::Size& size) {
    if (!initWithSpriteFrameName(frameName, engine::Rect(13, 40, 4, 8)))
        return false;
    setCascadeOpacityEnabled(true);
    setContentSize(size);
    return true;
}

engine::Label* MenuCharaSkillWindowBase::addTitledText(engine::Node* parent,
                                                       const std::string& titleFrame, float y,
                                                       const std::string& text) {
    float textX = 8;
    // The title is anchored at its left edge, so a picture 100 wide puts the text at 8 + 100 + 8 =
    // 116. Without the picture the text moves to 8, into the title's place.
    if (engine::Sprite* title = MenuCharaSpriteBuilder::addFrame(
            parent, titleFrame, Vec2::ANCHOR_MIDDLE_LEFT, Vec2(8, y)))
        textX = title->getPositionX() + title->getContentSize().width + 8;
    engine::Label* label = engine::Label::createWithTTF(text, "scmarugo.ttf", 20);
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    label->setColor(engine::Color3B::WHITE);
    label->setPosition(textX, y);
    parent->addChild(label);
    return label;
}

engine::Label* MenuCharaSkillWindowBase::addTitleAndName(const std::string& titleFrame,
                                                         const SkillNameData* names) {
    return addTitledText(this, titleFrame, kTitleY, names != nullptr ? names->getName() : "");
}

engine::Label* MenuCharaSkillWindowBase::addDescription(const SkillNameData* names) {
    engine::Label* description = engine::Label::createWithTTF(
        names != nullptr ? names->getDescription() : "", "scmarugo.ttf", 20);
    description->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
    description->setColor(engine::Color3B::BLACK);
    description->setLineHeight(24);
    // In a box 618 wide, lines wrap at 594 and run from x 16 to 610 at most. The top-left anchor
    // keeps the first line in place while further lines go down: two lines of 24 reach from 53 to
    // 5.
    description->setMaxLineWidth(getContentSize().width - 24);
    description->setPosition(16, 53);
    addChild(description);
    return description;
}

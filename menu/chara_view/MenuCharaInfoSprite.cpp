/*
 * Assembles a character's summary from an icon, a status window and two skill strips placed at
 * fixed points in a node. The work sits in the static build, which fills whatever node it is
 * given, so another node class can share the layout without deriving from this one. build takes
 * two records: one for what is shown and one for the stock skill's texts; init passes the same
 * record for both.
 */
#include "menu/chara_view/MenuCharaInfoSprite.h"

#include "data/ChainSkillData.h"
#include "data/CharaData.h"
#include "data/SkillNameData.h"
#include "data/StockSkillData.h"
#include "engine/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/chara_view/MenuCharaDetailsWindow.h"
#include "menu/chara_view/MenuCharaSkillWindowBase.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/chara_view/MenuCharaStatusWindow.h"
#include "menu/chara_view/MenuCharaStockSkillWindow.h"

namespace {

using engine::Vec2;

// A strip with its title picture at the left and the name right of it, at height y in the
// strip. Returns the strip; null when its picture is missing.
engine::ui::Scale9Sprite* addStrip(engine::Node* sprite, const char* frame,
                                   const engine::Rect& capInsets, float height,
                                   const Vec2& position, const char* titleFrame, float y,
                                   const std::string& name) {
    auto* strip = engine::ui::Scale9Sprite::createWithSpriteFrameName(frame, capInsets);
    if (strip == nullptr)
        return nullptr;
    strip->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    strip->setCascadeOpacityEnabled(true);
    strip->setContentSize(engine::Size(453, height));
    strip->setPosition(position);
    sprite->addChild(strip);
    // The title and name become children of the strip, so y counts from the strip's lower edge and
    // both move with it.
    MenuCharaSkillWindowBase::addTitledText(strip, titleFrame, y, name);
    return strip;
}

// A character without the skill and a skill without name data both give an empty text, so the
// strip still appears with its title picture.
std::string chainSkillName(const CharaData& chara) {
    const ChainSkillData* skill = chara.getChainSkillData();
    const ChainSkillNameData* names = skill != nullptr ? skill->getData() : nullptr;
    return names != nullptr ? names->getName() : "";
}

std::string stockSkillName(const CharaData& chara) {
    const StockSkillData* skill = chara.getStockSkillData();
    const StockSkillNameData* names = skill != nullptr ? skill->getData() : nullptr;
    return names != nullptr ? names->getName() : "";
}

}  // namespace

MenuCharaInfoSprite* MenuCharaInfoSprite::create(CharaData* chara) {
    auto* sprite = new MenuCharaInfoSprite();
    return engine::finishCreate(sprite, sprite->init(chara));
}

bool MenuCharaInfoSprite::init(CharaData* chara) {
    return engine::Node::init() && build(this, chara, chara);
}

bool MenuCharaInfoSprite::build(engine::Node* sprite, CharaData* shown, CharaData* stockSource) {
    // Both records are checked before the node is touched, so a false result leaves sprite as it
    // was. Past this point parts are only added and none removed, so a second call on the same
    // node would stack a second set on the first.
    if (shown == nullptr || stockSource == nullptr)
        return false;
    sprite->setCascadeOpacityEnabled(true);
    sprite->setContentSize(engine::Size(618, 192));

    MenuCharaDetailsWindow::addPart(sprite,
                                    MenuCharaSprite::create(shown, MenuCharaSprite::Type::Normal),
                                    Vec2::ANCHOR_MIDDLE, Vec2(84, 99));
    MenuCharaDetailsWindow::addPart(sprite, MenuCharaStatusWindow::create(shown),
                                    Vec2::ANCHOR_BOTTOM_LEFT, Vec2(164, 113));
    // Both strips start at x 164 like the status window and end at 164 + 453 = 617, within the
    // width of 618. The chain strip spans heights 69 to 109, under the status window at 113, and
    // the stock strip spans 0 to 64.
    addStrip(sprite, "mui020501_05.png", engine::Rect(7, 7, 10, 10), 40, Vec2(164, 69),
             "mui020502_01.png", 20, chainSkillName(*shown));
    engine::ui::Scale9Sprite* stockStrip =
        addStrip(sprite, "mui020501_06.png", engine::Rect(8, 35, 1, 1), 64, Vec2(164, 0),
                 "mui020502_02.png", 45, stockSkillName(*stockSource));
    // The level line hangs on the strip, so when the strip's picture is missing the line is left
    // out and the build still succeeds.
    if (stockStrip != nullptr) {
        engine::Label* levelLine = engine::Label::createWithTTF(
            MenuCharaStockSkillWindow::levelLineText(*stockSource), "scmarugo.ttf", 20);
        levelLine->setAnchorPoint(Vec2::ANCHOR_MIDDLE_RIGHT);
        levelLine->setColor(engine::Color3B::WHITE);
        // The right end stands at 8 + 453 - 30 = 431 in the strip; with the anchor there, a longer
        // text extends to the left.
        levelLine->setPosition(8 + stockStrip->getContentSize().width - 30, 15);
        stockStrip->addChild(levelLine);
        levelLine->setVisible(
            MenuCharaStockSkillWindow::showsLevelLine(shown->getStockSkillData()));
    }
    return true;
}

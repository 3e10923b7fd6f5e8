/*
 * Fills the announcement panel of the base class with two parts, a text and a gem row, both built
 * hidden and shifted from the centre by the slide distance. firstPart and secondPart look them up
 * again by the tags that init gave them, so those tags must stay distinct within the frame.
 * nextState reads the rank-up flag of the battle result to choose the following screen.
 */
#include "menu/quest/MenuState_Result_AreaClear.h"

#include "app/GameManager.h"
#include "engine/Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "framework/StringUtils.h"
#include "menu/MenuScene.h"
#include "menu/quest/ResultPanel.h"

namespace {

constexpr float kTextFromTop = 370;
constexpr float kGemRowFromTop = 490;
constexpr float kGemGap = 8;

// Converts a distance from the top edge into a y that counts up from the bottom: in a frame 800
// high, 370 gives y 430. The top-middle anchor puts the node's upper edge there, whatever its
// height.
void placeAside(engine::Node* node, const engine::Size& frame, float fromTop, int tag) {
    node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    node->setPosition(frame.width / 2 + ResultPanel::kSlideDistance, frame.height - fromTop);
    node->setTag(tag);
    node->setVisible(false);
}

}  // namespace

MenuState_Result_AreaClear* MenuState_Result_AreaClear::create(MenuScene* scene) {
    auto* screen = new MenuState_Result_AreaClear();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Result_AreaClear::init(MenuScene* scene) {
    if (!MenuStateBase_ResultAnnouncement::init(scene, "mui010901_01.png"))
        return false;
    const engine::Size size = mFrame->getContentSize();
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();

    vlt::MultiLineLabel* text = createText(texts->get("battle/result/area_clear/area_clear"));
    placeAside(text, size, kTextFromTop, kTextTag);
    mFrame->addChild(text);

    vlt::GroupSprite* gemRow = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    gemRow->setCascadeOpacityEnabled(true);
    // A gem icon that can't be made is left out; the row then holds the gap and the amount.
    if (engine::Sprite* gem = engine::Sprite::createWithSpriteFrameName("mui000201_03.png"))
        gemRow->addSprite(gem, engine::Vec2::ZERO);
    gemRow->addSprite(vlt::SpaceSprite::create(kGemGap), engine::Vec2::ZERO);
    gemRow->addSprite(
        createText(vlt::StringUtils::format(texts->get("battle/result/area_clear/gem"),
                                            {GameManager::getInstance().getBattleGem()})),
        engine::Vec2::ZERO);
    placeAside(gemRow, size, kGemRowFromTop, kGemRowTag);
    mFrame->addChild(gemRow);
    return true;
}

engine::Node* MenuState_Result_AreaClear::firstPart() const {
    return mFrame->getChildByTag(kTextTag);
}

engine::Node* MenuState_Result_AreaClear::secondPart() const {
    return mFrame->getChildByTag(kGemRowTag);
}

MenuState MenuState_Result_AreaClear::nextState() const {
    return GameManager::getInstance().getBattleResultRankUp() ? MenuState::Result_RankUp
                                                              : MenuState::Result_Info;
}

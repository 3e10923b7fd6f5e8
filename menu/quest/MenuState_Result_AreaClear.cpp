#include "menu/quest/MenuState_Result_AreaClear.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "framework/StringUtils.h"
#include "menu/MenuScene.h"
#include "menu/quest/ResultPanel.h"

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr float kTextSize = 20;
constexpr float kLineHeight = 40;
constexpr float kTextFromTop = 370;
constexpr float kGemRowFromTop = 490;
constexpr float kGemGap = 8;

vlt::MultiLineLabel* createText(const std::string& text) {
    return vlt::MultiLineLabel::create(text, kFont, kTextSize, kLineHeight,
                                       engine::TextHAlignment::CENTER);
}

}  // namespace

MenuState_Result_AreaClear* MenuState_Result_AreaClear::create(MenuScene* scene) {
    auto* screen = new MenuState_Result_AreaClear();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Result_AreaClear::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    mState = 0;
    scene->setHeaderState(MenuScene::HeaderState::Full, true);
    scene->setFooterState(MenuScene::FooterState::Hidden, true);
    scene->getContentsSprite()->removeAllChildren();
    mFrame = ResultPanel::create(scene);
    if (mFrame == nullptr)
        return false;
    ResultPanel::addTitle(mFrame, "mui010901_01.png", kTitleTag);
    const engine::Size size = mFrame->getContentSize();
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();

    vlt::MultiLineLabel* text = createText(texts->get("battle/result/area_clear/area_clear"));
    text->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    text->setPosition(size.width / 2 + ResultPanel::kSlideDistance, size.height - kTextFromTop);
    text->setTag(kTextTag);
    text->setVisible(false);
    mFrame->addChild(text);

    vlt::GroupSprite* gemRow = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    gemRow->setCascadeOpacityEnabled(true);
    if (engine::Sprite* gem = engine::Sprite::createWithSpriteFrameName("mui000201_03.png"))
        gemRow->addSprite(gem, engine::Vec2::ZERO);
    gemRow->addSprite(vlt::SpaceSprite::create(kGemGap), engine::Vec2::ZERO);
    gemRow->addSprite(createText(vlt::StringUtils::format(
                          texts->get("battle/result/area_clear/gem"),
                          {GameManager::getInstance().getBattleGem()})),
                      engine::Vec2::ZERO);
    gemRow->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    gemRow->setPosition(size.width / 2 + ResultPanel::kSlideDistance,
                        size.height - kGemRowFromTop);
    gemRow->setTag(kGemRowTag);
    gemRow->setVisible(false);
    mFrame->addChild(gemRow);
    return true;
}

void MenuState_Result_AreaClear::beforeFunc() {
    std::weak_ptr<bool> alive = mAlive;
    ResultPanel::runAnnouncement("mn_m18", mFrame->getChildByTag(kTitleTag),
                                 mFrame->getChildByTag(kTextTag),
                                 mFrame->getChildByTag(kGemRowTag), [this, alive] {
                                     if (!alive.expired())
                                         mState = 1;
                                 });
}

bool MenuState_Result_AreaClear::onTouchBegan(engine::Touch*) {
    return true;
}

void MenuState_Result_AreaClear::onTouchEnded(engine::Touch*) {
    if (mState == 0)
        return;
    SoundManager::getInstance().playEffect("mn_m00");
    mMenuScene->changeState(MenuStateHistory::Reset, GameManager::getInstance().getBattleResultRankUp()
                                                         ? MenuState::Result_RankUp
                                                         : MenuState::Result_Info);
}

void MenuState_Result_AreaClear::goBack() {}

/*
 * Runs the draw reveal as a chain of callbacks around one shared value, mCharaIndex. beforeFunc
 * queues three steps: doors open, reveal, doors close with the change to the result state. Within
 * the reveal, playAnimation shows the current character and leads to playRarityEffect, whose end
 * reaches onRarityEffectEnd; that advances the index and either starts playAnimation again or
 * calls then. Each link has to hand over to the next even when a picture or effect is missing, or
 * the reveal would stop halfway.
 */
#include "menu/gacha_shop/MenuState_Gacha_Draw.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ss/Player.h"
#include "engine/ss/ResourceManager.h"
#include "framework/AutoreleaseObject.h"
#include "framework/ImageCut.h"
#include "framework/StringUtils.h"
#include "framework/TaskList.h"
#include "menu/MenuScene.h"
#include "menu/gacha_shop/GachaRules.h"

namespace {

constexpr float kBackdropFadeSeconds = 0.5f;
constexpr float kJumpHeight = 20;
// A negative global order draws the backdrop, shadow and character before nodes at the default
// order of 0, wherever those sit in the tree.
constexpr float kDrawOrder = -0.2f;
// The shadow picture's base size, used as divisor to fit it to the foot area: a foot of 99 × 45
// gives a scale of 1.5 both ways.
constexpr float kShadowWidth = 66;
constexpr float kShadowHeight = 30;

// The timing depends on how many characters were drawn, not on which one is showing, so it stays
// the same for the whole reveal.
GachaRules::RevealTiming timingOf(MenuScene* scene) {
    return GachaRules::revealTimingOf(scene->getGachaMultipleSelectData().size());
}

}  // namespace

MenuState_Gacha_Draw* MenuState_Gacha_Draw::create(MenuScene* scene) {
    auto* screen = new MenuState_Gacha_Draw();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Gacha_Draw::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    scene->setHeaderState(MenuScene::HeaderState::Sub, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);
    scene->getContentsSprite()->removeAllChildren();
    // Hidden at once: it only keeps a child in the contents node for the change animations.
    if (engine::Node* title = scene->createAndAddTitleWindow("引いてるよ"))
        title->setVisible(false);
    const std::vector<int32_t>& drawn = scene->getGachaMultipleSelectData();
    // Only the first and last entries of the list are used, as bounds of a run of consecutive box
    // indices: {41, 42, 43} starts at 41 and ends after 43. An empty list starts at 0.
    mCharaIndex = drawn.empty() ? 0 : drawn.front();
    return true;
}

void MenuState_Gacha_Draw::goBack() {}

// Each step calls endTask from the callback of its own animation, which is what lets the next one
// start. The disabler put up in the first step stays through the whole reveal and is removed just
// before the state changes.
void MenuState_Gacha_Draw::beforeFunc() {
    MenuScene* scene = mMenuScene;
    // The callbacks hold copies of self, which retain the screen until they have run.
    AutoreleaseObject<MenuState_Gacha_Draw*> self;
    self = this;
    vlt::TaskList* steps = vlt::TaskList::create();
    steps->addTask(engine::CallFunc::create([scene, steps] {
        scene->createAndAddDisabler(false);
        SoundManager::getInstance().playEffect("mn_m16");
        scene->openDoorAnimation([steps] { steps->endTask(); });
    }));
    steps->addTask(engine::CallFunc::create(
        [self, steps] { self->playAnimation([steps] { steps->endTask(); }); }));
    steps->addTask(engine::CallFunc::create([scene, steps] {
        scene->fadeInDoorAnimation([scene, steps] {
            scene->removeDisabler();
            // Set before the state change so that it already holds when the result screen is
            // built.
            UserData::getInstance().setGachaLastAnimateFlag(true);
            scene->changeState(MenuStateHistory::Push, MenuState::Gacha_ShowDrawChara);
            steps->endTask();
        });
    }));
    steps->runTask(scene);
}

int32_t MenuState_Gacha_Draw::lastIndex() const {
    const std::vector<int32_t>& drawn = mMenuScene->getGachaMultipleSelectData();
    // For an empty draw this lies one below the current index, so the comparison in playAnimation
    // fails at once and the reveal ends without a box lookup.
    return drawn.empty() ? mCharaIndex - 1 : drawn.back();
}

void MenuState_Gacha_Draw::playAnimation(const std::function<void()>& then) {
    engine::Node* contents = mMenuScene->getContentsSprite();
    const int32_t index = mCharaIndex;
    // Removes the previous character's holder: at index 42 the new holder gets tag 294 and the one
    // with 293 goes. This waits until now because the cover has been faded in by this time and
    // hides the swap. For the first character there is normally nothing to remove.
    contents->removeChildByTag(index + kHolderTagBase - 1);
    CharaData* chara = index <= lastIndex()
                           ? UserData::getInstance().getChara(index, CharaOwnerType::Player)
                           : nullptr;
    if (chara == nullptr) {
        // Nothing (more) to show: the reveal goes on to its end.
        engine::log("MenuState_Gacha_Draw: no character at box index %d", index);
        then();
        return;
    }
    const GachaRules::RevealTiming timing = timingOf(mMenuScene);

    engine::Node* holder = engine::Node::create();
    holder->setCascadeOpacityEnabled(true);
    holder->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    // The holder is shifted down by the screen height and its children are placed relative to it.
    // With a screen of 1280 and contents of 1000, y below is 350, which is -930 in the contents
    // node.
    holder->setPosition(0, -GameManager::getInstance().getSize().height);
    holder->setTag(index + kHolderTagBase);
    contents->addChild(holder);

    const float x = 360;
    const float y = contents->getContentSize().height / 2 - 150;
    if (engine::Sprite* backdrop = engine::Sprite::createWithSpriteFrameName("mui100101_02.png")) {
        backdrop->setName("backGround");
        backdrop->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        backdrop->setScale(1.0f, 1.3f);
        backdrop->setGlobalZOrder(kDrawOrder);
        backdrop->setOpacity(0);
        backdrop->setPosition(x, y - 50);
        backdrop->runAction(engine::FadeIn::create(kBackdropFadeSeconds));
        holder->addChild(backdrop);
    }

    const int32_t imageID = chara->getImageID();
    engine::Rect frame;
    engine::Rect foot;
    // Entry 0 is the character's frame and entry 1 its foot area. Without the cut data both stay
    // empty, so the shadow is scaled to nothing.
    if (vlt::ImageCut* cut = vlt::ImageCut::createFromCache(
            vlt::StringUtils::format("ch%07d.imgcut", {imageID}))) {
        frame = cut->getData(0);
        foot = cut->getData(1);
    }
    engine::Sprite* picture =
        engine::Sprite::create(vlt::StringUtils::format("ch%07d.png", {imageID}));
    const float pictureHeight = picture != nullptr ? picture->getContentSize().height : 0;
    if (engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("ui011101_01.png")) {
        shadow->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        shadow->setScale(foot.size.width / kShadowWidth, foot.size.height / kShadowHeight);
        shadow->setGlobalZOrder(kDrawOrder);
        shadow->setOpacity(0);
        // Turns the foot area, measured downwards from the frame's top left, into upward node
        // coordinates, with the frame centred on the picture. With x 360, y 350, picture height
        // 200, frame 100 × 160 and foot 60 × 20 at (20, 140), the shadow's corner is at (330,
        // 370).
        shadow->setPosition(x - frame.size.width / 2 + foot.origin.x,
                            y + pictureHeight / 2 + frame.size.height / 2 - foot.origin.y -
                                foot.size.height);
        shadow->runAction(engine::FadeIn::create(timing.rise));
        holder->addChild(shadow);
    }

    const int32_t rarity = chara->getRarity();
    AutoreleaseObject<MenuState_Gacha_Draw*> self;
    self = this;
    // Fade and hop run together, then the pause, then the rarity effect. The jump ends where the
    // picture already stands, so it is a single hop of 20 on the spot.
    engine::Action* rise = engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(timing.rise),
                              engine::JumpTo::create(timing.rise, engine::Vec2(x, y), kJumpHeight, 1),
                              nullptr),
        engine::DelayTime::create(timing.pause),
        engine::CallFunc::create([self, rarity, then] { self->playRarityEffect(rarity, then); }),
        nullptr);
    if (picture != nullptr) {
        picture->setName("charaSprite");
        picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        picture->setGlobalZOrder(kDrawOrder);
        picture->setOpacity(0);
        picture->setPosition(x, y);
        holder->addChild(picture);
        picture->runAction(rise);
    } else {
        // A character without a picture still takes its turn.
        holder->runAction(engine::Sequence::create(
            engine::DelayTime::create(timing.rise + timing.pause),
            engine::CallFunc::create([self, rarity, then] { self->playRarityEffect(rarity, then); }),
            nullptr));
    }
    // Uncovers the character while it rises; onRarityEffectEnd darkens the same cover again before
    // the next one.
    if (engine::Node* cover = mMenuScene->getChildByTag(MenuScene::kCoverTag))
        cover->runAction(engine::FadeOut::create(timing.rise));
    SoundManager::getInstance().playEffect(rarity == 6 ? "mn_m11" : "mn_m10");
}

void MenuState_Gacha_Draw::playRarityEffect(int32_t rarity, const std::function<void()>& then) {
    engine::Node* contents = mMenuScene->getContentsSprite();
    // The door animation drops the pack when it ends; a player of a dropped pack never ends.
    ss::ResourceManager* packs = ss::ResourceManager::getInstance();
    if (!packs->isDataKeyExists(kEffectsData))
        packs->addData(kEffectsPack);
    const GachaRules::RarityEffect effect = GachaRules::rarityEffectOf(rarity);
    ss::Player* player = ss::Player::create();
    // Passing on a null player keeps the chain going, so a missing effect costs only the effect
    // and not the remaining characters.
    if (player == nullptr || !player->setData(kEffectsData)) {
        engine::log("MenuState_Gacha_Draw: the rarity effect cannot play");
        onRarityEffectEnd(nullptr, then);
        return;
    }
    player->setFrameSkip(true);
    player->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    const engine::Size size = contents->getContentSize();
    player->setPosition(size.width / 2, -size.height / 2 + 300);
    // A hidden effect is still played, because its end callback is what moves the reveal on.
    player->setVisible(effect.visible);
    // Plays once from frame 0. The loop count has to be finite, since an endless animation would
    // never reach the end callback.
    player->play(effect.animation, 1, 0);
    player->setStep(static_cast<float>(timingOf(mMenuScene).speed));
    AutoreleaseObject<MenuState_Gacha_Draw*> self;
    self = this;
    player->setPlayEndCallback(
        [self, then](ss::Player* ended) { self->onRarityEffectEnd(ended, then); });
    contents->addChild(player);
}

void MenuState_Gacha_Draw::onRarityEffectEnd(ss::Player* player, const std::function<void()>& then) {
    // Advance first, then compare: with {41, 42} the index becomes 42 after the first effect and
    // the reveal goes on; after the second it is 43, past the last, and then is called.
    ++mCharaIndex;
    if (mCharaIndex > lastIndex()) {
        // The last effect stays until the screen ends.
        then();
        return;
    }
    const GachaRules::RevealTiming timing = timingOf(mMenuScene);
    AutoreleaseObject<MenuState_Gacha_Draw*> self;
    self = this;
    engine::Action* next = engine::Sequence::create(
        engine::FadeIn::create(timing.coverIn), engine::DelayTime::create(timing.coverHold),
        engine::CallFunc::create([self, then] { self->playAnimation(then); }), nullptr);
    // The cover is made visible before its fade, which would otherwise run unseen. Without a cover
    // the contents node runs the same sequence, so the next character still comes after the same
    // wait.
    if (engine::Node* cover = mMenuScene->getChildByTag(MenuScene::kCoverTag)) {
        cover->setVisible(true);
        cover->runAction(next);
    } else {
        mMenuScene->getContentsSprite()->runAction(next);
    }
    if (player != nullptr)
        player->removeFromParent();
}

/*
 * Plays the evolution as a timed animation and ends on the details of the new character. init
 * takes the old chara ID from the scene and the last entry of the box, then buildSequence creates
 * the nodes and starts the actions. From there two timed steps, showEvolvedChara and
 * showEvolvedDetails, and the end callbacks of the effect player drive the screen. The deferred
 * callbacks test the shared alive flag before they touch the screen, and a tap leads back only
 * after the last step has enabled it.
 */
#include "menu/growth/MenuState_Chara_Evolution_Result.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/CharaDataLoader.h"
#include "data/CharaEvolutionList.h"
#include "data/UserData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/ss/Player.h"
#include "engine/ss/ResourceManager.h"
#include "framework/ImageCut.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaDetailsWindow.h"
#include "menu/growth/GrowthNodes.h"

#include <cstdio>

namespace {

constexpr const char* kEffectsPack = "m_effects.ssbp";
constexpr const char* kEffectsData = "m_effects";
constexpr const char* kEvolveEffect = "mef0103";
// kAdditive weights the added colour by its alpha, so a sprite at opacity 0 adds nothing; kGlow
// adds the colour in full.
const engine::BlendFunc kAdditive{GL_SRC_ALPHA, GL_ONE};
const engine::BlendFunc kGlow{GL_ONE, GL_ONE};

std::string formatted(const char* format, int value) {
    char buffer[64];
    // Zero padding gives file names of fixed length: image 123 becomes "ch0000123.png". Text
    // beyond 63 characters would be cut off by snprintf.
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// A missing picture is logged and returned as null; the callers then go on without it.
engine::Sprite* picture(int32_t imageID) {
    engine::Sprite* sprite = engine::Sprite::create(formatted("ch%07d.png", imageID));
    if (sprite == nullptr)
        engine::log("MenuState_Chara_Evolution_Result: no picture of image %d", imageID);
    return sprite;
}

engine::Sprite* shadow(const engine::Rect& area) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("ui011101_01.png");
    if (sprite == nullptr)
        return nullptr;
    // Stretches the frame over the area: 132 by 45 gives scales of 2 and 1.5.
    sprite->setScale(area.size.width / 66, area.size.height / 30);
    sprite->setBlendFunc(kAdditive);
    return sprite;
}

// Builds the record from master data alone, which also works for the old character after it has
// left the box.
CharaData* masterRecord(int32_t charaID) {
    CharaData* record = CharaData::create(charaID);
    CharaDataLoader::load({charaID},
                          [record](int32_t, const MasterTsvRow& row) { record->load(row); });
    return record;
}

}  // namespace

MenuState_Chara_Evolution_Result::RarityEffect MenuState_Chara_Evolution_Result::rarityEffect(
    int32_t rarity) {
    // Rarities 2 and 3 share an animation, as do 4 and 5, and 6 has its own. Any other value still
    // gets an animation, but hidden, so that the play-end callback and the fade it starts take
    // place all the same.
    switch (rarity) {
        case 2:
        case 3:
            return {"mef0203", true};
        case 4:
        case 5:
            return {"mef0202", true};
        case 6:
            return {"mef0201", true};
        default:
            return {"mef0203", false};
    }
}

MenuState_Chara_Evolution_Result* MenuState_Chara_Evolution_Result::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_Evolution_Result();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_Evolution_Result::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    mIsTapEnabled = false;
    scene->setHeaderState(MenuScene::HeaderState::Hidden, true);
    scene->setFooterState(MenuScene::FooterState::Hidden, true);
    engine::Node* contents = scene->getContentsSprite();
    contents->removeAllChildren();
    mTitle = scene->createAndAddTitleWindow(
        vlt::LocalizeString::getInstance()->get("menu/evolution/title"));
    if (mTitle != nullptr)
        mTitle->setVisible(false);
    // The doors are hidden for the length of the animation; showEvolvedDetails brings them back.
    for (int tag : {MenuScene::kLeftDoorTag, MenuScene::kRightDoorTag}) {
        if (engine::Node* door = scene->getChildByTag(tag))
            door->setVisible(false);
    }

    UserData& user = UserData::getInstance();
    const CharaEvolutionData* recipe =
        CharaEvolutionList::getInstance().getData(scene->getEvoCharaID());
    const int count = user.getCharaCount(CharaOwnerType::Player);
    // The new character is taken to be the last in the box, index 39 of 40. An empty box gives
    // null and ends in the title-only branch.
    CharaData* newChara = count > 0 ? user.getChara(count - 1, CharaOwnerType::Player) : nullptr;
    if (recipe == nullptr || newChara == nullptr) {
        // Nothing to show: the title alone.
        engine::log("MenuState_Chara_Evolution_Result: no recipe of %d or no new character",
                    scene->getEvoCharaID());
        if (mTitle != nullptr)
            mTitle->setVisible(true);
        return true;
    }
    mBeforeChara = masterRecord(scene->getEvoCharaID());
    CharaData* after = masterRecord(recipe->getEvolutionCharaID());
    // The experience is set before updateLv, which brings the level into line with it.
    after->setExp(after->getRequireExp(1));
    after->updateLv();
    mAfterChara = after;
    buildSequence(*newChara);
    return true;
}

void MenuState_Chara_Evolution_Result::buildSequence(CharaData& newChara) {
    const engine::Size size = GameManager::getInstance().getSize();
    const std::shared_ptr<bool> alive = mAlive;
    // Wraps a member step in an action that does nothing once the screen is destroyed; the
    // captured share keeps the flag readable until then.
    const auto guarded = [this, alive](void (MenuState_Chara_Evolution_Result::*step)()) {
        return engine::CallFunc::create([this, alive, step] {
            if (*alive)
                (this->*step)();
        });
    };

    mRoot = engine::Node::create();
    mRoot->setCascadeOpacityEnabled(true);
    mRoot->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    mMenuScene->getContentsSprite()->addChild(mRoot);

    // A sprite without a picture, given a rectangle and a colour, serves as a plain area: black
    // here, white for the flash further down.
    engine::Sprite* backdrop = engine::Sprite::create();
    backdrop->setTextureRect(engine::Rect(0, 0, 720, 952));
    backdrop->setColor(engine::Color3B::BLACK);
    backdrop->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    backdrop->setPosition(360, size.height / 2);
    mRoot->addChild(backdrop, 0, kBackdropTag);

    engine::Node* frame = engine::Sprite::createWithSpriteFrameName("mui100101_02.png");
    // The frame carries the timed steps of the sequence, so a missing picture is replaced by a
    // bare node. Without any node to run them, the screen would never reach the details.
    if (frame == nullptr)
        frame = engine::Node::create();
    frame->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    frame->setPosition(360, size.height / 2);
    frame->setScale(1.0f, 1.2f);
    frame->setOpacity(255);
    mRoot->addChild(frame, 0, kFrameTag);

    engine::Sprite* flash = engine::Sprite::create();
    flash->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    flash->setColor(engine::Color3B::WHITE);
    flash->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    flash->setPosition(360, 0);
    flash->setOpacity(0);
    flash->setBlendFunc(kAdditive);
    mRoot->addChild(flash);
    mFlash = flash;

    // The order matters: addBefore stores mBeforeHeight, from which addAfter works out where the
    // evolved picture stands.
    addBefore(size);
    addAfter(size);

    if (MenuCharaDetailsWindow* details = MenuCharaDetailsWindow::create(&newChara, 0)) {
        details->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        details->setPosition(360, 136);
        details->setVisible(false);
        mRoot->addChild(details, 1);
        mDetails = details;
    }

    // Full white is reached at 3.0 s (2.8 + 0.2), just when the old picture has finished fading
    // (0.5 + 2.5).
    mFlash->runAction(engine::Sequence::create(engine::DelayTime::create(2.8f),
                                               engine::FadeTo::create(0.2f, 255), nullptr));
    SoundManager::getInstance().playEffect("mn_m07");
    // The pack has to be registered before setData asks for it by key.
    ensureEffects();
    mEffect = ss::Player::create();
    if (mEffect != nullptr && mEffect->setData(kEffectsData)) {
        mEffect->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        mEffect->setPosition(360, size.height / 2 + 120);
        mEffect->setAlpha(255);
        mEffect->setScale(2.5f, 2.0f);
        mEffect->setTag(kEffectTag);
        mEffect->setPlayEndCallback([this, alive](ss::Player*) {
            if (*alive)
                onEvolveEffectEnd();
        });
        mRoot->addChild(mEffect);
        mEffect->play(kEvolveEffect, 1, 0);
    } else {
        engine::log("MenuState_Chara_Evolution_Result: the effect cannot play");
        // Null is what the later steps test; the pictures and the details still appear without the
        // effect.
        mEffect = nullptr;
    }
    // The second delay is only the difference, so both times count from the start: at 4 and 7
    // seconds the waits would be 4 and 3. The sequence runs on the frame, so it is not hit when
    // the last step stops the actions of mRoot.
    frame->runAction(engine::Sequence::create(
        engine::DelayTime::create(kEvolvedSeconds),
        guarded(&MenuState_Chara_Evolution_Result::showEvolvedChara),
        engine::DelayTime::create(kDetailsSeconds - kEvolvedSeconds),
        guarded(&MenuState_Chara_Evolution_Result::showEvolvedDetails), nullptr));

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this, alive](engine::Touch* touch, engine::Event*) {
        return *alive && onDetailsTouchBegan(touch);
    };
    mRoot->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, mDetails != nullptr ? mDetails : mRoot);
    // The contents have y 0 at the top, so the root moves down by the screen height and its
    // children can count y upwards from the bottom of the screen.
    mRoot->setPosition(0, -size.height);
}

void MenuState_Chara_Evolution_Result::addBefore(const engine::Size& size) {
    mBefore = engine::Node::create();
    mBefore->setCascadeOpacityEnabled(true);
    mBefore->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    mRoot->addChild(mBefore);
    const int32_t imageID = mBeforeChara->getImageID();
    engine::Sprite* pictureA = picture(imageID);
    // Leaves an empty node behind, which showEvolvedChara can still hide.
    if (pictureA == nullptr)
        return;
    mBeforeHeight = pictureA->getContentSize().height;
    // With the anchor at the bottom, this centres the picture on the screen: height 1280 and a
    // picture of 600 give 640 - 300 = 340, so it reaches up to 940.
    const engine::Vec2 position(360, size.height / 2 - mBeforeHeight / 2);
    // Two additive copies lie at global z 9, right behind the normal picture at 10. They do not
    // fade, so as the picture in front goes, the figure turns into a bright glow.
    for (int glow = 0; glow < 2; ++glow) {
        if (engine::Sprite* copy = picture(imageID)) {
            copy->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
            copy->setPosition(position);
            copy->setBlendFunc(kGlow);
            copy->setGlobalZOrder(9);
            mBefore->addChild(copy, 1);
        }
    }
    pictureA->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    pictureA->setPosition(position);
    pictureA->setGlobalZOrder(10);
    mBefore->addChild(pictureA, 1);
    pictureA->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                 engine::FadeTo::create(2.5f, 0), nullptr));
    if (vlt::ImageCut* cut = vlt::ImageCut::createFromCache(formatted("ch%07d.imgcut", imageID))) {
        // Only the size of cut rectangle 1 is used here; the shadow stands at the picture's foot.
        // addAfter also uses the rectangle's origin.
        if (engine::Sprite* under = shadow(cut->getData(1))) {
            under->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
            under->setPosition(position);
            mBefore->addChild(under);
        }
    }
}

void MenuState_Chara_Evolution_Result::addAfter(const engine::Size& size) {
    mAfter = engine::Node::create();
    mAfter->setCascadeOpacityEnabled(true);
    mAfter->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    mAfter->setVisible(false);
    // Opacity 0 gives the fade in showEvolvedChara its starting point, and the cascade carries it
    // to the picture and the shadow.
    mAfter->setOpacity(0);
    mRoot->addChild(mAfter);
    const int32_t imageID = mAfterChara->getImageID();
    engine::Sprite* pictureD = picture(imageID);
    if (pictureD == nullptr)
        return;
    pictureD->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    // Uses the old picture's height on purpose, so both pictures stand on the same line: if the
    // old one of 600 stood at 340, a new one of 800 does too.
    pictureD->setPosition(360, size.height / 2 - mBeforeHeight / 2);
    mAfter->addChild(pictureD, 1);
    mPictureD = pictureD;
    if (vlt::ImageCut* cut = vlt::ImageCut::createFromCache(formatted("ch%07d.imgcut", imageID))) {
        const engine::Rect whole = cut->getData(0);
        const engine::Rect area = cut->getData(1);
        if (engine::Sprite* under = shadow(area)) {
            // Converts the area's lower left corner into root coordinates. With screen height
            // 1280, a whole of 600 by 800 and an area at (100, 700) of size 400 by 60, x is 360 +
            // 100 - 300 = 160 and y is 640 + 400 - 700 - 60 = 280.
            under->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
            // Cut rectangles count y from the top of the picture.
            under->setPosition(
                360 + area.origin.x - whole.size.width / 2,
                size.height / 2 + whole.size.height / 2 - area.origin.y - area.size.height);
            mAfter->addChild(under);
        }
    }
}

void MenuState_Chara_Evolution_Result::ensureEffects() {
    // The door animation removes the pack after use; a player of a removed pack never ends.
    ss::ResourceManager* packs = ss::ResourceManager::getInstance();
    // Called before setData and again before the second animation; a pack that is still registered
    // is not added twice.
    if (!packs->isDataKeyExists(kEffectsData))
        packs->addData(kEffectsPack);
}

void MenuState_Chara_Evolution_Result::onEvolveEffectEnd() {
    if (mEffect != nullptr)
        mEffect->setVisible(false);
    // The flash stays for one more second after the effect and is then hidden at once, without a
    // fade.
    mFlash->runAction(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::Hide::create(), nullptr));
}

void MenuState_Chara_Evolution_Result::showEvolvedChara() {
    // The old picture, its glow copies and its shadow hang on mBefore, so they disappear together.
    mBefore->setVisible(false);
    mAfter->setVisible(true);
    mAfter->runAction(engine::FadeTo::create(1.0f, 255));
    if (mEffect == nullptr)
        return;
    const float height = GameManager::getInstance().getSize().height;
    const float heightD = mPictureD != nullptr ? mPictureD->getContentSize().height : 0;
    const RarityEffect effect = rarityEffect(mAfterChara->getRarity());
    // The height follows the evolved picture: 1280 and 800 give 640 + 400 + 100 = 1140, while a
    // missing picture counts as 0 and gives 740.
    mEffect->setPosition(360, height / 2 + heightD / 2 + 100);
    mEffect->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    mEffect->setScale(1.0f);
    mEffect->setVisible(effect.visible);
    const std::shared_ptr<bool> alive = mAlive;
    // Replaces the callback of the first animation, which would otherwise run again for this one.
    // The fade takes everything under mRoot along, and showEvolvedDetails undoes it.
    mEffect->setPlayEndCallback([this, alive](ss::Player*) {
        if (!*alive)
            return;
        mEffect->setVisible(false);
        mRoot->runAction(engine::Sequence::create(engine::DelayTime::create(0.6f),
                                                  engine::FadeTo::create(0.1f, 0), nullptr));
    });
    ensureEffects();
    mEffect->play(effect.animation, 1, 0);
}

void MenuState_Chara_Evolution_Result::showEvolvedDetails() {
    const float height = GameManager::getInstance().getSize().height;
    // A fade still waiting or running on mRoot is stopped before the opacity is restored;
    // otherwise it could make the details vanish again.
    mRoot->stopAllActions();
    mRoot->setOpacity(255);
    float detailsHeight = 0;
    if (mDetails != nullptr) {
        mDetails->setVisible(true);
        detailsHeight = mDetails->getContentSize().height;
    }
    if (mPictureD != nullptr) {
        // With screen height 1280, a picture of 800 at y 340 has its top at 1140. mAfter moves to
        // 1280 - 1140 - 130 = 10, which lifts the top to 1150.
        const float heightD = mPictureD->getContentSize().height;
        // The top of the evolved picture at 130 below the top.
        mAfter->setPosition(mAfter->getPositionX(),
                            height - (heightD + mPictureD->getPositionY()) - 130);
    }
    mMenuScene->setHeaderState(MenuScene::HeaderState::Sub, true);
    mMenuScene->setFooterState(MenuScene::FooterState::Sub, true);
    if (mTitle != nullptr)
        mTitle->setVisible(true);
    if (engine::Node* frame = mRoot->getChildByTag(kFrameTag)) {
        // Raises the frame by half the height of the details: 500 moves its centre from 640 to
        // 890. Without a window it stays in the middle.
        frame->setPosition(360, height / 2 + detailsHeight / 2);
        frame->setScale(1.0f, 1.2f);
    }
    for (int tag : {MenuScene::kLeftDoorTag, MenuScene::kRightDoorTag}) {
        if (engine::Node* door = mMenuScene->getChildByTag(tag))
            door->setVisible(true);
    }
    mIsTapEnabled = true;
}

bool MenuState_Chara_Evolution_Result::onDetailsTouchBegan(engine::Touch* touch) {
    if (mDetails == nullptr)
        return true;
    const engine::Rect hit = GrowthNodes::detailsTapArea(*mMenuScene, *mDetails);
    const engine::Vec2 point = mRoot->convertToNodeSpace(touch->getLocationInView());
    // A touch outside the area or before the details are shown is still claimed, but does nothing.
    if (hit.containsPoint(point) && mIsTapEnabled)
        goBack();
    return true;
}

void MenuState_Chara_Evolution_Result::goBack() {
    SoundManager::getInstance().playEffect("mn_m01");
    for (int tag : {MenuScene::kLeftDoorTag, MenuScene::kRightDoorTag}) {
        if (engine::Node* door = mMenuScene->getChildByTag(tag))
            door->setVisible(true);
    }
    // Goes back to the list and not to the confirmation, whose base has left the box.
    mMenuScene->changeState(MenuStateHistory::Back, MenuState::Chara_Evolution);
}

void MenuState_Chara_Evolution_Result::destroy() {
    *mAlive = false;
    // The records are dropped after the flag is cleared, so no timed step can still read them.
    mBeforeChara = nullptr;
    mAfterChara = nullptr;
    MenuStateBase::destroy();
}

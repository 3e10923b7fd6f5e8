/*
 * Plays the menu's door transitions: sliding the doors open with an effect, fading them out, and
 * fading them back in at their starting place. Doors and cover are children of the scene found by
 * tag on each call, and a missing one is skipped. The actions run on their own after a method
 * returns, so follow-up work belongs in the continuation. What triggers it differs: the end of the
 * effect, the end of the cover's fade, or the end of the right door's fade. fadeInDoorAnimation
 * also undoes the shift left by an opening.
 */
#include "menu/MenuScene.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/ss/Player.h"
#include "engine/ss/ResourceManager.h"
#include "ui/LayoutPoints.h"

namespace {

// The file name with its extension is what addData loads; the name without it is the key for the
// lookup and for the player.
constexpr const char* kEffectsPack = "m_effects.ssbp";
constexpr const char* kEffectsData = "m_effects";
constexpr const char* kOpenEffect = "mef0101";
constexpr float kBounceSeconds = 1.4f;
constexpr float kBounceShift = 30;
constexpr float kPauseSeconds = 0.1f;
constexpr float kSlideSeconds = 1.0f;
constexpr float kSlideRate = 2.0f;
constexpr float kEffectScale = 3.0f;
constexpr float kEffectScaleSeconds = 1.5f;
constexpr float kCoverFadeSeconds = 1.0f / 3;
constexpr float kDoorFadeOutSeconds = 1.0f;
constexpr float kCoverFadeOutSeconds = 1.5f;
constexpr float kCoverDarkenSeconds = 2.0f;
constexpr float kDoorFadeInSeconds = 0.5f;

// The door's way out: a bounce 30 to its side, a pause, then a slide of its own width.
engine::Action* openingOf(engine::Node* door, float side) {
    // Both moves aim at points counted from this start, so the slide does not add to the bounce. A
    // door at x 360 with width 400 and side -1 goes to 330, then to -40. The whole way takes 1.4 +
    // 0.1 + 1.0 = 2.5 s.
    const engine::Vec2 start = door->getPosition();
    const float width = door->getContentSize().width;
    return engine::Sequence::create(
        engine::EaseBounceOut::create(
            engine::MoveTo::create(kBounceSeconds, start + engine::Vec2(side * kBounceShift, 0))),
        engine::DelayTime::create(kPauseSeconds),
        engine::EaseOut::create(
            engine::MoveTo::create(kSlideSeconds, start + engine::Vec2(side * width, 0)),
            kSlideRate),
        nullptr);
}

}  // namespace

// The doors and the effect run side by side, and the continuation, which may be empty, waits for
// the effect and not for the doors.
void MenuScene::openDoorAnimation(const std::function<void()>& continuation) {
    engine::Node* cover = getChildByTag(kCoverTag);
    if (cover != nullptr) {
        cover->setVisible(true);
        cover->setColor(engine::Color3B::WHITE);
        cover->setOpacity(255);
    }
    if (engine::Node* left = getChildByTag(kLeftDoorTag))
        left->runAction(openingOf(left, -1));
    if (engine::Node* right = getChildByTag(kRightDoorTag))
        right->runAction(openingOf(right, 1));

    // The pack goes after each opening: a later opening in the same scene adds it again, or the
    // effect would never end.
    ss::ResourceManager* packs = ss::ResourceManager::getInstance();
    if (!packs->isDataKeyExists(kEffectsData))
        packs->addData(kEffectsPack);
    engine::Node* contents = getContentsSprite();
    ss::Player* effect = ss::Player::create();
    // The order of the tests matters: setData is reached only with a player at hand. On failure
    // the continuation runs at once, so the caller's flow goes on while the doors are still
    // moving.
    if (contents == nullptr || effect == nullptr || !effect->setData(kEffectsData)) {
        engine::log("MenuScene: the door effect cannot play");
        if (continuation)
            continuation();
        return;
    }
    // Played a single time, because the play-end callback that leads to the continuation needs an
    // animation that ends.
    effect->play(kOpenEffect, 1, 0);
    effect->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    const engine::Size size = contents->getContentSize();
    // Positions in the contents run downwards from 0, hence the negative y: a size of 720 by 1000
    // puts the effect at 360, -500.
    effect->setPosition(size.width / 2, -size.height / 2);
    effect->runAction(engine::ScaleTo::create(kEffectScaleSeconds, kEffectScale));
    effect->setPlayEndCallback([this, continuation](ss::Player* player) {
        auto completion = [continuation] {
            ss::ResourceManager::getInstance()->removeData(kEffectsPack);
            if (continuation)
                continuation();
        };
        // Looked up again because the callback comes much later. The completion is first in the
        // sequence, so the continuation does its work while the cover is still opaque, and the
        // fade then reveals the result.
        if (engine::Node* cover = getChildByTag(kCoverTag)) {
            cover->runAction(engine::Sequence::create(engine::CallFunc::create(completion),
                                                      engine::FadeOut::create(kCoverFadeSeconds),
                                                      nullptr));
        } else {
            completion();
        }
        player->removeFromParent();
    });
    contents->addChild(effect);
}

// The doors fade in 1 s and the cover in 1.5 s, and the continuation follows the cover. Without a
// cover it runs immediately, while the doors may still be fading. It is called unchecked, so it
// must not be empty.
void MenuScene::fadeOutDoorAnimation(const std::function<void()>& continuation) {
    for (const int tag : {kLeftDoorTag, kRightDoorTag}) {
        if (engine::Node* door = getChildByTag(tag))
            door->runAction(engine::FadeOut::create(kDoorFadeOutSeconds));
    }
    engine::Node* cover = getChildByTag(kCoverTag);
    if (cover == nullptr) {
        continuation();
        return;
    }
    cover->setVisible(true);
    cover->setOpacity(255);
    cover->runAction(engine::Sequence::create(engine::FadeOut::create(kCoverFadeOutSeconds),
                                              engine::CallFunc::create(continuation), nullptr));
}

// The continuation comes about 0.6 s after the call, once the right door has faded in, while the
// cover goes on darkening for 2 s. It must not be empty.
void MenuScene::fadeInDoorAnimation(const std::function<void()>& continuation) {
    if (engine::Node* cover = getChildByTag(kCoverTag)) {
        cover->setVisible(true);
        cover->setColor(engine::Color3B::BLACK);
        cover->runAction(engine::FadeTo::create(kCoverDarkenSeconds, 255));
    }
    const engine::Vec2 home = PointM(360, GameManager::getInstance().getSize().height / 2);
    for (const int tag : {kLeftDoorTag, kRightDoorTag}) {
        engine::Node* door = getChildByTag(tag);
        if (door == nullptr)
            continue;
        // Stopped before the door is placed, since a slide still running would carry it away from
        // home again.
        door->stopAllActions();
        door->setOpacity(0);
        door->setPosition(home);
    }
    if (engine::Node* left = getChildByTag(kLeftDoorTag)) {
        left->runAction(engine::Sequence::create(engine::DelayTime::create(kPauseSeconds),
                                                 engine::FadeIn::create(kDoorFadeInSeconds),
                                                 nullptr));
    }
    // The right door alone carries the sound and the continuation, so that each happens once.
    // Without it the continuation runs at once and there is no sound.
    engine::Node* right = getChildByTag(kRightDoorTag);
    if (right == nullptr) {
        continuation();
        return;
    }
    // The sound sits inside the spawn, so it starts together with the fade after the 0.1 s pause.
    right->runAction(engine::Sequence::create(
        engine::DelayTime::create(kPauseSeconds),
        engine::Spawn::create(
            engine::FadeIn::create(kDoorFadeInSeconds),
            engine::CallFunc::create([] { SoundManager::getInstance().playEffect("mn_m17"); }),
            nullptr),
        engine::CallFunc::create(continuation), nullptr));
}

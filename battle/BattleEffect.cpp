/*
 * Builds the effects for a chara's cursors, the traced move and the chain count, each as a small
 * node tree with an action sequence started on it. Arrows are found as children of the chara's
 * cursor holder, with the direction as tag, and a chara without a holder is skipped. Effects to be
 * taken away later hang under a tagged node of the parent, so the add and remove methods must be
 * given the same parent. Other pictures end their sequence with RemoveSelf, while endless actions
 * run until their node goes or is told to stop.
 */
#include "battle/BattleEffect.h"

#include "battle/BattleNodes.h"
#include "battle/Panel.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/ss/Player.h"
#include "framework/GroupSprite.h"
#include "framework/Math.h"
#include "framework/NumberSprite.h"
#include "framework/SpriteUtils.h"
#include "framework/StringUtils.h"
#include "ui/LayoutPoints.h"

#include <memory>

namespace {

// Also decides when the chain counter starts enlarged, so both effects mark the same chain counts.
constexpr int32_t kChainsPerRank = 5;
// Chains of 40 and more share the picture of rank 8.
constexpr int32_t kMaxChainRank = 8;

// The callback of an effect that several nodes could call, called by the first that gets there.
std::function<void()> once(const std::function<void()>& callback) {
    // An empty callback stays empty, so the caller can still test the result before calling it.
    if (!callback)
        return {};
    // Held by shared pointer because std::function copies its closure: all copies must see the
    // same flag, or each could fire once.
    auto pending = std::make_shared<bool>(true);
    return [pending, callback] {
        if (!*pending)
            return;
        *pending = false;
        // The flag is already down here, so a callback that leads back into this function does not
        // run twice.
        callback();
    };
}

}  // namespace

// The cursors start together and their sequences last equally long, so they end together, and the
// wrapper from once() lets only the first of them report.
void BattleEffect::createAndAddCursorAppearanceEffect(BattleChara* chara,
                                                      const std::function<void()>& callback) {
    engine::Node* holder = chara->getCursorSprite();
    if (holder == nullptr)
        return;
    // Wrapped once before the loop: a wrapper made for each cursor would have its own flag, and
    // the callback would run for each of them.
    const std::function<void()> first = once(callback);
    for (int32_t d = 0; d < BattleChara::kDirectionCount; ++d) {
        engine::Node* cursor = holder->getChildByTag(d);
        if (cursor == nullptr)
            continue;
        cursor->setOpacity(0);
        cursor->setScale(0);
        // The second ScaleTo goes from 1 to 1 and so is only a pause. The callback comes after
        // 14/60 + 10/60 = 0.4 s.
        cursor->runAction(engine::Sequence::create(
            engine::EaseQuadraticActionOut::create(
                engine::Spawn::create(engine::FadeTo::create(14.0f / 60, 255),
                                      engine::ScaleTo::create(14.0f / 60, 1.0f))),
            engine::ScaleTo::create(10.0f / 60, 1.0f), engine::CallFunc::create([first] {
                if (first)
                    first();
            })));
        // The burst is a sibling of the cursor and not its child, otherwise the cursor's starting
        // scale of 0 would shrink it away.
        ss::Player* burst = BattleNodes::createEffect("effects2", "ef020701", 32);
        burst->setPosition(cursor->getPosition());
        holder->addChild(burst);
    }
}

// Only the first burst carries the callback, so a chara without a critical cursor never calls it.
void BattleEffect::createAndAddCriticalCursorAppearanceEffect(
    BattleChara* chara, const std::function<void()>& callback) {
    engine::Node* holder = chara->getCursorSprite();
    if (holder == nullptr)
        return;
    bool firstBurst = true;
    for (int32_t d = 0; d < BattleChara::kDirectionCount; ++d) {
        const auto direction = static_cast<BattleChara::Direction>(d);
        engine::Node* cursor = holder->getChildByTag(d);
        // The null test stands first, so the cursor data is read only for directions that have an
        // arrow.
        if (cursor == nullptr ||
            chara->getCursorData(direction)->getCursorType() != BattleChara::CRITICAL)
            continue;
        ss::Player* burst = BattleNodes::createEffect("effects2", "ef020702", 31.1f);
        burst->setPosition(cursor->getPosition());
        if (firstBurst && callback) {
            // The callback runs before the removal, because removing the player could destroy it
            // together with the closure that holds the callback.
            burst->setPlayEndCallback([callback](ss::Player* ended) {
                callback();
                ended->removeFromParent();
            });
        }
        firstBurst = false;
        holder->addChild(burst);
    }
}

// Each direction gets an arm at the chara's centre that carries the rotation, so the same straight
// motion along the arm's y axis serves all directions. Remove a shown effect before adding
// another, since the removal takes one container by its tag.
void BattleEffect::createAndAddBigCursorEffect(engine::Node* parent, BattleChara* chara) {
    engine::Node* container = engine::Node::create();
    container->setCascadeOpacityEnabled(true);
    container->setPosition(BattleNodes::centreOf(chara));
    container->setTag(kBigCursorTag);
    parent->addChild(container);
    for (int32_t d = 0; d < BattleChara::kDirectionCount; ++d) {
        const auto direction = static_cast<BattleChara::Direction>(d);
        // Goes by the cursor data and not by the arrow nodes, so the effect does not need the
        // chara's cursor holder.
        if (!chara->getCursorData(direction)->getExists())
            continue;
        engine::Node* arm = engine::Node::create();
        arm->setCascadeOpacityEnabled(true);
        arm->setRotation(static_cast<float>(BattleChara::getDirectionAngle(direction) + 90));
        container->addChild(arm);
        engine::Sprite* arrow = BattleNodes::createFrameSprite("ef010201_01.png");
        arrow->setBlendFunc(engine::BlendFunc::ADDITIVE);
        arrow->setGlobalZOrder(126);
        arrow->setOpacity(153);
        arrow->setPosition(0, 50);
        arm->addChild(arrow);
        // A round ends at (0, 170) with opacity 0, so the first two steps, which take no time, put
        // the arrow back to (0, 50) and full opacity before it shoots out again. One round takes
        // 26/60 s.
        arrow->runAction(BattleNodes::endless(engine::Sequence::create(
            engine::Place::create(engine::Vec2(0, 50)), engine::FadeTo::create(0, 255),
            engine::MoveTo::create(12.0f / 60, engine::Vec2(0, 150.8f)),
            engine::Spawn::create(engine::FadeTo::create(14.0f / 60, 0),
                                  engine::EaseQuadraticActionOut::create(
                                      engine::MoveTo::create(14.0f / 60, engine::Vec2(0, 170)))))));
    }
}

// The arms, the arrows and their endless actions go with the container.
void BattleEffect::removeBigCursorEffect(engine::Node* parent) {
    vlt::SpriteUtils::removeFromParent(parent->getChildByTag(kBigCursorTag));
}

// Needs stopCursorFadeAnimation afterwards: the blinking never ends by itself and the dimmed
// holders stay at 127. Without that stop, a second call would leave two actions setting the same
// opacity.
void BattleEffect::playCursorFadeAnimation(Panel* panel, CellPosition cell) {
    for (int32_t index = 0; index < TeamData::kCellCount; ++index) {
        engine::Node* holder = panel->getChara(CellPosition(index))->getCursorSprite();
        if (holder == nullptr)
            continue;
        if (index == cell.getIndex()) {
            // Blinks once in 16/60 + 14/60 = 0.5 s. The fade of length 0 makes the first round
            // start dark like the later ones.
            holder->runAction(BattleNodes::endless(engine::Sequence::create(
                engine::FadeTo::create(0, 0),
                engine::EaseSineIn::create(engine::FadeTo::create(16.0f / 60, 255)),
                engine::EaseQuadraticActionIn::create(engine::FadeTo::create(14.0f / 60, 0)))));
        } else {
            holder->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.0f),
                engine::EaseSineOut::create(engine::FadeTo::create(2.0f, 127))));
        }
    }
}

void BattleEffect::stopCursorFadeAnimation(Panel* panel) {
    for (int32_t index = 0; index < TeamData::kCellCount; ++index) {
        engine::Node* holder = panel->getChara(CellPosition(index))->getCursorSprite();
        if (holder == nullptr)
            continue;
        // Stopping leaves the opacity wherever the fade had got to, so it is set back by hand. Any
        // other action on the holder ends here too.
        holder->stopAllActions();
        holder->setOpacity(255);
    }
}

// A round is 2 s of rest and four steps of 10/60 s, about 2.67 s. It ends at scale 1.08 and not at
// 1, so from the second round on the chara rests slightly enlarged, and whoever stops the action
// has to reset the scale.
void BattleEffect::playTsunTsunAnimation(BattleChara* chara) {
    engine::Node* charaNode = chara->getCharaSprite();
    if (charaNode == nullptr)
        return;
    engine::Vector<engine::FiniteTimeAction*> steps;
    steps.pushBack(engine::DelayTime::create(2.0f));
    for (float scale : {1.12f, 1.08f, 1.12f, 1.08f})
        steps.pushBack(engine::EaseSineIn::create(engine::ScaleTo::create(10.0f / 60, scale)));
    charaNode->runAction(BattleNodes::endless(engine::Sequence::create(steps)));
}

// The trail hangs on the parent and takes only its starting point from the chara, so it stays
// there when the chara moves on.
void BattleEffect::createAndAddMoveEffect(engine::Node* parent, BattleChara* chara,
                                          BattleChara::Direction direction) {
    ss::Player* trail = BattleNodes::createEffect("effects2", "ef020102", 100);
    trail->setPosition(BattleNodes::centreOf(chara));
    trail->setRotation(static_cast<float>(BattleChara::getDirectionAngle(direction) - 90));
    trail->setScale(2.0f);
    parent->addChild(trail);
}

void BattleEffect::createAndAddTouchCriticalEffext(engine::Node* parent, BattleChara* chara) {
    ss::Player* burst = BattleNodes::createEffect("effects2", "ef020601", 109);
    // World coordinates can be used as a position in the parent only because the parent's origin
    // is the screen origin. Without a chara node the burst keeps the position it was created with.
    if (engine::Node* root = chara->getSprite())
        burst->setPosition(root->convertToWorldSpace(engine::Vec2(0, -80)));
    parent->addChild(burst);
}

// Plays on a separate picture, so the chara's own arrows can be rebuilt meanwhile. The order at
// the end is fixed: the real arrow is shown again, the callback runs, the picture goes. The
// callback comes after 70/60 s for a fly-in, 48/60 s for a pop-up and 28/60 s for a use-up.
void BattleEffect::createAndAddReviveCursorEffect(engine::Node* parent, BattleChara* chara,
                                                  BattleChara::Direction direction,
                                                  BattleChara::CursorType cursorType,
                                                  const std::function<void()>& callback,
                                                  BattleScene::ReviceCursorType kind) {
    const char* picture = "ui010601_01.png";
    switch (cursorType) {
        case BattleChara::CRITICAL:
            picture = "ui010602_01.png";
            break;
        case BattleChara::LASTING_ONCE:
            picture = "ui010601_02.png";
            break;
        case BattleChara::LASTING_TWICE:
            picture = "ui010601_03.png";
            break;
        default:
            break;
    }
    // The chara's own arrow of that direction, looked up anew as the arrows are rebuilt.
    auto realCursor = [chara, direction]() -> engine::Node* {
        engine::Node* holder = chara->getCursorSprite();
        return holder != nullptr ? holder->getChildByTag(direction) : nullptr;
    };
    const bool popUp = kind == BattleScene::REVIVE_CURSOR_POP_UP;
    if (popUp) {
        // The real arrow is hidden while the picture grows in its place, otherwise both would be
        // seen.
        if (engine::Node* cursor = realCursor())
            cursor->setVisible(false);
    }

    // Made on first need and kept: the pictures remove themselves, and the next call uses the same
    // container again.
    engine::Node* container = parent->getChildByTag(kReviveCursorTag);
    if (container == nullptr) {
        container = engine::Node::create();
        container->setTag(kReviveCursorTag);
        parent->addChild(container);
    }
    engine::Sprite* sprite = BattleNodes::createFrameSprite(picture);
    sprite->setGlobalZOrder(107);
    sprite->setPosition(BattleNodes::centreOf(chara) + BattleChara::getCursorPosition(direction));
    // Relies on the numeric values of the directions, 45 degrees apart: direction 2 gives -90.
    sprite->setRotation(static_cast<float>(direction) * -45.0f);
    container->addChild(sprite);

    engine::Vector<engine::FiniteTimeAction*> steps;
    switch (kind) {
        case BattleScene::REVIVE_CURSOR_FLY_IN:
        case BattleScene::REVIVE_CURSOR_FLY_IN_AGAIN:
            sprite->setScale(5.0f);
            steps.pushBack(
                engine::EaseCubicActionIn::create(engine::ScaleTo::create(16.0f / 60, 1.0f)));
            steps.pushBack(engine::DelayTime::create(4.0f / 60));
            // The picture lands fully opaque, then drops at once to 120, so it is already faint
            // when it widens again.
            steps.pushBack(engine::FadeTo::create(0, 120));
            steps.pushBack(engine::EaseSineOut::create(engine::Spawn::create(
                engine::FadeTo::create(50.0f / 60, 0), engine::ScaleTo::create(50.0f / 60, 5.0f))));
            break;
        case BattleScene::REVIVE_CURSOR_POP_UP:
            sprite->setScale(0);
            steps.pushBack(
                engine::EaseQuadraticActionOut::create(engine::ScaleTo::create(28.0f / 60, 1.4f)));
            steps.pushBack(engine::ScaleTo::create(20.0f / 60, 1.0f));
            break;
        case BattleScene::REVIVE_CURSOR_USE_UP:
            steps.pushBack(engine::DelayTime::create(14.0f / 60));
            steps.pushBack(engine::FadeTo::create(14.0f / 60, 0));
            break;
        // A kind without an animation adds no steps, so the callback and the removal follow at
        // once.
        default:
            break;
    }
    if (popUp) {
        // Runs 48/60 s after the start and reaches the arrow through the plain chara pointer, so
        // the chara must outlive the picture.
        steps.pushBack(engine::CallFunc::create([realCursor] {
            if (engine::Node* cursor = realCursor())
                cursor->setVisible(true);
        }));
    }
    if (callback)
        steps.pushBack(engine::CallFunc::create(callback));
    // Stays last, as it takes away the node that runs this sequence.
    steps.pushBack(engine::RemoveSelf::create());
    sprite->runAction(engine::Sequence::create(steps));
}

// The counter starts 20 below its place, rises to 10 above it and settles, in 12/60 = 0.2 s.
void BattleEffect::createAndAddTouchChainEffect(engine::Node* parent, Panel* panel,
                                                int32_t chainCount) {
    // The old counter goes first, so that the tag stands for one counter only.
    vlt::SpriteUtils::removeFromParent(parent->getChildByTag(kTouchChainTag));
    const engine::Vec2 base =
        BattleNodes::centreOf(panel->getChara(CellPosition(1, 0))) + engine::Vec2(0, 110);
    vlt::GroupSprite* counter = vlt::GroupSprite::create(vlt::GroupSprite::ROW_BOTTOM);
    counter->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    counter->setCascadeOpacityEnabled(true);
    counter->setGlobalZOrder(96);
    counter->setPosition(base + engine::Vec2(0, -20));
    // Chain 10 leaves no remainder and starts large at 1.3, then shrinks to 1; chain 7 leaves 2,
    // starts at 0.8 and grows to 1.
    counter->setScale(chainCount % kChainsPerRank == 0 ? 1.3f : 0.8f);
    counter->setTag(kTouchChainTag);
    parent->addChild(counter);
    counter->addSprite(vlt::NumberSprite::create(chainCount, "gf011101_%02d.png", 0),
                       engine::Vec2::ZERO);
    counter->addSprite(BattleNodes::createFrameSprite("gf011102_01.png"), engine::Vec2::ZERO);
    counter->runAction(engine::Sequence::create(
        engine::EaseSineIn::create(
            engine::Spawn::create(engine::MoveTo::create(8.0f / 60, base + engine::Vec2(0, 10)),
                                  engine::ScaleTo::create(8.0f / 60, 1.0f))),
        engine::EaseSineOut::create(engine::MoveTo::create(4.0f / 60, base))));
}

void BattleEffect::removeTouchChainEffect(engine::Node* parent) {
    // The tag is looked up when the second is over, so a counter added in between is the one
    // removed. The wait runs on the parent: stopping the parent's actions cancels the removal.
    parent->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([parent] {
            vlt::SpriteUtils::removeFromParent(parent->getChildByTag(kTouchChainTag));
        })));
}

void BattleEffect::createAndAddChainRankTextEffect(engine::Node* parent, int32_t chainCount) {
    // Also keeps the rank at 1 or more, so a picture numbered 00 is never asked for.
    if (chainCount < kChainsPerRank)
        return;
    // Integer division drops the rest: 13 chains give rank 2, and 45 give 9, which is cut to 8.
    const int32_t rank = vlt::Math::min(chainCount / kChainsPerRank, kMaxChainRank);
    engine::Sprite* text =
        BattleNodes::createFrameSprite(vlt::StringUtils::format("gf011103_%02d.png", {rank}));
    text->setGlobalZOrder(93);
    text->setPosition(PointM(360, 610));
    text->setScale(1.1f);
    parent->addChild(text);
    // Leaves by itself after 80/60 s. It has no tag, so a new text does not replace the one
    // before.
    text->runAction(engine::Sequence::create(
        engine::EaseQuinticActionOut::create(engine::Spawn::create(
            engine::MoveTo::create(0.5f, PointM(360, 640)), engine::ScaleTo::create(0.5f, 1.0f))),
        engine::DelayTime::create(50.0f / 60), engine::RemoveSelf::create()));
}

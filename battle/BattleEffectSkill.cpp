/*
 * Marks leader and friend cells, announces ready skills, closes a route with a burst and supplies
 * the motion of board items. Both kinds of ready skill share the ring and label helpers below: a
 * caller plays ringPulse once or in a loop, and hands addReadyLabel the steps that close the
 * label's sequence. Leader marks and chain skill rings sit in tagged containers and are removed
 * through the same parent, while the stock skill sign lives on the chara's element icon. The item
 * animations are only returned, and the caller has to run them.
 */
#include "app/SoundManager.h"
#include "battle/BattleEffect.h"
#include "battle/BattleNodes.h"
#include "battle/Panel.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "framework/SpriteUtils.h"

namespace {

// Where the glow of a stock skill sits on the element icon: the centre of the icon's picture.
engine::Vec2 elementIconCentre() {
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui010201_01.png");
    // Without the frame the glow sits at the icon's origin.
    if (frame == nullptr)
        return engine::Vec2::ZERO;
    return engine::Vec2(frame->getOriginalSize().width / 2, frame->getOriginalSize().height / 2);
}

// As a child of the icon the glow grows and shrinks with it and goes when the icon's children are
// removed. It starts transparent, so it shows only once the caller runs a fade on it.
engine::Sprite* createElementIconGlow(engine::Node* icon) {
    engine::Sprite* glow = BattleNodes::createFrameSprite("ui010202_01.png");
    glow->setGlobalZOrder(30);
    glow->setOpacity(0);
    glow->setPosition(elementIconCentre());
    icon->addChild(glow);
    return glow;
}

// The ring of a ready skill: anchor centre, additive, level 97, at position.
engine::Sprite* createRing(const engine::Vec2& position) {
    engine::Sprite* ring = BattleNodes::createFrameSprite("ef010103_01.png");
    ring->setBlendFunc(engine::BlendFunc::ADDITIVE);
    ring->setGlobalZOrder(97);
    ring->setPosition(position);
    return ring;
}

// The ring widens twice while it fades: to 60 at scale 2.0, then to 0 at scale 2.5.
engine::FiniteTimeAction* ringPulse() {
    // Lasts 40/60 s and leaves the ring at opacity 0 and scale 2.5, so a caller that loops it has
    // to reset both.
    return engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(20.0f / 60, 60),
                              engine::ScaleTo::create(20.0f / 60, 2.0f)),
        engine::Spawn::create(engine::FadeTo::create(20.0f / 60, 0),
                              engine::ScaleTo::create(20.0f / 60, 2.5f)));
}

// The label of a ready skill, added to parent at the chara's centre at scale 2.0: it shrinks
// in, swells, waits and rises as it fades; then the steps that follow.
void addReadyLabel(engine::Node* parent, const BattleChara* chara, const std::string& frame,
                   engine::Vector<engine::FiniteTimeAction*> after) {
    const engine::Vec2 centre = BattleNodes::centreOf(chara);
    engine::Sprite* label = BattleNodes::createFrameSprite(frame);
    label->setGlobalZOrder(97.1f);
    label->setPosition(centre);
    label->setScale(2.0f);
    parent->addChild(label);
    engine::Vector<engine::FiniteTimeAction*> steps;
    steps.pushBack(engine::ScaleTo::create(8.0f / 60, 1.0f));
    steps.pushBack(engine::EaseSineOut::create(engine::ScaleTo::create(22.0f / 60, 1.4f)));
    steps.pushBack(engine::DelayTime::create(0.5f));
    steps.pushBack(
        engine::Spawn::create(engine::FadeTo::create(10.0f / 60, 0),
                              engine::MoveTo::create(10.0f / 60, centre + engine::Vec2(0, 30))));
    // Appended to the same sequence, so the caller's steps run 8/60 + 22/60 + 30/60 + 10/60 =
    // 70/60 s after the start, when the label has faded out.
    for (engine::FiniteTimeAction* step : after)
        steps.pushBack(step);
    label->runAction(engine::Sequence::create(steps));
}

}  // namespace

void BattleEffect::createAndAddLeaderEffect(engine::Node* parent, Panel* panel) {
    // A second call leaves the shown marks as they are, even if the charas have changed; to draw
    // them anew, call removeLeaderEffect first.
    if (parent->getChildByTag(kLeaderTag) != nullptr)
        return;
    engine::Node* container = engine::Node::create();
    container->setTag(kLeaderTag);
    parent->addChild(container);
    for (int32_t x = 0; x < 3; ++x) {
        for (int32_t y = 0; y < 3; ++y) {
            const BattleChara* chara = panel->getChara(CellPosition(x, y));
            const bool leader = chara->getType() == TeamData::Type::Leader;
            // A leader is marked whoever owns it, and a friend's chara whatever its type.
            if (!leader && chara->getOwnerType() != CharaOwnerType::Friend)
                continue;
            const engine::Vec2 centre = BattleNodes::centreOf(chara);
            engine::Sprite* glow = BattleNodes::createFrameSprite("ef010401_01.png");
            glow->setGlobalZOrder(103);
            glow->setOpacity(0);
            glow->setPosition(centre);
            glow->setScale(1.3f);
            container->addChild(glow);
            // The first step sets the scale back from 1.368, where the round before ended, while
            // the glow is transparent. A round lasts 16/60 + 48/60 = 64/60 s.
            glow->runAction(BattleNodes::endless(engine::Sequence::create(
                engine::ScaleTo::create(0, 1.14f),
                engine::EaseQuadraticActionIn::create(engine::FadeTo::create(16.0f / 60, 255)),
                engine::EaseSineOut::create(
                    engine::Spawn::create(engine::FadeTo::create(48.0f / 60, 0),
                                          engine::ScaleTo::create(48.0f / 60, 1.368f))))));

            // The leader test decides first: a friend's chara that is also the leader gets the
            // leader picture.
            engine::Sprite* label =
                BattleNodes::createFrameSprite(leader ? "gf010505_01.png" : "gf010506_01.png");
            label->setGlobalZOrder(104);
            label->setOpacity(0);
            label->setPosition(centre);
            container->addChild(label);
            // 16/60 + 28/60 + 20/60 is again 64/60 s, so label and glow stay in step. Both start
            // and end transparent, so the loop shows no jump.
            label->runAction(BattleNodes::endless(engine::Sequence::create(
                engine::EaseCircleActionIn::create(engine::FadeTo::create(16.0f / 60, 255)),
                engine::DelayTime::create(28.0f / 60), engine::FadeTo::create(20.0f / 60, 0))));
        }
    }
}

void BattleEffect::removeLeaderEffect(engine::Node* parent) {
    vlt::SpriteUtils::removeFromParent(parent->getChildByTag(kLeaderTag));
}

// The callback hangs on the label and not on the ring or the icon, so it comes after 70/60 s even
// for a chara without an element icon.
void BattleEffect::createAndAddStockSkillOKEffect(engine::Node* parent, BattleChara* chara,
                                                  const std::function<void()>& callback) {
    engine::Sprite* ring = createRing(BattleNodes::centreOf(chara));
    parent->addChild(ring);
    // Here the pulse plays once and the ring then removes itself.
    ring->runAction(engine::Sequence::create(ringPulse(), engine::RemoveSelf::create()));

    engine::Vector<engine::FiniteTimeAction*> after;
    if (callback)
        after.pushBack(engine::CallFunc::create(callback));
    // Follows the callback, as it takes away the label that runs these steps.
    after.pushBack(engine::RemoveSelf::create());
    addReadyLabel(parent, chara, "gf011002_01.png", after);

    engine::Node* icon = chara->getElementIconSprite();
    if (icon == nullptr)
        return;
    // Icon, glow and ring each take 40/60 s, so they swell and fade as one.
    icon->runAction(engine::Sequence::create(engine::ScaleTo::create(20.0f / 60, 1.4f),
                                             engine::ScaleTo::create(20.0f / 60, 1.0f)));
    createElementIconGlow(icon)->runAction(engine::Sequence::create(
        engine::EaseSineIn::create(engine::FadeTo::create(20.0f / 60, 255)),
        engine::EaseSineOut::create(engine::FadeTo::create(20.0f / 60, 0))));
}

// A weaker and endless form of the icon part of createAndAddStockSkillOKEffect: scale 1.2 instead
// of 1.4, glow 127 instead of 255. Each call adds a glow and a loop of its own, so end it with
// removeStockSkillSignEffect before starting it again.
void BattleEffect::createAndAddStockSkillSignEffect(engine::Node*, BattleChara* chara) {
    engine::Node* icon = chara->getElementIconSprite();
    if (icon == nullptr)
        return;
    icon->runAction(BattleNodes::endless(engine::Sequence::create(
        engine::ScaleTo::create(20.0f / 60, 1.2f), engine::ScaleTo::create(20.0f / 60, 1.0f))));
    // Has the same 20/60 s halves as the icon's pulse, so the glow is brightest when the icon is
    // largest.
    createElementIconGlow(icon)->runAction(BattleNodes::endless(engine::Sequence::create(
        engine::EaseSineIn::create(engine::FadeTo::create(20.0f / 60, 127)),
        engine::EaseSineOut::create(engine::FadeTo::create(20.0f / 60, 0)))));
}

void BattleEffect::removeStockSkillSignEffect(BattleChara* chara) {
    engine::Node* icon = chara->getElementIconSprite();
    if (icon == nullptr)
        return;
    icon->stopAllActions();
    // The pulse can be stopped anywhere between 1 and 1.2, so the scale is set back by hand.
    icon->setScale(1.0f);
    // Takes every child of the icon, not only the glow, so nothing else that should last may hang
    // there.
    vlt::SpriteUtils::removeAllChildren(icon);
}

void BattleEffect::createAndAddChainSkillOKEffect(engine::Node* parent, BattleChara* chara) {
    engine::Node* container = parent->getChildByTag(kChainSkillOKTag);
    // The first ready chara creates the container, and the rings of later ones join it.
    if (container == nullptr) {
        container = engine::Node::create();
        container->setTag(kChainSkillOKTag);
        parent->addChild(container);
    }
    engine::Sprite* ring = createRing(BattleNodes::centreOf(chara));
    container->addChild(ring);
    // The two steps of length 0 bring the ring back to full opacity and scale 1, otherwise the
    // second round would start invisible and wide.
    ring->runAction(BattleNodes::endless(engine::Sequence::create(
        ringPulse(),
        engine::Spawn::create(engine::FadeTo::create(0, 255), engine::ScaleTo::create(0, 1.0f)))));
    // The label goes to the parent and not into the container, so removeChainSkillOKEffect does
    // not cut it short.
    addReadyLabel(parent, chara, "gf011002_02.png", {});
}

// Ends the rings of all charas together; there is no removal for a single one.
void BattleEffect::removeChainSkillOKEffect(engine::Node* parent) {
    vlt::SpriteUtils::removeFromParent(parent->getChildByTag(kChainSkillOKTag));
}

void BattleEffect::createAndAddFinishEffect(engine::Node* parent, BattleChara* chara,
                                            bool withChainSkill,
                                            const std::function<void()>& callback) {
    // Doubles the whole size range: the burst grows from 2 to 6.5 without a chain skill and from 4
    // to 13 with one.
    const float s = withChainSkill ? 2.0f : 1.0f;
    engine::Sprite* burst = BattleNodes::createFrameSprite("ef010301_01.png");
    burst->setBlendFunc(engine::BlendFunc::ADDITIVE);
    // Needed for the second copy, which has no fade of its own and takes its opacity from the
    // burst.
    burst->setCascadeOpacityEnabled(true);
    burst->setGlobalZOrder(126);
    burst->setPosition(BattleNodes::centreOf(chara));
    burst->setScale(2 * s);
    parent->addChild(burst);
    if (withChainSkill) {
        // A second copy over the first doubles its brightness.
        engine::Sprite* copy = BattleNodes::createFrameSprite("ef010301_01.png");
        // A child's origin is the lower left corner of its parent, so this anchor at (0, 0) makes
        // the copy cover the burst exactly. It then turns and grows with it.
        copy->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        copy->setBlendFunc(engine::BlendFunc::ADDITIVE);
        copy->setGlobalZOrder(126);
        copy->setPosition(0, 0);
        burst->addChild(copy);
        SoundManager::getInstance().playEffect("bt_m45");
    } else {
        SoundManager::getInstance().playEffect("bt_m10");
    }
    engine::Vector<engine::FiniteTimeAction*> steps;
    // Turns 30 degrees in 0.5 s and another 30 in the last 10/60 s, so the burst spins faster as
    // it vanishes. The callback comes after 40/60 s.
    steps.pushBack(engine::EaseCircleActionOut::create(
        engine::Spawn::create(engine::FadeTo::create(0.5f, 60), engine::RotateTo::create(0.5f, 30),
                              engine::ScaleTo::create(0.5f, 6.5f * s))));
    steps.pushBack(engine::Spawn::create(engine::FadeTo::create(10.0f / 60, 0),
                                         engine::RotateTo::create(10.0f / 60, 60)));
    if (callback)
        steps.pushBack(engine::CallFunc::create(callback));
    steps.pushBack(engine::RemoveSelf::create());
    burst->runAction(engine::Sequence::create(steps));
}

// Animates a node newly made by the chara, so the growing and fading do not touch the one on the
// board.
void BattleEffect::createAndAddReplayCharaEffect(engine::Node* parent, BattleChara* chara,
                                                 int32_t chainCount) {
    const int32_t index = chara->getCellPosition().getIndex();
    // The number passed after the centre differs from cell to cell: index 4 gives 37.
    engine::Node* copy =
        chara->createSprite(BattleNodes::centreOf(chara), static_cast<float>(33 + index), -1,
                            chara->chainSkillAvailable(chainCount), chainCount);
    parent->addChild(copy);
    copy->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::Spawn::create(engine::ScaleTo::create(0.5f, 1.2f),
                                                          engine::FadeTo::create(0.5f, 0))),
        engine::RemoveSelf::create()));
}

// Stretches in height and width by turns, less each time: height 1.3, width 1.2, height 1.1, width
// 1.1. It ends at scale 1 and rests for 70/60 s, so it can be repeated without a jump; one round
// takes 95/60 s.
engine::FiniteTimeAction* BattleEffect::getCureSItemAnimation() {
    constexpr float kStep = 5.0f / 60;
    return engine::Sequence::create(
        engine::ScaleTo::create(kStep, 1.0f, 1.3f), engine::ScaleTo::create(kStep, 1.2f, 1.0f),
        engine::ScaleTo::create(kStep, 1.0f, 1.1f), engine::ScaleTo::create(kStep, 1.1f, 1.0f),
        engine::ScaleTo::create(kStep, 1.0f, 1.0f), engine::DelayTime::create(70.0f / 60));
}

// Slower and flatter than the small cure. The six stretches take 60/60 s; the last step needs
// another second to bring the width from 1.05 back to 1 and so serves as the pause.
engine::FiniteTimeAction* BattleEffect::getCureLItemAnimation() {
    return engine::Sequence::create(engine::ScaleTo::create(5.0f / 60, 1.0f, 1.2f),
                                    engine::ScaleTo::create(10.0f / 60, 1.1f, 1.0f),
                                    engine::ScaleTo::create(10.0f / 60, 1.0f, 1.15f),
                                    engine::ScaleTo::create(10.0f / 60, 1.05f, 1.0f),
                                    engine::ScaleTo::create(15.0f / 60, 1.0f, 1.1f),
                                    engine::ScaleTo::create(10.0f / 60, 1.05f, 1.0f),
                                    engine::ScaleTo::create(1.0f, 1.0f, 1.0f));
}

// Swings like a pendulum: the ease out slows the item towards 8 degrees on either side, and the
// ease in lets it start slowly from there. Four steps of 50/60 s take about 3.33 s and end upright
// at scale 0.84, from where the next round can go on.
engine::FiniteTimeAction* BattleEffect::getQuickItemAnimation() {
    constexpr float kStep = 50.0f / 60;
    auto tilt = [](float angle, float scale) {
        return engine::Spawn::create(engine::RotateTo::create(kStep, angle),
                                     engine::ScaleTo::create(kStep, scale));
    };
    return engine::Sequence::create(engine::EaseQuadraticActionOut::create(tilt(-8, 0.8f)),
                                    engine::EaseQuadraticActionIn::create(tilt(0, 0.84f)),
                                    engine::EaseQuadraticActionOut::create(tilt(8, 0.8f)),
                                    engine::EaseQuadraticActionIn::create(tilt(0, 0.84f)));
}

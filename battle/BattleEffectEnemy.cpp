/*
 * Shows enemies appearing, attacking, speaking and taking damage, and shakes a chara on its cell.
 * Motion of an enemy or chara runs on that owner's own nodes, and each such method returns without
 * effect when the node is null. Hits, damage numbers and balloons are new nodes under the parent.
 * Each course of motion is laid down as actions during the call, so nothing here has to be called
 * again while it plays.
 */
#include "app/SoundManager.h"
#include "battle/BattleEffect.h"
#include "battle/BattleNodes.h"
#include "battle/Enemy.h"
#include "data/CalcData.h"
#include "data/ColorData.h"
#include "data/Int32Arithmetic.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ss/Player.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/Math.h"
#include "framework/MultiLineLabel.h"
#include "framework/NumberSprite.h"
#include "framework/SpriteUtils.h"
#include "framework/StringUtils.h"
#include "ui/LayoutPoints.h"

#include <cstddef>
#include <iterator>

namespace {

// The damage number counts up to the damage in this many steps.
constexpr int kDamageSteps = 8;

}  // namespace

// An enemy without a root node returns before the callback is queued, so a caller must not wait
// for it in that case.
void BattleEffect::playEnemyAppearanceAnimation(Enemy* enemy,
                                                const std::function<void()>& callback) {
    engine::Node* root = enemy->getSprite();
    if (root == nullptr)
        return;
    root->setOpacity(0);
    engine::FiniteTimeAction* fade =
        engine::EaseQuadraticActionOut::create(engine::FadeTo::create(20.0f / 60, 255));
    // Keeps an empty function out of the sequence.
    if (callback)
        root->runAction(engine::Sequence::create(fade, engine::CallFunc::create(callback)));
    else
        root->runAction(fade);
}

// The function type chooses the animation and sound series, and the element is worked into the
// names: type 2 with element 1 gives "ef030201_01" and "bt_m40". Other types return before
// anything is created, so they are silent as well.
void BattleEffect::createAndAddEnemyHitEffect(engine::Node* parent, const engine::Vec2& position,
                                              int32_t element, int32_t funcType) {
    const char* animation = nullptr;
    std::string sound;
    switch (funcType) {
        case 0:
            animation = "ef0301%02d_01";
            sound = vlt::StringUtils::format("bt_m%02d", {element + 27});
            break;
        case 2:
            animation = "ef0302%02d_01";
            sound = vlt::StringUtils::format("bt_m%02d", {element + 39});
            break;
        case 3:
            animation = "ef0303%02d_01";
            sound = vlt::StringUtils::format("bt_m%02d", {element + 32});
            break;
        // The one type whose sound does not depend on the element.
        case 4:
            animation = "ef0304%02d_01";
            sound = "bt_m39";
            break;
        default:
            return;
    }
    ss::Player* hit =
        BattleNodes::createEffect("effects3", vlt::StringUtils::format(animation, {element}), 12);
    hit->setPosition(position);
    parent->addChild(hit);
    SoundManager::getInstance().playEffect(sound);
}

// Two nested nodes share the motion: outer drifts, fades and carries the colour, inner only scales
// by the element rate. The number and the critical mark hang on inner and so follow both.
void BattleEffect::createAndAddEnemyDamageEffect(engine::Node* parent, const engine::Vec2& position,
                                                 Element attackingElement, Element enemyElement,
                                                 int32_t damage, bool critical, int32_t order) {
    const engine::Color3B color = ColorData::getSTColor(attackingElement);
    engine::Node* outer = engine::Node::create();
    // Without the cascade flags on both nodes, the colour and opacity set on outer would not reach
    // the figures.
    outer->setCascadeColorEnabled(true);
    outer->setCascadeOpacityEnabled(true);
    outer->setColor(color);
    outer->setPosition(position);
    parent->addChild(outer);
    engine::Node* inner = engine::Node::create();
    inner->setCascadeColorEnabled(true);
    inner->setCascadeOpacityEnabled(true);
    outer->addChild(inner);

    // Order 3 gives level 45; the critical mark takes its level from this one.
    const float z = static_cast<float>(42 + order);
    // Created with the final damage, so that the critical mark can be placed by its height. It
    // stays hidden until the first step sets the starting value, or the final figure would show
    // before the count.
    vlt::NumberSprite* number = vlt::NumberSprite::create(damage, BattleNodes::kFigureFrames, 0);
    number->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    number->setGlobalZOrder(z);
    number->setVisible(false);
    inner->addChild(number);
    if (critical) {
        engine::Sprite* mark = BattleNodes::createFrameSprite("gf010308_01.png");
        mark->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        mark->setGlobalZOrder(BattleNodes::levelAbove(z, 0.1));
        mark->setPosition(0, number->getContentSize().height / 2);
        inner->addChild(mark);
        // Tints outer, so number and mark blink together. It can run beside the drift below, which
        // changes position and opacity but not colour.
        outer->runAction(BattleNodes::endless(engine::Sequence::create(
            engine::TintTo::create(0.1f, 255, 255, 255), engine::TintTo::create(0.1f, color))));
    }

    vlt::Math& math = vlt::Singleton<vlt::Math>::getInstance();
    const float angle = math.frand(0, 360);
    const float r = math.frand(0.5f, 0.75f);
    // The count starts at 50 to 75 percent of the damage, chosen at random for each number.
    const int32_t start = Int32Arithmetic::truncate(static_cast<double>(damage) * r);
    engine::Vector<engine::FiniteTimeAction*> steps;
    // Divides by 7 for 8 steps, so the first shows start and the last exactly the damage. With
    // damage 1000 and start 500 it shows 500, 571, 642 and so on up to 928 and 1000.
    for (int i = 0; i < kDamageSteps; ++i) {
        // In 64 bits, so that seven times the rise cannot overflow for a huge damage.
        const auto shown = static_cast<int32_t>(start + static_cast<int64_t>(i) *
                                                            (static_cast<int64_t>(damage) - start) /
                                                            (kDamageSteps - 1));
        // The plain pointer holds because the steps run on outer, and number is below it in the
        // same tree.
        steps.pushBack(engine::CallFunc::create([number, shown] {
            number->setValue(shown, 0);
            number->setVisible(true);
        }));
        steps.pushBack(engine::DelayTime::create(4.0f / 60));
    }
    // Three courses run side by side: the drift of 100 units at the random angle for 2 s, the
    // count for 32/60 s, and the fade, which begins at 80/60 s and is over at 100/60 s, before the
    // drift ends.
    outer->runAction(engine::Spawn::create(
        engine::EaseQuinticActionOut::create(engine::MoveBy::create(
            2.0f, engine::Vec2(100 * vlt::Math::cos(angle), 100 * vlt::Math::sin(angle)))),
        engine::Sequence::create(steps),
        engine::Sequence::create(
            engine::DelayTime::create(80.0f / 60),
            engine::EaseQuadraticActionIn::create(engine::FadeTo::create(20.0f / 60, 0)))));

    // Exact comparison works for these two rates, as 2.0 and 0.5 have exact binary values. Any
    // other rate leaves the size alone.
    const float rate = CalcData::getElementDamageRate(attackingElement, enemyElement);
    if (rate == 2.0f)
        inner->runAction(engine::EaseQuinticActionOut::create(engine::ScaleTo::create(1.0f, 1.3f)));
    else if (rate == 0.5f)
        inner->runAction(engine::EaseQuinticActionOut::create(engine::ScaleTo::create(1.0f, 0.7f)));
}

void BattleEffect::playShakeEnemyAnimation(Enemy* enemy) {
    engine::Node* shake = enemy->getShakeSprite();
    if (shake == nullptr)
        return;
    // Read in pairs, so both tables need the same length. 15 pairs of 2/60 s make 0.5 s, and the
    // last pair (0, 0) puts the node back to rest.
    static constexpr float kX[] = {-2, -2, -9, -10, 0, 6, 10, 3, 2, -4, -2, 0, -3, -1, 0};
    static constexpr float kY[] = {-4, -4, -5, -4, 0, 4, 8, 11, 24, 7, 3, 0, 1, 2, 0};
    engine::Vector<engine::FiniteTimeAction*> steps;
    for (size_t i = 0; i < std::size(kX); ++i) {
        // Jumps to each offset instead of gliding, which keeps the shake hard.
        steps.pushBack(engine::Place::create(engine::Vec2(kX[i], kY[i])));
        steps.pushBack(engine::DelayTime::create(2.0f / 60));
    }
    shake->runAction(engine::Sequence::create(steps));
}

void BattleEffect::playEnemyFlashAnimation(Enemy* enemy) {
    engine::Node* white = enemy->getWhiteSprite();
    if (white == nullptr)
        return;
    // The opacity goes to 0 before the node is shown, because the round before left it at 127 and
    // it would flash up at once. Each round ends hidden, so the white is gone after 4 * 0.1 s.
    white->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::FadeTo::create(0, 0), engine::Show::create(),
                                 engine::FadeTo::create(0.1f, 127), engine::Hide::create()),
        4));
}

// The label has to exist first, since the balloon's height follows the text, and then the label is
// centred in the finished size.
void BattleEffect::createAndAddEnemyWindow(engine::Node* parent, const std::string& text,
                                           BattleScene::EnemySkillSerifType kind) {
    engine::ui::Scale9Sprite* balloon =
        BattleNodes::createNineSlice("ui011401_02.png", engine::Rect(33, 33, 1, 1));
    // Hung by its top edge while it is placed, so a taller balloon grows downwards from the same
    // line.
    balloon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    balloon->setCascadeOpacityEnabled(true);
    balloon->setGlobalZOrder(127);
    balloon->setOpacity(0);
    balloon->setPosition(PointFM(360, 50));
    balloon->setScale(0.9f);
    parent->addChild(balloon);

    vlt::MultiLineLabel* label =
        vlt::MultiLineLabel::create(text, "scmarugo.ttf", 20, 30, engine::TextHAlignment::CENTER);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    label->setGlobalZOrder(127.1f);
    balloon->addChild(label);
    // The height is the text plus 30 but at least 100: a label of 60 gives 100, one of 120 gives
    // 150.
    balloon->setContentSize(
        engine::Size(400, std::max(label->getContentSize().height + 30, 100.0f)));
    // From here the balloon scales about its middle. This follows the sizing because the distance
    // between the two anchors depends on the height.
    vlt::SpriteUtils::changeAnchorPoint(balloon, engine::Vec2::ANCHOR_MIDDLE);
    label->setPosition(balloon->getContentSize().width / 2, balloon->getContentSize().height / 2);

    const bool skill =
        kind == BattleScene::ENEMY_SKILL_NAME || kind == BattleScene::ENEMY_SKILL_DESCRIPTION;
    // The label fades with the balloon through the cascade. On leaving, the width stays and only
    // the height shrinks, to 0.7.
    balloon->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::FadeTo::create(0.1f, 255),
                                                       engine::ScaleTo::create(0.1f, 1.0f)),
                                 engine::DelayTime::create(skill ? 1.0f : 140.0f / 60),
                                 engine::Spawn::create(engine::FadeTo::create(8.0f / 60, 0),
                                                       engine::ScaleTo::create(0.1f, 1.0f, 0.7f)),
                                 engine::RemoveSelf::create()));
}

// Changes only the scale of the node whose position playShakeEnemyAnimation sets, so both can run
// at once. It ends at scale 1 after 20/60 s.
void BattleEffect::playEnemyAttackAnimation(Enemy* enemy) {
    engine::Node* shake = enemy->getShakeSprite();
    if (shake == nullptr)
        return;
    shake->runAction(engine::Sequence::create(
        engine::EaseSineIn::create(engine::ScaleTo::create(8.0f / 60, 1.2f)),
        engine::ScaleTo::create(2.0f / 60, 1.14f), engine::ScaleTo::create(10.0f / 60, 1.0f)));
}

void BattleEffect::playShakeCharaAnimation(BattleChara* chara, Element) {
    engine::Node* charaNode = chara->getCharaSprite();
    if (charaNode == nullptr)
        return;
    // Ten pairs of 4/60 s, about 0.67 s in all. The last is (0, 0), so the chara node must have
    // its rest position there.
    static constexpr float kX[] = {-5, 6, -5, 3, -2, -5, 6, -5, 0, 0};
    static constexpr float kY[] = {5, -1, 0, -3, 2, 5, -1, 0, -2, 0};
    engine::Vector<engine::FiniteTimeAction*> moves;
    for (size_t i = 0; i < std::size(kX); ++i)
        moves.pushBack(engine::MoveTo::create(4.0f / 60, engine::Vec2(kX[i], kY[i])));
    // The ease covers the whole sequence and not each move, so the shake starts slowly and gets
    // faster.
    charaNode->runAction(engine::EaseSineIn::create(engine::Sequence::create(moves)));
}

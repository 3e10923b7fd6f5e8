/*
 * Keeps the party's HP and plays each change on the gauge, the number and the battle scene.
 * Damage, healing and a new maximum first store the final mCurrentHP and then start animations
 * that read it, so the pictures catch up with a value that is already settled. Damage and healing
 * both pass through runGaugeAnimation, which scales the bar and lets the number follow it. showHP
 * writes the same state to the gauge at once, without animation. A missing gauge node or scene
 * drops the pictures that need it, while the change of HP stands.
 */
#include "battle/Panel.h"

#include "app/SoundManager.h"
#include "battle/BattleNodes.h"
#include "battle/BattleScene.h"
#include "data/CharaData.h"
#include "data/Int32Arithmetic.h"
#include "data/LeaderSkillData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/ss/Player.h"
#include "framework/GroupSprite.h"
#include "framework/Math.h"
#include "framework/NumberSprite.h"
#include "framework/SpriteUtils.h"
#include "ui/LayoutPoints.h"

#include <iterator>

namespace {

// The number follows the gauge in this many steps of 1/15 s.
constexpr int kNumberSteps = 15;
// The height of the HP spark on the gauge layer.
constexpr float kSparkY = 35;

// The spark's x on the gauge layer for an HP value; max HP must be positive.
float sparkX(int32_t hp, int32_t maxHP) {
    // Multiplying before the integer division keeps the fraction: 250 of 1000 HP lands a quarter
    // of kHPBarWidth past kHPBarLeft.
    return static_cast<float>(Int32Arithmetic::multiply(hp, Panel::kHPBarWidth) / maxHP +
                              Panel::kHPBarLeft);
}

// A row of a picture and a figure, centred on its anchor, with colour and opacity cascading.
vlt::GroupSprite* createFigureRow(const std::string& picture, int32_t value,
                                  const engine::Color3B& color, float z) {
    vlt::GroupSprite* row = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    row->setGlobalZOrder(z);
    row->addSprite(BattleNodes::createFrameSprite(picture), engine::Vec2::ZERO);
    row->addSprite(BattleNodes::createFigure(value, BattleNodes::kFigureFrames),
                   engine::Vec2::ZERO);
    row->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    row->setCascadeColorEnabled(true);
    // The callers fade the row alone; without this cascade its picture and figure would not fade
    // with it.
    row->setCascadeOpacityEnabled(true);
    row->setColor(color);
    return row;
}

}  // namespace

// The result serves as the bar's x scale: 250 of 1000 gives 0.25. It is not clamped, so the range
// 0 to 1 rests on the hp passed in.
float Panel::getHPRatio(int32_t hp) const {
    // A party whose leader skills took its whole maximum shows an empty gauge.
    if (mMaxHP <= 0)
        return 0;
    return static_cast<float>(hp) / static_cast<float>(mMaxHP);
}

// Works the number back from the bar's present scale, so it follows whatever easing the bar uses.
// In a fall from 800 to 500 of 1000, a bar at 0.75 shows 750. Taking the larger of that and
// mCurrentHP keeps the count from dropping below the real value. In a heal the bar starts below
// its goal, so the new HP shows from the first step.
void Panel::stepHPNumber() {
    engine::Node* bar = getHPGaugeBarSprite();
    vlt::NumberSprite* number = getHPSprite();
    if (bar == nullptr || number == nullptr)
        return;
    const int32_t shown = Int32Arithmetic::truncate(static_cast<float>(mMaxHP) * bar->getScaleX());
    number->setValue(vlt::Math::max(shown, mCurrentHP), 0);
}

// Runs two tracks side by side: the given scale action, and 15 pairs of a wait and a stepHPNumber
// call, one second in all. The number goes on stepping for that second even if the scale ends
// sooner.
void Panel::runGaugeAnimation(engine::Node* bar, engine::FiniteTimeAction* scale) {
    engine::Vector<engine::FiniteTimeAction*> numberSteps;
    for (int i = 0; i < kNumberSteps; ++i) {
        numberSteps.pushBack(engine::DelayTime::create(1.0f / kNumberSteps));
        numberSteps.pushBack(engine::CallFunc::create([this] { stepHPNumber(); }));
    }
    // An earlier change may still be playing and would pull the bar towards an old ratio. The new
    // scale starts from wherever the bar stands.
    bar->stopAllActions();
    // The closing call writes mCurrentHP itself, since a number worked back from a float scale can
    // be slightly off.
    bar->runAction(engine::Sequence::create(
        engine::Spawn::create(scale, engine::Sequence::create(numberSteps)),
        engine::CallFunc::create([this] {
            if (vlt::NumberSprite* number = getHPSprite())
                number->setValue(mCurrentHP, 0);
        })));
}

// The new HP is stored first because the bar and the spark read it as their goal. The figure shows
// the full damage: 300 on a party with 200 HP leaves 0 and still shows 300.
void Panel::damageHP(int32_t damage) {
    const int32_t old = mCurrentHP;
    mCurrentHP = vlt::Math::max(Int32Arithmetic::subtract(old, damage), 0);
    playDamageAnimation();
    createAndAddDamageEffect(damage);
    // A party already at 0 has no stretch of bar for a spark to run along.
    if (old > 0)
        createAndAddSparkEffect(old);
}

void Panel::playDamageAnimation() {
    engine::Node* bar = getHPGaugeBarSprite();
    if (bar == nullptr)
        return;
    // The spark moves with the same easing over the same second, which keeps it on the shrinking
    // end of the bar. Change the two together.
    runGaugeAnimation(bar, engine::EaseCircleActionOut::create(
                               engine::ScaleTo::create(1.0f, getHPRatio(mCurrentHP), 1.0f)));
}

void Panel::createAndAddDamageEffect(int32_t damage) {
    if (mScene == nullptr)
        return;
    // Keeps one damage number at a time. The row has no RemoveSelf: it stays in the scene at
    // opacity 0 until the next hit finds it by tag and takes it out here.
    vlt::SpriteUtils::removeFromParent(mScene->getChildByTag(kDamageNumberTag));
    const engine::Vec2 p = PointM(360, 55);
    vlt::GroupSprite* row =
        createFigureRow("gf010303_01.png", damage, engine::Color3B(255, 0, 0), 102);
    row->setPosition(p + engine::Vec2(0, 90));
    row->setScale(1.5f);
    row->setTag(kDamageNumberTag);
    mScene->addChild(row);
    // The row moves in while it grows, swells to 2.4 and settles at 1.3. The fade to 254 is hardly
    // visible and mainly holds the number for half a second before it goes out.
    row->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(1.0f / 6, 2.0f),
                              engine::MoveTo::create(1.0f / 6, p + engine::Vec2(0, -10))),
        engine::ScaleTo::create(1.0f / 6, 2.4f), engine::ScaleTo::create(1.0f / 6, 1.3f),
        engine::Spawn::create(engine::MoveTo::create(0.5f, p + engine::Vec2(0, -9)),
                              engine::FadeTo::create(0.5f, 254)),
        engine::Spawn::create(engine::MoveTo::create(1.0f / 30, p),
                              engine::FadeTo::create(1.0f / 30, 0))));
}

void Panel::createAndAddSparkEffect(int32_t fromHP) {
    engine::Node* gaugeLayer = getShake2Sprite();
    if (gaugeLayer == nullptr)
        return;
    // Done before the check on max HP, so an old spark goes even when no new one can be placed.
    vlt::SpriteUtils::removeFromParent(gaugeLayer->getChildByTag(kSparkTag));
    // The spark's place divides by max HP: a party without HP has no bar to run along.
    if (mMaxHP <= 0)
        return;
    ss::Player* spark = ss::Player::create();
    spark->setTag(kSparkTag);
    spark->setData("effects2");
    spark->setPosition(sparkX(fromHP, mMaxHP), kSparkY);
    spark->setGlobalZOrder(108);
    spark->play("ef020201", 0, 0);
    gaugeLayer->addChild(spark);
    // mCurrentHP is already the reduced value, so the spark runs from the old end of the bar to
    // the new one and then removes itself.
    spark->runAction(
        engine::Sequence::create(engine::EaseCircleActionOut::create(engine::MoveTo::create(
                                     1.0f, engine::Vec2(sparkX(mCurrentHP, mMaxHP), kSparkY))),
                                 engine::RemoveSelf::create()));
}

void Panel::shakePanel() {
    engine::Node* layer = getShake1Sprite();
    if (layer == nullptr)
        return;
    // The two lists pair up by index and need equal lengths. Eleven offsets of 1/30 s make about
    // 0.37 s, and the last must be 0, 0 or the layer would come to rest out of place.
    static constexpr float kX[] = {0, 0, -2, 3, 5, 5, -1, -3, 2, 2, 0};
    static constexpr float kY[] = {0, 3, 1, -2, -4, -5, -5, 1, 2, 2, 0};
    engine::Vector<engine::FiniteTimeAction*> steps;
    for (size_t k = 0; k < std::size(kX); ++k) {
        steps.pushBack(engine::Place::create(engine::Vec2(kX[k], kY[k])));
        steps.pushBack(engine::DelayTime::create(1.0f / 30));
    }
    // A shake cut off midway leaves the layer displaced. The offsets are absolute positions, so
    // the new run still ends at the origin.
    layer->stopAllActions();
    layer->runAction(engine::Sequence::create(steps));
}

void Panel::shakeHPGauge() {
    engine::Node* layer = getShake2Sprite();
    if (layer == nullptr)
        return;
    // Here the layer glides between offsets instead of jumping. kFrames gives the length of each
    // move in thirtieths of a second: 3 + 2 + 3 + 2 + 2 + 1 = 13 frames, ending at rest.
    static constexpr float kX[] = {4, -2, -2, 1, 0, 0};
    static constexpr float kY[] = {3, -3, -1, 0, -1, 0};
    static constexpr float kFrames[] = {3, 2, 3, 2, 2, 1};
    engine::Vector<engine::FiniteTimeAction*> moves;
    for (size_t k = 0; k < std::size(kX); ++k)
        moves.pushBack(engine::MoveTo::create(kFrames[k] / 30, engine::Vec2(kX[k], kY[k])));
    layer->stopAllActions();
    layer->runAction(engine::Sequence::create(moves));
}

// Raises the amount by the boosts, stores the new HP, then stages the pictures by type. CURE_HEART
// adds a heart and delays the gauge, CURE_GAUGE moves the gauge without number or sparkle, and
// another type shows number and gauge together.
void Panel::cureHP(int32_t amount, CureType type, const std::function<void()>& callback) {
    SoundManager::getInstance().playEffect("bt_m46");
    const int32_t originalHP = mCurrentHP;
    // The rate is a percentage and its share is cut to whole points: a rate of 50 on a heal of 201
    // adds 100 and makes 301.
    if (const StatusChangeData* healUp = getStatusChangeData(StatusChangeGroup::HealUp))
        amount = Int32Arithmetic::add(amount,
                                      Int32Arithmetic::multiply(healUp->getRate(), amount) / 100);
    // The heal boosts of leader and friend, also in the tutorial battle.
    if (TeamData* team = UserData::getInstance().getSelectedBattleTeam()) {
        // The boosts build on each other: the friend's works on the amount that the leader's has
        // already raised.
        for (const CharaData* owner : {team->getLeaderChara(), team->getFriendChara()}) {
            if (owner == nullptr)
                continue;
            const LeaderSkillData* skill = owner->getLeaderSkillData();
            if (skill->getFuncType() == 24 || skill->getFuncType() == 25)
                amount =
                    calcIncreaseCure(amount, Int32Arithmetic::truncate(skill->getOption1()), 1);
        }
    }
    // HP stops at the maximum but amount is left uncut, so healing 300 at 900 of 1000 gives 1000
    // HP and a number of 300.
    mCurrentHP = vlt::Math::min(Int32Arithmetic::add(mCurrentHP, amount), mMaxHP);
    // Without a scene the HP has still risen, but no animation starts and the callback does not
    // run.
    if (mScene == nullptr)
        return;

    engine::Node* healLayer = getOrCreateHealLayer();
    const engine::Vec2 p = PointM(360, 45);
    if (type == CURE_HEART) {
        engine::Sprite* heart = BattleNodes::createFrameSprite("ui010701_01.png");
        heart->setPosition(p);
        heart->setGlobalZOrder(111);
        mScene->addChild(heart);
        heart->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(1.0f / 6, 2.0f),
                                  engine::FadeTo::create(1.0f / 6, 200),
                                  engine::MoveTo::create(1.0f / 6, p + engine::Vec2(0, 30))),
            engine::Spawn::create(engine::ScaleTo::create(0.5f, 4.0f),
                                  engine::FadeTo::create(0.5f, 0)),
            engine::RemoveSelf::create()));
    }
    if (type != CURE_GAUGE)
        createAndAddHealNumber(healLayer, amount);

    // The gauge starts at once or, after a heart, 4/3 s later, and the callback follows one second
    // after it. originalHP has to be captured because mCurrentHP already holds the healed value.
    engine::Vector<engine::FiniteTimeAction*> steps;
    if (type == CURE_HEART)
        steps.pushBack(engine::DelayTime::create(4.0f / 3));
    steps.pushBack(engine::CallFunc::create(
        [this, originalHP, type] { playHealGauge(originalHP, type != CURE_GAUGE); }));
    if (callback) {
        steps.pushBack(engine::DelayTime::create(1.0f));
        steps.pushBack(engine::CallFunc::create(callback));
    }
    mScene->runAction(engine::Sequence::create(steps));
}

// Needs a scene, which its callers check first. The layer is kept once made, and heal numbers and
// sparkles share it.
engine::Node* Panel::getOrCreateHealLayer() {
    engine::Node* layer = mScene->getChildByTag(kHealLayerTag);
    if (layer == nullptr) {
        layer = engine::Node::create();
        layer->setTag(kHealLayerTag);
        mScene->addChild(layer);
    }
    return layer;
}

// The draw order comes from the layer's child count, read before the new row joins it: 112 on an
// empty layer, 113 with one child still there.
void Panel::createAndAddHealNumber(engine::Node* healLayer, int32_t amount) {
    const engine::Vec2 p = PointM(360, 45);
    // Each new number draws above the ones still showing.
    const float z = static_cast<float>(healLayer->getChildrenCount() + 112);
    vlt::GroupSprite* row =
        createFigureRow("gf010302_01.png", amount, engine::Color3B(76, 255, 255), z);
    row->setPosition(p);
    healLayer->addChild(row);
    row->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(
            engine::Spawn::create(engine::ScaleTo::create(1.0f / 3, 2.0f, 3.0f),
                                  engine::MoveTo::create(1.0f / 3, p + engine::Vec2(0, 10)))),
        engine::EaseSineIn::create(engine::Spawn::create(engine::ScaleTo::create(1.0f / 3, 1.5f),
                                                         engine::MoveTo::create(1.0f / 3, p))),
        engine::DelayTime::create(1.0f),
        engine::EaseCubicActionIn::create(
            engine::Spawn::create(engine::FadeTo::create(2.0f / 3, 0),
                                  engine::MoveTo::create(2.0f / 3, p + engine::Vec2(0, 50)))),
        engine::RemoveSelf::create()));
}

// Times the bar by the size of the heal: 400 to 650 of 1000 is 250 * 20 / 1000 = 5 steps, so 5/30
// s, and a refill from 0 takes 20/30 s. A heal of less than a twentieth gives 0.
void Panel::playHealGauge(int32_t originalHP, bool sparkle) {
    // Whole twentieths of max HP, a thirtieth of a second each.
    const float duration =
        mMaxHP > 0 ? static_cast<float>(Int32Arithmetic::multiply(
                                            Int32Arithmetic::subtract(mCurrentHP, originalHP), 20) /
                                        mMaxHP / 30.0)
                   : 0.0f;
    if (engine::Node* bar = getHPGaugeBarSprite())
        runGaugeAnimation(bar, engine::ScaleTo::create(duration, getHPRatio(mCurrentHP), 1.0f));
    if (!sparkle || mScene == nullptr)
        return;
    ss::Player* player = BattleNodes::createEffect("effects2", "ef020203", 110);
    player->setPosition(PointM(391, 30));
    getOrCreateHealLayer()->addChild(player);
}

// Changes the maximum and keeps the share of HP: 500 of 1000 becomes 750 of 1500. The ratio has to
// be taken before mMaxHP is overwritten, and an old maximum of 0 gives 0 HP.
void Panel::setHP(int32_t maxHP, bool show) {
    const int32_t originalHP = mCurrentHP;
    const float ratio = getHPRatio(mCurrentHP);
    mMaxHP = maxHP;
    mCurrentHP = Int32Arithmetic::truncate(static_cast<float>(maxHP) * ratio);
    showHP();
    if (!show || mScene == nullptr)
        return;
    // The figure is the rise over mOriginHP, not the HP gained: a maximum raised from 1000 to 1300
    // shows 300.
    createAndAddHealNumber(getOrCreateHealLayer(), Int32Arithmetic::subtract(mMaxHP, mOriginHP));
    mScene->runAction(
        engine::CallFunc::create([this, originalHP] { playHealGauge(originalHP, true); }));
}

// Stores hp as given and redraws at once. The bar is measured against mMaxHP, so the maximum has
// to be in place for it to come out right.
void Panel::resumeHP(int32_t hp) {
    mCurrentHP = hp;
    showHP();
}

void Panel::showHP() {
    if (vlt::NumberSprite* number = getMAXHPSprite())
        number->setValue(mMaxHP, 0);
    if (vlt::NumberSprite* number = getHPSprite())
        number->setValue(mCurrentHP, 0);
    if (engine::Node* bar = getHPGaugeBarSprite())
        bar->setScaleX(getHPRatio(mCurrentHP));
}

/*
 * Keeps one enemy's stats, HP, countdown, status changes and action-set progress, together with
 * the nodes that show them. init copies the stage row and load adds the character row and picture
 * sizes; createAndAddSprite then scales those sizes and builds the nodes, and setBottomPosition
 * places them. Nodes are looked up by tag from mEnemyLayer down, so the node getters return null
 * before the sprites exist, and methods that touch the display check for that. The action-set
 * arrays are sized by initActionSetParam, which has to run before they are used or restored.
 */
#include "battle/Enemy.h"

#include "app/TextureManager.h"
#include "battle/BattleNodes.h"
#include "battle/EnemyActionList.h"
#include "battle/MasterColumn.h"
#include "data/ColorData.h"
#include "data/Int32Arithmetic.h"
#include "data/StageEnemyData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ClippingNode.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/ImageCut.h"
#include "framework/Math.h"
#include "framework/NumberSprite.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Textures of a battle are recorded under this group, which the battle drops when it ends.
constexpr int32_t kBattleTextureGroup = 2;
// One blink lasts about 3.67 seconds: half a second in, 1.67 held and 1.5 out.
constexpr float kBlinkFadeInSeconds = 0.5f;
constexpr float kBlinkHoldSeconds = 1.6666666f;
constexpr float kBlinkFadeOutSeconds = 1.5f;
constexpr float kStatusIconRowHeight = 50;
constexpr float kStatusIconMoveSeconds = 0.25f;
// The passive skill function ID that isSavedByGuts accepts and for which addPassiveSkillIcon shows
// an icon.
constexpr int32_t kGutsFuncID = 1;

std::string numbered(const char* format, int32_t value) {
    char name[64];
    std::snprintf(name, sizeof name, format, static_cast<int>(value));
    return name;
}

// The ID is padded to seven digits, so 12345 names "ch0012345.png"; cutName must use the same
// pattern to find the rectangles of the same picture.
std::string pictureName(int32_t imageID) {
    return numbered("ch%07d.png", imageID);
}

std::string cutName(int32_t imageID) {
    return numbered("ch%07d.imgcut", imageID);
}

// The sprite of a frame; an empty sprite when the frame is missing, so that the node keeps its
// shape (the status icons are found by their index in the holder).
engine::Sprite* frameSprite(const std::string& frameName) {
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName))
        return sprite;
    engine::log("Enemy: sprite frame %s is missing", frameName.c_str());
    return engine::Sprite::create();
}

// An empty sprite stands in for a missing picture, so callers can set anchor, scale and order
// without a null check.
engine::Sprite* pictureSprite(const std::string& fileName) {
    if (engine::Sprite* sprite = engine::Sprite::create(fileName))
        return sprite;
    engine::log("Enemy: picture %s is missing", fileName.c_str());
    return engine::Sprite::create();
}

// A sprite with a texture rectangle but no picture draws as a plain block in its colour. The HP
// bar, its background and the white flash are made this way.
engine::Sprite* solidRectangle(float width, float height, const engine::Color3B& colour) {
    engine::Sprite* rectangle = engine::Sprite::create();
    rectangle->setTextureRect(engine::Rect(0, 0, width, height));
    rectangle->setColor(colour);
    return rectangle;
}

// Fades in, holds and fades out, without end: the passive icon and the status turn numbers.
engine::Action* blinkForever() {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineOut::create(engine::FadeTo::create(kBlinkFadeInSeconds, 255)),
        engine::DelayTime::create(kBlinkHoldSeconds),
        engine::EaseSineIn::create(engine::FadeTo::create(kBlinkFadeOutSeconds, 0))));
}

// stat × (100 ± rate) / 100 for the change of the stat's group, truncated towards zero.
int32_t changedStat(int32_t stat, const Enemy::StatusChangeData* change) {
    if (change == nullptr)
        return stat;
    // The 64-bit rate makes the whole product 64-bit. The integer division drops the fraction: a
    // stat of 55 at rate 25 gives 6875 / 100 = 68 up and 4125 / 100 = 41 down.
    const int64_t rate = change->getRate();
    switch (change->getType()) {
        case EnemyStatusChangeType::Up:
            return Int32Arithmetic::truncate(static_cast<double>(stat * (100 + rate) / 100));
        case EnemyStatusChangeType::Down:
            return Int32Arithmetic::truncate(static_cast<double>(stat * (100 - rate) / 100));
    }
    return stat;
}

// The endless beat of a countdown number after its entry bounce: faster and redder as the attack
// comes closer.
engine::FiniteTimeAction* turnBeat(int32_t turn, float w) {
    using namespace engine;
    // w is the horizontal scale chosen for the number's digits, so it multiplies each x scale. One
    // beat takes a third of a second at turn 1, two thirds at turn 2 and a full second above, with
    // peaks of 2, 1.6 and 1.2 times the size.
    if (turn == 1) {
        return Sequence::create(
            Spawn::create(ScaleTo::create(1.0f / 6, w, 1.0f),
                          TintTo::create(1.0f / 6, Color3B::WHITE)),
            Spawn::create(EaseSineIn::create(ScaleTo::create(1.0f / 6, 2 * w, 2.0f)),
                          TintTo::create(1.0f / 6, Color3B::RED)));
    }
    if (turn == 2) {
        return Sequence::create(EaseSineIn::create(ScaleTo::create(1.0f / 3, w, 1.0f)),
                                ScaleTo::create(1.0f / 3, 1.6f * w, 1.6f));
    }
    return Sequence::create(EaseSineIn::create(ScaleTo::create(0.5f, w, 1.0f)),
                            ScaleTo::create(0.5f, 1.2f * w, 1.2f));
}

// Takes its argument by value because it sorts it. {2, 0, 1} passes, {0, 0, 1} fails at the second
// element, and an empty order passes.
bool isPermutation(std::vector<int32_t> order) {
    std::sort(order.begin(), order.end());
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] != static_cast<int32_t>(i))
            return false;
    }
    return true;
}

}  // namespace

Enemy* Enemy::create(int slotIndex, StageEnemyData* data) {
    auto* enemy = new Enemy();
    return engine::finishCreate(enemy, enemy->init(slotIndex, data));
}

Enemy::~Enemy() = default;

bool Enemy::init(int slotIndex, StageEnemyData* data) {
    // Without a stage row there is nothing to copy; generateEnemy tests for the null enemy and
    // skips it.
    if (data == nullptr)
        return false;
    mSlotIndex = slotIndex;
    mCharaID = data->getCharaID();
    mST = data->getST();
    mDF = data->getDF();
    mAttackTurn = data->getAttackTurn();
    mInitialTurn = data->getInitialTurn();
    mCoin = data->getCoin();
    mSerifID = data->getSerifID();
    mNature = data->getNature();
    mActionID = data->getActionID();
    mPassiveSkillFuncID = data->getPassiveSkillFuncID();
    mPassiveSkillOption = data->getPassiveSkillOption();
    mMaxHP = data->getHP();
    mCurrentHP = data->getHP();
    // Drawn once, so the first countdown and getInitialTurn agree.
    if (mInitialTurn == -1)
        mInitialTurn = vlt::Math::getInstance().rand(1, mAttackTurn);
    mRemainingTurn = getInitialTurn();
    mAliveFlag = true;
    // -1 means that no action set has been chosen; firstAttack_init looks for this value.
    mActionSetIndex = -1;
    return true;
}

void Enemy::load(const MasterTsvRow& row) {
    mElement = static_cast<Element>(MasterColumn::intOf(row, "element"));
    mImageID = MasterColumn::intOf(row, "imageID");
    mTribe = static_cast<Tribe>(MasterColumn::intOf(row, "tribe"));
    mRarity = MasterColumn::intOf(row, "rarity");
    const vlt::ImageCut* cut = vlt::ImageCut::createFromCache(cutName(mImageID));
    // Rectangle 0 gives the picture's size, rectangle 2 the body area used by getBounds2. Both are
    // unscaled until createAndAddSprite runs.
    mSize = cut->getData(0).size;
    mBodyRect = cut->getData(2);
}

// Builds the tree under the layer: the root holds the shake node (picture, white flash, shadow),
// the gauge (icons, bar, countdown) and the passive icon's holder. Call it once after load: the
// sizes are scaled in place, so a second call would scale them again and add a second root with
// the same tag.
void Enemy::createAndAddSprite(engine::Node* layer, float scale) {
    if (layer == nullptr)
        return;
    // getSprite starts from this pointer, so it must be set before addPassiveSkillIcon at the end
    // looks for the root.
    mEnemyLayer = layer;
    mSize = engine::Size(mSize.width * scale, mSize.height * scale);
    mBodyRect = engine::Rect(mBodyRect.origin.x * scale, mBodyRect.origin.y * scale,
                             mBodyRect.size.width * scale, mBodyRect.size.height * scale);
    TextureManager::getInstance().addTexture(pictureName(mImageID), kBattleTextureGroup);
    const vlt::ImageCut* cut = vlt::ImageCut::createFromCache(cutName(mImageID));
    // Read afresh from the cut and therefore unscaled, which is why the shadow and gauge formulas
    // below multiply by scale themselves.
    const engine::Rect r0 = cut->getData(0);
    const engine::Rect r1 = cut->getData(1);
    // A picture narrower than the gauge's ends (or a cut without rectangles) gets no bar.
    const float barWidth =
        std::max(0.0f, static_cast<float>(static_cast<int>(mSize.width - 26 - 37)));

    engine::Sprite* root = engine::Sprite::create();
    root->setCascadeOpacityEnabled(true);
    layer->addChild(root, 0, mSlotIndex);
    // An extra level between root and picture lets quickTurn move the picture, flash and shadow
    // while the gauge, a child of the root, stays still.
    engine::Node* shake = engine::Node::create();
    shake->setCascadeOpacityEnabled(true);
    root->addChild(shake, 0, kShakeTag);

    engine::Sprite* picture = pictureSprite(pictureName(mImageID));
    picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    picture->setGlobalZOrder(3.0f);
    picture->setScale(scale);
    shake->addChild(picture);

    // A second copy of the picture is the stencil: the white rectangle is drawn just where the
    // picture has visible pixels, giving a flash in the enemy's outline.
    engine::Sprite* stencil = pictureSprite(pictureName(mImageID));
    stencil->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    stencil->setGlobalZOrder(4.0f);
    engine::ClippingNode* white = engine::ClippingNode::create(stencil);
    // Makes the stencil follow the picture's alpha; without a threshold the full rectangle of the
    // picture would be let through.
    white->setAlphaThreshold(0.01f);
    const engine::Size& pictureSize = picture->getContentSize();
    engine::Sprite* whiteRectangle =
        solidRectangle(pictureSize.width, pictureSize.height, engine::Color3B::WHITE);
    whiteRectangle->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    whiteRectangle->setGlobalZOrder(4.0f);
    white->addChild(whiteRectangle);
    // quickTurn sets colour and opacity on the clipping node, and the cascades carry them to the
    // rectangle inside.
    white->setCascadeColorEnabled(true);
    white->setCascadeOpacityEnabled(true);
    white->setVisible(false);
    white->setGlobalZOrder(4.0f);
    // Scaled as a whole, so the stencil and the rectangle inside keep the picture's unscaled size.
    white->setScale(scale);
    shake->addChild(white, 0, kWhiteTag);

    engine::Sprite* shadow = frameSprite("ui011101_01.png");
    shadow->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    // Converts rectangle 1 from a top-left origin with y downwards to the centred node with y
    // upwards. With a 200 by 300 picture and a rectangle at (60, 270) of 80 by 20, scale 1 gives
    // (-40, -140) for the bottom left corner.
    shadow->setPosition((r1.origin.x - r0.size.width / 2) * scale,
                        (r0.size.height / 2 - r1.origin.y - r1.size.height) * scale);
    // A rectangle of 66 by 30 leaves the shadow at its own size times scale; other sizes stretch
    // it in each direction separately.
    shadow->setScale(r1.size.width / 66 * scale, r1.size.height / 30 * scale);
    shadow->setGlobalZOrder(2.0f);
    shake->addChild(shadow);

    engine::ui::Scale9Sprite* gauge =
        BattleNodes::createNineSlice("ui010901_01.png", engine::Rect(26, 0, 16, 17));
    gauge->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    gauge->setContentSize(engine::Size(r0.size.width * scale - 8, 17));
    gauge->setGlobalZOrder(5.0f);
    gauge->setCascadeOpacityEnabled(true);
    root->addChild(gauge, 0, kHPGaugeTag);
    const float gaugeHeight = gauge->getContentSize().height;

    engine::Sprite* elementIcon =
        frameSprite(numbered("ui010201_%02d.png", static_cast<int32_t>(mElement)));
    elementIcon->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    elementIcon->setPosition(-8, gaugeHeight + 16);
    elementIcon->setScale(0.75f);
    elementIcon->setGlobalZOrder(8.0f);
    gauge->addChild(elementIcon);

    engine::Sprite* tribeIcon =
        frameSprite(numbered("gf011301_%02d.png", static_cast<int32_t>(mTribe)));
    tribeIcon->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    tribeIcon->setPosition(-8, gaugeHeight + 52);
    tribeIcon->setScale(0.75f);
    tribeIcon->setGlobalZOrder(8.0f);
    // Hidden at first; getTribeIconSprite gives access to it.
    tribeIcon->setVisible(false);
    gauge->addChild(tribeIcon, 0, kTribeIconTag);

    engine::Sprite* bar = solidRectangle(barWidth, 5, ColorData::getEnemyHPGaugeColor(mElement));
    // Anchored at its left edge, so that setScaleX in setCurrentHP shortens the bar from the
    // right.
    bar->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    bar->setPosition(26, 11);
    bar->setGlobalZOrder(7.0f);
    gauge->addChild(bar, 0, kHPBarTag);

    // Same place and size as the bar but one step lower in the drawing order, so it appears where
    // the bar has shrunk away.
    engine::Sprite* barBackground = solidRectangle(barWidth, 5, engine::Color3B(94, 94, 94));
    barBackground->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    barBackground->setPosition(26, 11);
    barBackground->setGlobalZOrder(6.0f);
    gauge->addChild(barBackground);

    engine::Node* turn = engine::Node::create();
    // Sits 12 past the bar's right end: a 200-wide picture has a bar of 200 - 26 - 37 = 137 ending
    // at 163, and the countdown stands at 175.
    turn->setPosition(barWidth + 38, 19);
    turn->setCascadeColorEnabled(true);
    turn->setCascadeOpacityEnabled(true);
    gauge->addChild(turn, 0, kTurnTag);

    addPassiveSkillIcon();
}

// The root is centred on the picture, so half the scaled height is added: a bottom of 475 and a
// height of 300 put it at 625. Call this after createAndAddSprite, when the size is scaled and the
// root exists.
void Enemy::setBottomPosition(const engine::Vec2& point) {
    mBottomPosition = point;
    if (engine::Node* root = getSprite())
        root->setPosition(point.x, point.y + mSize.height / 2);
}

engine::Vec2 Enemy::getTopPosition() const {
    return engine::Vec2(mBottomPosition.x, mBottomPosition.y + mSize.height);
}

// The width is usable as soon as load has run, even before a position is set; generateEnemy relies
// on that to sum the row.
engine::Rect Enemy::getBounds() const {
    return engine::Rect(mBottomPosition.x - mSize.width / 2, mBottomPosition.y, mSize.width,
                        mSize.height);
}

// The body rectangle is measured from the picture's top left with y downwards and is turned round
// here. With the bottom at (360, 475), a size of 200 by 300 and a body at (40, 50) of 120 by 200,
// the result starts at (300, 525).
engine::Rect Enemy::getBounds2() const {
    return engine::Rect(
        mBottomPosition.x - mSize.width / 2 + mBodyRect.origin.x,
        mBottomPosition.y + mSize.height - mBodyRect.origin.y - mBodyRect.size.height,
        mBodyRect.size.width, mBodyRect.size.height);
}

// The slot index doubles as the root's tag, so it must stay the same for as long as the enemy has
// sprites.
engine::Node* Enemy::getSprite() const {
    return mEnemyLayer ? mEnemyLayer->getChildByTag(mSlotIndex) : nullptr;
}

engine::Node* Enemy::getShakeSprite() const {
    engine::Node* root = getSprite();
    return root ? root->getChildByTag(kShakeTag) : nullptr;
}

engine::Node* Enemy::getWhiteSprite() const {
    engine::Node* shake = getShakeSprite();
    return shake ? shake->getChildByTag(kWhiteTag) : nullptr;
}

engine::Node* Enemy::getHPGaugeSprite() const {
    engine::Node* root = getSprite();
    return root ? root->getChildByTag(kHPGaugeTag) : nullptr;
}

engine::Node* Enemy::getTribeIconSprite() const {
    engine::Node* gauge = getHPGaugeSprite();
    return gauge ? gauge->getChildByTag(kTribeIconTag) : nullptr;
}

engine::Node* Enemy::getHPGaugeBarSprite() const {
    engine::Node* gauge = getHPGaugeSprite();
    return gauge ? gauge->getChildByTag(kHPBarTag) : nullptr;
}

engine::Node* Enemy::getTurnSprite() const {
    engine::Node* gauge = getHPGaugeSprite();
    return gauge ? gauge->getChildByTag(kTurnTag) : nullptr;
}

engine::Node* Enemy::getStatusHolder() const {
    engine::Node* root = getSprite();
    return root ? root->getChildByTag(kStatusHolderTag) : nullptr;
}

// Brings HP, bar and alive flag into line. damageHP, cureHP and guts change the number alone, so
// the display and the flag follow when this is called. The value is stored as given, without a
// clamp.
void Enemy::setCurrentHP(int32_t hp) {
    mCurrentHP = hp;
    if (engine::Node* bar = getHPGaugeBarSprite()) {
        // Stage data may give an HP of 0: the bar is then empty rather than divided by it.
        bar->setScaleX(mMaxHP > 0 ? static_cast<float>(hp) / static_cast<float>(mMaxHP) : 0.0f);
    }
    if (hp <= 0) {
        mAliveFlag = false;
        if (engine::Node* root = getSprite()) {
            // Running actions are stopped first, since a fade still in progress would overwrite
            // the opacity of 0.
            root->stopAllActions();
            root->setOpacity(0);
        }
    } else {
        mAliveFlag = true;
    }
}

// Works in 64 bits so that large values cannot wrap, and stops at 0: 30 HP minus 50 leaves 0. The
// alive flag is left as it was.
void Enemy::damageHP(int32_t n) {
    const int64_t hp = static_cast<int64_t>(mCurrentHP) - n;
    mCurrentHP = hp < 0 ? 0 : Int32Arithmetic::truncate(static_cast<double>(hp));
}

// Healing stops at the maximum: 90 of 100 plus 30 leaves 100.
void Enemy::cureHP(int32_t n) {
    const int64_t hp = static_cast<int64_t>(mCurrentHP) + n;
    mCurrentHP = hp > mMaxHP ? mMaxHP : Int32Arithmetic::truncate(static_cast<double>(hp));
}

// Meant to be asked once the damage is taken off, since an enemy with at least 1 HP left does not
// qualify. A maximum of 0 is turned away before it can be the divisor.
bool Enemy::isSavedByGuts(int32_t hpAtAttackStart) const {
    if (mPassiveSkillFuncID != kGutsFuncID || mCurrentHP >= 1 || mMaxHP <= 0)
        return false;
    const int64_t quotient = static_cast<int64_t>(hpAtAttackStart) / mMaxHP;
    return quotient * 100 >= mPassiveSkillOption;
}

void Enemy::guts() {
    mCurrentHP = 1;
}

// mST keeps the base value and the change is applied on each read, so an expired change needs no
// undoing. getDF works the same way.
int32_t Enemy::getST() const {
    return changedStat(mST, getStatusChangeData(EnemyStatusChangeGroup::ST));
}

int32_t Enemy::getDF() const {
    return changedStat(mDF, getStatusChangeData(EnemyStatusChangeGroup::DF));
}

void Enemy::nextTurn() {
    // A defeated enemy keeps its count and its number is not redrawn.
    if (mCurrentHP <= 0)
        return;
    mRemainingTurn = Int32Arithmetic::subtract(mRemainingTurn, 1);
    updateTurnSprite();
}

// Brings the attack closer by n turns but not below 1: 3 minus 5 gives 1, so the enemy still needs
// one nextTurn before isAttackTurn is true.
void Enemy::quickTurn(int32_t n) {
    const int64_t turn = static_cast<int64_t>(mRemainingTurn) - n;
    mRemainingTurn = turn < 1 ? 1 : Int32Arithmetic::truncate(static_cast<double>(turn));
    if (engine::Node* root = getSprite())
        root->stopAllActions();
    if (engine::Node* shake = getShakeSprite()) {
        using namespace engine;
        // A hop of half a second: up 80, down, then a small bounce of 20, with the scale back at 1
        // before the bounce. It ends at (0, 0), so the picture returns to its place under the
        // root.
        shake->runAction(Sequence::create(
            EaseSineIn::create(Spawn::create(MoveTo::create(0.1f, Vec2(0, 80)),
                                             ScaleTo::create(0.1f, 0.9f, 1.1f))),
            EaseSineIn::create(Spawn::create(MoveTo::create(0.2f, Vec2(0, 0)),
                                             ScaleTo::create(0.2f, 1.1f, 0.95f))),
            Spawn::create(MoveTo::create(1.0f / 15, Vec2(0, 6)), ScaleTo::create(1.0f / 15, 1.0f)),
            MoveTo::create(1.0f / 15, Vec2(0, 20)), MoveTo::create(1.0f / 15, Vec2(0, 0))));
    }
    if (engine::Node* white = getWhiteSprite()) {
        using namespace engine;
        // The red flash rises to half opacity and falls again within about 0.47 seconds.
        // Afterwards the node is hidden and tinted back to white, as createAndAddSprite left it.
        white->setOpacity(0);
        white->setColor(Color3B::RED);
        white->setVisible(true);
        white->runAction(Sequence::create(FadeTo::create(0.23333333f, 127),
                                          FadeTo::create(0.23333333f, 0), Hide::create(),
                                          TintTo::create(0, Color3B::WHITE)));
    }
    updateTurnSprite();
}

// Exactly 0 counts; a countdown below 0 is not an attack turn.
bool Enemy::isAttackTurn() const {
    return mCurrentHP > 0 && mRemainingTurn == 0;
}

void Enemy::endAttackTurn() {
    // The initial turn applies to the first countdown; after an attack the count starts again from
    // the regular interval.
    mRemainingTurn = mAttackTurn;
    updateTurnSprite();
}

void Enemy::updateTurnSprite() {
    using namespace engine;
    Node* turnNode = getTurnSprite();
    if (turnNode == nullptr)
        return;
    // The number is rebuilt on each call, and removing the old one also ends its bounce and its
    // endless beat.
    turnNode->removeAllChildren();
    // A two-digit number is squeezed to 0.7 of its width; w is carried through the x scales below
    // so the animation keeps that proportion.
    const float w = vlt::Math::getDigits(mRemainingTurn) == 2 ? 0.7f : 1.0f;
    vlt::NumberSprite* number = vlt::NumberSprite::create(mRemainingTurn, "gf010501_%02d.png", 0);
    number->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    number->setGlobalZOrder(9.0f);
    number->setScale(w, 1.0f);
    turnNode->addChild(number);

    // At 0 the number stands still, red and enlarged. Below 0 it is plain white and also without
    // animation.
    if (mRemainingTurn == 0) {
        turnNode->setScale(1.2f);
        turnNode->setColor(Color3B::RED);
        return;
    }
    if (mRemainingTurn < 0) {
        turnNode->setColor(Color3B::WHITE);
        return;
    }
    turnNode->setColor(mRemainingTurn == 1 ? Color3B::RED : Color3B::WHITE);
    // Copied because mRemainingTurn may change before the 0.3-second bounce ends and its callback
    // picks the beat.
    const int32_t turn = mRemainingTurn;
    // The beat is started by a callback as an action of its own, because an endless repeat cannot
    // be a step of a sequence. The captured pointer stays valid, as the actions of a removed
    // number are stopped with it.
    number->runAction(Sequence::create(
        ScaleTo::create(1.0f / 30, 1.26f * w, 0.51f), ScaleTo::create(1.0f / 15, 1.65f * w, 0.3f),
        ScaleTo::create(1.0f / 15, 1.2f * w, 1.2f), ScaleTo::create(1.0f / 30, 0.9f * w, 1.91f),
        ScaleTo::create(1.0f / 30, 1.07f * w, 1.3f), ScaleTo::create(1.0f / 15, w, 1.0f),
        CallFunc::create(
            [number, turn, w] { number->runAction(RepeatForever::create(turnBeat(turn, w))); })));
}

// Keeps at most one change per group, the newer replacing the older. The icons in the holder stand
// in the same order as mStatusChanges, and this method, updateStatusChange and the layout depend
// on that match.
void Enemy::addStatusChangeData(EnemyStatusChangeGroup group, EnemyStatusChangeType type,
                                int32_t turn, int32_t rate, int32_t option) {
    engine::Node* holder = getStatusHolder();
    if (holder == nullptr) {
        // Without a sprite there is no holder; the change is still recorded and counts for getST
        // and getDF.
        if (engine::Node* root = getSprite()) {
            holder = engine::Node::create();
            holder->setCascadeOpacityEnabled(true);
            holder->setGlobalZOrder(10.0f);
            holder->setPosition(-mSize.width / 2 + 16, 25);
            root->addChild(holder, 0, kStatusHolderTag);
        }
    }
    for (size_t i = 0; i < mStatusChanges.size(); ++i) {
        if (mStatusChanges[i].getGroup() != group)
            continue;
        mStatusChanges.erase(mStatusChanges.begin() + static_cast<std::ptrdiff_t>(i));
        // The icon at the same index goes with its entry. The new entry and the new icon are then
        // both appended, which keeps the two lists parallel.
        if (holder != nullptr && i < holder->getChildrenCount())
            holder->removeChild(holder->getChildren().at(i));
        break;
    }
    mStatusChanges.emplace_back(group, type, turn, rate, option);
    if (holder == nullptr)
        return;

    engine::Sprite* icon =
        frameSprite(group == EnemyStatusChangeGroup::ST ? "ui011501_04.png" : "ui011501_01.png");
    icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    icon->setCascadeOpacityEnabled(true);
    icon->setGlobalZOrder(10.0f);
    // Stays hidden while it moves to its row; layOutStatusIcons shows it afterwards.
    icon->setVisible(false);
    holder->addChild(icon);
    const engine::Size& iconSize = icon->getContentSize();
    engine::Sprite* arrow =
        frameSprite(type == EnemyStatusChangeType::Up ? "ui011502_03.png" : "ui011502_04.png");
    arrow->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    arrow->setPosition(iconSize.width, 0);
    arrow->setGlobalZOrder(10.1f);
    icon->addChild(arrow);
    vlt::NumberSprite* number = vlt::NumberSprite::create(turn, "gf010301_%02d.png", 0);
    number->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    number->setPosition(iconSize.width / 2, iconSize.height + 4);
    number->setGlobalZOrder(10.2f);
    number->setScale(0.5f);
    // Tag 0 is how layOutStatusIcons and updateStatusChange find the turn number again.
    icon->addChild(number, 0, 0);

    layOutStatusIcons();
}

// Moves each icon to the row of its index, 50 apart, so the third one goes to 100. Called after
// each addition and update, it closes the gaps left by removed icons.
void Enemy::layOutStatusIcons() {
    engine::Node* holder = getStatusHolder();
    if (holder == nullptr)
        return;
    int row = 0;
    for (engine::Node* icon : holder->getChildren()) {
        // An earlier move may still be running towards another row and would work against the new
        // one.
        icon->stopAllActions();
        icon->runAction(engine::EaseCubicActionOut::create(engine::MoveTo::create(
            kStatusIconMoveSeconds, engine::Vec2(0, kStatusIconRowHeight * row))));
        // A new icon shows once it has moved; the others are shown already.
        icon->runAction(engine::Sequence::create(engine::DelayTime::create(kStatusIconMoveSeconds),
                                                 engine::Show::create()));
        if (engine::Node* number = icon->getChildByTag(0)) {
            // The numbers are restarted together so that they blink in step.
            number->stopAllActions();
            number->runAction(blinkForever());
        }
        ++row;
    }
}

// The pointer leads into the vector, so it must not be kept across addStatusChangeData or
// updateStatusChange, which may move or erase the entries.
Enemy::StatusChangeData* Enemy::getStatusChangeData(int index) {
    if (index < 0 || index >= getStatusChangeCount())
        return nullptr;
    return &mStatusChanges[static_cast<size_t>(index)];
}

Enemy::StatusChangeData* Enemy::getStatusChangeData(EnemyStatusChangeGroup group) {
    for (StatusChangeData& change : mStatusChanges) {
        if (change.getGroup() == group)
            return &change;
    }
    return nullptr;
}

const Enemy::StatusChangeData* Enemy::getStatusChangeData(EnemyStatusChangeGroup group) const {
    // The cast only shares the search; the other overload does not modify the enemy.
    return const_cast<Enemy*>(this)->getStatusChangeData(group);
}

// updateStatusChange counts down just the changes marked here and clears the mark, so a second
// update without new marking costs no further turn.
void Enemy::setStatusChangeUpdateflag(bool flag) {
    for (StatusChangeData& change : mStatusChanges)
        change.setNeedUpdate(flag);
}

void Enemy::updateStatusChange() {
    engine::Node* holder = getStatusHolder();
    if (holder == nullptr)
        return;
    // Runs backwards so that erasing an entry does not shift those still to be visited; the
    // decrement in the condition ends the loop at 0 without an unsigned wrap.
    for (size_t i = mStatusChanges.size(); i-- > 0;) {
        StatusChangeData& change = mStatusChanges[i];
        if (!change.getNeedUpdate())
            continue;
        change.setNeedUpdate(false);
        // A change with one turn left ends now. One added with 3 turns goes to 2, then 1, and is
        // removed at the third marked update.
        if (change.getTurn() == 1) {
            mStatusChanges.erase(mStatusChanges.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < holder->getChildrenCount())
                holder->removeChild(holder->getChildren().at(i));
        } else {
            change.setTurn(Int32Arithmetic::subtract(change.getTurn(), 1));
        }
    }
    layOutStatusIcons();
    // Refreshes the numbers after the removals, when the indexes of changes and icons match again;
    // the smaller count keeps both accesses in range.
    const size_t shown = std::min(mStatusChanges.size(), holder->getChildrenCount());
    for (size_t i = 0; i < shown; ++i) {
        auto* number =
            dynamic_cast<vlt::NumberSprite*>(holder->getChildren().at(i)->getChildByTag(0));
        if (number != nullptr)
            number->setValue(mStatusChanges[i].getTurn(), 0);
    }
}

void Enemy::addPassiveSkillIcon() {
    engine::Node* root = getSprite();
    if (root == nullptr)
        return;
    engine::Node* holder = root->getChildByTag(kPassiveHolderTag);
    if (holder == nullptr) {
        holder = engine::Node::create();
        holder->setCascadeOpacityEnabled(true);
        holder->setGlobalZOrder(11.0f);
        // Uses the scaled width, so the sizes must be final: a width of 200 puts the holder at x =
        // -84. The status holder uses the same point.
        holder->setPosition(-mSize.width / 2 + 16, 25);
        root->addChild(holder, 0, kPassiveHolderTag);
    }
    // The holder is made for each enemy with a sprite, but the icon appears just for the guts
    // skill.
    if (mPassiveSkillFuncID != kGutsFuncID)
        return;
    engine::Sprite* icon = frameSprite("ui011501_01.png");
    icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    icon->setCascadeOpacityEnabled(true);
    icon->setGlobalZOrder(10.0f);
    icon->setVisible(true);
    holder->addChild(icon);
    icon->runAction(blinkForever());
}

// Learns how many skills each action set has and prepares the progress arrays for them. With
// action ID 0 the arrays stay empty, so hasSet has no sets to accept.
void Enemy::initActionSetParam(const EnemyActionList& list) {
    mSkillCounts.clear();
    if (mActionID == 0) {
        resetActionSetState();
        return;
    }
    const int32_t count = list.getEnemyActionSetDataCount(mActionID);
    for (int32_t set = 0; set < count; ++set) {
        const EnemyActionSetData data = list.getEnemyActionSetData(mActionID, set);
        mSkillCounts.push_back(data.getSkillIDListCount());
        // A set with parent -2 makes the enemy ready to attack at once. firstAttack_init puts the
        // initial turn back if no set was chosen after all.
        if (data.getParent() == -2)
            mRemainingTurn = 0;
    }
    resetActionSetState();
}

// Sizes the three arrays from mSkillCounts, so that must be filled first. A set with 3 skills
// starts with position -1, order {0, 0, 0} and three false flags; the zeros mean that no order has
// been made yet.
void Enemy::resetActionSetState() {
    mSelectedOrderIndexes.assign(mSkillCounts.size(), -1);
    mSkillOrders.clear();
    mSkillUsed.clear();
    for (int32_t count : mSkillCounts) {
        mSkillOrders.emplace_back(static_cast<size_t>(count), 0);
        mSkillUsed.emplace_back(static_cast<size_t>(count), false);
    }
}

int32_t Enemy::getSelectedActionSetSkillOrderListIndex(int set) const {
    return hasSet(set) ? mSelectedOrderIndexes[static_cast<size_t>(set)] : -1;
}

// The position is stored without a check against the order's length; getActionSetSkillListIndex
// makes that check when it is read.
void Enemy::setSelectedActionSetSkillOrderListIndex(int set, int position) {
    if (hasSet(set))
        mSelectedOrderIndexes[static_cast<size_t>(set)] = position;
}

// Gives the set its natural order, 0, 1, 2 for three skills. The length comes from
// resetActionSetState.
void Enemy::setActionSetSkillListIndex(int set) {
    if (!hasSet(set))
        return;
    std::vector<int32_t>& order = mSkillOrders[static_cast<size_t>(set)];
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int32_t>(i);
}

// Draws from what is left until nothing remains, so each entry is kept once. From {0, 1, 2} the
// draws 1, 1, 0 give {1, 2, 0}. It reorders what is there, so the natural order has to be set
// first; shuffling the initial zeros would change nothing.
void Enemy::shuffleActionSetSkillListIndex(int set) {
    if (!hasSet(set))
        return;
    std::vector<int32_t>& order = mSkillOrders[static_cast<size_t>(set)];
    std::vector<int32_t> remaining = order;
    order.clear();
    while (!remaining.empty()) {
        const int32_t k =
            vlt::Math::getInstance().rand(0, static_cast<int32_t>(remaining.size()) - 1);
        order.push_back(remaining[static_cast<size_t>(k)]);
        remaining.erase(remaining.begin() + k);
    }
}

// Translates a position in the order into a skill index, with -1 for an unknown set or a position
// outside it, including the unselected -1.
int32_t Enemy::getActionSetSkillListIndex(int set, int position) const {
    if (!hasSet(set))
        return -1;
    const std::vector<int32_t>& order = mSkillOrders[static_cast<size_t>(set)];
    if (position < 0 || position >= static_cast<int>(order.size()))
        return -1;
    return order[static_cast<size_t>(position)];
}

// Goes from the set to its selected position, then to the skill index and then to the ID. Position
// 1 in the order {2, 0, 1} means skill index 0, whose ID is read from data; that must describe the
// same set.
int32_t Enemy::getSelectedActionSetSkillID(int set, const EnemyActionSetData& data) const {
    const int32_t skill =
        getActionSetSkillListIndex(set, getSelectedActionSetSkillOrderListIndex(set));
    return skill < 0 ? -1 : data.getSkillID(skill);
}

// The flags are addressed by skill index, not by position in the order, so they stay true after a
// shuffle. Indexes out of range are ignored.
void Enemy::setActionSetSkillUsed(int set, int skill, bool used) {
    if (!hasSet(set))
        return;
    std::vector<bool>& flags = mSkillUsed[static_cast<size_t>(set)];
    if (skill >= 0 && skill < static_cast<int>(flags.size()))
        flags[static_cast<size_t>(skill)] = used;
}

bool Enemy::getActionSetSkillUsed(int set, int skill) const {
    if (!hasSet(set))
        return false;
    const std::vector<bool>& flags = mSkillUsed[static_cast<size_t>(set)];
    return skill >= 0 && skill < static_cast<int>(flags.size()) &&
           flags[static_cast<size_t>(skill)];
}

// The four keys are the ones setActionSetJsonData reads back, so both must change together. The
// skill counts are not stored; they come from the action list again.
json11::Json Enemy::getActionSetJsonData() const {
    json11::Json::array selected(mSelectedOrderIndexes.begin(), mSelectedOrderIndexes.end());
    json11::Json::array orders;
    for (const std::vector<int32_t>& order : mSkillOrders)
        orders.emplace_back(json11::Json::array(order.begin(), order.end()));
    json11::Json::array used;
    for (const std::vector<bool>& flags : mSkillUsed) {
        json11::Json::array values;
        for (bool flag : flags)
            values.emplace_back(flag);
        used.emplace_back(values);
    }
    return json11::Json::object{
        {"set_index", mActionSetIndex},
        {"selected_action_set_skill_order_list_index", selected},
        {"action_set_skill_list_index", orders},
        {"action_set_skill_used_list", used},
    };
}

// initActionSetParam must have run before this, because the stored arrays are measured against its
// skill counts.
void Enemy::setActionSetJsonData(const json11::Json& json) {
    const int32_t setIndex = json["set_index"].int_value();
    mActionSetIndex = hasSet(setIndex) ? setIndex : -1;

    std::vector<int32_t> selected;
    for (const json11::Json& value :
         json["selected_action_set_skill_order_list_index"].array_items())
        selected.push_back(value.int_value());
    std::vector<std::vector<int32_t>> orders;
    for (const json11::Json& list : json["action_set_skill_list_index"].array_items()) {
        orders.emplace_back();
        for (const json11::Json& value : list.array_items())
            orders.back().push_back(value.int_value());
    }
    std::vector<std::vector<bool>> used;
    for (const json11::Json& list : json["action_set_skill_used_list"].array_items()) {
        used.emplace_back();
        for (const json11::Json& value : list.array_items())
            used.back().push_back(value.bool_value());
    }
    // The arrays were read into locals, so the members are replaced together or reset together and
    // stored and fresh parts do not mix.
    if (!isActionSetStateValid(selected, orders, used)) {
        engine::log("Enemy: the stored action-set state does not fit action %d; starting afresh",
                    static_cast<int>(mActionID));
        resetActionSetState();
        return;
    }
    mSelectedOrderIndexes = std::move(selected);
    mSkillOrders = std::move(orders);
    mSkillUsed = std::move(used);
}

// Accepts stored progress just when it has the shape of the present action sets. This keeps later
// lookups from reaching a skill index that the set does not have.
bool Enemy::isActionSetStateValid(const std::vector<int32_t>& selected,
                                  const std::vector<std::vector<int32_t>>& orders,
                                  const std::vector<std::vector<bool>>& used) const {
    const size_t setCount = mSkillCounts.size();
    if (selected.size() != setCount || orders.size() != setCount || used.size() != setCount)
        return false;
    for (size_t set = 0; set < setCount; ++set) {
        const size_t skillCount = static_cast<size_t>(mSkillCounts[set]);
        if (orders[set].size() != skillCount || used[set].size() != skillCount)
            return false;
        // Before its first use a set holds the zeros it was prepared with; afterwards its order
        // is a permutation and the position lies within it.
        if (selected[set] == -1) {
            // With three skills, an unselected set may hold {0, 0, 0} or a finished order such as
            // {2, 0, 1}. With position 1 selected, {0, 0, 0} is refused, since a selection needs a
            // real order behind it.
            const bool fresh = std::all_of(orders[set].begin(), orders[set].end(),
                                           [](int32_t skill) { return skill == 0; });
            if (!fresh && !isPermutation(orders[set]))
                return false;
        } else if (selected[set] < 0 || static_cast<size_t>(selected[set]) >= skillCount ||
                   !isPermutation(orders[set])) {
            return false;
        }
    }
    return true;
}

/*
 * Sets up the party's side of a battle and answers questions about it. createAndAddSprite fills
 * mCharas in cell order, sums the charas' HP into mOriginHP, lets the leader skills scale that sum
 * and each chara's ST, then copies the result into max and current HP before building the nodes
 * that show it. The leader skills pick a rate and a count, and the count helpers and position
 * tests read mCharas to supply them. No node pointers are kept: the getters walk down from the
 * scene by tag, so tags set at creation and tags looked up must agree.
 */
#include "battle/Panel.h"

#include "battle/BattleChara.h"
#include "battle/BattleNodes.h"
#include "battle/BattleScene.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/Int32Arithmetic.h"
#include "data/LeaderSkillData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/NumberSprite.h"
#include "framework/SpriteUtils.h"
#include "ui/LayoutPoints.h"

#include <cassert>

namespace {

// The chara that fills the friend cell in the tutorial battle.
constexpr int32_t kTutorialFriendCharaID = 21;
// Elements are numbered from 1, so has5Elements keeps element e in flag e - 1.
constexpr int32_t kElementCount = 5;

// Makes a fresh record that doesn't come from the player's team. The master row has to be in the
// record before exp is reset and the level worked out from it.
CharaData* createTutorialFriend() {
    CharaData* record = CharaData::create(kTutorialFriendCharaID);
    CharaDataLoader::load({kTutorialFriendCharaID},
                          [record](int32_t, const MasterTsvRow& row) { record->load(row); });
    record->setExp(0);
    record->updateLv();
    return record;
}

// value × (percent + 100) / 100 in the device's 32-bit arithmetic.
int32_t raiseByPercent(int32_t value, int32_t percent) {
    // Multiplying before dividing keeps the precision, and the division drops the fraction: 1050
    // raised by 15 is 120750 / 100 = 1207. The product has to fit 32 bits, which at +50 % means
    // values up to 14316557. A negative percent lowers the value: -20 leaves 80 %.
    return Int32Arithmetic::multiply(value, Int32Arithmetic::add(percent, 100)) / 100;
}

}  // namespace

Panel::Panel() = default;

// Defined here, where BattleChara is a complete type, because the header only forward declares it
// and destroying mCharas works on its elements.
Panel::~Panel() = default;

// The order matters: charas first, then the HP sum, then the leader skills that scale it, then max
// and current HP, and last the nodes, whose figures are created from those two values.
void Panel::createAndAddSprite(BattleScene* scene) {
    // A second call would append nine more charas behind the first nine and break the match
    // between list index and cell index.
    assert(scene != nullptr && mCharas.empty());
    mScene = scene;
    const bool tutorial = scene->getTutorialFlag();
    TeamData* team = UserData::getInstance().getSelectedBattleTeam();
    if (team == nullptr)
        engine::log("Panel: the selected battle team %d does not exist",
                    UserData::getInstance().getSelectedBattleTeamIndex());

    // Charas are appended in index order, empty cells included, so a chara's place in mCharas is
    // its cell's index. getChara and getPositionChara depend on this.
    for (int32_t index = 0; index < TeamData::kCellCount; ++index) {
        const CellPosition cell(index);
        BattleChara* chara = nullptr;
        if (team == nullptr) {
            // Without a team every cell is empty, so the board still holds nine charas.
            chara = BattleChara::create(CharaData::create(0), cell, TeamData::Type::Empty);
        } else if (tutorial && team->getType(cell) == TeamData::Type::Friend) {
            chara = BattleChara::create(createTutorialFriend(), cell, TeamData::Type::Member);
        } else {
            chara = BattleChara::create(team->getChara(cell), cell, team->getType(cell));
        }
        mCharas.pushBack(chara);
    }

    // Summed before the leader skills run, since changeHP scales this total and not the HP of
    // single charas.
    mOriginHP = 0;
    for (BattleChara* chara : mCharas)
        mOriginHP = Int32Arithmetic::add(mOriginHP, chara->getHP());
    // The two skills compound instead of adding up: 1000 HP with two boosts of 50 % becomes 1500,
    // then 2250. Each step drops its own fraction, so swapping the order can change the result
    // slightly.
    if (team != nullptr) {
        applyLeaderSkill(team->getLeaderChara());
        const CharaData* helper = team->getFriendChara();
        if (!tutorial && helper != nullptr)
            applyLeaderSkill(helper);
    }
    // Copied only after the leader skills, so the battle starts with a full pool that includes
    // their effect.
    mMaxHP = mOriginHP;
    mCurrentHP = mOriginHP;
    for (auto& row : mItems)
        row.fill(BattleItem::None);

    // Tags need to be unique only among siblings: the board root and the gauge node both use 2 but
    // hang under different parents.
    engine::Node* root = engine::Node::create();
    root->setPosition(PointM(-5, 0));
    root->setTag(kBoardRootTag);
    scene->addChild(root);
    engine::Node* boardLayer = engine::Node::create();
    boardLayer->setTag(kBoardLayerTag);
    root->addChild(boardLayer);
    engine::Sprite* board = BattleNodes::createFrameSprite("ui010101_01.png");
    board->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    // The global z orders stack the parts whatever their parents: board 17, bar and heart 18,
    // figures 19.
    board->setGlobalZOrder(17);
    board->setTag(kBoardPictureTag);
    boardLayer->addChild(board);
    for (BattleChara* chara : mCharas)
        chara->createAndAddSprite(board);

    // The gauge gets its own layer beside the board's, so that either can be shaken without moving
    // the other.
    engine::Node* gaugeLayer = engine::Node::create();
    gaugeLayer->setTag(kGaugeLayerTag);
    root->addChild(gaugeLayer);
    engine::Node* gauge = engine::Node::create();
    gauge->setTag(kGaugeNodeTag);
    gaugeLayer->addChild(gauge);

    engine::ui::Scale9Sprite* bar =
        BattleNodes::createNineSlice("ui010701_03.png", engine::Rect(6, 0, 1, 19));
    // Anchored at its left end, the bar shrinks towards x 115 when scaled horizontally. At full
    // width it reaches 115 + 552 = 667.
    bar->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    bar->setPosition(static_cast<float>(kHPBarLeft), 17);
    bar->setContentSize(engine::Size(static_cast<float>(kHPBarWidth), 19));
    bar->setGlobalZOrder(18);
    bar->setTag(kHPBarTag);
    gauge->addChild(bar);

    engine::Sprite* heart = BattleNodes::createFrameSprite("ui010701_01.png");
    heart->setPosition(85, 37);
    heart->setGlobalZOrder(18);
    heart->setTag(kHeartTag);
    gauge->addChild(heart);

    vlt::GroupSprite* figures = vlt::GroupSprite::create(vlt::GroupSprite::ROW_BOTTOM);
    figures->setGlobalZOrder(19);
    vlt::NumberSprite* current = BattleNodes::createFigure(mCurrentHP, BattleNodes::kFigureFrames);
    current->setTag(kHPNumberTag);
    figures->addSprite(current, engine::Vec2::ZERO);
    figures->addSprite(BattleNodes::createFrameSprite("gf010301_10.png"), engine::Vec2::ZERO);
    vlt::NumberSprite* maximum = BattleNodes::createFigure(mMaxHP, BattleNodes::kFigureFrames);
    maximum->setTag(kMaxHPNumberTag);
    figures->addSprite(maximum, engine::Vec2::ZERO);
    figures->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    figures->setPosition(660, 20);
    figures->setScale(0.7f);
    figures->setTag(kHPFiguresTag);
    gauge->addChild(figures);
    // With the anchor on its right edge, the current HP changes width towards the left when its
    // digit count changes, away from the sprite beside it.
    vlt::SpriteUtils::changeAnchorPoint(current, engine::Vec2::ANCHOR_BOTTOM_RIGHT);
}

// Turns one skill into changeHP and changeST calls. Kinds 1 to 20 multiply the rate by a count:
// rate 10 with three matching charas gives +30 %. Kinds that act on the whole party pass a count
// of 1. A count of 0 leaves the values as they are, but still logs a change of 0 %.
void Panel::applyLeaderSkill(const CharaData* owner) {
    const LeaderSkillData* skill = owner->getLeaderSkillData();
    // The fraction of option 1 is dropped before the count multiplies it, so 12.5 with four charas
    // gives 48 %, not 50 %.
    const int32_t r = Int32Arithmetic::truncate(skill->getOption1());
    // Option 2 is read in three ways, as a percentage to take off, an element or a tribe. All
    // three are prepared here, and the kind decides which one is used.
    const int32_t lower = Int32Arithmetic::subtract(0, skill->getOption2());
    const Element element = static_cast<Element>(skill->getOption2());
    const Tribe tribe = static_cast<Tribe>(skill->getOption2());
    switch (skill->getFuncType()) {
        case 1:
            changeHP(r, countElement(skill));
            break;
        case 2:
            changeHP(r, countTribe(skill));
            break;
        case 3:
            changeST(r, countElement(skill));
            break;
        case 4:
            changeST(r, countTribe(skill));
            break;
        case 16:
            changeHP(r, countExceptingElement(skill));
            break;
        case 17:
            changeST(r, countExceptingElement(skill));
            break;
        case 19:
            changeHP(r, countExceptingLeaderElement(owner));
            break;
        case 20:
            changeST(r, countExceptingLeaderElement(owner));
            break;
        // A trade: option 1 = 50 and option 2 = 20 raise every chara's ST to 150 % and cut the HP
        // pool to 80 %.
        case 22:
            changeST(r, 1);
            changeHP(lower, 1);
            break;
        case 23:
            changeST(r, 1);
            break;
        case 24:
            // Its heal boost is applied by every heal.
            changeHP(lower, 1);
            break;
        // All or nothing: the full rate applies once if the five elements are present, however
        // many charas share one.
        case 26:
            if (has5Elements())
                changeHP(r, 1);
            break;
        case 27:
            if (has5Elements())
                changeST(r, 1);
            break;
        // Two conditions: the chara at the given position must match option 2, and then the rate
        // counts every chara on the board that matches it, that one included.
        case 29:
            if (isWithPositionElement(skill))
                changeHP(r, countElement(element));
            break;
        case 30:
            if (isWithPositionTribe(skill))
                changeHP(r, countTribe(tribe));
            break;
        case 31:
            if (isWithPositionElement(skill))
                changeST(r, countElement(element));
            break;
        case 32:
            if (isWithPositionTribe(skill))
                changeST(r, countTribe(tribe));
            break;
        default:
            // The other kinds act on heals or on the damage the party takes, not at creation.
            break;
    }
}

BattleChara* Panel::getChara(CellPosition cell) const {
    const int32_t index = cell.getIndex();
    assert(cell.x >= 0 && cell.x < 3 && cell.y >= 0 && cell.y < 3);
    // Also covers a board not yet created: the list is empty then, so every cell gives null.
    if (index < 0 || static_cast<size_t>(index) >= mCharas.size())
        return nullptr;
    return mCharas.at(static_cast<size_t>(index));
}

BattleItem Panel::getItem(int32_t i, int32_t j) const {
    assert(i >= 0 && i < 2 && j >= 0 && j < 2);
    // With asserts compiled out, a slot out of range reads as empty, so callers can't tell the two
    // apart.
    if (i < 0 || i >= 2 || j < 0 || j >= 2)
        return BattleItem::None;
    return mItems[static_cast<size_t>(i)][static_cast<size_t>(j)];
}

// Start of every node lookup. Before createAndAddSprite there is no scene, so this gives null, and
// each getter below passes the null on.
engine::Node* Panel::getBoardRoot() const {
    return mScene != nullptr ? mScene->getChildByTag(kBoardRootTag) : nullptr;
}

engine::Node* Panel::getShake1Sprite() const {
    engine::Node* root = getBoardRoot();
    return root != nullptr ? root->getChildByTag(kBoardLayerTag) : nullptr;
}

engine::Node* Panel::getShake2Sprite() const {
    engine::Node* root = getBoardRoot();
    return root != nullptr ? root->getChildByTag(kGaugeLayerTag) : nullptr;
}

engine::Node* Panel::getGaugeNode() const {
    engine::Node* gaugeLayer = getShake2Sprite();
    return gaugeLayer != nullptr ? gaugeLayer->getChildByTag(kGaugeNodeTag) : nullptr;
}

engine::Node* Panel::getHeartSprite() const {
    engine::Node* gauge = getGaugeNode();
    return gauge != nullptr ? gauge->getChildByTag(kHeartTag) : nullptr;
}

engine::Node* Panel::getHPGaugeBarSprite() const {
    engine::Node* gauge = getGaugeNode();
    return gauge != nullptr ? gauge->getChildByTag(kHPBarTag) : nullptr;
}

// The cast gives null if the node with this tag is no number sprite, so callers have a single
// missing case to handle.
vlt::NumberSprite* Panel::getHPSprite() const {
    engine::Node* gauge = getGaugeNode();
    engine::Node* figures = gauge != nullptr ? gauge->getChildByTag(kHPFiguresTag) : nullptr;
    return figures != nullptr
               ? dynamic_cast<vlt::NumberSprite*>(figures->getChildByTag(kHPNumberTag))
               : nullptr;
}

vlt::NumberSprite* Panel::getMAXHPSprite() const {
    engine::Node* gauge = getGaugeNode();
    engine::Node* figures = gauge != nullptr ? gauge->getChildByTag(kHPFiguresTag) : nullptr;
    return figures != nullptr
               ? dynamic_cast<vlt::NumberSprite*>(figures->getChildByTag(kMaxHPNumberTag))
               : nullptr;
}

// The test also sees the charas of empty cells, since each cell holds one.
int32_t Panel::countCharas(const std::function<bool(const BattleChara*)>& test) const {
    int32_t count = 0;
    for (BattleChara* chara : mCharas)
        count += test(chara) ? 1 : 0;
    return count;
}

int32_t Panel::countElement(const LeaderSkillData* skill) const {
    const int32_t count =
        countCharas([skill](const BattleChara* c) { return skill->checkElement(c->getElement()); });
    engine::log("countElement : %d体", count);
    return count;
}

// Compares with one exact element, whereas the overload above leaves the match to the skill's own
// check.
int32_t Panel::countElement(Element element) const {
    const int32_t count =
        countCharas([element](const BattleChara* c) { return c->getElement() == element; });
    engine::log("countElement : %d体", count);
    return count;
}

// Counts the rest of the board, not the rest of the filled cells: with four matches the result is
// 9 - 4 = 5, and empty cells that don't match are among those five.
int32_t Panel::countExceptingElement(const LeaderSkillData* skill) const {
    const int32_t count = TeamData::kCellCount - countCharas([skill](const BattleChara* c) {
                              return skill->checkElement(c->getElement());
                          });
    engine::log("countExceptingElement : %d体", count);
    return count;
}

// The element is that of the skill's owner, so a friend's skill leaves out the friend's element,
// not the team leader's.
int32_t Panel::countExceptingLeaderElement(const CharaData* owner) const {
    const Element element = owner->getElement();
    const int32_t count = TeamData::kCellCount - countCharas([element](const BattleChara* c) {
                              return c->getElement() == element;
                          });
    engine::log("countExceptingLeaderElement : %d体", count);
    return count;
}

int32_t Panel::countTribe(const LeaderSkillData* skill) const {
    const int32_t count =
        countCharas([skill](const BattleChara* c) { return skill->checkTribe(c->getTribe()); });
    engine::log("countTribe : %d体", count);
    return count;
}

int32_t Panel::countTribe(Tribe tribe) const {
    const int32_t count =
        countCharas([tribe](const BattleChara* c) { return c->getTribe() == tribe; });
    engine::log("countTribe : %d体", count);
    return count;
}

bool Panel::has5Elements() const {
    std::array<bool, kElementCount> present{};
    for (BattleChara* chara : mCharas) {
        // An empty cell's element (0) or a bad row's lies outside 1 to 5 and counts nothing.
        const int32_t element = static_cast<int32_t>(chara->getElement());
        if (element >= 1 && element <= kElementCount)
            present[static_cast<size_t>(element - 1)] = true;
    }
    for (bool found : present) {
        if (!found) {
            engine::log("has5Elements 条件を満たしていない");
            return false;
        }
    }
    return true;
}

// Option 3 counts positions from 1: 5 means index 4, while 0 becomes -1 and gives null.
const BattleChara* Panel::getPositionChara(const LeaderSkillData* skill) const {
    const int32_t index = skill->getOption3() - 1;
    if (index < 0 || static_cast<size_t>(index) >= mCharas.size())
        return nullptr;
    return mCharas.at(static_cast<size_t>(index));
}

// A position off the board fails like a wrong element does, and the skill then changes nothing.
bool Panel::isWithPositionElement(const LeaderSkillData* skill) const {
    const BattleChara* chara = getPositionChara(skill);
    if (chara != nullptr && static_cast<int32_t>(chara->getElement()) == skill->getOption2())
        return true;
    engine::log("isWithPositionElement 条件を満たしていない");
    return false;
}

bool Panel::isWithPositionTribe(const LeaderSkillData* skill) const {
    const BattleChara* chara = getPositionChara(skill);
    if (chara != nullptr && static_cast<int32_t>(chara->getTribe()) == skill->getOption2())
        return true;
    engine::log("isWithPositionTribe 条件を満たしていない");
    return false;
}

// Scales only the origin HP. Max and current HP pick it up when createAndAddSprite copies it, so a
// later call alone would not show in them. Rate 15 with count 4 is 60 %, which turns 5000 into
// 8000.
void Panel::changeHP(int32_t rate, int32_t count) {
    const int32_t percent = Int32Arithmetic::multiply(rate, count);
    mOriginHP = raiseByPercent(mOriginHP, percent);
    if (percent >= 0)
        engine::log("HP%d%%アップ", percent);
    else
        engine::log("HP%d%%ダウン", percent);
}

// Each chara's ST is rounded down by itself: 333 raised by 10 % becomes 366.
void Panel::changeST(int32_t rate, int32_t count) {
    const int32_t percent = Int32Arithmetic::multiply(rate, count);
    for (BattleChara* chara : mCharas)
        chara->setST(raiseByPercent(chara->getST(), percent));
    if (percent >= 0)
        engine::log("ST%d%%アップ", percent);
    else
        engine::log("ST%d%%ダウン", percent);
}

// Same formula as changeHP, but it touches no state and returns the result: 300 with rate 20 and
// count 2 gives 420.
int32_t Panel::calcIncreaseCure(int32_t amount, int32_t rate, int32_t count) {
    return raiseByPercent(amount, Int32Arithmetic::multiply(rate, count));
}

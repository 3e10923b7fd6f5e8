/*
 * Models one character on the 3×3 battle board as plain state plus a node tree that mirrors it.
 * The state (cell, stock-skill charge, cursor slots, status entries) is filled by init and then
 * changed by the turn methods, while createAndAddSprite builds the node and remembers its parent
 * so that later calls can find each piece again by tag. Cursor and chain changes touch the state
 * alone and show only after updateCursorSprite or updateChainSkillIcon. Status changes update
 * entries and icons together, because entry i and icon i are matched by position.
 */
#include "battle/BattleChara.h"

#include "app/TextureManager.h"
#include "battle/BattleNodes.h"
#include "data/ChainSkillData.h"
#include "data/Int32Arithmetic.h"
#include "data/SkillLists.h"
#include "engine/ClippingNode.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/Math.h"
#include "framework/NumberSprite.h"
#include "framework/StringUtils.h"

#include <cassert>
#include <string>

namespace {

// What one direction means in cells, in degrees and in points. Cell rows grow downwards while node
// y grows upwards, so y has its sign turned wherever it becomes a position.
struct DirectionRow {
    int32_t x;
    int32_t y;
    int32_t angle;
    // The arrow's offset beyond 55 points per step.
    float arrowX;
    float arrowY;
};

// Indexed by the value of Direction, so the rows must stay in the order of that enum.
constexpr DirectionRow kDirections[BattleChara::kDirectionCount] = {
    {1, 0, 0, 20, 0},     {1, -1, -30, 20, -5}, {0, -1, -90, 0, -7}, {-1, -1, -150, -20, -5},
    {-1, 0, 180, -20, 0}, {-1, 1, 150, -20, 5}, {0, 1, 90, 0, 7},    {1, 1, 30, 20, 5},
};

// Indexed by cell index, the number of neighbours that lie on the board. It has to agree with
// checkCorner: a larger value would leave generateCursor looking for a free direction that does
// not exist.
constexpr int32_t kMaxCursorCounts[TeamData::kCellCount] = {3, 5, 3, 5, 8, 5, 3, 5, 3};

constexpr float kTouchRadiusSquared = 4624;        // 68 points
constexpr float kElementTouchRadiusSquared = 529;  // 23 points

constexpr int kTextureGroup = 2;
constexpr const char* kChainFrames = "ui010401_%02d.png";
constexpr const char* kChainReadyFrame = "ui010402_01.png";
constexpr float kChainReadyScale = 1.2f;

// Puts one number into a file name pattern: "ui010502_%02d.png" with 3 gives "ui010502_03.png".
std::string frameName(const char* pattern, int value) {
    return vlt::StringUtils::format(pattern, {value});
}

vlt::Math& math() {
    return vlt::Singleton<vlt::Math>::getInstance();
}

// Compares squared distances, which saves the square root. The limit itself is outside: with
// radius 68, an offset of (32, 60) gives 1024 + 3600 = 4624, which is not below 4624. A null node
// contains no point, so callers can pass the result of a failed lookup.
bool inRange(const engine::Node* node, const engine::Vec2& point, float radiusSquared) {
    if (node == nullptr)
        return false;
    // The centre is taken in the node's own space and then converted, so the test follows the node
    // wherever its parents have moved it. With a content size of zero it is the node's origin.
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 centre =
        node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    return dx * dx + dy * dy < radiusSquared;
}

}  // namespace

BattleChara* BattleChara::create(CharaData* source, CellPosition cell, TeamData::Type type) {
    auto* chara = new BattleChara();
    return engine::finishCreate(chara, chara->init(source, cell, type));
}

bool BattleChara::init(CharaData* source, CellPosition cell, TeamData::Type type) {
    if (!CharaData::init(source->getCharaID()))
        return false;
    copyFrom(source);
    mCell = cell;
    mType = type;
    // The ID comes from the record just copied, so this has to follow copyFrom. The level shortens
    // the wait: a turn count of 10 at level 3 starts at 10 - 3 + 1 = 8, and level 1 waits the full
    // 10.
    const StockSkillData* stockSkill = StockSkillList::getInstance().getData(getStockSkillID());
    mCurrentStockSkillCount = Int32Arithmetic::add(
        Int32Arithmetic::subtract(stockSkill->getTurnCount(), source->getStockSkillLv()), 1);
    mStockSkillEffectAvailable = false;
    // From here on HP and ST are the battle's own values; changing them leaves the source as it
    // was.
    mHP = source->getHP();
    mST = source->getST();
    mOwnerType = source->getOwnerType();
    mReduceChain = 0;
    return true;
}

// The base method is named explicitly because this one overrides it. The result is not clamped, so
// a reduction larger than the record's count gives a negative number, which any chain of 0 or more
// satisfies.
int32_t BattleChara::getChainCount() const {
    return Int32Arithmetic::subtract(CharaData::getChainCount(), mReduceChain);
}

// The bonus is worked out on each call and mST stays unchanged, so ST falls back by itself once
// the status entry is gone.
int32_t BattleChara::getST() const {
    const StatusChangeData* up = getStatusChangeData(BattleCharaStatusChangeGroup::STUp);
    if (up == nullptr)
        return mST;
    // Multiplying before dividing keeps the percentage in integer arithmetic, and the fraction is
    // dropped: ST 250 at rate 15 gives 3750 / 100 = 37, so 287.
    return Int32Arithmetic::add(mST, Int32Arithmetic::multiply(mST, up->getRate()) / 100);
}

// Uses the reduced chain count, so a character whose record needs 5 chains with a reduction of 2
// is ready at chain 3.
bool BattleChara::chainSkillAvailable(int32_t chain) const {
    return getChainSkillID() > 0 && getChainCount() <= chain;
}

void BattleChara::forwardStockSkillCount(int32_t n) {
    // A skill already charged is left alone. Without this the effect flag would be raised again on
    // every later turn, after the battle had cleared it.
    if (mCurrentStockSkillCount <= 0)
        return;
    mCurrentStockSkillCount = Int32Arithmetic::subtract(mCurrentStockSkillCount, n);
    // Overshoot is cut off: a count of 2 advanced by 3 becomes -1, is stored as 0 and raises the
    // flag.
    if (mCurrentStockSkillCount <= 0) {
        mCurrentStockSkillCount = 0;
        mStockSkillEffectAvailable = true;
    }
}

// Tries each step from b until it lands on a. From b = (1, 1) to a = (1, 0) the step is (0, -1),
// which is UP; the direction therefore points from the second argument to the first.
BattleChara::Direction BattleChara::getMoveDirection(CellPosition a, CellPosition b) {
    for (int32_t d = 0; d < kDirectionCount; ++d) {
        const Direction direction = static_cast<Direction>(d);
        if (a == b + getDirectionPosition(direction))
            return direction;
    }
    return NOT_ADJACENT;
}

CellPosition BattleChara::getDirectionPosition(Direction direction) {
    if (!isDirection(direction))
        return CellPosition(0, 0);
    return CellPosition(kDirections[direction].x, kDirections[direction].y);
}

// For NOT_ADJACENT and NONE the step is (0, 0), so the result is the character's own cell.
CellPosition BattleChara::getAdjacentPosition(Direction direction) const {
    return mCell + getDirectionPosition(direction);
}

int32_t BattleChara::getDirectionX(Direction direction) {
    assert(isDirection(direction));
    return isDirection(direction) ? kDirections[direction].x : 0;
}

int32_t BattleChara::getDirectionY(Direction direction) {
    assert(isDirection(direction));
    return isDirection(direction) ? kDirections[direction].y : 0;
}

int32_t BattleChara::getDirectionAngle(Direction direction) {
    assert(isDirection(direction));
    return isDirection(direction) ? kDirections[direction].angle : 0;
}

int32_t BattleChara::getMaxCursorCount(CellPosition cell) {
    const int32_t index = cell.getIndex();
    assert(index >= 0 && index < TeamData::kCellCount);
    // With asserts disabled a bad cell yields 0, which lets canAddCursor() refuse and
    // generateCursor add nothing.
    if (index < 0 || index >= TeamData::kCellCount)
        return 0;
    return kMaxCursorCounts[index];
}

// True for every step that leaves the board, along edges as well as in corners. From cell (0, 1),
// LEFT gives x = -1 and is refused, while UP gives (0, 0) and is allowed. An invalid direction
// also counts as leading off.
bool BattleChara::checkCorner(Direction direction) const {
    assert(isDirection(direction));
    const CellPosition next = getAdjacentPosition(direction);
    return !isDirection(direction) || next.x < 0 || next.x > 2 || next.y < 0 || next.y > 2;
}

// Columns are 230 points apart and rows 157, with y falling as the row grows: cell (0, 0) is at
// (135, 453) and cell (1, 1) at (365, 296).
engine::Vec2 BattleChara::getLocalPosition() const {
    return engine::Vec2(static_cast<float>(230 * mCell.x + 135),
                        static_cast<float>(453 - 157 * mCell.y));
}

engine::Vec2 BattleChara::getCursorPosition(Direction direction) {
    assert(isDirection(direction));
    if (!isDirection(direction))
        return engine::Vec2::ZERO;
    const DirectionRow& row = kDirections[direction];
    // For UP_RIGHT, step (1, -1), this gives x = 55 + 20 = 75 and y = -5 + 55 = 50, above and to
    // the right of the centre.
    return engine::Vec2(55.0f * row.x + row.arrowX, row.arrowY - 55.0f * row.y);
}

void BattleChara::generateCursor() {
    // The record's count is wanted here, not the number of cursors now present, which is what the
    // override returns.
    int32_t count = vlt::Math::min(CharaData::getCursorCount(), getMaxCursorCount(mCell));
    // Lasting cursors use up part of the quota and the rest are cleared, critical ones included.
    // In a corner a record count of 4 is cut to 3, and one lasting cursor leaves 2 to add. If more
    // cursors last than the quota allows, count turns negative and nothing is added.
    for (CursorData& slot : mCursors) {
        const CursorType type = slot.getCursorType();
        if (slot.getExists() && (type == LASTING_ONCE || type == LASTING_TWICE)) {
            --count;
            continue;
        }
        slot.setExists(false);
        slot.setCursorType(NORMAL);
    }
    // Lasting cursors lie on the board, so count never exceeds the free slots on it.
    for (int32_t i = 0; i < count; ++i) {
        // Draws again until addCursor accepts a direction, so each free direction on the board is
        // equally likely. The loop ends only because at least one such direction is left.
        while (!addCursor(static_cast<Direction>(math().rand(0, kDirectionCount - 1)))) {
        }
    }
}

BattleChara::Direction BattleChara::generateCriticalCursor() {
    // The roll fails when the draw from 0 to 100 is above the rate, so a higher rate succeeds more
    // often.
    if (math().frand(0, 100) > getCriticalRate())
        return NONE;
    // One lap from a random start visits each direction once, so the search ends even when no
    // normal cursor is present. In that case the result is NONE although the roll succeeded.
    const int32_t start = math().rand(0, kDirectionCount - 1);
    for (int32_t step = 0; step < kDirectionCount; ++step) {
        const Direction direction = static_cast<Direction>((start + step) % kDirectionCount);
        if (changeCriticalCursor(direction))
            return direction;
    }
    return NONE;
}

bool BattleChara::changeCriticalCursor(Direction direction) {
    assert(isDirection(direction));
    if (!isDirection(direction))
        return false;
    CursorData& slot = mCursors[direction];
    // Lasting cursors are refused, since a slot holds a single type and turning critical would
    // erase the turns they have left.
    if (!slot.getExists() || slot.getCursorType() != NORMAL)
        return false;
    slot.setCursorType(CRITICAL);
    return true;
}

// Checks the direction alone, not the cell's maximum or the record's cursor count. The maximum
// holds anyway, because only directions on the board are accepted and each has one slot.
bool BattleChara::addCursor(Direction direction) {
    if (!canAddCursor(direction))
        return false;
    mCursors[direction].setExists(true);
    mCursors[direction].setCursorType(NORMAL);
    return true;
}

// Unlike the re-roll in generateCursor, this clears lasting cursors too. The type goes back to
// NORMAL so that an empty slot carries nothing over.
void BattleChara::removeCursor() {
    for (CursorData& slot : mCursors) {
        slot.setExists(false);
        slot.setCursorType(NORMAL);
    }
}

void BattleChara::removeCursor(Direction direction) {
    assert(isDirection(direction));
    if (!isDirection(direction))
        return;
    mCursors[direction].setExists(false);
    mCursors[direction].setCursorType(NORMAL);
}

bool BattleChara::canAddCursor() const {
    return getCursorCount() < getMaxCursorCount(mCell);
}

bool BattleChara::canAddCursor(Direction direction) const {
    // The range check comes first: it keeps checkCorner's assert from firing on NONE or
    // NOT_ADJACENT and the array index within bounds.
    return isDirection(direction) && !checkCorner(direction) && !mCursors[direction].getExists();
}

int32_t BattleChara::getCursorCount() const {
    int32_t count = 0;
    for (const CursorData& slot : mCursors)
        count += slot.getExists() ? 1 : 0;
    return count;
}

// The pointer leads into this character's own array, so it must not outlive the character. Changes
// made through it bypass the checks of addCursor and changeCriticalCursor.
BattleChara::CursorData* BattleChara::getCursorData(Direction direction) {
    assert(isDirection(direction));
    return isDirection(direction) ? &mCursors[direction] : nullptr;
}

// The random start does not make all cursors equally likely, because a cursor also wins every
// start in the gap before it. With cursors at 0 and 1 only, start 1 returns 1 and the other seven
// starts return 0.
BattleChara::Direction BattleChara::getAnyExistsCursorDirection() const {
    const int32_t start = math().rand(0, kDirectionCount - 1);
    for (int32_t step = 0; step < kDirectionCount; ++step) {
        const int32_t direction = (start + step) % kDirectionCount;
        if (mCursors[direction].getExists())
            return static_cast<Direction>(direction);
    }
    return NONE;
}

BattleChara::Direction BattleChara::getAnyEmptyCursorDirection() const {
    const int32_t start = math().rand(0, kDirectionCount - 1);
    for (int32_t step = 0; step < kDirectionCount; ++step) {
        const Direction direction = static_cast<Direction>((start + step) % kDirectionCount);
        if (canAddCursor(direction))
            return direction;
    }
    return NONE;
}

void BattleChara::addStatusChangeData(BattleCharaStatusChangeGroup group, int32_t turn,
                                      int32_t rate) {
    engine::Node* holder = getStatusHolder();
    // Entry i and child i of the holder belong together, so both are removed at the same index.
    // One match is enough, as replacing keeps a single entry per group.
    for (size_t i = 0; i < mStatusChanges.size(); ++i) {
        if (mStatusChanges[i].getGroup() != group)
            continue;
        mStatusChanges.erase(mStatusChanges.begin() + static_cast<std::ptrdiff_t>(i));
        if (holder != nullptr && i < holder->getChildrenCount())
            holder->getChildren().at(i)->removeFromParent();
        break;
    }
    // The new entry goes to the end, as does its icon below, which keeps the two lists in step
    // even after a replacement. Without a board node the entry still counts and only the picture
    // is left out.
    mStatusChanges.emplace_back(group, turn, rate);
    if (holder == nullptr)
        return;

    // Only the ST-up group has a picture; no other group is ever given to a chara.
    if (group == BattleCharaStatusChangeGroup::STUp) {
        holder->addChild(BattleNodes::createStatusIcon("ui011501_04.png", "ui011502_03.png",
                                                       holder->getGlobalZOrder(), turn));
    }
    BattleNodes::layoutStatusIcons(holder);
    BattleNodes::popInStatusIcons(holder);
}

const BattleChara::StatusChangeData* BattleChara::getStatusChangeData(int32_t index) const {
    assert(index >= 0 && index < getStatusChangeCount());
    if (index < 0 || index >= getStatusChangeCount())
        return nullptr;
    return &mStatusChanges[static_cast<size_t>(index)];
}

// The pointer leads into the vector, so it is good only until addStatusChangeData or
// updateStatusChange next changes the list.
const BattleChara::StatusChangeData* BattleChara::getStatusChangeData(
    BattleCharaStatusChangeGroup group) const {
    for (const StatusChangeData& entry : mStatusChanges) {
        if (entry.getGroup() == group)
            return &entry;
    }
    return nullptr;
}

void BattleChara::updateStatusChange() {
    engine::Node* holder = getStatusHolder();
    // Runs from the back so that erasing an entry does not shift those still to be visited, and
    // the child at the same index is still its icon.
    for (size_t i = mStatusChanges.size(); i-- > 0;) {
        StatusChangeData& entry = mStatusChanges[i];
        // The turn is tested before it is lowered, so an entry added with 3 goes to 2, then to 1,
        // and is removed by the third call.
        if (entry.getTurn() != 1) {
            entry.setTurn(Int32Arithmetic::subtract(entry.getTurn(), 1));
            continue;
        }
        mStatusChanges.erase(mStatusChanges.begin() + static_cast<std::ptrdiff_t>(i));
        if (holder != nullptr && i < holder->getChildrenCount())
            holder->getChildren().at(i)->removeFromParent();
    }
    if (holder == nullptr)
        return;
    // Closes the gaps left by removed icons, spacing the rest 50 points apart, and shows the new
    // turn numbers.
    for (size_t i = 0; i < holder->getChildrenCount(); ++i) {
        engine::Node* icon = holder->getChildren().at(i);
        BattleNodes::placeStatusIcon(icon, engine::Vec2(0, 50.0f * static_cast<float>(i)));
        if (i < mStatusChanges.size())
            BattleNodes::showStatusTurn(icon, mStatusChanges[i].getTurn());
    }
}

// Builds root → character node and cursor holder, with the picture parts below the character node.
// Colour cascades inside the character node only, so tinting it leaves the arrows alone, while
// opacity set on the root fades everything. The tags set here are what the getters search for,
// each among the direct children of its parent.
engine::Node* BattleChara::createSprite(const engine::Vec2& position, float z, int tag,
                                        bool chainReady, int usedChain) {
    engine::Node* root = engine::Node::create();
    root->setPosition(position);
    root->setTag(tag);
    root->setCascadeOpacityEnabled(true);

    engine::Node* charaNode = engine::Node::create();
    charaNode->setTag(kCharaNodeTag);
    charaNode->setCascadeColorEnabled(true);
    charaNode->setCascadeOpacityEnabled(true);
    root->addChild(charaNode);

    engine::Sprite* frame = BattleNodes::createFrameSprite("ui010501_01.png");
    frame->setGlobalZOrder(z);
    charaNode->addChild(frame);

    // The parts are layered by fractions above z: portrait 0.2, element frame 0.4, icons 0.6,
    // chain figure 0.8. On the board, neighbouring cells are a whole level apart, so these parts
    // do not mix with those of another cell.
    const float portraitLevel = BattleNodes::levelAbove(z, 0.2);
    TextureManager::getInstance().addTexture(frameName("ch%07d.png", getImageID()), kTextureGroup);
    engine::Sprite* stencil = BattleNodes::createFrameSprite("ui010501_01.png");
    stencil->setGlobalZOrder(portraitLevel);
    // The frame picture serves as the stencil, so the portrait shows only where that picture is
    // not transparent.
    engine::ClippingNode* clipping = engine::ClippingNode::create(stencil);
    clipping->setAlphaThreshold(0.01f);
    clipping->setCascadeColorEnabled(true);
    clipping->setCascadeOpacityEnabled(true);
    clipping->setGlobalZOrder(portraitLevel);
    clipping->setPosition(2, 0);
    const std::string portraitFile = frameName("cp%07d.png", getImageID());
    // A missing portrait is logged and the node is still completed, so the lookups by tag go on
    // working.
    if (engine::Sprite* portrait = engine::Sprite::create(portraitFile)) {
        portrait->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        portrait->setGlobalZOrder(portraitLevel);
        clipping->addChild(portrait);
    } else {
        engine::log("BattleChara: no portrait \"%s\"", portraitFile.c_str());
    }
    charaNode->addChild(clipping);

    const int element = static_cast<int>(getElement());
    engine::Sprite* elementFrame =
        BattleNodes::createFrameSprite(frameName("ui010502_%02d.png", element));
    elementFrame->setGlobalZOrder(BattleNodes::levelAbove(z, 0.4));
    charaNode->addChild(elementFrame);

    engine::Sprite* elementIcon =
        BattleNodes::createFrameSprite(frameName("ui010201_%02d.png", element));
    elementIcon->setGlobalZOrder(BattleNodes::levelAbove(z, 0.6));
    elementIcon->setPosition(-58, 49);
    elementIcon->setTag(kElementIconTag);
    charaNode->addChild(elementIcon);

    // Without a chain skill neither the icon nor the holder is created, so their getters return
    // null and updateChainSkillIcon does nothing.
    if (getChainSkillID() > 0) {
        const engine::Vec2 iconPosition(50, -52);
        engine::Sprite* chainIcon =
            BattleNodes::createFrameSprite(getChainSkillData()->getIconName(getElement()));
        chainIcon->setGlobalZOrder(BattleNodes::levelAbove(z, 0.6));
        chainIcon->setPosition(iconPosition);
        chainIcon->setTag(kChainSkillIconTag);
        charaNode->addChild(chainIcon);

        engine::Node* chainHolder = engine::Node::create();
        chainHolder->setPosition(iconPosition);
        chainHolder->setTag(kChainHolderTag);
        chainHolder->setCascadeColorEnabled(true);
        chainHolder->setCascadeOpacityEnabled(true);
        addChainFigure(chainHolder, chainReady, usedChain, BattleNodes::levelAbove(z, 0.8));
        if (chainReady)
            chainIcon->setScale(kChainReadyScale);
        charaNode->addChild(chainHolder);
    }

    if (mStatusChanges.empty()) {
        engine::Node* statusHolder = engine::Node::create();
        statusHolder->setTag(kStatusHolderTag);
        statusHolder->setCascadeColorEnabled(true);
        statusHolder->setCascadeOpacityEnabled(true);
        statusHolder->setGlobalZOrder(BattleNodes::levelAbove(z, 1));
        statusHolder->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
        statusHolder->setPosition(46, 50);
        charaNode->addChild(statusHolder);
    } else {
        // A copy made during a battle: its node gets no holder, and the icons of the chara's
        // node on the board are rebuilt from the entries instead.
        const std::vector<StatusChangeData> entries = mStatusChanges;
        // Loops over a copy because addStatusChangeData erases and appends in mStatusChanges,
        // which would invalidate the iterators of a loop over the member itself.
        for (const StatusChangeData& entry : entries)
            addStatusChangeData(entry.getGroup(), entry.getTurn(), entry.getRate());
    }

    engine::Node* cursorHolder = engine::Node::create();
    cursorHolder->setTag(kCursorHolderTag);
    cursorHolder->setCascadeOpacityEnabled(true);
    root->addChild(cursorHolder);
    return root;
}

// Adds either the ready mark or the number of chains still to go: a chain count of 5 with 2 used
// shows 3. The holder is expected to be empty, since nothing is removed here.
void BattleChara::addChainFigure(engine::Node* holder, bool ready, int usedChain, float z) {
    engine::Node* figure = nullptr;
    if (ready) {
        figure = BattleNodes::createFrameSprite(kChainReadyFrame);
        figure->setScale(kChainReadyScale);
    } else {
        figure = BattleNodes::createFigure(Int32Arithmetic::subtract(getChainCount(), usedChain),
                                           kChainFrames);
    }
    figure->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    figure->setGlobalZOrder(z);
    figure->setPosition(13, -13);
    holder->addChild(figure);
}

// The lookups return null until this has run. The parent is kept as a plain pointer without
// ownership, so it has to stay alive as long as they are used.
void BattleChara::createAndAddSprite(engine::Node* parent) {
    mBoardParent = parent;
    const int32_t index = mCell.getIndex();
    engine::Node* root = createSprite(getLocalPosition(), static_cast<float>(index + 21),
                                      kBoardTagBase + index, false, 0);
    parent->addChild(root);
}

// Searches afresh on each call instead of keeping a pointer to the node, so a board node that has
// been taken off its parent is reported as null. The other getters build on this one and pass the
// null on.
engine::Node* BattleChara::getSprite() const {
    if (mBoardParent == nullptr)
        return nullptr;
    return mBoardParent->getChildByTag(kBoardTagBase + mCell.getIndex());
}

engine::Node* BattleChara::getCharaSprite() const {
    engine::Node* root = getSprite();
    return root != nullptr ? root->getChildByTag(kCharaNodeTag) : nullptr;
}

engine::Node* BattleChara::getChainSkillIconSprite() const {
    engine::Node* charaNode = getCharaSprite();
    return charaNode != nullptr ? charaNode->getChildByTag(kChainSkillIconTag) : nullptr;
}

engine::Node* BattleChara::getChainSkillIconTextSprite() const {
    engine::Node* charaNode = getCharaSprite();
    return charaNode != nullptr ? charaNode->getChildByTag(kChainHolderTag) : nullptr;
}

engine::Node* BattleChara::getElementIconSprite() const {
    engine::Node* charaNode = getCharaSprite();
    return charaNode != nullptr ? charaNode->getChildByTag(kElementIconTag) : nullptr;
}

engine::Node* BattleChara::getCursorSprite() const {
    engine::Node* root = getSprite();
    return root != nullptr ? root->getChildByTag(kCursorHolderTag) : nullptr;
}

engine::Node* BattleChara::getStatusHolder() const {
    engine::Node* charaNode = getCharaSprite();
    return charaNode != nullptr ? charaNode->getChildByTag(kStatusHolderTag) : nullptr;
}

bool BattleChara::containsPoint(const engine::Vec2& point) const {
    return inRange(getSprite(), point, kTouchRadiusSquared);
}

bool BattleChara::elementIconContainsPoint(const engine::Vec2& point) const {
    return inRange(getElementIconSprite(), point, kElementTouchRadiusSquared);
}

void BattleChara::updateChainSkillIcon(bool ready, int usedChain) {
    engine::Node* holder = getChainSkillIconTextSprite();
    if (holder == nullptr)
        return;
    // The level is known only from the old figure, so it must be read before the children are
    // removed.
    const float z =
        holder->getChildrenCount() > 0 ? holder->getChildren().at(0)->getGlobalZOrder() : 0;
    holder->removeAllChildren();
    addChainFigure(holder, ready, usedChain, z);
    // The scale is set in both cases, so an icon enlarged for the ready mark shrinks back when the
    // skill is no longer ready.
    if (engine::Node* icon = getChainSkillIconSprite())
        icon->setScale(ready ? kChainReadyScale : 1.0f);
}

// Rebuilds the arrows from the slots, so it has to be called after cursors change. It does nothing
// while the character has no board node.
void BattleChara::updateCursorSprite() {
    engine::Node* holder = getCursorSprite();
    if (holder == nullptr)
        return;
    holder->removeAllChildren();
    const int32_t index = mCell.getIndex();
    for (int32_t d = 0; d < kDirectionCount; ++d) {
        const CursorData& slot = mCursors[static_cast<size_t>(d)];
        if (!slot.getExists())
            continue;
        const Direction direction = static_cast<Direction>(d);
        engine::Node* arrowNode = engine::Node::create();
        arrowNode->setCascadeOpacityEnabled(true);
        arrowNode->setPosition(getCursorPosition(direction));
        // The tag is the direction, so a single arrow can be found in the holder.
        arrowNode->setTag(d);
        const char* frame = "ui010601_01.png";
        switch (slot.getCursorType()) {
            case CRITICAL:
                frame = "ui010602_01.png";
                break;
            case LASTING_ONCE:
                frame = "ui010601_02.png";
                break;
            case LASTING_TWICE:
                frame = "ui010601_03.png";
                break;
            case NORMAL:
            default:
                break;
        }
        engine::Sprite* arrow = BattleNodes::createFrameSprite(frame);
        // Gives each arrow on the board its own level: direction 7 of cell 8 gets 31 + 79 × 0.01 =
        // 31.79. All of them lie above the character nodes, whose base levels run from 21 to 29.
        arrow->setGlobalZOrder(static_cast<float>(31 + (9 * index + d) * 0.01));
        // Directions run counter-clockwise in steps of 45 degrees and negative rotation turns that
        // way, so UP, value 2, gets -90. The sprite is rotated rather than its parent node, which
        // stays upright.
        arrow->setRotation(static_cast<float>(-45 * d));
        arrowNode->addChild(arrow);
        holder->addChild(arrowNode);
    }
}

#pragma once

#include "data/CellPosition.h"
#include "data/CharaData.h"
#include "data/TeamData.h"
#include "engine/Types.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Node;
}

// The timed effects a stock skill puts on one character; only 1 is in use.
enum class BattleCharaStatusChangeGroup : int32_t {
    STUp = 1,
};

// One character on the player's 3×3 battle board: a copy of its character record with its cell,
// its role in the team, its battle HP and ST, the charge of its stock skill, a reduction of its
// chain count, timed status changes and one cursor slot per direction to a neighbouring cell. It
// builds and updates its board node (frame, portrait, element, chain-skill icon, status icons,
// cursor arrows), which it finds again through the board parent by the tag 1000 + cell index.
// Main thread only.
class BattleChara : public CharaData {
public:
    // Counter-clockwise on the screen from the right; rows grow downwards, so up is y - 1.
    enum Direction : int32_t {
        RIGHT = 0,
        UP_RIGHT = 1,
        UP = 2,
        UP_LEFT = 3,
        LEFT = 4,
        DOWN_LEFT = 5,
        DOWN = 6,
        DOWN_RIGHT = 7,
        // From getMoveDirection: the cells are not neighbours.
        NOT_ADJACENT = 8,
        // From the random searches: no direction qualifies.
        NONE = 9,
    };
    static constexpr int32_t kDirectionCount = 8;

    // A used lasting cursor steps down: 3 becomes 2, 2 becomes normal; lasting cursors survive
    // the re-roll at the start of a turn.
    enum CursorType : int32_t {
        NORMAL = 0,
        CRITICAL = 1,
        LASTING_ONCE = 2,
        LASTING_TWICE = 3,
    };

    // One cursor slot: whether a cursor points that way, and of which type.
    class CursorData {
    public:
        virtual ~CursorData() = default;
        virtual bool getExists() const { return mExists; }
        virtual void setExists(bool exists) { mExists = exists; }
        virtual CursorType getCursorType() const { return mCursorType; }
        virtual void setCursorType(CursorType cursorType) { mCursorType = cursorType; }

    private:
        bool mExists = false;
        CursorType mCursorType = NORMAL;
    };

    // A timed status change: its group, the turn-end countdowns left and its rate in percent.
    class StatusChangeData {
    public:
        StatusChangeData(BattleCharaStatusChangeGroup group, int32_t turn, int32_t rate)
            : mGroup(group), mTurn(turn), mRate(rate) {}
        virtual ~StatusChangeData() = default;
        StatusChangeData(const StatusChangeData&) = default;
        StatusChangeData(StatusChangeData&&) = default;
        StatusChangeData& operator=(const StatusChangeData&) = default;
        StatusChangeData& operator=(StatusChangeData&&) = default;

        virtual BattleCharaStatusChangeGroup getGroup() const { return mGroup; }
        virtual int32_t getTurn() const { return mTurn; }
        virtual void setTurn(int32_t turn) { mTurn = turn; }
        virtual int32_t getRate() const { return mRate; }

    private:
        BattleCharaStatusChangeGroup mGroup;
        int32_t mTurn;
        int32_t mRate;
    };

    // Tags of the pieces of the board node.
    static constexpr int kBoardTagBase = 1000;
    static constexpr int kCharaNodeTag = 0;
    static constexpr int kCursorHolderTag = 1;
    static constexpr int kChainSkillIconTag = 2;
    static constexpr int kChainHolderTag = 3;
    static constexpr int kElementIconTag = 4;
    static constexpr int kStatusHolderTag = 5;

    // A battle copy of source on that cell with that role. Autoreleased; null only when init
    // fails, which it does not.
    static BattleChara* create(CharaData* source, CellPosition cell, TeamData::Type type);

    CharaOwnerType getOwnerType() const override { return mOwnerType; }

    using CharaData::init;
    // Copies the record, charges the stock skill (its turn count less the stock-skill level
    // plus 1) and takes HP, ST and owner type from the source.
    virtual bool init(CharaData* source, CellPosition cell, TeamData::Type type);
    virtual bool getTouchable() const { return mTouchable; }
    virtual void setTouchable(bool touchable) { mTouchable = touchable; }
    virtual CellPosition getCellPosition() const { return mCell; }
    virtual TeamData::Type getType() const { return mType; }
    // Turns still to wait before the stock skill is charged; 0 charged.
    virtual int32_t getCurrentStockSkillCount() const { return mCurrentStockSkillCount; }
    virtual void setCurrentStockSkillCount(int32_t count) { mCurrentStockSkillCount = count; }
    // Set when the charge reaches 0, until the battle has played the charged effect.
    virtual bool getStockSkillEffectAvailable() const { return mStockSkillEffectAvailable; }
    virtual void setStockSkillEffectAvailable(bool available) {
        mStockSkillEffectAvailable = available;
    }
    virtual int32_t getHP() const { return mHP; }
    virtual void setHP(int32_t hp) { mHP = hp; }
    // The record's chain count less the reduction.
    int32_t getChainCount() const override;
    virtual int32_t getReduceChain() const { return mReduceChain; }
    virtual void setReduceChain(int32_t reduceChain) { mReduceChain = reduceChain; }

    // ST with the ST-up status applied: ST + ST × rate / 100.
    int32_t getST() const;
    void setST(int32_t st) { mST = st; }
    // Whether the chara has a chain skill and its chain count is reached by chain.
    bool chainSkillAvailable(int32_t chain) const;
    // One turn of stock-skill charge.
    void nextTurn() { forwardStockSkillCount(1); }
    // Advances the charge by n turns; reaching 0 sets the effect flag once.
    void forwardStockSkillCount(int32_t n);

    // Board geometry.

    // The direction d for which a = b + step(d); NOT_ADJACENT when there is none (also a = b).
    static Direction getMoveDirection(CellPosition a, CellPosition b);
    // The step of the direction; (0, 0) for a value outside 0 to 7.
    static CellPosition getDirectionPosition(Direction direction);
    // The own cell plus the step; may lie off the board.
    CellPosition getAdjacentPosition(Direction direction) const;
    static int32_t getDirectionX(Direction direction);
    static int32_t getDirectionY(Direction direction);
    // The angle of the direction in degrees (0 right, -90 up, 180 left, 90 down).
    static int32_t getDirectionAngle(Direction direction);
    // 3 in a corner, 5 on an edge, 8 in the centre.
    static int32_t getMaxCursorCount(CellPosition cell);
    // Whether the direction leads off the board from the chara's cell.
    bool checkCorner(Direction direction) const;
    // The centre of the chara's cell on the board picture.
    engine::Vec2 getLocalPosition() const;
    // Where the arrow of a direction sits, from the cell's centre.
    static engine::Vec2 getCursorPosition(Direction direction);

    // Cursors.

    // The re-roll at the start of a turn: keeps lasting cursors and adds normal ones at random
    // free directions up to the cursor count (at most the cell's maximum).
    void generateCursor();
    // With the critical rate as chance, turns one normal cursor (searched from a random
    // direction) critical and returns its direction; NONE otherwise.
    Direction generateCriticalCursor();
    // Only a present normal cursor turns critical.
    bool changeCriticalCursor(Direction direction);
    // Adds a normal cursor where canAddCursor(direction) holds.
    bool addCursor(Direction direction);
    void removeCursor();
    void removeCursor(Direction direction);
    bool canAddCursor() const;
    // On the board and free.
    bool canAddCursor(Direction direction) const;
    // The cursors present. It overrides the record's cursor count, which the re-roll reads as
    // CharaData::getCursorCount().
    int32_t getCursorCount() const override;
    // The slot itself, for changes in place.
    CursorData* getCursorData(Direction direction);
    // A direction holding a cursor, searched from a random one; NONE when there is none.
    Direction getAnyExistsCursorDirection() const;
    // A direction where a cursor can be added, searched from a random one; NONE when none.
    Direction getAnyEmptyCursorDirection() const;

    // Status changes; at most one entry per group.

    // Adds the entry, replacing one of the same group with its icon, and lays out the icons.
    void addStatusChangeData(BattleCharaStatusChangeGroup group, int32_t turn, int32_t rate);
    int32_t getStatusChangeCount() const { return static_cast<int32_t>(mStatusChanges.size()); }
    const StatusChangeData* getStatusChangeData(int32_t index) const;
    const StatusChangeData* getStatusChangeData(BattleCharaStatusChangeGroup group) const;
    // The turn-end countdown: an entry at turn 1 ends, any other loses a turn.
    void updateStatusChange();

    // Nodes.

    // A new board node of the chara (not added anywhere). chainReady shows the ready mark in
    // place of the chains still needed, getChainCount() - usedChain.
    engine::Node* createSprite(const engine::Vec2& position, float z, int tag, bool chainReady,
                               int usedChain);
    // Builds the board node at the cell's centre, level 21 + cell index, and adds it to parent.
    void createAndAddSprite(engine::Node* parent);
    engine::Node* getSprite() const;
    engine::Node* getCharaSprite() const;
    engine::Node* getChainSkillIconSprite() const;
    engine::Node* getChainSkillIconTextSprite() const;
    engine::Node* getElementIconSprite() const;
    engine::Node* getCursorSprite() const;
    // Within 68 points of the board node's centre (world space).
    bool containsPoint(const engine::Vec2& point) const;
    // Within 23 points of the element icon's centre (world space).
    bool elementIconContainsPoint(const engine::Vec2& point) const;
    // Shows the chains still needed, or the ready mark.
    void updateChainSkillIcon(bool ready, int usedChain);
    // Redraws the arrows of the cursors.
    void updateCursorSprite();

protected:
    BattleChara() = default;

private:
    static bool isDirection(int32_t direction) {
        return direction >= 0 && direction < kDirectionCount;
    }
    engine::Node* getStatusHolder() const;
    void addChainFigure(engine::Node* holder, bool ready, int usedChain, float z);

    bool mTouchable = false;
    CellPosition mCell;
    TeamData::Type mType = TeamData::Type::Empty;
    int32_t mCurrentStockSkillCount = 0;
    bool mStockSkillEffectAvailable = false;
    int32_t mHP = 0;
    int32_t mST = 0;
    int32_t mReduceChain = 0;
    CharaOwnerType mOwnerType = CharaOwnerType::Player;
    std::vector<StatusChangeData> mStatusChanges;
    // The node the board node was added to; it belongs to the scene graph.
    engine::Node* mBoardParent = nullptr;
    std::array<CursorData, kDirectionCount> mCursors;
};

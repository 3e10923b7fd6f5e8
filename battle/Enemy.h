#pragma once

#include "data/Element.h"
#include "data/Tribe.h"
#include "engine/Ref.h"
#include "engine/Types.h"
#include "json/Json.h"

#include <cstdint>
#include <vector>

namespace engine {
class Node;
}
class EnemyActionList;
class EnemyActionSetData;
class MasterTsvRow;
class StageEnemyData;

// The stat a status change of an enemy acts on, and which way.
enum class EnemyStatusChangeGroup : int32_t { ST = 1, DF = 2 };
enum class EnemyStatusChangeType : int32_t { Up = 1, Down = 2 };

// One enemy of a battle wave: its stats from the stage data and the character master, its HP, its
// attack countdown, its ST and DF status changes, its passive skill, its progress through the
// action sets of its script, and its node in the enemy layer. The battle creates it with create,
// fills the master data with load, prepares the action sets with initActionSetParam and builds the
// node with createAndAddSprite. Main thread only.
class Enemy : public engine::Ref {
public:
    // An ST or DF change: the turns it has left and its rate in percent. Entries made during an
    // enemy phase are not counted down at the end of that phase (need update starts false).
    class StatusChangeData {
    public:
        StatusChangeData(EnemyStatusChangeGroup group, EnemyStatusChangeType type, int32_t turn,
                         int32_t rate, int32_t option)
            : mGroup(group), mType(type), mTurn(turn), mRate(rate), mOption(option) {}
        StatusChangeData(const StatusChangeData&) = default;
        StatusChangeData(StatusChangeData&&) = default;
        StatusChangeData& operator=(const StatusChangeData&) = default;
        StatusChangeData& operator=(StatusChangeData&&) = default;
        virtual ~StatusChangeData() = default;

        virtual EnemyStatusChangeGroup getGroup() const { return mGroup; }
        virtual EnemyStatusChangeType getType() const { return mType; }
        virtual int32_t getTurn() const { return mTurn; }
        virtual void setTurn(int32_t turn) { mTurn = turn; }
        virtual int32_t getRate() const { return mRate; }
        // Carried along and saved with the snapshot.
        virtual int32_t getOption() const { return mOption; }
        virtual bool getNeedUpdate() const { return mNeedUpdate; }
        virtual void setNeedUpdate(bool needUpdate) { mNeedUpdate = needUpdate; }

    private:
        EnemyStatusChangeGroup mGroup;
        EnemyStatusChangeType mType;
        int32_t mTurn;
        int32_t mRate;
        int32_t mOption;
        bool mNeedUpdate = false;
    };

    // Tags of the pieces of the enemy's node (the root's tag is the slot index).
    static constexpr int kShakeTag = 0;          // on the root
    static constexpr int kHPGaugeTag = 1;        // on the root
    static constexpr int kHPBarTag = 2;          // on the gauge
    static constexpr int kTurnTag = 3;           // on the gauge
    static constexpr int kTribeIconTag = 4;      // on the gauge
    static constexpr int kWhiteTag = 5;          // on the shake node
    static constexpr int kStatusHolderTag = 6;   // on the root
    static constexpr int kPassiveHolderTag = 7;  // on the root

    // The enemy of a stage enemy row at a slot of its wave; null only when data is null.
    static Enemy* create(int slotIndex, StageEnemyData* data);

    ~Enemy() override;
    // Copies the row's values; a first countdown of −1 is drawn here, once, from 1 to the
    // attack turn.
    virtual bool init(int slotIndex, StageEnemyData* data);
    virtual int32_t getRemainingTurn() const { return mRemainingTurn; }
    virtual void setRemainingTurn(int32_t turn) { mRemainingTurn = turn; }
    // The first countdown (the drawn one when the row asked for a random one).
    virtual int32_t getInitialTurn() const { return mInitialTurn; }
    virtual int32_t getMaxHP() const { return mMaxHP; }
    virtual int32_t getCurrentHP() const { return mCurrentHP; }
    virtual int32_t getCoin() const { return mCoin; }
    virtual int32_t getSerifID() const { return mSerifID; }
    // The category code of the stage data; 2, 4 and 5 get a notice when the wave opens.
    virtual int32_t getNature() const { return mNature; }
    virtual bool getAliveFlag() const { return mAliveFlag; }
    virtual void setAliveFlag(bool alive) { mAliveFlag = alive; }
    virtual Element getElement() const { return mElement; }
    virtual Tribe getTribe() const { return mTribe; }
    virtual int32_t getRarity() const { return mRarity; }
    // The key of the enemy's action sets; 0 when it only makes its normal attack.
    virtual int32_t getActionID() const { return mActionID; }
    // The action set chosen for the current attack; −1 when none.
    virtual int32_t getActionSetIndex() const { return mActionSetIndex; }
    virtual void setActionSetIndex(int32_t index) { mActionSetIndex = index; }
    // 0 none, 1 guts (the option is its HP threshold in percent).
    virtual int32_t getPassiveSkillFuncID() const { return mPassiveSkillFuncID; }
    virtual void setPassiveSkillFuncID(int32_t id) { mPassiveSkillFuncID = id; }
    virtual int32_t getPassiveSkillOption() const { return mPassiveSkillOption; }
    virtual void setPassiveSkillOption(int32_t option) { mPassiveSkillOption = option; }

    int32_t getSlotIndex() const { return mSlotIndex; }
    int32_t getCharaID() const { return mCharaID; }
    int32_t getAttackTurn() const { return mAttackTurn; }
    int32_t getImageID() const { return mImageID; }
    const engine::Size& getSize() const { return mSize; }

    // Reads "element", "imageID", "tribe" and "rarity" of the enemy's character master row, then
    // the picture's size (rectangle 0) and body (rectangle 2) from its cut "ch%07d.imgcut"; a
    // rectangle the cut lacks is a zero one.
    void load(const MasterTsvRow& row);

    // Builds the enemy's node under layer, the picture and its rectangles scaled by scale.
    void createAndAddSprite(engine::Node* layer, float scale);
    // Places the node so that its bottom centre is at point.
    void setBottomPosition(const engine::Vec2& point);
    engine::Vec2 getTopPosition() const;
    // The picture's rectangle in the layer, and its body rectangle there.
    engine::Rect getBounds() const;
    engine::Rect getBounds2() const;

    // Pieces of the node; null before createAndAddSprite or when a piece is missing.
    engine::Node* getSprite() const;
    engine::Node* getShakeSprite() const;
    engine::Node* getWhiteSprite() const;
    engine::Node* getHPGaugeSprite() const;
    engine::Node* getTribeIconSprite() const;
    engine::Node* getHPGaugeBarSprite() const;
    engine::Node* getTurnSprite() const;

    // Sets the HP and the bar's length; 0 makes the enemy dead and its node invisible.
    void setCurrentHP(int32_t hp);
    // HP − n, not below 0, and HP + n, not above max HP; the gauge and the alive flag stay.
    void damageHP(int32_t n);
    void cureHP(int32_t n);
    // Leaves the enemy at 1 HP (the battle calls it when guts saves the enemy).
    void guts();
    // Whether guts saves the enemy after a hit that left it at 0 HP: its passive skill is guts
    // and (HP at the start of the attack / max HP, an integer quotient) × 100 is at least the
    // option, so for options 1 to 100 only an enemy that began the attack at full HP is saved.
    bool isSavedByGuts(int32_t hpAtAttackStart) const;
    // ST and DF after the status change of their group.
    int32_t getST() const;
    int32_t getDF() const;

    // Counts one enemy phase down, only while the enemy lives; there is no lower bound.
    void nextTurn();
    // Brings the next attack n turns closer, never below 1, with a jump and a red flash.
    void quickTurn(int32_t n);
    // Alive and the countdown at exactly 0.
    bool isAttackTurn() const;
    // Starts the countdown again from the attack turn.
    void endAttackTurn();
    // Redraws the countdown number and its animation.
    void updateTurnSprite();

    // Adds a status change, replacing the one of the same group, with its icon.
    void addStatusChangeData(EnemyStatusChangeGroup group, EnemyStatusChangeType type, int32_t turn,
                             int32_t rate, int32_t option);
    int32_t getStatusChangeCount() const { return static_cast<int32_t>(mStatusChanges.size()); }
    // The entry at index, or of a group; null when none. Valid until the list next changes.
    StatusChangeData* getStatusChangeData(int index);
    StatusChangeData* getStatusChangeData(EnemyStatusChangeGroup group);
    const StatusChangeData* getStatusChangeData(EnemyStatusChangeGroup group) const;
    // Marks every entry for the next count-down.
    void setStatusChangeUpdateflag(bool flag);
    // At a turn end: counts the marked entries down and drops those that run out, with their
    // icons. Does nothing before the first status change made the icons' holder.
    void updateStatusChange();

    // The blinking icon of the passive skill (guts only).
    void addPassiveSkillIcon();

    // Fresh per-set state for the enemy's action sets (nothing for action ID 0); a first-strike
    // root makes the enemy attack in the wave's first-strike phase (countdown 0).
    void initActionSetParam(const EnemyActionList& list);
    int32_t getActionSetCount() const { return static_cast<int32_t>(mSkillCounts.size()); }
    // The position reached in a set's skill order; −1 when the set was not used yet (or is not
    // one of the sets).
    int32_t getSelectedActionSetSkillOrderListIndex(int set) const;
    void setSelectedActionSetSkillOrderListIndex(int set, int position);
    // The set's skill order back to 0, 1, ..., n − 1.
    void setActionSetSkillListIndex(int set);
    // Shuffles the set's skill order uniformly, by draw and remove.
    void shuffleActionSetSkillListIndex(int set);
    // The skill position stored at a position of the set's order; −1 for position −1 or
    // outside the order.
    int32_t getActionSetSkillListIndex(int set, int position) const;
    // The skill ID at the set's selected position; −1 before the set's first use.
    int32_t getSelectedActionSetSkillID(int set, const EnemyActionSetData& data) const;
    void setActionSetSkillUsed(int set, int skill, bool used);
    // False outside the set's skills.
    bool getActionSetSkillUsed(int set, int skill) const;

    // The action-set state for the battle snapshot, and its restoring. Arrays that do not fit
    // the enemy's sets give the fresh state instead, and a "set_index" outside the sets −1.
    json11::Json getActionSetJsonData() const;
    void setActionSetJsonData(const json11::Json& json);

protected:
    Enemy() = default;

private:
    engine::Node* getStatusHolder() const;
    // Moves the status icons to their rows, shows them once there and restarts the blink of
    // their turn numbers.
    void layOutStatusIcons();
    void resetActionSetState();
    bool isActionSetStateValid(const std::vector<int32_t>& selected,
                               const std::vector<std::vector<int32_t>>& orders,
                               const std::vector<std::vector<bool>>& used) const;
    bool hasSet(int set) const { return set >= 0 && set < getActionSetCount(); }

    int32_t mSlotIndex = 0;
    int32_t mCharaID = 0;
    int32_t mAttackTurn = 0;
    int32_t mImageID = 0;
    int32_t mST = 0;
    int32_t mDF = 0;
    engine::Node* mEnemyLayer = nullptr;  // not owned
    engine::Vec2 mBottomPosition;
    engine::Size mSize;
    engine::Rect mBodyRect;
    std::vector<StatusChangeData> mStatusChanges;
    int32_t mRemainingTurn = 0;
    int32_t mInitialTurn = 0;
    int32_t mMaxHP = 0;
    int32_t mCurrentHP = 0;
    int32_t mCoin = 0;
    int32_t mSerifID = 0;
    int32_t mNature = 0;
    bool mAliveFlag = false;
    Element mElement = static_cast<Element>(0);
    Tribe mTribe = static_cast<Tribe>(0);
    int32_t mRarity = 0;
    // Per action set: the skill count it was prepared with, the position reached in its order,
    // the order and the used flags.
    std::vector<int32_t> mSkillCounts;
    std::vector<int32_t> mSelectedOrderIndexes;
    std::vector<std::vector<int32_t>> mSkillOrders;
    std::vector<std::vector<bool>> mSkillUsed;
    int32_t mActionID = 0;
    int32_t mActionSetIndex = -1;
    int32_t mPassiveSkillFuncID = 0;
    int32_t mPassiveSkillOption = 0;
};

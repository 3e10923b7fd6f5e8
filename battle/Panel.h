#pragma once

#include "battle/StatusChangeGroup.h"
#include "data/BattleItem.h"
#include "data/CellPosition.h"
#include "data/Element.h"
#include "data/Tribe.h"
#include "engine/Types.h"
#include "engine/Vector.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class BattleChara;
class BattleScene;
class CharaData;
class LeaderSkillData;
class StageData;

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

namespace vlt {
class NumberSprite;
}

// The player's side of a battle: the nine battle characters of the selected team on the 3×3
// board, the one HP pool the party shares with its gauge, the party's timed status changes and
// the four item slots between the cells. A plain member of the battle scene, not a node: it builds
// its nodes into the scene and finds them again by tag. The leader skills that change HP and ST
// apply once, when the board is created. Main thread only.
// NOTE: the actions the board runs on its nodes and on the scene call back into it, so it must
// not go before its scene's nodes do; the battle scene owns it for the whole battle.
class Panel {
public:
    // How a heal is shown: the number only; a heart burst and the number, the gauge 4/3 s later;
    // the gauge only.
    enum CureType : int32_t {
        CURE_NUMBER = 0,
        CURE_HEART = 1,
        CURE_GAUGE = 2,
    };

    // A party status change: at most one per group on the board.
    class StatusChangeData {
    public:
        StatusChangeData(StatusChangeGroup group, StatusChangeType type, int32_t turn, int32_t rate,
                         int32_t option)
            : mGroup(group), mType(type), mTurn(turn), mRate(rate), mOption(option) {}
        virtual ~StatusChangeData() = default;
        StatusChangeData(const StatusChangeData&) = default;
        StatusChangeData& operator=(const StatusChangeData&) = default;

        virtual StatusChangeGroup getGroup() const { return mGroup; }
        virtual StatusChangeType getType() const { return mType; }
        // The turn-end countdowns left, counting the one at which the entry ends.
        virtual int32_t getTurn() const { return mTurn; }
        virtual void setTurn(int32_t turn) { mTurn = turn; }
        // Percent.
        virtual int32_t getRate() const { return mRate; }
        // The element or tribe a guard of type 2 or 3 applies to.
        virtual int32_t getOption() const { return mOption; }

    private:
        StatusChangeGroup mGroup;
        StatusChangeType mType;
        int32_t mTurn;
        int32_t mRate;
        int32_t mOption;
    };

    // Tags of the board's nodes: children of the scene, then of the board root, the gauge layer
    // and the gauge node.
    static constexpr int kBoardRootTag = 2;
    static constexpr int kDamageNumberTag = 7;
    static constexpr int kHealLayerTag = 12;
    static constexpr int kStatusColumnTag = 16;
    static constexpr int kBoardLayerTag = 0;
    static constexpr int kGaugeLayerTag = 1;
    static constexpr int kBoardPictureTag = 8;
    static constexpr int kGaugeNodeTag = 2;
    static constexpr int kSparkTag = 7;
    static constexpr int kHPBarTag = 3;
    static constexpr int kHPFiguresTag = 4;
    static constexpr int kHPNumberTag = 5;
    static constexpr int kMaxHPNumberTag = 6;
    static constexpr int kHeartTag = 9;
    // The width of the HP bar at full HP, and its left end in the gauge node.
    static constexpr int32_t kHPBarWidth = 552;
    static constexpr int32_t kHPBarLeft = 115;

    Panel();
    virtual ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    virtual int32_t getCurrentHP() const { return mCurrentHP; }
    virtual int32_t getMaxHP() const { return mMaxHP; }
    // The sum of the characters' HP after the leader skills: the base of max-HP-up changes.
    virtual int32_t getOriginHP() const { return mOriginHP; }

    // Creates the nine characters of the selected battle team (in the tutorial the friend cell
    // holds a level-1 chara 21), applies the leader skills of the leader and then of the friend
    // (not in the tutorial), fills the HP and builds the board and gauge nodes into the scene.
    // Called once per battle.
    void createAndAddSprite(BattleScene* scene);
    // The chara of a cell on the grid.
    BattleChara* getChara(CellPosition cell) const;
    // The item in slot (i, j), 0 to 1 each; 0 is empty.
    BattleItem getItem(int32_t i, int32_t j) const;

    // The nodes, looked up by tag from the scene on every call; null when missing.
    engine::Node* getShake1Sprite() const;
    engine::Node* getShake2Sprite() const;
    engine::Node* getHeartSprite() const;
    engine::Node* getHPGaugeBarSprite() const;
    vlt::NumberSprite* getHPSprite() const;
    vlt::NumberSprite* getMAXHPSprite() const;

    // Counting helpers of the leader skills and of the battle's damage rules; each logs its
    // result.
    int32_t countElement(const LeaderSkillData* skill) const;
    int32_t countElement(Element element) const;
    int32_t countExceptingElement(const LeaderSkillData* skill) const;
    int32_t countExceptingLeaderElement(const CharaData* owner) const;
    int32_t countTribe(const LeaderSkillData* skill) const;
    int32_t countTribe(Tribe tribe) const;
    // Whether each of the elements 1 to 5 is on the board.
    bool has5Elements() const;
    // Whether the chara at board index option3 - 1 has the element (tribe) option2.
    bool isWithPositionElement(const LeaderSkillData* skill) const;
    bool isWithPositionTribe(const LeaderSkillData* skill) const;

    // Origin HP × (rate × count + 100) / 100.
    void changeHP(int32_t rate, int32_t count);
    // Every chara's ST × (rate × count + 100) / 100.
    void changeST(int32_t rate, int32_t count);
    // amount × (rate × count + 100) / 100.
    static int32_t calcIncreaseCure(int32_t amount, int32_t rate, int32_t count);

    // HP.

    // Takes damage off the HP (not below 0) and shows the hit: the falling gauge, the red
    // number of the damage as given and a spark running along the bar.
    void damageHP(int32_t damage);
    // The shake of the board and the shake of the gauge after a hit.
    void shakePanel();
    void shakeHPGauge();
    // Heals by amount raised by a heal-up change and by the heal boosts of leader and friend,
    // up to max HP, and shows it as type says; callback (may be empty) runs 1 s after the gauge
    // has started.
    void cureHP(int32_t amount, CureType type, const std::function<void()>& callback);
    // A new max HP keeping the HP ratio; with show, pops up the gain over origin HP and refills.
    void setHP(int32_t maxHP, bool show);
    // The HP of a battle snapshot, unchecked and without animation.
    void resumeHP(int32_t hp);
    void playDamageAnimation();
    void createAndAddDamageEffect(int32_t damage);
    void createAndAddSparkEffect(int32_t fromHP);

    // Party status changes.

    // Adds the group's entry, replacing the old one (and undoing its max-HP-up first), shows
    // its icon and, for a max-HP-up, raises max HP (restoring: without pop-up or HP change).
    void addStatusChangeData(StatusChangeGroup group, StatusChangeType type, int32_t turn,
                             int32_t rate, int32_t option, bool restoring);
    int32_t getStatusChangeCount() const { return static_cast<int32_t>(mStatusChanges.size()); }
    // The entry at a list index, 0 to count - 1.
    const StatusChangeData* getStatusChangeData(int32_t index) const;
    // The entry of the group, or null.
    const StatusChangeData* getStatusChangeData(StatusChangeGroup group) const;
    // The turn-end countdown of the charas' and the party's changes; an entry at turn 1 ends.
    void updateStatusChange();

    // Board items. Slot (i, j) lies between the cells (i, j) and (i + 1, j + 1); random
    // placement numbers the slots c = 0 to 3 as (c % 2, c / 2).

    static constexpr int kItemTagBase = 2000;

    // Stores the item and redraws the slot (a snapshot's non-empty slots).
    void setItem(int32_t i, int32_t j, BattleItem item);
    // The item of the start of a player turn (turn counts from 1 within the wave, whose index
    // counts from 0): on the wave's first turn its fixed items fill the empty slots; otherwise
    // one draw of the wave's table goes into the first empty slot from a random one.
    void updateItem(StageData* stage, int32_t waveIndex, int32_t turn);
    // The tutorial's small cure in slot (0, 0).
    void setTutorialItem();
    // Drops the items on the board: empty slots first, then replacing items of slots this call
    // has not filled, at random; at most four land, the rest are dropped.
    void popItem(const std::vector<BattleItem>& items);
    // Draws count items by the weights of row id of "s_skill_item.tsv" and pops them; a missing
    // row or one without positive weights pops nothing.
    void popItemByStockSkill(int32_t id, int32_t count);
    // Uses the item that a diagonal route step crosses, if any, with its animation and effect.
    void useItem(CellPosition from, CellPosition to);
    // Removes the slot's item with its vanish animation, without any effect.
    void removeItem(int32_t i, int32_t j);
    // Redraws the slot: its sprite pops in and plays the item's idle action without end.
    void updateItemSprite(int32_t i, int32_t j);
    // The slot's sprite on the board picture; null when the slot shows none.
    engine::Node* getItemSprite(int32_t i, int32_t j) const;
    static int getItemTag(int32_t i, int32_t j) { return kItemTagBase + i + 2 * j; }

private:
    engine::Node* getBoardPicture() const;
    // Stops the slot's sprite, takes its tag so that the slot shows none, and runs the vanish
    // animation (the blast for bombs), after which the sprite removes itself.
    void vanishItemSprite(int32_t i, int32_t j, bool blast, const engine::Vec2& blastPosition);
    void setItemOfSlot(int32_t slot, BattleItem item);
    // The effect of a used item on the party, its charas and the scene.
    void applyItem(BattleItem item);
    void applyLeaderSkill(const CharaData* owner);
    int32_t countCharas(const std::function<bool(const BattleChara*)>& test) const;
    // The chara at board index option3 - 1 of the skill; null off the board.
    const BattleChara* getPositionChara(const LeaderSkillData* skill) const;
    engine::Node* getBoardRoot() const;
    engine::Node* getGaugeNode() const;
    // Current HP / max HP, 0 while max HP is not positive.
    float getHPRatio(int32_t hp) const;
    // Origin HP raised by a max-HP-up rate.
    int32_t raisedMaxHP(int32_t rate) const;
    // Shows max HP and current HP in the figures and the bar.
    void showHP();
    // Sets the HP number to max(trunc(max HP × the bar's scale), current HP).
    void stepHPNumber();
    // Runs scale on the bar with 15 number steps, then shows current HP.
    void runGaugeAnimation(engine::Node* bar, engine::FiniteTimeAction* scale);
    engine::Node* getOrCreateHealLayer();
    void createAndAddHealNumber(engine::Node* healLayer, int32_t amount);
    void playHealGauge(int32_t originalHP, bool sparkle);

    BattleScene* mScene = nullptr;
    engine::Vector<BattleChara*> mCharas;
    std::vector<StatusChangeData> mStatusChanges;
    int32_t mCurrentHP = 0;
    int32_t mMaxHP = 0;
    int32_t mOriginHP = 0;
    std::array<std::array<BattleItem, 2>, 2> mItems{};
};

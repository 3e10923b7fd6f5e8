#pragma once

#include <cstdint>
#include <vector>

class MasterTsvRow;

// One action set of an enemy's script: where it hangs in the condition tree, the condition that
// lets it be taken, and up to five enemy skills with the order in which they are used.
class EnemyActionSetData {
public:
    // The most sets one row of "enemy_action.tsv" holds, and the most skills of one set.
    static constexpr int kMaxSetCount = 10;
    static constexpr int kMaxSkillCount = 5;

    EnemyActionSetData() = default;
    EnemyActionSetData(const EnemyActionSetData&) = default;
    EnemyActionSetData(EnemyActionSetData&&) = default;
    EnemyActionSetData& operator=(const EnemyActionSetData&) = default;
    EnemyActionSetData& operator=(EnemyActionSetData&&) = default;
    virtual ~EnemyActionSetData();

    // Reads set n (1 to 10) of a row: "parent%d", "child%d", "option%d_1", "option%d_2",
    // "order%d" and the skills "skill%d_1" to "skill%d_5" up to the first 0. Empty or missing
    // cells read 0, so an unused set has parent 0 and no skills.
    void load(int n, const MasterTsvRow& row);

    // −1 a root, −2 a first-strike root, otherwise the parent set's index + 1.
    int32_t getParent() const { return mParent; }
    // The condition kind, 0 to 9.
    int32_t getChild() const { return mChild; }
    int32_t getOption1() const { return mOption1; }
    int32_t getOption2() const { return mOption2; }
    // The order mode of the skills: 2 shuffled once, 3 reshuffled at every wrap, 4 a random
    // skill every use, anything else listed order.
    int32_t getOrder() const { return mOrder; }
    int32_t getSkillIDListCount() const { return static_cast<int32_t>(mSkillIDs.size()); }
    // The skill ID at a 0-based position of the list; −1 outside it.
    int32_t getSkillID(int index) const;

    bool isRoot() const { return mParent == -1 || mParent == -2; }

private:
    std::vector<int32_t> mSkillIDs;
    int32_t mParent = 0;
    int32_t mChild = 0;
    int32_t mOption1 = 0;
    int32_t mOption2 = 0;
    int32_t mOrder = 0;
};

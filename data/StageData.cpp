/*
 * Fills a stage from the master tables and picks the items for its waves. The one-argument init
 * copies the stage's own row; the other runs it first, then adds the background's loop flag, the
 * requested enemies and the item tables by wave. The stage row must come first because the
 * background lookup uses the ID it supplies. Item queries share one table choice, which falls back
 * from the wave's own table to that of wave 0.
 */
#include "data/StageData.h"

#include "data/Int32Arithmetic.h"
#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"
#include "framework/Math.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// Lasting texts: the reader finds a name it has seen by where its text lies.
constexpr std::string_view kItemColumns[] = {"id1", "id2", "id3", "id4", "id5",
                                             "id6", "id7", "id8", "id9", "id10"};
// Paired by position with kItemColumns: weight3 belongs to id3. The assertion below compares only
// the lengths, so the order has to be kept by hand.
constexpr std::string_view kWeightColumns[] = {"weight1", "weight2", "weight3", "weight4",
                                               "weight5", "weight6", "weight7", "weight8",
                                               "weight9", "weight10"};
constexpr std::string_view kInitialItemColumns[] = {"item1", "item2", "item3", "item4"};
constexpr int kItemColumnCount = static_cast<int>(std::size(kItemColumns));
constexpr int kInitialItemCount = static_cast<int>(std::size(kInitialItemColumns));
static_assert(std::size(kWeightColumns) == std::size(kItemColumns));

// Passes the draws on to the shared vlt::Math instance. It holds no state of its own, so
// generateItem can build one for each call.
class MathItemRandom : public StageData::ItemRandom {
public:
    float frand(float a, float b) override { return vlt::Math::getInstance().frand(a, b); }
    int32_t rand(int32_t a, int32_t b) override { return vlt::Math::getInstance().rand(a, b); }
};

}  // namespace

StageData::~StageData() = default;

// The first row with the ID is used. Without one the fields keep their earlier values and the
// result is still true.
bool StageData::init(int32_t stageID) {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kStageData);
    const MasterTsvColumn stageColumn = reader.getColumn("stageID");
    for (const MasterTsvRow& row : reader.rows(MasterFiles::kMinimumCells)) {
        if (row.getInt(stageColumn) != stageID)
            continue;
        mStageID = row.getInt(stageColumn);
        mStageNameID = row.getInt("stageNameID");
        mAreaID = row.getInt("areaID");
        mStamina = row.getInt("stamina");
        mBackgroundID = row.getInt("bgID");
        mBackgroundMusicID = row.getInt("bgmID");
        mBossBackgroundMusicID = row.getInt("bossbgmID");
        mCategory = static_cast<StageCategory>(row.getInt("category"));
        break;
    }
    return true;
}

bool StageData::init(int32_t stageID, const std::vector<int32_t>& enemyRowIDs) {
    if (!init(stageID))
        return false;
    readBackgroundLoop();
    readEnemies(enemyRowIDs);
    readItemTables(stageID);
    return true;
}

// Stops at the first row of the background; any nonzero "loop" counts as true. With no such row
// the flag stays as it was.
void StageData::readBackgroundLoop() {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kBgData);
    const MasterTsvColumn backgroundColumn = reader.getColumn("bgID");
    for (const MasterTsvRow& row : reader.rows(MasterFiles::kMinimumCells)) {
        if (row.getInt(backgroundColumn) == mBackgroundID) {
            mBackgroundAnimationLoop = row.getInt("loop") != 0;
            return;
        }
    }
}

// Walks the file rather than the ID list, so an ID listed twice does not create its enemy twice,
// and an ID without a row adds nothing.
void StageData::readEnemies(const std::vector<int32_t>& enemyRowIDs) {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kQuestData);
    const MasterTsvColumn idColumn = reader.getColumn("dataID");
    for (const MasterTsvRow& row : reader.rows(MasterFiles::kMinimumCells)) {
        const int32_t id = row.getInt(idColumn);
        if (std::find(enemyRowIDs.begin(), enemyRowIDs.end(), id) != enemyRowIDs.end())
            mEnemies.insert(id, StageEnemyData::create(row));
    }
}

// Reads on to the end of the file, since a stage can have one row for each wave.
void StageData::readItemTables(int32_t stageID) {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kStageItem);
    const MasterTsvColumn stageColumn = reader.getColumn("stageID");
    for (const MasterTsvRow& row : reader.rows(MasterFiles::kMinimumCells)) {
        if (row.getInt(stageColumn) != stageID)
            continue;
        // A second row for the same wave replaces the first whole: appending to its weights
        // would leave the cumulative list and the total out of step.
        ItemWeightData& table = mItemTables[row.getInt("wave")];
        table = ItemWeightData();
        table.itemPop = row.getInt("itemPop");
        int32_t runningWeight = 0;
        for (int k = 0; k < kItemColumnCount; ++k) {
            const int32_t id = row.getInt(kItemColumns[k]);
            // An ID of 0 marks an unused column. Its weight is skipped too, which keeps itemIDs
            // and cumulativeWeights the same length and aligned by index.
            if (id == 0)
                continue;
            // Each entry stores the sum up to and including itself: weights 10, 0 and 30 give 10,
            // 10 and 40, with a total of 40.
            runningWeight = Int32Arithmetic::add(runningWeight, row.getInt(kWeightColumns[k]));
            table.itemIDs.push_back(static_cast<BattleItem>(id));
            table.cumulativeWeights.push_back(runningWeight);
        }
        table.totalWeight = runningWeight;
        // The first index is the x and the second the y of getInitialItem: item1 lands in [0][0],
        // item2 in [1][0], item3 in [0][1] and item4 in [1][1].
        for (int m = 0; m < kInitialItemCount; ++m) {
            table.initialItems[m % 2][m / 2] =
                static_cast<BattleItem>(row.getInt(kInitialItemColumns[m]));
        }
    }
}

// Null means the stage has no tables at all. If it has some, but none for this wave or wave 0, the
// result is a shared empty table, so callers handle the two cases separately.
const StageData::ItemWeightData* StageData::chooseItemTable(int32_t wave) const {
    if (mItemTables.empty())
        return nullptr;
    auto found = mItemTables.find(wave);
    if (found == mItemTables.end())
        found = mItemTables.find(0);
    // Static, because the returned pointer must outlive the call.
    static const ItemWeightData kEmptyTable;
    return found == mItemTables.end() ? &kEmptyTable : &found->second;
}

BattleItem StageData::generateItem(int32_t wave) const {
    MathItemRandom random;
    return generateItem(wave, random);
}

// Draws up to two numbers: whether anything drops, then which item. Without a table it draws none,
// and a failed first draw skips the second, so the count of draws taken from random varies.
BattleItem StageData::generateItem(int32_t wave, ItemRandom& random) const {
    const ItemWeightData* table = chooseItemTable(wave);
    if (table == nullptr)
        return BattleItem::None;
    const float popDraw = random.frand(0, 100);
    // With an itemPop of 30, a draw of 30 goes on and 30.5 ends here. The negated comparison also
    // turns a NaN draw into no item.
    if (!(popDraw <= static_cast<float>(table->itemPop)))
        return BattleItem::None;
    // Negative weights in the file could make the range empty; such a table yields nothing.
    if (table->totalWeight < 0)
        return BattleItem::None;
    // The upper end is the total itself: a draw of exactly the total yields no item.
    const int32_t weightDraw = random.rand(0, table->totalWeight);
    // The first sum above the draw wins. For sums 10, 10 and 40, draws 0 to 9 give the first item
    // and 10 to 39 the third; the second, of weight 0, is never picked.
    for (size_t i = 0; i < table->cumulativeWeights.size(); ++i) {
        if (table->cumulativeWeights[i] > weightDraw)
            return table->itemIDs[i];
    }
    return BattleItem::None;
}

// Uses the same fallback as the draws, so a wave without its own table answers with the items of
// wave 0.
bool StageData::initialItemExists(int32_t wave) const {
    const ItemWeightData* table = chooseItemTable(wave);
    if (table == nullptr)
        return false;
    for (const auto& column : table->initialItems) {
        for (BattleItem item : column) {
            if (item != BattleItem::None)
                return true;
        }
    }
    return false;
}

// Both coordinates must be 0 or 1, and anything else gives None before the array is touched. For
// example, x 1 and y 0 returns the row's item2.
BattleItem StageData::getInitialItem(int32_t wave, int32_t x, int32_t y) const {
    const ItemWeightData* table = chooseItemTable(wave);
    if (table == nullptr || x < 0 || x > 1 || y < 0 || y > 1)
        return BattleItem::None;
    return table->initialItems[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

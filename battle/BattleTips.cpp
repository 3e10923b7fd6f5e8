/*
 * Filters the tips table by its "option" cell, keeping no cache: the reader lives only for the
 * call, and each match is copied into a BattleTip.
 */
#include "battle/BattleTips.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

namespace BattleTips {

std::vector<BattleTip> read(int32_t option) {
    std::vector<BattleTip> tips;
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kTipsData);
    for (const MasterTsvRow& row : reader.getRows(MasterFiles::kMinimumCells)) {
        if (row.getInt("option") == option)
            tips.push_back(BattleTip{row.getString("title"), row.getString("message")});
    }
    return tips;
}

}  // namespace BattleTips

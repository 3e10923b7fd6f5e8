#include "data/CharaEvolutionList.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

void CharaEvolutionList::load() {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kCharaEvolution);
    for (const MasterTsvRow& row : reader.getRows(MasterFiles::kMinimumCells))
        mRecipes.insert(row.getInt("charaID"), CharaEvolutionData::create(row));
}

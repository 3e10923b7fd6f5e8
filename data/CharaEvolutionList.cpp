#include "data/CharaEvolutionList.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

void CharaEvolutionList::load() {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kCharaEvolution);
    const MasterTsvColumn charaColumn = reader.getColumn("charaID");
    for (const MasterTsvRow& row : reader.getRows(MasterFiles::kMinimumCells))
        mRecipes.insert(row.getInt(charaColumn), CharaEvolutionData::create(row));
}

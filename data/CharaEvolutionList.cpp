#include "data/CharaEvolutionList.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

void CharaEvolutionList::load() {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kCharaEvolution);
    const MasterTsvColumn charaColumn = reader.getColumn("charaID");
    for (const MasterTsvRow& row : reader.rows(MasterFiles::kMinimumCells)) {
        const int32_t charaID = row.getInt(charaColumn);
        // A recipe that only the list holds is refilled in place, which nobody can tell from a
        // new one; a recipe a screen (or the autorelease pool) still holds is replaced.
        CharaEvolutionData* held = mRecipes.at(charaID);
        if (held != nullptr && held->getReferenceCount() == 1)
            held->init(row);
        else
            mRecipes.insert(charaID, CharaEvolutionData::create(row));
    }
}

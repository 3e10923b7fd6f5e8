#pragma once

#include "data/CharaEvolutionData.h"
#include "engine/Map.h"
#include "framework/Singleton.h"

#include <cstdint>

// The evolution recipes by the chara ID of the character that evolves, from
// "chara_evolution.tsv". The list holds one reference to each recipe. Main thread only.
class CharaEvolutionList : public vlt::Singleton<CharaEvolutionList> {
public:
    // Stores a recipe for every row under its "charaID", releasing the recipe it replaces; keeps
    // the recipes of chara IDs the file lacks.
    void load();
    // The recipe, or null when the character cannot evolve. A screen that keeps it beyond the next
    // load retains it.
    CharaEvolutionData* getData(int32_t charaID) const { return mRecipes.at(charaID); }

private:
    engine::Map<int32_t, CharaEvolutionData*> mRecipes;
};

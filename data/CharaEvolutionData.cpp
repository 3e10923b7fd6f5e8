/*
 * Turns a "chara_evolution.tsv" row into a recipe with a gapless material list. init can run again
 * on an existing record, which CharaEvolutionList does when it alone holds the recipe.
 */
#include "data/CharaEvolutionData.h"

#include "data/MasterTsvReader.h"

#include <cassert>
#include <iterator>
#include <string_view>

namespace {

constexpr std::string_view kMaterialColumns[] = {"material1", "material2", "material3", "material4",
                                                 "material5"};

struct EvolutionColumns {
    explicit EvolutionColumns(const MasterTsvReader& reader)
        : evolution(reader.getColumn("evolution")) {
        for (size_t n = 0; n < std::size(kMaterialColumns); ++n)
            materials[n] = reader.getColumn(kMaterialColumns[n]);
    }

    MasterTsvColumn evolution;
    MasterTsvColumn materials[std::size(kMaterialColumns)];
};

}  // namespace

CharaEvolutionData::CharaEvolutionData() = default;

CharaEvolutionData::~CharaEvolutionData() = default;

CharaEvolutionData* CharaEvolutionData::create(const MasterTsvRow& row) {
    CharaEvolutionData* data = new CharaEvolutionData();
    return engine::finishCreate(data, data->init(row));
}

bool CharaEvolutionData::init(const MasterTsvRow& row) {
    const EvolutionColumns& columns = row.getColumnSet<EvolutionColumns>();
    mEvolutionCharaID = row.getInt(columns.evolution);
    // Needed for a refill: without it the new materials would be added behind the old ones.
    mMaterialCharaIDs.clear();
    for (const MasterTsvColumn column : columns.materials) {
        const int32_t material = row.getInt(column);
        // Skipped cells close up, so columns 12, 0, 34 give a count of 2 with 34 at position 1,
        // not 2.
        if (material > 0)
            mMaterialCharaIDs.push_back(material);
    }
    return true;
}

int32_t CharaEvolutionData::getMaterialCharaID(int index) const {
    // Stops a debug build on a bad index; where asserts are compiled out, the check below answers
    // 0 instead.
    assert(index >= 0 && index < getMaterialCharaCount());
    if (index < 0 || index >= getMaterialCharaCount())
        return 0;
    return mMaterialCharaIDs[static_cast<size_t>(index)];
}

#include "data/CharaEvolutionData.h"

#include "data/MasterTsvReader.h"

#include <cassert>
#include <string_view>

namespace {

// Lasting texts: the reader finds a name it has seen by where its text lies.
constexpr std::string_view kMaterialColumns[] = {"material1", "material2", "material3", "material4",
                                                 "material5"};

}  // namespace

CharaEvolutionData::CharaEvolutionData() = default;

CharaEvolutionData::~CharaEvolutionData() = default;

CharaEvolutionData* CharaEvolutionData::create(const MasterTsvRow& row) {
    CharaEvolutionData* data = new CharaEvolutionData();
    return engine::finishCreate(data, data->init(row));
}

bool CharaEvolutionData::init(const MasterTsvRow& row) {
    mEvolutionCharaID = row.getInt("evolution");
    mMaterialCharaIDs.clear();
    for (const std::string_view column : kMaterialColumns) {
        const int32_t material = row.getInt(column);
        if (material > 0)
            mMaterialCharaIDs.push_back(material);
    }
    return true;
}

int32_t CharaEvolutionData::getMaterialCharaID(int index) const {
    assert(index >= 0 && index < getMaterialCharaCount());
    if (index < 0 || index >= getMaterialCharaCount())
        return 0;
    return mMaterialCharaIDs[static_cast<size_t>(index)];
}

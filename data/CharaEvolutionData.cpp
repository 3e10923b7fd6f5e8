#include "data/CharaEvolutionData.h"

#include "data/MasterTsvReader.h"

#include <cassert>
#include <string>

namespace {

constexpr int kMaterialColumns = 5;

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
    for (int n = 1; n <= kMaterialColumns; ++n) {
        const int32_t material = row.getInt("material" + std::to_string(n));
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

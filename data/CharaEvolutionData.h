#pragma once

#include "engine/Ref.h"

#include <cstdint>
#include <vector>

class MasterTsvRow;

// The evolution recipe of one character, a row of "chara_evolution.tsv": the character it
// evolves into and up to five material characters.
class CharaEvolutionData : public engine::Ref {
public:
    // A recipe read from the row. Autoreleased; never null.
    static CharaEvolutionData* create(const MasterTsvRow& row);

    ~CharaEvolutionData() override;

    // Reads "evolution" and "material1" to "material5", leaving out materials of 0 or below.
    virtual bool init(const MasterTsvRow& row);
    virtual int32_t getEvolutionCharaID() const { return mEvolutionCharaID; }
    virtual void setEvolutionCharaID(int32_t charaID) { mEvolutionCharaID = charaID; }

    int32_t getMaterialCharaCount() const { return static_cast<int32_t>(mMaterialCharaIDs.size()); }
    // The material at a 0-based position below the count, in column order.
    int32_t getMaterialCharaID(int index) const;

protected:
    CharaEvolutionData();

private:
    int32_t mEvolutionCharaID = 0;
    std::vector<int32_t> mMaterialCharaIDs;
};

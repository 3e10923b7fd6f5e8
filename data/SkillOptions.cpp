#include "data/SkillOptions.h"

#include "data/MasterTsvReader.h"

#include <string>

namespace {

constexpr int kOptionCount = 5;

}  // namespace

void SkillOptions::load(const MasterTsvRow& row) {
    mValues.clear();
    for (int n = 1; n <= kOptionCount; ++n)
        mValues.push_back(row.getInt("option" + std::to_string(n)));
}

int32_t SkillOptions::get(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= mValues.size())
        return 0;
    return mValues[static_cast<size_t>(index)];
}

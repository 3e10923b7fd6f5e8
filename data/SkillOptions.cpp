#include "data/SkillOptions.h"

#include "data/MasterTsvReader.h"

#include <iterator>
#include <string_view>

namespace {

// Names of lasting texts: the reader finds a name it has seen by where its text lies.
constexpr std::string_view kOptionColumns[] = {"option1", "option2", "option3", "option4",
                                               "option5"};

}  // namespace

void SkillOptions::load(const MasterTsvRow& row) {
    static_assert(std::size(kOptionColumns) == kCount);
    for (int n = 0; n < kCount; ++n)
        mValues[static_cast<size_t>(n)] = row.getInt(kOptionColumns[n]);
}

int32_t SkillOptions::get(int index) const {
    if (index < 0 || index >= kCount)
        return 0;
    return mValues[static_cast<size_t>(index)];
}

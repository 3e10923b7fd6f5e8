/*
 * Reads five numbered option columns into a fixed array and hands them out by position.
 */
#include "data/SkillOptions.h"

#include "data/MasterTsvReader.h"

#include <iterator>
#include <string_view>

namespace {

constexpr std::string_view kOptionColumns[] = {"option1", "option2", "option3", "option4",
                                               "option5"};

}  // namespace

SkillOptions::Columns::Columns(const MasterTsvReader& reader) {
    // A name list shorter than kCount would make the loop read past its end.
    static_assert(std::size(kOptionColumns) == kCount);
    for (size_t n = 0; n < kCount; ++n)
        values[n] = reader.getColumn(kOptionColumns[n]);
}

void SkillOptions::load(const MasterTsvRow& row, const Columns& columns) {
    for (size_t n = 0; n < kCount; ++n)
        mValues[n] = row.getInt(columns.values[n]);
}

// After a load, get(4) gives "option5", while get(5) and get(-1) give 0.
int32_t SkillOptions::get(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= kCount)
        return 0;
    return mValues[static_cast<size_t>(index)];
}

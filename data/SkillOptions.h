#pragma once

#include "data/MasterTsvReader.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The integer options of a chain or stock skill: none in an empty record, exactly five ("option1"
// to "option5", an empty cell reading 0) once loaded from a row.
class SkillOptions {
public:
    static constexpr size_t kCount = 5;

    // "option1" to "option5" of one file, looked up once.
    struct Columns {
        explicit Columns(const MasterTsvReader& reader);
        MasterTsvColumn values[kCount];
    };

    void load(const MasterTsvRow& row, const Columns& columns);
    // The option at a 0-based position (0 is "option1"); 0 past the stored ones.
    int32_t get(int index) const;

private:
    // Zeros until loaded, so that an empty record reads 0 at every position.
    std::array<int32_t, kCount> mValues{};
};

#pragma once

#include <array>
#include <cstdint>

class MasterTsvRow;

// The integer options of a chain or stock skill: none in an empty record, exactly five ("option1"
// to "option5", an empty cell reading 0) once loaded from a row.
class SkillOptions {
public:
    void load(const MasterTsvRow& row);
    // The option at a 0-based position (0 is "option1"); 0 past the stored ones.
    int32_t get(int index) const;

private:
    static constexpr int kCount = 5;

    // Zeros until loaded, so that an empty record reads 0 at every position.
    std::array<int32_t, kCount> mValues{};
};

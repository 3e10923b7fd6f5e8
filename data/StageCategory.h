#pragma once

#include <cstdint>

// The kind of a stage, the "category" column of "stage_data.tsv". The quest screens mark a skill
// battle stage with its own badge; every other value, 1 included, is a plain stage.
enum class StageCategory : int32_t {
    SkillBattle = 2,
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One tip of "tips_data.tsv": a window title and its text (which may use the multi-line label
// markup).
struct BattleTip {
    std::string title;
    std::string message;
};

// The tips of the battle's waiting moments, read anew from "tips_data.tsv" on every call.
namespace BattleTips {

// The moments a tip belongs to ("option"): while the quest result is sent, after giving up.
constexpr int32_t kStageClear = 1;
constexpr int32_t kGiveUp = 2;

// The tips of the option, in file order; none when the file is missing or holds none.
std::vector<BattleTip> read(int32_t option);

}  // namespace BattleTips

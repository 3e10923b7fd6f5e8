#pragma once

// The rank's experience rule the menu header and the sample server share: a player at a rank
// reaches the next one with the rank table's experience of the rank plus this step.
namespace RankExperience {

// 64-bit, so that no rank a server sends can overflow.
constexpr long long stepToNextRank(long long rank) {
    return 2 * ((rank - 1) * (rank - 1) + 5);
}

}  // namespace RankExperience

#pragma once

#include "GrowthTest.h"

#include <vector>

namespace menu_scene_test {

// The evolution screens on the growth fixture, with boxes, teams and recipes a test gives: the
// base list and the confirmation registered for real, stand-ins for the details (48, 49) and
// the result (39). The recipe is 201 → 204 with one 203 unless a test gives another.
class EvolutionTest : public GrowthTest {
protected:
    struct Owned {
        int uniqueID;
        int charaID;
        bool locked;
        int level;
    };

    void SetUp() override;

    // The own box replaced by these records, in order.
    void giveBox(const std::vector<Owned>& records);
    static constexpr size_t kTeams = 3;

    // Teams firstTeamID to firstTeamID + kTeams - 1 holding these unique IDs (0 for an empty
    // cell), the leader at cell 0.
    void giveTeams(const std::vector<std::vector<int>>& teams, int firstTeamID = 0);
    // The base list, then the confirmation of the own character at box index base.
    void openConfirmation(int base);
    // The only recipe: base evolves into evolved with these materials.
    void giveRecipe(int base, int evolved, const std::vector<int>& materials);
};

}  // namespace menu_scene_test

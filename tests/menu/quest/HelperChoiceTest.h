#pragma once

#include "../CharaGridTest.h"

#include <vector>

class CharaData;

namespace menu_scene_test {

// The helper choice on the character-list fixture: friends F0 … F3 (user IDs 500 …, chara 102,
// rank 12 like the player) of whom F0 and F1 may help now, F2 is accompanied and F3 has not
// accepted; guests G0 and G1 (chara 103), both drawn by the home screen. Team 0 has its friend
// cell at 4, team 1 has none (its first cell is the leader, box record 1). The screens on from
// the choice (team check) and its neighbours are recording screens.
class HelperChoiceTest : public CharaGridTest {
protected:
    void SetUp() override;
    // Pushes the helper list (over home) and waits for it.
    void openList();
    // The user names the list's rows show, top first.
    std::vector<std::string> rowNames() const;
    // The row showing user name name; null when none.
    engine::Node* rowOf(const std::string& name) const;
    static CharaData* teamCell(int teamID, int index);
};

}  // namespace menu_scene_test

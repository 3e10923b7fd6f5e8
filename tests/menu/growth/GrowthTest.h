#pragma once

#include "menu/CharaGridTest.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

namespace menu_scene_test {

// The growth screens on the character-grid fixture: the power-up road registered for real and
// stand-ins for the details screens (18, 47, 51).
//
// Characters (rank 10, maximum level 10, cost 5, unless said): 201 element 1 rarity 3, exp 10,
// price rate 3, base price 100; 202 element 2 rarity 4, exp 20, base price 50; 203 element 1
// rarity 2, exp 30, base price 10; 204 (maximum level 20, cost 30) rarity 4, not in the box.
// The box (record: unique ID, chara, level):
//   0: 11, 201, level 5 (the base; exp 945)   1: 12, 203, level 1 (45 exp for the base)
//   2: 13, 202, level 1 (20 exp, rare)        3: 14, 203, level 2 (90 exp, levelled)
//   4: 15, 203, level 1, locked               5: 16, 203, level 1, in team 0
//   6 to 15: 17 to 26, 203, level 1
class GrowthTest : public CharaGridTest {
protected:
    static constexpr int kBase = 0;
    static constexpr int kLocked = 4;
    static constexpr int kInTeam = 5;

    void SetUp() override;

    // The blackboard as the base info leaves it, then the confirmation opened over the base
    // list and the base info.
    void openConfirmation(const std::vector<int32_t>& materials);
    // The built grid cell of box record index; null when it is not built.
    engine::Node* cellOf(int index) const;
    static engine::Vec2 centreOf(const engine::Node* node);
    // Holds a touch at point for frames frames, then lifts it there.
    void hold(const engine::Vec2& point, int frames);
    // Taps a grid cell: a touch that ends in the frame after it began.
    void tapCell(int index);
    // The first line, among lines, of the confirmation panel that shows; "" when none does.
    std::string openPanel(const std::vector<std::string>& lines) const;
    // Lets the showing panel open, then taps its button of that text.
    bool answerPanel(const std::vector<std::string>& lines, const std::string& answer);
    // The unique IDs of the box, in order.
    std::vector<int> boxUniqueIDs() const;
};

}  // namespace menu_scene_test

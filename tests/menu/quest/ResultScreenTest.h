#pragma once

#include "QuestScreenTest.h"
#include "data/CharaOwnerType.h"
#include "json/Json.h"

#include <string>
#include <vector>

namespace menu_scene_test {

// The result screens after stage 301 "Dark pond" of area 3 "Lake" (picture di0007.png), with
// the accepted friends F0 (unique 50, chara 42, user 777) and F1 (unique 51, user 778) and the guest G0 (unique 90,
// chara 103, level 5, user 900), battle team 0 with its friend cell at 8, and characters 31, 32
// and 42 in the master. Home and the details pages the results lead to are recording screens.
class ResultScreenTest : public QuestScreenTest {
protected:
    void SetUp() override;
    // Puts the friend at index i (or the guest, for Guest) into the battle team's friend cell.
    static void useHelper(CharaOwnerType owner, int index = 0);
    // The answer of a finished quest carrying this "quest_result", spread as the game does.
    static void giveResult(const json11::Json::object& questResult);
    // Enters the menu as after a quest and waits for the first screen.
    void enterAfterQuest();

    engine::Node* frame() const;
    engine::Node* obtained() const;
    engine::Node* cellOf(int entry) const;
    engine::Node* iconOf(int entry) const;
    // A touch begun and ended on the lower contents, away from every icon.
    void tapAside();
    void pressOn(const engine::Node* node);
    void releaseOn(const engine::Node* node);
    // The texts of the frame's subtree, in children order.
    std::vector<std::string> frameTexts() const;
};

}  // namespace menu_scene_test

#pragma once

#include "../MenuChromeTest.h"
#include "json/Json.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace menu_scene_test {

// The quest screens in a menu entered from the login, with the fixture's player, recording
// screens where the quest road leads on (stage list, episode page, team check) and named frames
// for the badges and marks, so that a test can tell them apart.
class QuestScreenTest : public MenuChromeTest {
protected:
    void SetUp() override;
    // Enters the menu at home and pushes number.
    void open(MenuState number);
    // Area rows "areaID\tareaNameID\ticonID\tcategory\tpriority\tplay_condition_type1" and
    // area name rows "areaNameID\tareaName", then loaded.
    void writeAreas(const std::string& areaRows, const std::string& nameRows = "");
    // areaStages[i] stages (IDs area × 100 + 1, …) for area i + 1.
    void writeAreaStages(const std::vector<int>& areaStages, const std::string& extraRows = "");
    // The "event" block of an answer received now.
    void giveEvents(const json11::Json::array& areaEvents, const json11::Json::array& eventStages);

    engine::Node* container() const;
    engine::Node* cell(int index) const;
    int cellCount() const;
    // "cleared", "new", "coming soon" or "" for the badge or mark of a cell.
    std::string badgeOf(const engine::Node* cell) const;
    // The texts of the children of cell named name, in children order.
    std::vector<std::string> textsNamed(const engine::Node* cell, const std::string& name) const;
    void scrollBy(float dy);
};

}  // namespace menu_scene_test

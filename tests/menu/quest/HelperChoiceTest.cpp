/*
 * Builds the world for the helper tests: the real helper screens are registered, then friends,
 * guests and teams are loaded as one player data answer. Tests then open the list and read its
 * rows back through the texts they show, in screen order, without depending on how the list stores
 * its entries.
 */
#include "HelperChoiceTest.h"

#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "framework/LocalizeString.h"
#include "menu/MenuStateTable.h"
#include "menu/quest/MenuState_Home_HelperDetails.h"
#include "menu/quest/MenuState_Home_HelperInfo.h"
#include "menu/quest/MenuState_Home_HelperSelect.h"

#include <algorithm>

namespace menu_scene_test {

using json11::Json;

void HelperChoiceTest::SetUp() {
    // Has to run first, as the steps below use the menu and the data folder of the base fixture.
    CharaGridTest::SetUp();
    // Appends two texts to the existing file instead of replacing it, so the other keys stay. The
    // load that follows is needed for the new texts to be seen.
    writeMaster("localize_ja.txt",
                engine::FileUtils::getInstance()->getStringFromFile("localize_ja.txt") +
                    "\"quest/select_helper\" = \"HELPERS\";\n\"decision\" = \"DECIDE\";\n");
    vlt::LocalizeString::getInstance()->load();
    addFrames({"mui050102_01.png", "mui020503_01.png"});
    MenuStateTable& table = MenuStateTable::getInstance();
    table.add(MenuState::Home_HelperSelect, &MenuState_Home_HelperSelect::create);
    table.add(MenuState::Home_HelperInfo, &MenuState_Home_HelperInfo::create);
    table.add(MenuState::Home_HelperDetails, &MenuState_Home_HelperDetails::create);
    // The team check after the choice is only recorded, so tests can see that it was reached
    // without building it.
    script(MenuState::Home_TeamSelect);

    // Comes before the teams, whose cells name box records 1 and 2.
    loadBox(2);
    const int now = static_cast<int>(engine::Clock::now());
    Json::array friends;
    // Row i describes friend Fi. F0 and F1 differ only in the favourite mark, so sorting by it can
    // be told apart; F2 and F3 each fail one condition for helping.
    const struct {
        bool accepted;
        bool accompanied;
        bool favourite;
    } kinds[] = {
        {true, false, true}, {true, false, false}, {true, true, false}, {false, false, false}};
    // The last update lies i minutes back, so F0 is the most recent and F3 the oldest.
    for (int i = 0; i < 4; ++i)
        friends.push_back(Json::object{{"id", 50 + i},
                                       {"user_id", 500 + i},
                                       {"chara_id", 102},
                                       {"chara_lv", 3},
                                       {"user_name", "F" + std::to_string(i)},
                                       {"user_rank", 12},
                                       {"accepted", kinds[i].accepted},
                                       {"accompanied", kinds[i].accompanied},
                                       {"is_protect", kinds[i].favourite},
                                       {"last_update_date", now - 60 * i}});
    Json::array guests;
    for (int i = 0; i < 2; ++i)
        guests.push_back(Json::object{{"id", 90 + i},
                                      {"user_id", 900 + i},
                                      {"chara_id", 103},
                                      {"chara_lv", 5},
                                      {"user_name", "G" + std::to_string(i)},
                                      {"user_rank", 30}});
    // Both teams hold the same two characters, and -1 marks an empty cell. They differ in the
    // friend cell: 4 for team 0, none for team 1.
    const Json::array teams{
        Json::object{{"team_id", 0},
                     {"team_name", "A"},
                     {"id", Json::array{1, 2, -1, -1, -1, -1, -1, -1, -1}},
                     {"leader_pos", 0},
                     {"friend_pos", 4}},
        Json::object{{"team_id", 1},
                     {"team_name", "B"},
                     {"id", Json::array{1, 2, -1, -1, -1, -1, -1, -1, -1}},
                     {"leader_pos", 0},
                     {"friend_pos", -1}},
    };
    UserData::getInstance().initTeamList();
    loadPlayerData(Json::object{
        {"result_code", 0},
        {"result", Json::object{{"friend_info", Json::object{{"data", friends}}},
                                {"guest_info", Json::object{{"data", guests}}},
                                {"team_info", Json::object{{"using_team", 0}, {"data", teams}}}}},
    });
    // The indices of the guests the home screen has drawn: 0 for G0 and 1 for G1.
    menu->setGuestNum({0, 1});
}

void HelperChoiceTest::openList() {
    open(MenuState::Home_HelperSelect);
}

// Pairs each name with its negated Y and sorts. Y grows upwards, so the smallest key is the
// highest row; child order does not matter.
std::vector<std::string> HelperChoiceTest::rowNames() const {
    std::vector<std::pair<float, std::string>> rows;
    for (engine::Node* row : content()->getChildren()) {
        // Children with a negative tag are not helper rows.
        if (row->getTag() < 0)
            continue;
        for (const std::string& text : textsUnder(row)) {
            // Only two-character texts starting with F or G are names, such as "F0"; levels, ranks
            // and other labels are passed over.
            if (text.size() == 2 && (text[0] == 'F' || text[0] == 'G'))
                rows.emplace_back(-row->getPositionY(), text);
        }
    }
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> names;
    for (const auto& row : rows)
        names.push_back(row.second);
    return names;
}

// Searches the same nodes as rowNames, so a helper left out of the list gives null and a test can
// check for its absence.
engine::Node* HelperChoiceTest::rowOf(const std::string& name) const {
    for (engine::Node* row : content()->getChildren()) {
        if (row->getTag() >= 0 && findNodeByText(name, row) != nullptr)
            return row;
    }
    return nullptr;
}

CharaData* HelperChoiceTest::teamCell(int teamID, int index) {
    return UserData::getInstance().getTeam(teamID)->getChara(index);
}

}  // namespace menu_scene_test

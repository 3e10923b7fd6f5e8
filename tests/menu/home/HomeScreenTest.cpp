/*
 * Implements the shared fixture for the home screen tests: it writes the texts, scripts the
 * neighbouring screens, gives the player's data and offers lookups and counters to the cases. Data
 * goes in first and the scene is entered afterwards, so a case that wants other data calls
 * givePlayer before enterHome.
 */
#include "HomeScreenTest.h"

#include "framework/LocalizeString.h"

#include <algorithm>

namespace home_test {

void HomeScreenTest::SetUp() {
    MenuSceneTest::SetUp();
    writeMaster("localize_ja.txt",
                "\"ok\" = \"OK\";\n"
                "\"close\" = \"閉じる\";\n"
                "\"menu/home/notification\" = \"お知らせ\";\n"
                "\"menu/home/login/help_history\" = \"助っ人履歴\";\n"
                "\"menu/home/login/helped_friend_message\" = "
                "\"フレンド%d人とゲスト%d人<br>%dポイント獲得\";\n"
                "\"menu/home/last_play_stage\" = \"前回のステージ\";\n"
                "\"menu/home/next_stage\" = \"次のステージ\";\n"
                "\"menu/home/next_stage_name\" = \"%s / %s\";\n"
                "\"menu/home/to_challenge\" = \"挑戦する\";\n"
                "\"menu/home/to_challenge_again\" = \"再挑戦する\";\n");
    // Has to follow the write above, as it reads the texts just written.
    vlt::LocalizeString::getInstance()->load();
    for (MenuState number :
         {MenuState::Home_GiftBox, MenuState::Home_Mission, MenuState::Home_QuestType,
          MenuState::Home_StageSelect, MenuState::Gacha})
        script(number);
    givePlayer({});
}

// Fills in a default only for a block that is absent. A block passed in replaces the default
// whole, so a case that gives user_info must list each field it depends on.
void HomeScreenTest::givePlayer(const json11::Json::object& blocks) {
    json11::Json::object result = blocks;
    if (result.count("info") == 0)
        result["info"] = json11::Json::object{{"keep_alive_second", kKeepAliveSeconds}};
    if (result.count("user_info") == 0)
        result["user_info"] = json11::Json::object{{"user_id", 1001},
                                                   {"max_chara_box_count", 2},
                                                   {"normal_quest_clear_stage", 0},
                                                   {"contact_code", ""},
                                                   {"tutorial_step", -1}};
    if (result.count("chara_info") == 0)
        result["chara_info"] = json11::Json::object{
            {"data", json11::Json::array{json11::Json::object{{"id", 1}, {"chara_id", 31}},
                                         json11::Json::object{{"id", 2}, {"chara_id", 32}}}}};
    loadPlayerData(json11::Json::object{
        {"result_code", 0}, {"server_time", static_cast<int>(kStartTime)}, {"result", result}});
}

void HomeScreenTest::answerKeepAlives() {
    server->answerAlways("keep_alive", okAnswer());
}

MenuState_Home* HomeScreenTest::enterHome(MenuScene::Flag flag) {
    // Null is passed on, so a caller checks one pointer for both a failed entry and a wrong
    // screen.
    if (enterMenu(flag) == nullptr)
        return nullptr;
    // The queue's first step shows its window at the next frame.
    runFrames(2);
    return home();
}

MenuState_Home* HomeScreenTest::home() const {
    // The cast gives null while another state is current, which lets tests use home() as the
    // question whether the home screen is up.
    return menu != nullptr ? dynamic_cast<MenuState_Home*>(menu->getMenuState().get()) : nullptr;
}

// Records a failure and still returns null, so a caller has to check before using the node.
engine::Node* HomeScreenTest::button(const char* name) const {
    engine::Node* node = findNode(name, contents());
    if (node == nullptr)
        ADD_FAILURE() << "no button " << name;
    return node;
}

// Takes the name without its extension. The count runs over the sounds played so far, so later
// checks compare with an earlier value.
int HomeScreenTest::soundCount(const std::string& sound) const {
    const std::vector<std::string> sounds = soundsPlayed();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound + ".ogg"));
}

// Counts received requests, answered or not; cases compare two readings.
int HomeScreenTest::keepAlivesSent() const {
    const std::vector<std::string> names = server->receivedNames();
    return static_cast<int>(std::count(names.begin(), names.end(), "keep_alive"));
}

// Builds a successful answer stamped with the fixed start time; without blocks its result is an
// empty object.
json11::Json HomeScreenTest::okAnswer(const json11::Json::object& blocks) {
    return json11::Json::object{
        {"result_code", 0}, {"server_time", static_cast<int>(kStartTime)}, {"result", blocks}};
}

}  // namespace home_test

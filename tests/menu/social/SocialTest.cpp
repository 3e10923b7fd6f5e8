/*
 * Prepares the shared world of the social menu tests and offers the helpers that open screens and
 * read results. SetUp writes the character and text tables and loads the player; a test may then
 * load friends and call openFrom, which enters the menu scene when there is none yet. Friends and
 * player data go in through answers shaped like the server's. Results can be read from three
 * places: the nodes of the current screen, the player's data in memory and the stored copy.
 */
#include "SocialTest.h"

#include "../CharaGridTest.h"
#include "data/CharaData.h"
#include "data/FriendData.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "menu/MenuStateTable.h"
#include "menu/social/MenuState_Friend.h"
#include "ui/MyScrollView.h"

#include <algorithm>

namespace menu_scene_test {

namespace {

// Every key shows as itself.
const char* const kKeys[] = {
    "menu/friend/friend_list", "menu/friend/friend_search", "menu/friend/friend_accept",
    "menu/friend/friend_accept/not_friend_already/head",
    "menu/friend/friend_accept/not_friend_already/body",
    "menu/friend/friend_accept/already_friend",
    "menu/friend/friend_accept/request_already_received",
    "menu/friend/friend_accept/receiver_count_limit", "menu/friend/friend_accept/count_limit",
    "menu/friend/friend_search/send_request", "menu/friend/friend_search/message",
    "menu/friend/friend_search/search", "menu/friend/friend_search/invalid_id",
    "menu/friend/friend_search/search_result", "menu/friend/friend_search/not_found_user",
    "menu/friend/friend_search/is_send_request", "menu/friend/friend_accept/no_friend_request",
    "menu/friend/friend_accept/accept", "menu/friend/friend_accept/denial",
    "menu/friend/friend_accept/do_accept", "menu/friend/friend_accept/do_denial",
    "menu/friend/friend_accept/accepted", "menu/friend/friend_accept/denied",
    "menu/friend/friend_list/no_friends", "menu/friend/friend_info/favorite",
    "menu/friend/friend_info/remove", "menu/friend/friend_info/remove_really",
    "menu/friend/friend_info/removed", "tutorial/input_name/empty_name",
    "tutorial/input_name/ngword", "decision", "retry_request", "close", "yes", "no", "ok",
};

}  // namespace

// The base fixture comes first, as the rest builds on it. The text file must be complete before
// LocalizeString loads it, and that happens before a test opens a screen.
void SocialTest::SetUp() {
    MenuChromeTest::SetUp();
    writeMaster("chara_data.tsv", kCharaGridMaster);
    std::string texts;
    // Writes one line per key with the key as its own text, so tests can compare a label with the
    // key and don't depend on wording.
    for (const char* key : kKeys)
        texts += std::string("\"") + key + "\" = \"" + key + "\";\n";
    // These three take a value, so their text has a placeholder in place of the key. The player's
    // own ID then shows as "ID 123456789".
    texts += "\"menu/friend/friend_search/your_user_id\" = \"ID %s\";\n"
             "\"menu/friend/friend_search/search_id\" = \"ID %s\";\n"
             "\"menu/friend/friend_info/user_id\" = \"ID %s\";\n";
    writeMaster("localize_ja.txt", texts);
    vlt::LocalizeString::getInstance()->load();
    loadUser({{"user_id", 123456789}});
    script(MenuState::Home_HelperDetails);

    // The real screens over the test screens the chrome fixture put there.
    MenuStateTable::getInstance().add(MenuState::Friend, &MenuState_Friend::create);
}

// IDs and names follow from the position: the third entry, i = 2, gets unique ID 52, user ID
// 500000002 and the name F2. Tests rely on these numbers when they compare lists.
void SocialTest::loadFriends(const std::vector<FriendEntry>& entries) {
    json11::Json::array records;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int n = static_cast<int>(i);
        records.push_back(json11::Json::object{{"id", 50 + n},
                                               {"user_id", 500000000 + n},
                                               {"chara_id", 102},
                                               {"chara_lv", 3},
                                               {"user_name", "F" + std::to_string(n)},
                                               {"accepted", entries[i].accepted},
                                               {"is_protect", entries[i].favourite}});
    }
    // Sets the friend list up afresh first, so a test that loads once per case doesn't carry
    // entries over from the case before.
    UserData::getInstance().initCharaList(CharaOwnerType::Friend);
    loadPlayerData(answerOf(0, {{"friend_info", json11::Json::object{{"data", records}}}}));
}

void SocialTest::openFrom(MenuState first, const std::vector<MenuState>& pushes) {
    // The scene is entered once per test and later calls reuse it. If entering fails, the ASSERT
    // returns from this helper before the null menu is used.
    if (menu == nullptr) {
        ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
    }
    // Reset drops the earlier history, and each push then adds one entry. Home with Menu and
    // UserInfo gives Home, Menu, UserInfo, so back from the last leads to Menu.
    change(MenuStateHistory::Reset, first);
    for (MenuState number : pushes)
        change(MenuStateHistory::Push, number);
}

std::vector<std::pair<int, bool>> SocialTest::friendList() {
    std::vector<std::pair<int, bool>> list;
    UserData& user = UserData::getInstance();
    for (int i = 0; i < user.getCharaCount(CharaOwnerType::Friend); ++i) {
        // Records of the friend list are expected to be FriendData; the cast result is used
        // unchecked.
        const auto* record = dynamic_cast<FriendData*>(user.getChara(i, CharaOwnerType::Friend));
        list.emplace_back(record->getUniqueID(), record->getAccepted());
    }
    return list;
}

std::vector<std::pair<int, bool>> SocialTest::storedFriendList() {
    std::string error;
    std::vector<std::pair<int, bool>> list;
    // Text that is missing or can't be parsed becomes a null value in json11, whose data reads as
    // an empty array, so the result is an empty list and not an error.
    const json11::Json stored = json11::Json::parse(ScreenTest::stored("friend_info"), error);
    for (const json11::Json& record : stored["data"].array_items())
        list.emplace_back(record["id"].int_value(), record["accepted"].bool_value());
    return list;
}

// Null when the contents node has no child with the list's tag, or when that child is of another
// type.
MyScrollView* SocialTest::list() const {
    return dynamic_cast<MyScrollView*>(contents()->getChildByTag(MenuScene::kScrollViewTag));
}

// Cells are found by tag and not by their place among the children. Null means either no list or
// no such cell, and tests use that to check for an empty list.
engine::Node* SocialTest::cell(int index) const {
    MyScrollView* view = list();
    return view != nullptr ? view->getContainer()->getChildByTag(index) : nullptr;
}

// Counts over everything the server has received so far, so a test that sends twice expects 2 and
// not 1.
int SocialTest::sentCount(const std::string& apiName) const {
    const std::vector<std::string> names = server->receivedNames();
    return static_cast<int>(std::count(names.begin(), names.end(), apiName));
}

// Without blocks the result is an empty object, so the key is present in every answer.
json11::Json SocialTest::answerOf(int code, const json11::Json::object& blocks) {
    return json11::Json::object{{"result_code", code}, {"result", blocks}};
}

void SocialTest::settle() {
    // A fixed number of frames; an outcome that takes longer is waited for with runUntil or
    // finishChange.
    runFrames(3);
}

bool SocialTest::showsWindow(const std::vector<std::string>& texts) const {
    // Compares the whole list in order, so an extra or missing button fails as well as a wrong
    // text.
    return shownWindowTexts() == texts;
}

}  // namespace menu_scene_test

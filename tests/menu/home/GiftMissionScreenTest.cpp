/*
 * Puts the gift box and mission screens on a running menu and lets tests feed and inspect them.
 * SetUp registers the screens, empties the player's gift and mission lists, writes and loads the
 * text tables, and enters the menu last. A test then builds JSON with gift or mission, hands it to
 * loadGifts or loadMissions, which wrap it as a successful answer for loadPlayerData, and pushes a
 * screen. The list, cell and picture helpers read what the screen built, while storedGiftIDs and
 * giftIDs read the saved gift list and the one in memory.
 */
#include "GiftMissionScreenTest.h"

#include "data/GiftData.h"
#include "data/MissionNameList.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "framework/LocalizeString.h"
#include "menu/MenuStateTable.h"
#include "menu/home/MenuState_Home_GiftBox.h"
#include "menu/home/MenuState_Home_GiftBox_Details.h"
#include "menu/home/MenuState_Home_Mission.h"
#include "menu/home/MenuState_Home_Mission_Achieved.h"
#include "menu/home/MenuState_Home_Mission_Details.h"
#include "menu/home/MenuState_Home_Mission_Details_Achieved.h"
#include "ui/MyScrollView.h"
#include "ui/WindowBase.h"

#include <algorithm>

namespace menu_scene_test {

// SetUp names the frames from this list and picturesIn matches nodes against it, so a picture a
// test expects has to stand here for both.
const std::vector<std::string> GiftMissionScreenTest::kPictures{
    "mui000101_13.png", "mui010402_02.png", "mui010402_03.png", "mui000201_03.png",
    "mui000201_02.png", "mui010404_02.png", "mui010404_03.png", "mui010404_04.png"};

// The order matters: the base fixture runs first because its test screens would otherwise take
// these numbers back, and the menu is entered last, once the screens, texts and pictures are in
// place.
void GiftMissionScreenTest::SetUp() {
    MenuChromeTest::SetUp();
    // The chrome fixture, and other tests of this process, put test screens on these numbers.
    MenuStateTable& table = MenuStateTable::getInstance();
    table.add(MenuState::Home_GiftBox, &MenuState_Home_GiftBox::create);
    table.add(MenuState::Home_GiftBox_Details, &MenuState_Home_GiftBox_Details::create);
    table.add(MenuState::Home_Mission, &MenuState_Home_Mission::create);
    table.add(MenuState::Home_Mission_Achieved, &MenuState_Home_Mission_Achieved::create);
    table.add(MenuState::Home_Mission_Details, &MenuState_Home_Mission_Details::create);
    table.add(MenuState::Home_Mission_Details_Achieved,
              &MenuState_Home_Mission_Details_Achieved::create);
    // The holders outlive a test when tests share a process.
    UserData::getInstance().initGiftList();
    UserData::getInstance().initMissionList();
    // The %d entries take a number when shown: 5 put into "%dジェム" reads 5ジェム. A screen that starts
    // to show another key needs its line here as well.
    writeMaster("localize_ja.txt",
                "\"ok\" = \"OK\";\n"
                "\"yes\" = \"はい\";\n"
                "\"no\" = \"いいえ\";\n"
                "\"retry_request\" = \"通信に失敗しました\";\n"
                "\"menu/gacha/chara_box_max\" = \"BOXが一杯です\";\n"
                "\"menu/home/receiving_box\" = \"受け取りBOX\";\n"
                "\"menu/home/receiving_box/has_not_message\" = \"メッセージはありません\";\n"
                "\"menu/home/receiving_box/bulk_delete\" = \"一括削除\";\n"
                "\"menu/home/receiving_box/bulk_delete/head\" = \"一括削除の確認\";\n"
                "\"menu/home/receiving_box/bulk_delete/body\" = \"%d件を削除します\";\n"
                "\"menu/home/receiving_box/delete\" = \"削除\";\n"
                "\"menu/home/receiving_box/protect\" = \"保護\";\n"
                "\"menu/home/receiving_box/unprotect\" = \"保護解除\";\n"
                "\"menu/home/receiving_box/received_already\" = \"受け取り済み\";\n"
                "\"menu/home/receiving_box/delete_massage\" = \"削除の確認\";\n"
                "\"menu/home/receiving_box/delete_massage_confirmation\" = \"削除しますか\";\n"
                "\"menu/home/receiving_box/protect_message\" = \"保護の設定\";\n"
                "\"menu/home/receiving_box/protected_message\" = \"保護しました\";\n"
                "\"menu/home/receiving_box/unprotect_message\" = \"保護の解除\";\n"
                "\"menu/home/receiving_box/unprotected_message\" = \"保護を解除しました\";\n"
                "\"menu/home/mission\" = \"ミッション\";\n"
                "\"menu/home/mission_received\" = \"達成済みミッション\";\n"
                "\"menu/home/mission/to_received_already\" = \"受取済へ\";\n"
                "\"menu/home/mission_received/to_not_received\" = \"未受取へ\";\n"
                "\"menu/home/mission/reward\" = \"報酬\";\n"
                "\"menu/home/mission/num_gem\" = \"%dジェム\";\n"
                "\"menu/home/mission/num_coin\" = \"%dコイン\";\n"
                "\"menu/home/mission/receive\" = \"報酬を受け取る\";\n"
                "\"menu/home/mission_received/received_already\" = \"受け取り済みです\";\n");
    // load reads the file just written, so it has to follow writeMaster; the same holds for the
    // mission names below.
    vlt::LocalizeString::getInstance()->load();
    // The first row names the columns and tabs divide them. A mission built with missionID 501,
    // 502 or 503 has its title and text here; another ID has no row.
    writeMaster("mission_name.tsv",
                "missionIDd\ttitle\ttext\n"
                "501\tクエストを3回クリア\tどのクエストでも<br>3回クリアしよう\n"
                "502\tフレンドを作ろう\tフレンドを1人作ろう\n"
                "503\tガチャを引こう\tガチャを1回引こう\n");
    MissionNameList::getInstance().load();
    addFrames(kPictures);
    // A fatal failure in SetUp makes the test framework skip the test body, so tests can use the
    // menu without checking it for null.
    ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
}

// The due time is absolute and taken at the call: by default it is now plus 259200 seconds, three
// days. A negative secondsLeft makes a gift whose time has passed. Title and message carry the ID,
// as in ギフト7 for id 7, so a text shows which gift it came from.
json11::Json GiftMissionScreenTest::gift(int id, int type, bool read, bool protect, int secondsLeft,
                                  int count) {
    return json11::Json::object{
        {"id", id},
        {"type", type},
        {"read", read},
        {"protect", protect},
        {"time", static_cast<int>(engine::Clock::now()) + secondsLeft},
        {"title", "ギフト" + std::to_string(id)},
        {"message", "メッセージ" + std::to_string(id)},
        {"count", count},
    };
}

// Emptying the list first keeps the gifts of an earlier call out of the result. The array travels
// under result, gift_info and data in an answer with code 0.
void GiftMissionScreenTest::loadGifts(const json11::Json::array& gifts) {
    UserData::getInstance().initGiftList();
    loadPlayerData(success({{"gift_info", json11::Json::object{{"data", gifts}}}}));
}

// id and missionID are separate keys; missionID is the one that matches the rows of
// mission_name.tsv. condition_count goes out as 0 whatever the arguments.
json11::Json GiftMissionScreenTest::mission(int id, int missionID, int type, int itemType, int itemCount,
                                     bool flag) {
    return json11::Json::object{{"id", id},
                                {"mission_id", missionID},
                                {"type", type},
                                {"item_type", itemType},
                                {"item_count", itemCount},
                                {"flag", flag},
                                {"condition_count", 0}};
}

// Replaces the player's missions; as in loadGifts, the list is emptied before the new ones arrive.
void GiftMissionScreenTest::loadMissions(const json11::Json::array& missions) {
    UserData::getInstance().initMissionList();
    loadPlayerData(success({{"mission_info", json11::Json::object{{"data", missions}}}}));
}

// The IDs run from 1 to count, so the characters stay distinct although they share chara_id 1:
// fillBox(3) sends 1, 2 and 3. A count of 0 sends an empty array.
void GiftMissionScreenTest::fillBox(int count) {
    json11::Json::array charas;
    for (int id = 1; id <= count; ++id)
        charas.push_back(json11::Json::object{{"id", id}, {"chara_id", 1}});
    loadPlayerData(success({{"chara_info", json11::Json::object{{"data", charas}}}}));
}

// Without an argument the answer still has a result key, holding an empty object, where failure
// has none.
json11::Json GiftMissionScreenTest::success(const json11::Json::object& result) {
    return json11::Json::object{{"result_code", 0}, {"result", result}};
}

json11::Json GiftMissionScreenTest::failure() {
    // A code without a system-wide meaning reaches the screen's handler.
    return json11::Json::object{{"result_code", 30}};
}

void GiftMissionScreenTest::push(MenuState number) {
    change(MenuStateHistory::Push, number);
}

// Null when the screen has no child with that tag or the child is of another type. contents() is
// used without a check, so a screen has to be up.
MyScrollView* GiftMissionScreenTest::list() const {
    return dynamic_cast<MyScrollView*>(contents()->getChildByTag(MenuScene::kScrollViewTag));
}

// The index serves as the tag, so a cell is found by its place in the list and not by its order
// among the container's children. A missing list gives null too.
engine::Node* GiftMissionScreenTest::cell(int index) const {
    MyScrollView* view = list();
    return view != nullptr ? view->getContainer()->getChildByTag(index) : nullptr;
}

std::vector<int> GiftMissionScreenTest::cellTags() const {
    std::vector<int> tags;
    if (MyScrollView* view = list()) {
        for (engine::Node* child : view->getContainer()->getChildren()) {
            // A child with a negative tag is not taken for a cell: children tagged 2, -1 and 0
            // give 0 and 2 after the sort.
            if (child->getTag() >= 0)
                tags.push_back(child->getTag());
        }
    }
    std::sort(tags.begin(), tags.end());
    return tags;
}

std::vector<std::string> GiftMissionScreenTest::picturesIn(const engine::Node* node) {
    std::vector<std::string> names;
    for (engine::Node* child : node->getChildren()) {
        const std::string name = frameNameOf(child, kPictures);
        // A name that opens with a parenthesis stands for a child that shows none of kPictures.
        if (name[0] != '(')
            names.push_back(name);
    }
    return names;
}

engine::Node* GiftMissionScreenTest::retryWindow() const {
    return menu->getChildByName("menu_retry_window");
}

// A missing window, or one that is no WindowBase, is recorded as a failure and gives false without
// ending the test, so the caller decides whether to go on.
bool GiftMissionScreenTest::tapRetryButton(int index) {
    auto* window = dynamic_cast<WindowBase*>(retryWindow());
    if (window == nullptr) {
        ADD_FAILURE() << "no retry window";
        return false;
    }
    return tapVisible(window->getButton(index), "the retry window's button");
}

std::vector<int> GiftMissionScreenTest::storedGiftIDs() {
    std::string error;
    // The ScreenTest:: prefix is needed: the variable stored is already in scope here and hides
    // the inherited function. Text that cannot be parsed gives a null value, which reads as an
    // empty array, so the result is then an empty list.
    const json11::Json stored = json11::Json::parse(ScreenTest::stored("gift_info"), error);
    std::vector<int> ids;
    for (const json11::Json& element : stored["data"].array_items())
        ids.push_back(element["id"].int_value());
    return ids;
}

// Reads the list in memory by position; a gift removed there but not yet saved shows up as a
// difference from storedGiftIDs.
std::vector<int> GiftMissionScreenTest::giftIDs() {
    std::vector<int> ids;
    const UserData& user = UserData::getInstance();
    for (int position = 0; position < user.getGiftCount(); ++position)
        ids.push_back(user.getGift(position)->getID());
    return ids;
}

}  // namespace menu_scene_test

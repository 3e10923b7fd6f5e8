/*
 * Builds the menu test environment for the character list screens and reads back what they show.
 * SetUp() writes the data files, registers a factory for each test screen and enters the menu; a
 * test then loads records, sets gridScript and calls open(), whose factory creates the screen.
 * Settings flow from gridScript into the screen, and touches and button presses flow back into it.
 * The mode and filter are read while the screen is being initialised, so they must be set before
 * open(). The remaining helpers inspect or scroll the list of the current screen.
 */
#include "CharaGridTest.h"

#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/Touch.h"
#include "framework/LocalizeString.h"
#include "menu/MenuStateTable.h"
#include "menu/chara_view/MenuStateTemplate_MultipleSelectCharaScrollView.h"
#include "menu/chara_view/MenuStateTemplate_MultipleSelectCharaScrollViewAtSell.h"

#include <algorithm>

namespace menu_scene_test {

namespace {

// A selection screen on a selection template, which records its panel buttons.
template <class Template>
class SelectionScreen : public Template {
public:
    // The script has to be set before init() runs, because init() copies the pointer into the
    // button callbacks.
    static SelectionScreen* create(MenuScene* scene, GridScript* script) {
        auto* screen = new SelectionScreen();
        screen->mScript = script;
        return engine::finishCreate(screen, screen->init(scene));
    }
    using Template::init;
    bool init(MenuScene* scene) override {
        // The callbacks capture this local pointer instead of the screen, so they depend on the
        // script's lifetime and not on the screen's.
        GridScript* script = mScript;
        return Template::init(
            scene, "Select", "left", "right",
            [script](engine::Ref*) { script->pressed.push_back("left"); },
            [script](engine::Ref*) { script->pressed.push_back("right"); });
    }

private:
    GridScript* mScript = nullptr;
};

class PictureBookScreen : public MenuStateBase_CharaScrollView {
public:
    static PictureBookScreen* create(MenuScene* scene) {
        auto* screen = new PictureBookScreen();
        return engine::finishCreate(screen, screen->init(scene));
    }
    // The list is built only after the base initialisation has succeeded; a failure is passed on
    // to finishCreate() through the result.
    bool init(MenuScene* scene) override {
        if (!MenuStateBase_CharaScrollView::init(scene))
            return false;
        initListScreen("Book");
        setCharaScrollViewForPictureBook(0x42, {});
        return true;
    }
};

}  // namespace

GridScreen* GridScreen::create(MenuScene* scene, GridScript* script) {
    auto* screen = new GridScreen();
    screen->mScript = script;
    return engine::finishCreate(screen, screen->init(scene));
}

bool GridScreen::init(MenuScene* scene) {
    if (!MenuStateTemplate_CharaScrollView::init(scene, "Box"))
        return false;
    // Reads the script once, during creation. Changing mode or filter later has no effect on a
    // screen that is already open.
    setCharaScrollView(mScript->mode, mScript->filter);
    return true;
}

// Replaces the template's handler without calling it, so a touch end is recorded and has no
// further effect from here.
void GridScreen::onTouchEnded(engine::Touch*) {
    mScript->touched.push_back(mTouchedIndex);
}

void CharaGridTest::SetUp() {
    MenuChromeTest::SetUp();
    writeMaster("chara_data.tsv", kCharaGridMaster);
    // Short, distinct texts that tests can compare with. Two values do not follow their keys:
    // button_text_tribe shows "Element" and button_text_type shows "Tribe".
    writeMaster("localize_ja.txt",
                "\"menu/state/now_using\" = \"IN USE\";\n"
                "\"menu/state/now_select\" = \"SELECTED\";\n"
                "\"menu/state/lock\" = \"LOCKED\";\n"
                "\"menu/state/cost\" = \"COST\";\n"
                "\"menu/state/over\" = \"OVER\";\n"
                "\"menu/state/append_box\" = \"MORE ROOM\";\n"
                "\"menu/friend/remove_all_friend_request\" = \"Refuse all?\";\n"
                "\"menu/friend/removed_all_friend_request\" = \"All refused.\";\n"
                "\"menu/sprite/button_text_level\" = \"Level\";\n"
                "\"menu/sprite/button_text_tribe\" = \"Element\";\n"
                "\"menu/sprite/button_text_type\" = \"Tribe\";\n"
                "\"menu/sprite/button_text_cursor\" = \"Cursor\";\n"
                "\"menu/sprite/button_text_rarity\" = \"Rarity\";\n"
                "\"menu/sprite/button_text_hp\" = \"HP\";\n"
                "\"menu/sprite/button_text_st\" = \"ST\";\n"
                "\"menu/sprite/button_text_cost\" = \"Cost\";\n"
                "\"menu/sprite/button_text_get\" = \"Obtained\";\n"
                "\"menu/sprite/button_text_rank\" = \"Rank\";\n"
                "\"menu/sprite/button_text_entry\" = \"Entry\";\n"
                "\"yes\" = \"yes\";\n\"no\" = \"no\";\n\"ok\" = \"ok\";\n");
    // Must follow the writing of the text file and precede enterMenu(), so that the texts are in
    // place when screens are built.
    vlt::LocalizeString::getInstance()->load();

    // Three of the factories capture the fixture to reach gridScript, so they may only run while
    // this fixture is alive.
    MenuStateTable& table = MenuStateTable::getInstance();
    table.add(MenuState::Chara_Box,
              [this](MenuScene* scene) { return GridScreen::create(scene, &gridScript); });
    table.add(MenuState::Chara_PowerUp_MaterialSelect, [this](MenuScene* scene) {
        return SelectionScreen<MenuStateTemplate_MultipleSelectCharaScrollView>::create(
            scene, &gridScript);
    });
    table.add(MenuState::Chara_Sell_Info, [this](MenuScene* scene) {
        return SelectionScreen<MenuStateTemplate_MultipleSelectCharaScrollViewAtSell>::create(
            scene, &gridScript);
    });
    table.add(MenuState::Chara_PictureBook,
              [](MenuScene* scene) { return PictureBookScreen::create(scene); });
    // A fatal failure inside SetUp() makes GoogleTest skip the test body, so tests can rely on the
    // menu being there.
    ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
}

// For example, four records have unique IDs 1 to 4 and characters 101, 102, 103, 101. IDs start at
// 1, which keeps 0 free as the empty cell mark of loadTeam(). Levels are not capped at the
// character's maximum: i = 32 gives character 103 level 33, although its maximum is 30.
void CharaGridTest::loadBox(int count) {
    json11::Json::array records;
    for (int i = 0; i < count; ++i)
        records.push_back(
            json11::Json::object{{"id", i + 1}, {"chara_id", 101 + i % 3}, {"chara_lv", i + 1}});
    loadPlayerData(json11::Json::object{
        {"result_code", 0},
        {"result", json11::Json::object{{"chara_info", json11::Json::object{{"data", records}}}}},
    });
}

// {true, false} gives record 50 of user 500, "F0", accepted, and record 51 of user 501, "F1",
// pending. The casts hand Json a plain int and bool instead of a size_t and a vector<bool>
// element.
void CharaGridTest::loadFriends(const std::vector<bool>& accepted) {
    json11::Json::array records;
    for (size_t i = 0; i < accepted.size(); ++i)
        records.push_back(json11::Json::object{{"id", static_cast<int>(i) + 50},
                                               {"user_id", static_cast<int>(i) + 500},
                                               {"chara_id", 102},
                                               {"chara_lv", 3},
                                               {"user_name", "F" + std::to_string(i)},
                                               {"accepted", static_cast<bool>(accepted[i])}});
    loadPlayerData(json11::Json::object{
        {"result_code", 0},
        {"result", json11::Json::object{{"friend_info", json11::Json::object{{"data", records}}}}},
    });
}

void CharaGridTest::loadTeam(const std::vector<int>& uniqueIDs) {
    json11::Json::array ids;
    // The team has nine cells in the data whatever the length of the argument. Cells that are 0 or
    // past its end become -1, so {1, 0, 3} is sent as 1, -1, 3 and six times -1; IDs after the
    // ninth are ignored. The size test comes first so that uniqueIDs is not read out of range.
    for (int i = 0; i < 9; ++i)
        ids.push_back(i < static_cast<int>(uniqueIDs.size()) && uniqueIDs[i] != 0 ? uniqueIDs[i]
                                                                                  : -1);
    loadPlayerData(json11::Json::object{
        {"result_code", 0},
        {"result",
         json11::Json::object{
             {"team_info", json11::Json::object{{"using_team", 0},
                                                {"data", json11::Json::array{json11::Json::object{
                                                             {"team_id", 0},
                                                             {"team_name", "A"},
                                                             {"id", ids},
                                                             {"leader_pos", 0},
                                                             {"friend_pos", -1}}}}}}}},
    });
}

// A failed assertion leaves only this function; the calling test carries on unless it checks for
// fatal failures.
void CharaGridTest::open(MenuState number) {
    change(MenuStateHistory::Push, number);
    ASSERT_EQ(menu->getState(), number);
}

// Null when the current screen has no child with that tag, or when that child is of another type.
MyScrollView* CharaGridTest::view() const {
    return dynamic_cast<MyScrollView*>(contents()->getChildByTag(MenuScene::kScrollViewTag));
}

// Needs an open list screen, because the result of view() is used unchecked. The same holds for
// the cell, name and scroll helpers built on it.
engine::Node* CharaGridTest::content() const {
    return view()->getContainer();
}

// Children with a negative tag are not cells and are left out. Sorting frees the comparison from
// the order in which the children were added.
std::vector<int> CharaGridTest::cellTags() const {
    std::vector<int> tags;
    for (engine::Node* child : content()->getChildren()) {
        if (child->getTag() >= 0)
            tags.push_back(child->getTag());
    }
    std::sort(tags.begin(), tags.end());
    return tags;
}

int CharaGridTest::childrenNamed(const std::string& name) const {
    int count = 0;
    for (engine::Node* child : content()->getChildren())
        count += child->getName() == name ? 1 : 0;
    return count;
}

engine::Node* CharaGridTest::titleBar() const {
    return contents()->getChildByTag(MenuScene::kTitleBarTag);
}

// Null while another kind of screen is current, such as a selection screen or the picture book.
GridScreen* CharaGridTest::gridScreen() const {
    return dynamic_cast<GridScreen*>(menu->getMenuState().get());
}

// Goes from list entry to record position to character, as sorting or filtering can make entry and
// position differ. The result is -1 without a GridScreen or when the position lies outside the
// player's records.
int CharaGridTest::charaIDAt(int i) const {
    GridScreen* screen = gridScreen();
    const int position = screen != nullptr ? screen->entryAt(i) : -1;
    UserData& user = UserData::getInstance();
    if (position < 0 || position >= user.getCharaCount(CharaOwnerType::Player))
        return -1;
    return user.getChara(position, CharaOwnerType::Player)->getCharaID();
}

// The offset is that of the content's bottom edge, so it grows as the view moves down. With
// content 1000 high and a view of 600, scrolled 0 gives 0 - 1000 + 600 = -400, the top, and
// scrolled 400 gives 0, the end.
void CharaGridTest::scrollTo(float scrolled) {
    const float height = content()->getContentSize().height;
    view()->setContentOffset(engine::Vec2(0, scrolled - height + view()->getViewSize().height));
}

// The two heights cancel out in scrollTo(), so the offset is 0 even for content shorter than the
// view.
void CharaGridTest::scrollToEnd() {
    scrollTo(content()->getContentSize().height - view()->getViewSize().height);
}

}  // namespace menu_scene_test

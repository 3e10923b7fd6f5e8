/*
 * Prepares a menu with the real quest screens and gives tests the means to fill and read them.
 * SetUp writes texts, registers badge frames and fills the state table; a test then writes its
 * areas, stages and events and calls open. The readers find the scroll view of the current
 * contents anew on each call, so they follow a screen change, but the nodes they return belong to
 * the screen shown at that time.
 */
#include "QuestScreenTest.h"

#include "data/AreaList.h"
#include "data/AreaNameList.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "framework/LocalizeString.h"
#include "menu/MenuStateTable.h"
#include "menu/quest/MenuState_Home_AreaSelect.h"
#include "menu/quest/MenuState_Home_EventSelect.h"
#include "menu/quest/MenuState_Home_QuestType.h"
#include "menu/quest/MenuState_Quest_EpisodeSelect.h"
#include "menu/quest/MenuState_Quest_StartQuest.h"
#include "ui/MyScrollView.h"

#include <fstream>
#include <sstream>

namespace menu_scene_test {

void QuestScreenTest::SetUp() {
    // The chrome fixture has to come first: it fills the state table with scripted screens, and
    // the entries added below must win over them.
    MenuChromeTest::SetUp();
    // The quest texts beside the fixture's own ("ok", "retry_request", …).
    std::ifstream fixtureTexts(HOLLOWICK_TEST_FIXTURES "/app/localize_ja.txt");
    std::stringstream texts;
    texts << fixtureTexts.rdbuf();
    // Writing replaces the file as a whole, which is why the fixture's own texts are copied in
    // front of the quest texts.
    writeMaster("localize_ja.txt",
                texts.str() +
                    "\"quest/left_time\" = \"残り\";\n\"quest/day_and\" = \"日と\";\n"
                    "\"quest/hour\" = \"時間\";\n\"quest/minute\" = \"分\";\n"
                    "\"quest/second\" = \"秒\";\n\"quest/finish\" = \"終了\";\n"
                    "\"quest/select_area\" = \"エリア選択\";\n"
                    "\"quest/select_episode\" = \"エピソード選択\";\n"
                    "\"quest/quest_type\" = \"クエスト選択\";\n"
                    "\"quest/area/drop_event\" = \"ドロップ%d倍\";\n"
                    "\"quest/area/coin_event\" = \"コイン%d倍\";\n"
                    "\"quest/area/stamina_event\" = \"スタミナ半分\";\n"
                    "\"close\" = \"閉じる\";\n");
    vlt::LocalizeString::getInstance()->load();
    // These are the three frames that badgeOf tells apart; a badge with another frame would read
    // as no badge.
    addFrames({"mui000101_13.png", "mui000101_18.png", "mui000101_34.png"});
    // The chrome fixture scripts the quest type choice; the real screens take their numbers back.
    MenuStateTable& table = MenuStateTable::getInstance();
    table.add(MenuState::Home_QuestType, &MenuState_Home_QuestType::create);
    table.add(MenuState::Home_AreaSelect, &MenuState_Home_AreaSelect::create);
    table.add(MenuState::Quest_EpisodeSelect, &MenuState_Quest_EpisodeSelect::create);
    table.add(MenuState::Home_EventSelect, &MenuState_Home_EventSelect::create);
    table.add(MenuState::Quest_StartQuest, &MenuState_Quest_StartQuest::create);
    // The screens behind the quest lists only record that they were entered, so a test can check
    // where a tap leads without the data those screens need. A derived fixture may put real ones
    // in their place.
    for (MenuState number :
         {MenuState::Home_StageSelect, MenuState::Quest_EpisodeSelectConfirmation,
          MenuState::Home_TeamSelect})
        script(number);
}

// A failed assertion leaves only this function, not the test that called it. Fill the tables and
// events before the call, so that the screen finds them when it is built.
void QuestScreenTest::open(MenuState number) {
    ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
    change(MenuStateHistory::Push, number);
    ASSERT_EQ(menu->getState(), number);
}

// Rows bring their own line ends. Without nameRows the name table is left with its header alone,
// which drops names written earlier.
void QuestScreenTest::writeAreas(const std::string& areaRows, const std::string& nameRows) {
    writeMaster(
        "area_data.tsv",
        "areaID\tareaNameID\ticonID\tcategory\tpriority\tplay_condition_type1\n" + areaRows);
    writeMaster("area_name.tsv", "areaNameID\tareaName\n" + nameRows);
    AreaList::getInstance().load();
    AreaNameList::getInstance().load();
}

// {2, 1} gives stages 101 and 102 for area 1 and 201 for area 2; a count of 0 writes no row. IDs
// of neighbouring areas stay apart up to 100 stages, as 1 × 100 + 101 would be 201 again. Areas
// outside the run from 1, such as event areas, go into extraRows. Unlike writeAreas, this loads
// nothing.
void QuestScreenTest::writeAreaStages(const std::vector<int>& areaStages,
                                      const std::string& extraRows) {
    std::string rows = "areaID\tstageID\n";
    for (size_t area = 1; area <= areaStages.size(); ++area) {
        for (int stage = 1; stage <= areaStages[area - 1]; ++stage)
            rows += std::to_string(area) + "\t" + std::to_string(area * 100 + stage) + "\n";
    }
    writeMaster("area_stage.tsv", rows + extraRows);
}

// The server time is the engine clock's present, so seconds left in the events count from this
// call. Both lists are sent together, so an empty one is passed as an empty array.
void QuestScreenTest::giveEvents(const json11::Json::array& areaEvents,
                                 const json11::Json::array& eventStages) {
    UserData::getInstance().updateNormalEventData(json11::Json::object{
        {"server_time", static_cast<int>(engine::Clock::now())},
        {"result", json11::Json::object{{"event",
                                         json11::Json::object{
                                             {"area_event", areaEvents},
                                             {"event_stage", eventStages},
                                         }}}},
    });
}

// Null when the contents hold no scroll view, which lets cell and cellCount answer on such screens
// too. A menu must have been entered.
engine::Node* QuestScreenTest::container() const {
    auto* view = dynamic_cast<MyScrollView*>(contents()->getChildByTag(MenuScene::kScrollViewTag));
    return view != nullptr ? view->getContainer() : nullptr;
}

// Cells are found by tag, not by their place among the children, so the index stays right if the
// drawing order changes.
engine::Node* QuestScreenTest::cell(int index) const {
    return container() != nullptr ? container()->getChildByTag(index) : nullptr;
}

// -1 tells a screen without a scroll view from a list that is empty, which gives 0. The count
// takes in all children of the container, tagged or not.
int QuestScreenTest::cellCount() const {
    return container() != nullptr ? static_cast<int>(container()->getChildren().size()) : -1;
}

// Looks at direct children only and joins several marks with a space in children order, so a cell
// with two of them reads like "new coming soon" and an unexpected second badge shows up in the
// comparison.
std::string QuestScreenTest::badgeOf(const engine::Node* cell) const {
    std::string found;
    for (const engine::Node* child : cell->getChildren()) {
        const std::string frame =
            frameNameOf(child, {"mui000101_13.png", "mui000101_18.png", "mui000101_34.png"});
        const std::string kind = frame == "mui000101_13.png"   ? "new"
                                 : frame == "mui000101_18.png" ? "cleared"
                                 : frame == "mui000101_34.png" ? "coming soon"
                                                               : "";
        if (!kind.empty())
            found += found.empty() ? kind : " " + kind;
    }
    return found;
}

std::vector<std::string> QuestScreenTest::textsNamed(const engine::Node* cell,
                                                     const std::string& name) const {
    std::vector<std::string> texts;
    for (const engine::Node* child : cell->getChildren()) {
        if (child->getName() == name)
            texts.push_back(textOf(child));
    }
    return texts;
}

// Moves relative to the present offset, so repeated calls add up. It needs a screen with a scroll
// view.
void QuestScreenTest::scrollBy(float dy) {
    auto* view = dynamic_cast<MyScrollView*>(contents()->getChildByTag(MenuScene::kScrollViewTag));
    view->setContentOffset(view->getContentOffset() + engine::Vec2(0, dy));
}

}  // namespace menu_scene_test

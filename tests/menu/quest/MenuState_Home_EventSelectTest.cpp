/*
 * Checks the list of timed event areas: order, badges, countdown and what happens when an event
 * ends. Master tables give each area its priority, name and stages, while giveEvents supplies the
 * running events with their seconds left, before the screen opens. An event already over at
 * opening is erased, whereas one that ends while shown stays in the list but can no longer be
 * chosen. In the history 14 is this screen and 15 the stage list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuestScreenTest.h"
#include "app/GameManager.h"
#include "data/UserData.h"

namespace menu_scene_test {
namespace {

using json11::Json;

class MenuState_Home_EventSelectTest : public QuestScreenTest {
protected:
    void SetUp() override {
        QuestScreenTest::SetUp();
        // Priorities: 501 and 504 are 2, 502 and 503 are 1; 505 has no row.
        writeAreas(
            "501\t51\t1\t3\t2\t0\n502\t52\t1\t3\t1\t0\n503\t53\t1\t3\t1\t0\n"
            "504\t54\t1\t3\t2\t0\n",
            "51\t曜日\n52\t金曜\n53\t土曜\n54\t日曜\n");
        // The first argument leaves the normal areas without stages. Areas 501 and 502 get two
        // event stages each and 503 gets one.
        writeAreaStages({}, "501\t50101\n501\t50102\n502\t50201\n502\t50202\n503\t50301\n");
    }
    // The time is in seconds left. Cleared and started stages are separate lists, both empty
    // unless given, which makes an event new.
    static Json eventStage(int areaID, int seconds, Json::array cleared = {},
                           Json::array started = {}) {
        return Json::object{{"area_id", areaID},
                            {"time", seconds},
                            {"clear_stage", cleared},
                            {"selected_stage", started}};
    }
    // Returns the first text of the cell. An area without a name therefore gives its time text,
    // which is how area 505 appears in the order test.
    std::string nameOf(int index) const {
        const std::vector<std::string> texts = textsUnder(cell(index));
        return texts.empty() ? "" : texts.front();
    }
};

TEST_F(MenuState_Home_EventSelectTest, RunningEventsByPriorityLargerAreaFirstEndedOnesErased) {
    giveEvents({}, {eventStage(501, 600), eventStage(502, 600), eventStage(503, 600),
                    eventStage(504, 0), eventStage(505, 600)});
    open(MenuState::Home_EventSelect);
    // Lower priority comes first and the larger area ID decides a tie: 505 (0), 503 and 502 (1),
    // then 501 (2). Area 504 has no time left and is missing.
    std::vector<std::string> names;
    for (int index = 0; cell(index) != nullptr; ++index)
        names.push_back(nameOf(index));
    // 505 has no row: priority 0 and no name.
    EXPECT_EQ(names, (std::vector<std::string>{"残り10分00秒", "土曜", "金曜", "曜日"}));
    // An event found to be over is removed from the player's data and from the saved data alike.
    EXPECT_EQ(UserData::getInstance().getEventStageData().count(504), 0u);
    EXPECT_EQ(stored("event").find("\"area_id\": 504"), std::string::npos) << stored("event");
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Full);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Sub);
}

TEST_F(MenuState_Home_EventSelectTest, BadgeFollowsClearedThenStartedStages) {
    // 501 and 502 have two stages each.
    giveEvents({}, {eventStage(501, 600, {50101, 50102}), eventStage(502, 600, {50201}),
                    eventStage(503, 600)});
    UserData& user = UserData::getInstance();
    // Both stages of 502 are started but only 50201 is cleared, so it is neither new nor cleared
    // and has no badge. Area 501 has both cleared; 503 has neither list filled.
    user.copyEventSelectedStage(502, 50201);
    user.copyEventSelectedStage(502, 50202);
    open(MenuState::Home_EventSelect);
    // Order: 503, 502 (priority 1), 501.
    EXPECT_EQ(badgeOf(cell(0)), "new");
    EXPECT_EQ(badgeOf(cell(1)), "");
    EXPECT_EQ(badgeOf(cell(2)), "cleared");
}

TEST_F(MenuState_Home_EventSelectTest, EventThatEndsWhileShownTurnsGreyAndCannotBeChosen) {
    giveEvents({}, {eventStage(502, 61), eventStage(503, 3600)});
    open(MenuState::Home_EventSelect);
    engine::Node* friday = cell(1);
    ASSERT_EQ(nameOf(1), "金曜");
    EXPECT_EQ(textsNamed(friday, "leastDaysText"), std::vector<std::string>{"残り01分01秒"});
    // One second more than the 61 the event had left. The cell stays in its place, loses its time
    // text and turns grey.
    runSeconds(62);
    EXPECT_EQ(textsNamed(friday, "leastDaysText"), std::vector<std::string>{});
    EXPECT_EQ(friday->getColor(), engine::Color3B(127, 127, 127));

    ASSERT_TRUE(tapText("金曜"));
    runFrames(2);
    // The sound proves that the tap reached the cell; the unchanged history shows that the choice
    // was refused.
    EXPECT_EQ(soundCount("mn_m00"), 1);
    EXPECT_EQ(history(), (std::vector<int>{1, 14}));

    // The event beside it still runs and can be chosen, so one ended event does not lock the list.
    ASSERT_TRUE(tapText("土曜"));
    finishChange();
    EXPECT_EQ(history(), (std::vector<int>{1, 14, 15}));
    EXPECT_EQ(menu->getSelectedAreaID(), 503);
    EXPECT_EQ(GameManager::getInstance().getSelectedAreaID(), 503);
}

TEST_F(MenuState_Home_EventSelectTest, CampaignMarksHaveNoTimeOfTheirOwn) {
    // The campaign has 600 seconds left and the event 3600. Only the event's time may appear, as
    // 01時間00分.
    giveEvents(
        {Json::object{{"id", 1}, {"event_type", 2}, {"area_id", Json::array{503}}, {"time", 600}}},
        {eventStage(503, 3600)});
    open(MenuState::Home_EventSelect);
    EXPECT_EQ(textsNamed(cell(0), "dropText"), std::vector<std::string>{"コイン2倍"});
    EXPECT_EQ(textsNamed(cell(0), "leastDaysText"), std::vector<std::string>{"残り01時間00分"});
}

}  // namespace
}  // namespace menu_scene_test

/*
 * Checks the area list against small master tables written by the fixture. A test sets the
 * player's progress, and running campaigns if needed, before it opens the screen, then reads
 * names, badges and campaign marks from the cells. Taps are checked through the history, where 1
 * is home, 10 this screen and 15 the stage list. Time is moved on with runSeconds to see marks
 * count down and vanish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuestScreenTest.h"
#include "app/GameManager.h"
#include "data/UserData.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "menu/quest/MenuState_Home_AreaSelect.h"

namespace menu_scene_test {
namespace {

using json11::Json;

class MenuState_Home_AreaSelectTest : public QuestScreenTest {
protected:
    void SetUp() override {
        QuestScreenTest::SetUp();
        // The second column links an area to its name in the other table: area 1 has 11, which is
        // 森.
        writeAreas("1\t11\t1\t1\t0\t0\n2\t12\t2\t1\t0\t0\n3\t13\t3\t1\t0\t0\n",
                   "11\t森\n12\t湖\n13\t山\n");
        // Areas 1 to 3 have 3, 4 and 5 stages, so they are finished at a progress of 3, 7 and 12.
        writeAreaStages({3, 4, 5});
    }
    // The progress and the last started stage are set before opening, because the list and its
    // badges are worked out from them.
    void openAt(int progress, int lastStageID = 0) {
        loadUser({{"normal_quest_clear_stage", progress}});
        UserData::getInstance().setInt("last_stage_id", lastStageID);
        open(MenuState::Home_AreaSelect);
    }
    // Each listed cell's area name and badge, top first.
    std::vector<std::string> listed() const {
        std::vector<std::string> rows;
        // The first index without a cell ends the walk, so cells must be numbered from 0 without
        // gaps.
        for (int index = 0; cell(index) != nullptr; ++index) {
            const std::vector<std::string> texts = textsUnder(cell(index));
            // Joins name and badge into one string, such as "湖:new". An area with no badge leaves
            // nothing after the colon.
            rows.push_back((texts.empty() ? "" : texts.front()) + ":" + badgeOf(cell(index)));
        }
        return rows;
    }
    static Json areaEvent(int id, int type, Json::array areas, int seconds) {
        return Json::object{
            {"id", id}, {"event_type", type}, {"area_id", areas}, {"time", seconds}};
    }
};

TEST_F(MenuState_Home_AreaSelectTest, ListsTheOpenAreasNewestFirstWithTheirBadges) {
    // An area opens once the one before it is finished. Progress 3 ends area 1 and opens area 2 as
    // new; with stage 5 started, which lies in area 2 (stages 4 to 7), the new badge goes although
    // nothing there is cleared.
    struct Case {
        const char* what;
        int progress;
        int lastStageID;
        std::vector<std::string> expected;
    } const cases[] = {
        {"new player", 0, 0, {"森:new"}},
        {"first area exactly cleared", 3, 0, {"湖:new", "森:cleared"}},
        {"last stage started beyond the progress", 3, 5, {"湖:", "森:cleared"}},
        {"every stage cleared", 12, 12, {"山:cleared", "湖:cleared", "森:cleared"}},
    };
    for (const Case& c : cases) {
        openAt(c.progress, c.lastStageID);
        EXPECT_EQ(listed(), c.expected) << c.what;
        EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Full) << c.what;
        EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Sub) << c.what;
    }
}

TEST_F(MenuState_Home_AreaSelectTest, AreaOneWithoutStagesListsNothing) {
    // Area 1 has no stages while area 2 has four: the list stays empty and does not go on to area
    // 2. The title check shows that the screen itself did open.
    writeAreaStages({0, 4});
    openAt(0);
    EXPECT_EQ(cellCount(), 0);
    EXPECT_NE(findNodeByText("エリア選択"), nullptr);
}

TEST_F(MenuState_Home_AreaSelectTest, TapOnAnAreaSelectsItAndOpensItsStages) {
    openAt(3);
    ASSERT_TRUE(tapText("森"));
    finishChange();
    EXPECT_EQ(soundCount("mn_m00"), 1);
    // The choice is kept in two places, the menu and the GameManager, and both must agree.
    EXPECT_EQ(menu->getSelectedAreaID(), 1);
    EXPECT_EQ(GameManager::getInstance().getSelectedAreaID(), 1);
    EXPECT_EQ(history(), (std::vector<int>{1, 10, 15}));
}

TEST_F(MenuState_Home_AreaSelectTest, DragOrReleaseBesideThePressedAreaSelectsNothing) {
    openAt(3);
    // Two gestures that must not count as a tap: a press with a scroll before the release at the
    // same point, and a press on one cell released on another.
    const engine::Vec2 top = centreOf(cell(0));
    touchBegan(top);
    scrollBy(1);
    touchEnded(top);
    touchBegan(top);
    touchEnded(centreOf(cell(1)));
    // Gives a change started by mistake the frames to show up in the history.
    runFrames(2);
    EXPECT_EQ(history(), (std::vector<int>{1, 10}));
    EXPECT_EQ(soundCount("mn_m00"), 0);
}

TEST_F(MenuState_Home_AreaSelectTest, BackReturnsHome) {
    openAt(0);
    pressBack();
    finishChange();
    EXPECT_EQ(history(), std::vector<int>{1});
    EXPECT_EQ(soundCount("mn_m01"), 1);
}

TEST_F(MenuState_Home_AreaSelectTest, RunningCampaignsMarkTheirAreasWithTheTimeLeft) {
    // Event 4 is given first, yet its mark comes after that of event 2, so marks follow the event
    // ID. Area 1 stands twice in event 2 and gets two marks. Event 3 has no time left, and type 7
    // has no mark.
    giveEvents({areaEvent(4, 3, {1}, 5000), areaEvent(2, 1, {1, 2, 1}, 90), areaEvent(3, 2, {2}, 0),
                areaEvent(5, 7, {2}, 900)},
               {});
    openAt(3);
    // Area 1: the drop campaign (event 2) twice, then the stamina campaign (event 4).
    engine::Node* forest = cell(1);
    EXPECT_EQ(textsNamed(forest, "dropText"),
              (std::vector<std::string>{"ドロップ2倍", "ドロップ2倍", "スタミナ半分"}));
    // Below an hour the text shows minutes and seconds, 90 giving 01分30秒. From an hour up it shows
    // hours and minutes: 5000 seconds are 1 hour, 23 minutes and 20 seconds, and the 20 are
    // dropped.
    EXPECT_EQ(textsNamed(forest, "leastDaysText"),
              (std::vector<std::string>{"残り01分30秒", "残り01分30秒", "残り01時間23分"}));
    // Area 2: the ended coin campaign and the kind without a mark show nothing.
    EXPECT_EQ(textsNamed(cell(0), "dropText"), std::vector<std::string>{"ドロップ2倍"});

    // The ended campaign is gone from the player's data and from the store.
    EXPECT_EQ(UserData::getInstance().getAreaEventData().count(3), 0u);
    EXPECT_EQ(stored("event").find("\"id\": 3"), std::string::npos) << stored("event");

    // The cell pointer from above is still used, so the marks have to change inside the cell
    // already shown. After 30 seconds 60 are left; after 91 in all the 90-second campaign is over
    // and only the stamina mark remains.
    runSeconds(30);
    EXPECT_EQ(textsNamed(forest, "leastDaysText")[0], "残り01分00秒");
    runSeconds(61);
    EXPECT_EQ(textsNamed(forest, "dropText"), std::vector<std::string>{"スタミナ半分"});
    EXPECT_EQ(textsNamed(forest, "leastDaysText").size(), 1u);
    EXPECT_EQ(textsNamed(cell(0), "dropText"), std::vector<std::string>{});
}

TEST_F(MenuState_Home_AreaSelectTest, AreaWithoutARowShowsNeitherNameNorPicture) {
    // Area 4 has stages but no row.
    writeAreaStages({3, 4, 5, 2});
    // Progress 12 finishes areas 1 to 3 (3 + 4 + 5 stages) and so opens area 4, which comes top as
    // the newest.
    openAt(12);
    ASSERT_NE(cell(0), nullptr);
    EXPECT_EQ(textsUnder(cell(0)), std::vector<std::string>{});
    EXPECT_EQ(badgeOf(cell(0)), "new");
    // The picture is recognised by its fixed place in the cell, since it has no name to search
    // for. The check on cell 1 proves that the place is right.
    const auto hasPicture = [](const engine::Node* frame) {
        for (const engine::Node* child : frame->getChildren()) {
            if (child->getPosition() == engine::Vec2(-114, 0))
                return true;
        }
        return false;
    };
    EXPECT_FALSE(hasPicture(cell(0)));
    EXPECT_TRUE(hasPicture(cell(1)));
}

TEST_F(MenuState_Home_AreaSelectTest, MissingAreaPictureLeavesTheCellWithoutOne) {
    addFrames({"mui000101_06.png", "mui000101_07.png", "mui000101_08.png", "mui000101_09.png"});
    // With placeholders off, an area picture without art is really absent instead of being
    // replaced. The name and badge must still be drawn.
    engine::TextureCache::setPlaceholdersForMissingArt(false);
    openAt(3);
    ASSERT_NE(cell(1), nullptr);
    EXPECT_EQ(listed(), (std::vector<std::string>{"湖:new", "森:cleared"}));
    for (const engine::Node* child : cell(1)->getChildren())
        EXPECT_NE(child->getPosition(), engine::Vec2(-114, 0));
}

}  // namespace
}  // namespace menu_scene_test

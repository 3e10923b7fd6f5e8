/*
 * Tests the window that offers to continue from the last stage, first the search for the next
 * stage by itself, then the window on a running home screen. The fixture writes small tables of
 * stages, areas and names, and openWindow sets a player's progress and taps the continue button.
 * From there a case presses the gold or the close button and checks the screen reached, the
 * selected area and the drawing levels handed back. Tables that were loaded once have to be loaded
 * again after a rewrite.
 */
#include <gtest/gtest.h>

#include "HomeScreenTest.h"
#include "app/GameManager.h"
#include "data/AreaList.h"
#include "data/AreaNameList.h"
#include "data/StageNameList.h"
#include "data/UserData.h"
#include "menu/MenuScene.h"
#include "menu/home/LastPlayStageFinder.h"
#include "ui/AlertWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/LastPlayWindowButton.h"
#include "ui/WindowQueue.h"

#include <string>
#include <vector>

namespace home_test {
namespace {

using Json = json11::Json;

// Three areas of ten stages: 1-10, 11-20, 21-30.
int32_t threeAreasOfTen(int32_t areaID) {
    // An area outside 1 to 3 has no stages, which is how the search learns that area 3 is the
    // last.
    return areaID >= 1 && areaID <= 3 ? 10 : 0;
}

TEST(LastPlayStageFinderTest, NextIsTheFollowingStageButInTheLastAreaMayStayOnLast) {
    // Before the last area the cleared stage does not matter: 12 leads to 13 with 11 or 12
    // cleared. In the last area it does: 25 stays 25 while 24 is the highest cleared, and becomes
    // 26 once 25 is cleared.
    struct Case {
        int32_t last;
        int32_t cleared;
        int32_t next;
    } cases[] = {
        {12, 12, 13},
        {12, 11, 13},
        {10, 10, 11},
        {20, 20, 21},
        {15, 14, 16},
        // In the last area: the final stage, or a stage not cleared yet, is its own next.
        {30, 30, 30},
        {25, 24, 25},
        {29, 30, 30},
        {25, 25, 26},
        // Past every stage.
        {40, 30, 40},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LastPlayStageFinder::findNext(c.last, c.cleared, threeAreasOfTen), c.next)
            << c.last << " cleared " << c.cleared;
    }
    // With no stages in any area there is nothing to move to, so the stage itself comes back.
    EXPECT_EQ(LastPlayStageFinder::findNext(3, 3, [](int32_t) { return 0; }), 3);
}

class LastPlayWindowTest : public HomeScreenTest {
protected:
    // Writes the tables before loading the lists from them, and answers keep_alive requests
    // automatically so that none holds up a scene change.
    void SetUp() override {
        HomeScreenTest::SetUp();
        std::string stages = "stageID\tareaID\n";
        std::string names = "stageNameID\tstageName\n";
        for (int stage = 1; stage <= 30; ++stage) {
            // Integer division maps stages to areas: (10 - 1) / 10 + 1 = 1, (11 - 1) / 10 + 1 = 2,
            // (30 - 1) / 10 + 1 = 3.
            stages += std::to_string(stage) + "\t" + std::to_string((stage - 1) / 10 + 1) + "\n";
            names += std::to_string(stage) + "\tS" + std::to_string(stage) + "\n";
        }
        writeMaster("area_stage.tsv", stages);
        writeMaster("stage_name.tsv", names);
        // An area reaches its name through a second ID: area 2 points to 102, which is 谷 in the
        // next table.
        writeMaster("area_data.tsv", "areaID\tareaNameID\n1\t101\n2\t102\n3\t103\n");
        writeMaster("area_name.tsv", "areaNameID\tareaName\n101\t森\n102\t谷\n103\t城\n");
        AreaList::getInstance().load();
        AreaNameList::getInstance().load();
        StageNameList::getInstance().load();
        answerKeepAlives();
    }
    // The home screen of a player who last started last and has cleared up to cleared, with the
    // window open.
    void openWindow(int last, int cleared, int boxSize = 2) {
        // This user_info replaces the fixture's default block, so the box size and tutorial step
        // are repeated here.
        givePlayer({{"user_info", Json::object{{"normal_quest_clear_stage", cleared},
                                               {"max_chara_box_count", boxSize},
                                               {"tutorial_step", -1}}}});
        // The last started stage lives in the local user data, while the cleared one came with the
        // player's data above.
        UserData::getInstance().setInt("last_stage_id", last);
        ASSERT_NE(enterHome(), nullptr);
        ASSERT_TRUE(tapNamed(MenuState_Home::kContinueButtonName));
        runFrames(10);
        ASSERT_NE(shownWindow(), nullptr);
    }
    void pressGold() {
        // Found by type and not by its text, because the text differs between a first try and
        // another one.
        LastPlayWindowButton* gold = findNodeOfType<LastPlayWindowButton>(shownWindow());
        ASSERT_NE(gold, nullptr);
        ASSERT_TRUE(tapVisible(gold->getChildByName("WindowButtonBase/button"), "the gold button"));
        runFrames(10);
    }
    int clearedMarks() const {
        return static_cast<int>(findAll(MenuState_Home::kClearedMarkName, shownWindow()));
    }
    // Counts the node itself and its whole subtree; null counts as zero, so a closed window has no
    // marks.
    static size_t findAll(const std::string& name, const engine::Node* node) {
        if (node == nullptr)
            return 0;
        size_t found = node->getName() == name ? 1 : 0;
        for (const engine::Node* child : node->getChildren())
            found += findAll(name, child);
        return found;
    }
};

TEST_F(LastPlayWindowTest, NamesTheLastStageAndTheOpenNextOneAndLeadsToItsArea) {
    const std::string last = "前回のステージ", next = "次のステージ", go = "挑戦する",
                      again = "再挑戦する", close = "閉じる";
    // The marks count cleared stages among those shown, so 30 with 30 cleared gives two: it is
    // both last and next. An uncleared stage before the last area, such as 12 with 11 cleared,
    // shows no next line at all. The area is that of the stage to play: after 20 comes 21, which
    // opens area 3.
    struct Case {
        int last;
        int cleared;
        int marks;
        int area;
        std::vector<std::string> texts;
    } cases[] = {
        {12, 12, 1, 2, {last, "谷 S12", next, "谷 / S13", go, close}},
        {12, 11, 0, 2, {last, "谷 S12", again, close}},
        {20, 20, 1, 3, {last, "谷 S20", next, "城 / S21", go, close}},
        {30, 30, 2, 3, {last, "城 S30", next, "城 / S30", go, close}},
        {25, 24, 0, 3, {last, "城 S25", next, "城 / S25", again, close}},
        {15, 14, 0, 2, {last, "谷 S15", again, close}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.last) + " cleared " + std::to_string(c.cleared));
        openWindow(c.last, c.cleared);
        EXPECT_EQ(shownWindowTexts(), c.texts);
        EXPECT_EQ(clearedMarks(), c.marks);
        // Sounds add up over the cases of this loop, so the check is on the difference.
        const int sounds = soundCount("mn_m00");
        pressGold();
        EXPECT_EQ(soundCount("mn_m00"), sounds + 1);
        finishChange();
        // A new scene starts for each case, so the history is again just home and the stage list,
        // numbers 1 and 15.
        EXPECT_EQ(historyNumbers(), (std::vector<int>{1, 15}));
        // The selection is kept in two places, the game manager and the menu, and both have to
        // agree.
        EXPECT_EQ(GameManager::getInstance().getSelectedAreaID(), c.area);
        EXPECT_EQ(menu->getSelectedAreaID(), c.area);
        EXPECT_EQ(shownWindow(), nullptr);
    }
}

TEST_F(LastPlayWindowTest, BothButtonsGiveEveryDrawingLevelBack) {
    for (const bool gold : {false, true}) {
        SCOPED_TRACE(gold ? "gold" : "close");
        openWindow(12, 12);
        if (gold) {
            pressGold();
        } else {
            ASSERT_TRUE(tapWindowButton("閉じる"));
        }
        runFrames(10);
        EXPECT_EQ(shownWindow(), nullptr);
        // A probe: 1001 is the level handed out when no window holds one. A window that kept its
        // level would push this higher. The probe is popped at once so that the next round starts
        // level.
        EXPECT_EQ(GZOrderManager::getInstance().pushBack(), 1001);
        GZOrderManager::getInstance().popBack();
    }
}

TEST_F(LastPlayWindowTest, OverFullBoxShowsTheBoxAlertInsteadOfTheStageList) {
    // Two characters in a box of one are over the limit. The default box of two is full as well,
    // yet lets the player through in the other cases.
    openWindow(12, 12, 1);
    pressGold();
    EXPECT_EQ(shownWindow(), nullptr);
    // The alert hangs on the menu under its own name and is not the queue's shown window, which is
    // why the line above finds none.
    EXPECT_NE(menu->getChildByName("box_max_window"), nullptr);
    // The stage list was not opened: home is still the single entry.
    EXPECT_EQ(historyNumbers(), std::vector<int>{1});
}

TEST_F(LastPlayWindowTest, StageWithoutANamedAreaShowsItsNameAlone) {
    // The area is 0 when no row names one. Area 9 has a row but no entry in the area list, so its
    // name is missing although it can be opened.
    struct Case {
        const char* what;
        const char* stageRows;
        int area;
    } cases[] = {
        // Without an area to open, the gold button only closes the window.
        {"no row for the stage", "stageID\tareaID\n1\t1\n2\t1\n", 0},
        {"an area the area list lacks", "stageID\tareaID\n1\t1\n2\t1\n5\t9\n", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing is loaded after this write, so the case relies on the table being read later
        // than here.
        writeMaster("area_stage.tsv", c.stageRows);
        // Stage 5 with only 1 cleared is an open stage outside the last area, hence no line for a
        // next stage.
        openWindow(5, 1);
        EXPECT_EQ(shownWindowTexts(),
                  (std::vector<std::string>{"前回のステージ", "S5", "再挑戦する", "閉じる"}));
        pressGold();
        finishChange();
        EXPECT_EQ(shownWindow(), nullptr);
        EXPECT_EQ(historyNumbers(), (c.area == 0 ? std::vector<int>{1} : std::vector<int>{1, 15}));
        if (c.area != 0) {
            EXPECT_EQ(menu->getSelectedAreaID(), c.area);
        }
    }
}

TEST_F(LastPlayWindowTest, NamesEachStageByItsRowsNameIDAndAStageWithoutARowByItsID) {
    // Name IDs 101… beside the stage IDs' own names S1…: a stage with a row shows N<stage>.
    std::string names = "stageNameID\tstageName\n";
    // Two names per stage make the source visible: stage 12 shows S12 if looked up by its own ID
    // and N12 if looked up through name ID 112.
    for (int stage = 1; stage <= 30; ++stage) {
        names += std::to_string(stage) + "\tS" + std::to_string(stage) + "\n";
        names += std::to_string(stage + 100) + "\tN" + std::to_string(stage) + "\n";
    }
    writeMaster("stage_name.tsv", names);
    // The fixture has already loaded the shorter table, so the names must be loaded again.
    StageNameList::getInstance().load();
    struct Case {
        const char* what;
        const char* stageRows;
        std::string lastLine;
        std::string nextLine;
    } cases[] = {
        {"both stages with a row", "12\t112\t2\n13\t113\t2\n", "谷 N12", "谷 / N13"},
        {"the next stage without a row", "12\t112\t2\n", "谷 N12", "谷 / S13"},
        {"the last stage without a row", "13\t113\t2\n", "谷 S12", "谷 / N13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A stage missing from this table still shows 谷, as the fixture's area table gives its
        // area.
        writeMaster("stage_data.tsv", std::string("stageID\tstageNameID\tareaID\n") + c.stageRows);
        openWindow(12, 12);
        EXPECT_EQ(shownWindowTexts(), (std::vector<std::string>{"前回のステージ", c.lastLine,
                                                                "次のステージ", c.nextLine,
                                                                "挑戦する", "閉じる"}));
        ASSERT_TRUE(tapWindowButton("閉じる"));
        runFrames(10);
    }
}

TEST_F(LastPlayWindowTest, CloseButtonClosesEveryWindowQueuedBehind) {
    openWindow(12, 12);
    // A notice that another part of the game queued meanwhile.
    const float z = GZOrderManager::getInstance().pushBack();
    // Takes a drawing level of its own and lands behind the open window, so closing must remove a
    // window that was not shown yet.
    WindowQueue::getInstance().add(AlertWindow::create("後のお知らせ", "", {"OK"}, z, nullptr),
                                   menu, engine::Vec2(360, 640));
    ASSERT_TRUE(tapWindowButton("閉じる"));
    runFrames(10);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(WindowQueue::getInstance().getWindowCount(), 0);
    // The first free level is 1001 again, so the unshown notice gave its level back too.
    EXPECT_EQ(GZOrderManager::getInstance().pushBack(), 1001);
}

}  // namespace
}  // namespace home_test

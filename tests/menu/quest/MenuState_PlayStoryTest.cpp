/*
 * Plays the story before a quest through the real menu, both as the first showing that leads into
 * the quest and as a replay that returns to Home. The fixture writes small master tables,
 * registers the two prologue states and enters the menu; each screen test then pushes a state and
 * advances time by frames or seconds. Outcomes are read from the text pieces' opacity, the seen
 * flag in UserData and the start requests the test server received.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "QuestScreenTest.h"
#include "app/GameManager.h"
#include "data/UserData.h"
#include "engine/ss/ResourceManager.h"
#include "menu/MenuStateTable.h"
#include "menu/quest/MenuState_PlayStory.h"
#include "menu/quest/MenuState_Story_OnceAgain_Prologue.h"
#include "menu/quest/MenuState_Story_Prologue.h"

namespace menu_scene_test {
namespace {

// Stage 101 with a prologue of two pieces (story 12) and no epilogue.
class MenuState_PlayStoryTest : public QuestScreenTest {
protected:
    void SetUp() override {
        QuestScreenTest::SetUp();
        writeMaster(ss::ResourceManager::LENGTH_TABLE, "m_effects\tmef0101\t300\t30\n");
        MenuStateTable& table = MenuStateTable::getInstance();
        table.add(MenuState::Story_Prologue, &MenuState_Story_Prologue::create);
        table.add(MenuState::Story_OnceAgain_Prologue, &MenuState_Story_OnceAgain_Prologue::create);
        writeMaster("story.tsv", "id\tstage_id\tposition\tbg_id\ttext\n12\t101\t1\t3\tone<t>two\n");
        GameManager::getInstance().setSelectedStageID(101);
        UserData::getInstance().setBool("story_show_12", false);
        ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
    }
    // Skips a node that has the tag but no text, since tags can repeat across children. Null means
    // the story text has not been built yet.
    engine::Node* piece(int i) const {
        for (engine::Node* child : contents()->getChildren()) {
            if (engine::Node* found = child->getChildByTag(i); found && !textOf(found).empty())
                return found;
        }
        return nullptr;
    }
    // Counts over everything the server has received, so an unchanged 1 also proves that no second
    // request followed.
    int startRequests() const {
        const std::vector<std::string> names = server->receivedNames();
        return static_cast<int>(std::count(names.begin(), names.end(), "start_quest"));
    }
};

TEST_F(MenuState_PlayStoryTest, PrologueEndsOnceThenCountsAsSeenAndStartsTheQuest) {
    change(MenuStateHistory::Push, MenuState::Story_Prologue);
    ASSERT_EQ(menu->getState(), MenuState::Story_Prologue);
    EXPECT_EQ(soundCount("mn_s04"), 1);
    EXPECT_EQ(piece(0), nullptr);
    // Back is pressed while the doors' effect still plays, and must not leave the story.
    pressBack();
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Story_Prologue);

    endAnimations();  // the doors' effect
    runFrames(1);
    ASSERT_NE(piece(0), nullptr);
    ASSERT_NE(piece(1), nullptr);
    // 0.3 s is just short of the 10/30 s (0.33 s) wait; at 0.9 s in total the first piece is
    // opaque, while the second waits until 3.33 s.
    runSeconds(0.3f);
    EXPECT_EQ(piece(0)->getOpacity(), 0);  // waits 10/30 s
    runSeconds(0.6f);
    EXPECT_EQ(piece(0)->getOpacity(), 255);
    EXPECT_EQ(piece(1)->getOpacity(), 0);  // waits 100/30 s

    ASSERT_TRUE(tapNamed(MenuState_PlayStory::kSkipButtonName));
    EXPECT_TRUE(UserData::getInstance().getBool("story_show_12", false));
    runFrames(2);
    EXPECT_EQ(startRequests(), 1);
    // The timer ends the story too, but the end runs once.
    runSeconds(15);
    EXPECT_EQ(startRequests(), 1);
}

TEST_F(MenuState_PlayStoryTest, ReplayLeavesTheSeenFlagAndGoesBackWhenTheDoorsHaveClosed) {
    change(MenuStateHistory::Push, MenuState::Story_OnceAgain_Prologue);
    ASSERT_EQ(menu->getState(), MenuState::Story_OnceAgain_Prologue);
    runSeconds(1.6f);  // the cover fades out
    ASSERT_NE(piece(1), nullptr);
    // Not skipped: two pieces end 10.5 s after the last starts (at 180/30 s).
    runSeconds(16.4f);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    EXPECT_FALSE(UserData::getInstance().getBool("story_show_12", false));
}

TEST_F(MenuState_PlayStoryTest, AStageWithoutTheStoryMakesNoScreen) {
    // The story table has a row for stage 101 alone, so create() finds nothing for 102 and returns
    // null.
    GameManager::getInstance().setSelectedStageID(102);
    EXPECT_EQ(MenuState_Story_Prologue::create(menu), nullptr);
}

}  // namespace
}  // namespace menu_scene_test

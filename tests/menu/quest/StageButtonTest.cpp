/*
 * Builds stage buttons from small master tables inside a running menu and checks what the player
 * sees on them: name, cost, frame, badge, progress mark and tint. The tint has two sources,
 * stamina that is still short and the not-playable mark, and the tests separate them by picking
 * stages the player can or can't afford. Time moves on through runSeconds, so a wait for stamina
 * can be followed to its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuestScreenTest.h"
#include "data/StageData.h"
#include "data/StageNameList.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "menu/quest/StageButton.h"
#include "menu/quest/StageCategoryIcon.h"

namespace menu_scene_test {
namespace {

using json11::Json;
using IconState = StageButton::IconState;

const engine::Color3B kGrey(127, 127, 127);

// Stage buttons in the contents node of a running menu; the fixture's player has 18 stamina
// and gets the 19th after 245 s.
class StageButtonTest : public QuestScreenTest {
protected:
    // The tables have to be written before the name list loads them, and the frames added before a
    // button is created, since creation fails without its frame. The menu comes last and is
    // asserted because the buttons go into its contents node.
    void SetUp() override {
        QuestScreenTest::SetUp();
        // Stage 101 costs 7 in area 1, 102 costs 19, 103 costs 0 (skill battle), 201 costs 7
        // in area 2.
        writeMaster("stage_data.tsv",
                    "stageID\tstageNameID\tareaID\tstamina\tcategory\n"
                    "101\t1\t1\t7\t1\n102\t2\t1\t19\t1\n103\t3\t1\t0\t2\n201\t4\t2\t7\t0\n");
        writeMaster("stage_name.tsv",
                    "stageNameID\tstageName\n1\t森の入口\n2\t森の奥\n3\t試練\n4\t湖畔\n");
        StageNameList::getInstance().load();
        addFrames({"mui000101_05.png", "mui000101_38.png"});
        ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
    }
    StageButton* add(int stageID) {
        StageButton* button = StageButton::create(StageData::create(stageID));
        if (button != nullptr) {
            button->setPosition(100, -200);
            contents()->addChild(button);
        }
        return button;
    }
    // Relies on the number being the last child of the stamina node; a child placed after it would
    // be read as the cost instead.
    static std::string costOf(const StageButton* button) {
        return textOf(button->getChildByName("stamina")->getChildren().back());
    }
    // Counts by name because getChildByName would return one mark and hide a leftover second one.
    static int marks(const StageButton* button) {
        int count = 0;
        for (const engine::Node* child : button->getChildren())
            count += child->getName() == "icon";
        return count;
    }
};

TEST_F(StageButtonTest, ShowsNameCostFrameAndBadgeOfItsCategory) {
    struct Case {
        int stageID;
        const char* name;
        const char* frame;
        bool badge;
    } const cases[] = {
        {101, "森の入口", "mui000101_05.png", false},
        {103, "試練", "mui000101_38.png", true},
        {201, "湖畔", "mui000101_05.png", false},
    };
    // The name has to come first among the button's texts, as front() picks it. Categories 0 and 1
    // share a frame, while category 2 has its own.
    for (const Case& c : cases) {
        StageButton* button = add(c.stageID);
        ASSERT_NE(button, nullptr) << c.stageID;
        EXPECT_EQ(frameNameOf(button, {"mui000101_05.png", "mui000101_38.png"}), c.frame)
            << c.stageID;
        EXPECT_EQ(textsUnder(button).front(), c.name) << c.stageID;
        EXPECT_EQ(findNodeByText("スキルバトルステージ", button) != nullptr, c.badge) << c.stageID;
        EXPECT_EQ(button->getContentSize(), engine::Size(416, 104));
    }
}

TEST_F(StageButtonTest, RunningStaminaCampaignOnItsAreaHalvesTheCost) {
    // Event 1 has a time of 600 and halves stage 101 from 7 to 3, the fraction dropped. Event 2
    // names both areas but its time is 0, so it neither touches stage 201 nor halves 101 a second
    // time, which would give 1.
    giveEvents(
        {Json::object{{"id", 1}, {"event_type", 3}, {"area_id", Json::array{1}}, {"time", 600}},
         Json::object{{"id", 2}, {"event_type", 3}, {"area_id", Json::array{1, 2}}, {"time", 0}}},
        {});
    EXPECT_EQ(costOf(add(101)), "3");
    EXPECT_EQ(costOf(add(201)), "7");
    // 19 halved is 9: within the player's stamina.
    EXPECT_EQ(add(102)->getColor(), engine::Color3B::WHITE);
}

TEST_F(StageButtonTest, GreyWhileStaminaIsShortThenWhiteOnceItSuffices) {
    StageButton* shortOf = add(102);
    StageButton* free = add(103);
    EXPECT_EQ(shortOf->getColor(), kGrey);
    EXPECT_EQ(free->getColor(), engine::Color3B::WHITE);
    shortOf->setIconState(IconState::NotPlayable);
    engine::Node* mark = shortOf->getChildByName("icon");

    // 244 s is one second short of the next point, and another 1.2 s passes 245 with a little
    // slack. Once the button is white, no action may be left running on it, and the mark must
    // still be the same node.
    runSeconds(244);
    EXPECT_EQ(shortOf->getColor(), kGrey);
    runSeconds(1.2f);
    EXPECT_EQ(shortOf->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(shortOf->getNumberOfRunningActions(), 0);
    EXPECT_EQ(shortOf->getChildByName("icon"), mark);
}

TEST_F(StageButtonTest, NewMarkKeepsBlinkingWhenTheWatchEnds) {
    StageButton* button = add(102);
    button->setIconState(IconState::New);
    engine::Node* mark = button->getChildByName("icon");
    // The button's own wait is over after 245 s, so the one action left is the mark's blinking;
    // stopping it along with the wait would freeze the mark.
    runSeconds(246);
    EXPECT_EQ(button->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(mark->getNumberOfRunningActions(), 1);
    runSeconds(1);
    EXPECT_EQ(mark->getOpacity(), 70);
}

TEST_F(StageButtonTest, MarkIsReplacedAndAValueOutsideTheStatesLeavesNone) {
    // Stage 101 costs 7 of the 18 stamina, so the grey at the end can come from the not-playable
    // mark alone.
    StageButton* button = add(101);
    button->setIconState(IconState::New);
    button->setIconState(IconState::Cleared);
    EXPECT_EQ(marks(button), 1);
    EXPECT_EQ(button->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(button->getChildByName("icon")->getPosition(), engine::Vec2(10, 94));
    // 4 matches no state: the old mark is still removed, but no new one takes its place.
    button->setIconState(static_cast<IconState>(4));
    EXPECT_EQ(marks(button), 0);
    button->setIconState(IconState::NotPlayable);
    EXPECT_EQ(marks(button), 1);
    EXPECT_EQ(button->getColor(), kGrey);
}

TEST_F(StageButtonTest, HidingTheStaminaKeepsNameAndMark) {
    StageButton* button = add(101);
    button->setIconState(IconState::Cleared);
    button->hideStamina(true);
    EXPECT_FALSE(button->getChildByName("stamina")->isVisible());
    EXPECT_TRUE(button->getChildByName("icon")->isVisible());
    EXPECT_TRUE(findNodeByText("森の入口", button)->isVisible());
    button->hideStamina(false);
    EXPECT_TRUE(button->getChildByName("stamina")->isVisible());
}

TEST_F(StageButtonTest, NoButtonWithoutItsFramePicture) {
    // Placeholders have to be off first, or a missing picture would be replaced and creation would
    // succeed. Both frames are removed because 101 and 103 use different ones.
    engine::TextureCache::setPlaceholdersForMissingArt(false);
    for (const char* frame : {"mui000101_05.png", "mui000101_38.png"})
        engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(frame);
    EXPECT_EQ(StageButton::create(StageData::create(101)), nullptr);
    EXPECT_EQ(StageButton::create(StageData::create(103)), nullptr);
}

TEST_F(StageButtonTest, CategoryBadgeExistsForSkillBattlesOnly) {
    for (int category : {0, 1, 3})
        EXPECT_EQ(StageCategoryIcon::create(static_cast<StageCategory>(category)), nullptr)
            << category;
    StageCategoryIcon* badge = StageCategoryIcon::create(StageCategory::SkillBattle);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getContentSize(), engine::Size(214, 34));
    EXPECT_EQ(textsUnder(badge), std::vector<std::string>{"スキルバトルステージ"});
}

}  // namespace
}  // namespace menu_scene_test

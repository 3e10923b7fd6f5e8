/*
 * Checks the team check before a quest: the stage panel, the team pages with their totals, the
 * ring of pages, the departure and the replay of stories. SetUp writes the master tables, loads
 * characters, a friend and teams, and places the friend as helper in the last cell of each team.
 * enter() then selects a team and pushes the screen. The tests compare the page in view with the
 * selected battle team, which move together, and runs of 0.3 seconds let a slide come to rest
 * first. Derived fixtures change only the number of teams or the first ID.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuestScreenTest.h"
#include "app/GameManager.h"
#include "data/AreaList.h"
#include "data/AreaNameList.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/FriendData.h"
#include "data/SkillLists.h"
#include "data/StageNameList.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/ss/ResourceManager.h"
#include "menu/MenuStateTable.h"
#include "menu/quest/MenuState_Home_TeamSelect.h"
#include "menu/quest/MenuState_Story_OnceAgain_Epilogue.h"
#include "menu/quest/MenuState_Story_OnceAgain_Prologue.h"
#include "menu/quest/MenuState_Story_Prologue.h"
#include "ui/WindowQueue.h"

namespace menu_scene_test {
namespace {

using json11::Json;

// The only stage in the tables; it belongs to area 1, and both stories hang on it.
constexpr int kStage = 101;

// The team check of stage 101 of area 1 (no conditions) or area 2 (cost at most 20), with five
// teams of the box's two characters (leader 31 of cost 5, member 32 of cost 8), the friend
// helper 42 (cost 30) in every friend cell and the placeholder 36 (cost 3) in the master.
class MenuState_Home_TeamSelectTest : public QuestScreenTest {
protected:
    // The order matters: tables are written before the lists and characters that read them are
    // loaded, and the helper has to exist before it can be put into the teams.
    void SetUp() override {
        QuestScreenTest::SetUp();
        writeMaster(ss::ResourceManager::LENGTH_TABLE, "m_effects\tmef0101\t300\t30\n");
        // The real screens are registered, the story pages included, so a departure or a replay
        // really arrives there.
        MenuStateTable& table = MenuStateTable::getInstance();
        table.add(MenuState::Home_TeamSelect, &MenuState_Home_TeamSelect::create);
        table.add(MenuState::Story_Prologue, &MenuState_Story_Prologue::create);
        table.add(MenuState::Story_OnceAgain_Prologue, &MenuState_Story_OnceAgain_Prologue::create);
        table.add(MenuState::Story_OnceAgain_Epilogue, &MenuState_Story_OnceAgain_Epilogue::create);
        writeMaster("chara_data.tsv",
                    "charaID\timageID\tcharaNameID\telement\ttribe\trank\trarity\tcost\tmaxLv\t"
                    "minHP\tmaxHP\tminST\tmaxST\tcursorCount\tcSkillID\tchainCount\tsSkillID\t"
                    "lSkillID\n"
                    "31\t31\t1\t1\t1\t1\t3\t5\t1\t100\t100\t10\t10\t3\t0\t0\t0\t0\n"
                    "32\t32\t1\t3\t1\t1\t4\t8\t1\t200\t200\t20\t20\t3\t0\t0\t0\t0\n"
                    "36\t36\t1\t2\t1\t1\t2\t3\t1\t7\t7\t1\t1\t3\t0\t0\t0\t0\n"
                    "42\t42\t1\t3\t1\t1\t5\t30\t1\t500\t500\t50\t50\t3\t0\t0\t0\t0\n");
        // Area 1 has no condition. Area 2 carries one of kind 11 with the value 20, which a team
        // costing more than 20 fails.
        writeMaster("area_data.tsv", areaHeader() + areaRow(1, 0, 0) + areaRow(2, 11, 20));
        writeMaster("stage_data.tsv",
                    "stageID\tstageNameID\tareaID\tstamina\tcategory\n101\t1\t1\t15\t0\n");
        writeMaster("stage_name.tsv", "stageNameID\tstageName\n1\tThe gate\n");
        // Story 12 comes before the stage and 13 after it. Their IDs return in the flags
        // "story_show_12" and "story_show_13", which record what has been seen.
        writeMaster("story.tsv", "id\tstage_id\tposition\tbg_id\ttext\n"
                                 "12\t101\t1\t3\tbefore\n13\t101\t2\t4\tafter\n");
        writeMaster("area_name.tsv", "areaNameID\tareaName\n1\tFirst\n");
        AreaList::getInstance().load();
        AreaNameList::getInstance().load();
        StageNameList::getInstance().load();
        Json::array teams;
        // SetUp runs on the finished object, so teamCount() and firstTeamID() already give the
        // values of a derived fixture.
        for (int j = 0; j < teamCount(); ++j) {
            const int id = firstTeamID() + j;
            // Cells 0 and 1 hold characters 1 and 2 of the box, -1 marks an empty cell, and cell 8
            // is the friend cell. That leaves six cells, 2 to 7, for the placeholder.
            teams.push_back(Json::object{{"team_id", id},
                                         {"team_name", "Team " + std::to_string(id)},
                                         {"id", Json::array{1, 2, -1, -1, -1, -1, -1, -1, -1}},
                                         {"leader_pos", 0},
                                         {"friend_pos", 8}});
        }
        UserData::getInstance().initTeamList();
        // Friends left by an earlier test in the same process would merge with the one here.
        UserData::getInstance().initCharaList(CharaOwnerType::Friend);
        loadPlayerData(Json::object{
            {"result_code", 0},
            {"result",
             Json::object{
                 {"chara_info",
                  Json::object{{"data", Json::array{Json::object{{"id", 1}, {"chara_id", 31}},
                                                    Json::object{{"id", 2}, {"chara_id", 32}}}}}},
                 {"friend_info",
                  Json::object{{"data", Json::array{Json::object{
                                            {"id", 50}, {"chara_id", 42}, {"user_id", 777}}}}}},
                 {"team_info", Json::object{{"using_team", firstTeamID()}, {"data", teams}}},
             }},
        });
        UserData& user = UserData::getInstance();
        CharaData* helper = user.getChara(0, CharaOwnerType::Friend);
        // The friend data above brings only IDs; HP, attack and cost come from the master row of
        // character 42.
        CharaDataLoader::load({42}, [helper](int32_t, const MasterTsvRow& row) { helper->load(row); });
        // Puts the same helper object into the friend cell of each team, as the helper choice
        // would have done. The teams are reached by ID, because the IDs need not start at 0.
        for (int id : user.getTeamIDs())
            user.getTeam(id)->setChara(CellPosition(8), helper);
        GameManager::getInstance().setSelectedAreaID(1);
        GameManager::getInstance().setSelectedStageID(kStage);
        // Both stories start as unseen: a departure then leads to the prologue, and no story
        // button shows. Tests set the flags to change that.
        user.setBool("story_show_12", false);
        user.setBool("story_show_13", false);
    }
    virtual int teamCount() const { return 5; }
    // The ID of the first team; the others follow it.
    virtual int firstTeamID() const { return 0; }
    // Has 18 columns: 5 fixed ones, 4 condition types and 9 condition values. areaRow() must fill
    // them in the same order.
    static std::string areaHeader() {
        std::string header = "areaID\tareaNameID\ticonID\tcategory\tpriority";
        for (int i = 1; i <= 4; ++i)
            header += "\tplay_condition_type" + std::to_string(i);
        for (int i = 1; i <= 9; ++i)
            header += "\tplay_condition_value" + std::to_string(i);
        return header + "\n";
    }
    // Only the first condition type and the first condition value are set; the other 3 types and 8
    // values stay 0.
    static std::string areaRow(int areaID, int kind, int value) {
        return std::to_string(areaID) + "\t1\t1\t1\t0\t" + std::to_string(kind) + "\t0\t0\t0\t" +
               std::to_string(value) + "\t0\t0\t0\t0\t0\t0\t0\t0\n";
    }
    // Starts a new menu each time, so a test may call it again to see the screen under changed
    // flags or another team. The team index is set before the menu is entered, and the area and
    // the helper before the screen is pushed.
    void enter(int areaID, int teamIndex) {
        UserData::getInstance().setSelectedTeamIndex(teamIndex);
        ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
        menu->setSelectedAreaID(areaID);
        menu->setSelectedCharaIndex(0);
        menu->setSelectedCharaOwnerType(CharaOwnerType::Friend);
        change(MenuStateHistory::Push, MenuState::Home_TeamSelect);
        ASSERT_EQ(menu->getState(), MenuState::Home_TeamSelect);
    }
    engine::Node* group() const { return contents()->getChildByName("group"); }
    // The touch area over the stage panel's story sign; null when no story is offered.
    engine::Node* storyButton() const {
        // The button sits one level below a child of the group, so each child is asked in turn.
        for (engine::Node* child : group()->getChildren()) {
            if (engine::Node* found = child->getChildByName("storyButton"))
                return found;
        }
        return nullptr;
    }
    engine::Node* pages() const { return group()->getChildByTag(6); }
    // The ID of the team whose page lies over the container's frame; -1 for none.
    int shownTeam() const {
        // The page's own position plus the shift of the container must be exactly 300. This holds
        // only at rest: in the middle of a slide no page fits and the result is -1.
        const float x = pages()->getPositionX();
        const std::vector<int32_t> teamIDs = UserData::getInstance().getTeamIDs();
        for (engine::Node* page : pages()->getChildren()) {
            if (page->getPositionX() + x == 300)
                return teamIDs.at(static_cast<size_t>(page->getTag()));
        }
        return -1;
    }
    // A positive dx drags to the right and brings the previous team into view, a negative one the
    // next. The finger has to travel more than 50: 51 turns the page and 50 does not.
    void swipe(float dx) {
        touchBegan(engine::Vec2(360, 700));
        touchMoved(engine::Vec2(360 + dx / 2, 700));
        touchEnded(engine::Vec2(360 + dx, 700));
    }
    MenuState_Home_TeamSelect* screen() const {
        // Gives null once another screen is active, so it is for use while the team check is open.
        return dynamic_cast<MenuState_Home_TeamSelect*>(menu->getMenuState().get());
    }
    int battleTeam() const { return UserData::getInstance().getSelectedBattleTeamIndex(); }
    FriendData* helper() const {
        // The same object that SetUp put into the friend cells, so a mark set by the departure
        // shows up here.
        return dynamic_cast<FriendData*>(UserData::getInstance().getChara(0, CharaOwnerType::Friend));
    }
};

TEST_F(MenuState_Home_TeamSelectTest, ShowsTheStageAndTheTotalsWithThePlaceholder) {
    enter(1, 0);
    EXPECT_NE(findNodeByText("The gate", group()), nullptr);
    EXPECT_NE(findNodeByText("消費スタミナ：15", group()), nullptr);
    // 100 + 200 + 500 (helper) + six placeholders of 7 HP; 10 + 20 + 50 + 6 attack.
    engine::Node* page = pages()->getChildByTag(0);
    // The six placeholders add 6 x 7 = 42 HP to the 800 of the three characters, and 6 x 1 attack
    // to their 80.
    EXPECT_NE(findNodeByText("842", page), nullptr);
    EXPECT_NE(findNodeByText("86", page), nullptr);
    EXPECT_EQ(findNodeByText("Team 0", page) != nullptr, true);
    // The placeholder stays in the empty cells after the screen; the cell stays empty.
    pressBack();
    finishChange();
    // Team 3 was not the selected team, so this also shows that the placeholder goes into teams
    // other than the one in view.
    TeamData* team = UserData::getInstance().getTeam(3);
    EXPECT_EQ(team->getChara(CellPosition(4))->getCharaID(), 36);
    EXPECT_EQ(team->getType(CellPosition(4)), TeamData::Type::Empty);
}

TEST_F(MenuState_Home_TeamSelectTest, ATeamWithoutAFriendCellShowsNoHelpersLeaderSkill) {
    // The leader 31 and the helper 42 both carry leader skill 9.
    writeMaster("l_skill_name.tsv", "lSkillNameID\tlSkillName\tdescription\n4\t統率\n");
    writeMaster("l_skill_data.tsv", "lSkillID\tlSkillNameID\tlSkillFuncID\n9\t4\t1\n");
    // Same table as in SetUp, except that 31 and 42 now carry a leader skill.
    writeMaster("chara_data.tsv",
                "charaID\timageID\tcharaNameID\telement\ttribe\trank\trarity\tcost\tmaxLv\t"
                "minHP\tmaxHP\tminST\tmaxST\tcursorCount\tcSkillID\tchainCount\tsSkillID\t"
                "lSkillID\n"
                "31\t31\t1\t1\t1\t1\t3\t5\t1\t100\t100\t10\t10\t3\t0\t0\t0\t9\n"
                "32\t32\t1\t3\t1\t1\t4\t8\t1\t200\t200\t20\t20\t3\t0\t0\t0\t0\n"
                "36\t36\t1\t2\t1\t1\t2\t3\t1\t7\t7\t1\t1\t3\t0\t0\t0\t0\n"
                "42\t42\t1\t3\t1\t1\t5\t30\t1\t500\t500\t50\t50\t3\t0\t0\t0\t9\n");
    LeaderSkillNameList::getInstance().load();
    LeaderSkillList::getInstance().load();
    UserData& user = UserData::getInstance();
    // SetUp filled the helper from the old table, so both characters are loaded again to pick up
    // their new leader skill.
    for (CharaData* chara :
         {user.getChara(0, CharaOwnerType::Player), user.getChara(0, CharaOwnerType::Friend)})
        CharaDataLoader::load({chara->getCharaID()},
                              [chara](int32_t, const MasterTsvRow& row) { chara->load(row); });
    // Team 0's last cell is no friend cell any more: the leader in cell (0, 0) is no helper.
    TeamData* team = user.getTeam(0);
    // The helper is taken out and the cell's type changed as well; the other teams keep their
    // friend cell, and team 1 serves for comparison.
    team->setChara(CellPosition(8), CharaData::create(0));
    team->setType(CellPosition(8), TeamData::Type::Empty);
    enter(1, 0);
    const auto timesShown = [this](int page) {
        const std::vector<std::string> texts = textsUnder(pages()->getChildByTag(page));
        // Counts texts equal to the skill's name: one for the leader alone, two when the helper's
        // skill is shown beside it.
        return std::count(texts.begin(), texts.end(), "統率");
    };
    EXPECT_EQ(timesShown(0), 1);
    EXPECT_EQ(timesShown(1), 2) << "the leader's and the helper's";
}

TEST_F(MenuState_Home_TeamSelectTest, StaminaIsHalvedDuringACampaignOfTheArea) {
    // The campaign covers area 1, and the odd cost of 15 shows the rounding: half of it is 7.5,
    // shown as 7.
    giveEvents({Json::object{{"event_type", 3}, {"area_id", Json::array{1}}, {"time", 3600},
                             {"value", 0}}},
               {});
    enter(1, 0);
    EXPECT_NE(findNodeByText("消費スタミナ：7", group()), nullptr);
}

TEST_F(MenuState_Home_TeamSelectTest, SwipesAndArrowsWalkTheRing) {
    enter(1, 0);
    EXPECT_EQ(shownTeam(), 0);
    // Wait for the screen to settle before positions are compared.
    runSeconds(0.3f);
    // Team 4 stands left of team 0.
    EXPECT_EQ(pages()->getChildByTag(4)->getPositionX(),
              pages()->getChildByTag(0)->getPositionX() - screen()->getInterval());

    // 51 is just enough to turn the page. From team 0 the way back leads round the ring to team 4,
    // and the first swipe of -51 returns to team 0.
    swipe(51);
    runSeconds(0.3f);
    EXPECT_EQ(battleTeam(), 4);
    EXPECT_EQ(shownTeam(), 4);
    swipe(-51);
    swipe(-51);  // within the slide: ignored
    runSeconds(0.3f);
    EXPECT_EQ(battleTeam(), 0);

    // Exactly 50 is still too short in both directions, so the battle team stays at 0.
    for (float dx : {50.0f, -50.0f}) {
        swipe(dx);
        runSeconds(0.3f);
        EXPECT_EQ(battleTeam(), 0) << dx;
    }
    // Counted from here on, so that only the three arrow taps below add to it.
    const int sounds = soundCount("mn_m00");
    ASSERT_TRUE(tapNamed("leftArrow", group()));
    runSeconds(0.3f);
    // The arrows take the same ring as the swipes: left from 0 to 4, then right to 0 and on to 1.
    EXPECT_EQ(battleTeam(), 4);
    ASSERT_TRUE(tapNamed("rightArrow", group()));
    runSeconds(0.3f);
    ASSERT_TRUE(tapNamed("rightArrow", group()));
    runSeconds(0.3f);
    EXPECT_EQ(battleTeam(), 1);
    EXPECT_EQ(shownTeam(), 1);
    EXPECT_EQ(soundCount("mn_m00"), sounds + 3);
}

TEST_F(MenuState_Home_TeamSelectTest, FromTheLastTeamTheNextIsTheFirst) {
    enter(1, 4);
    runSeconds(0.3f);
    EXPECT_EQ(shownTeam(), 4);
    // The opposite end of the ring: a swipe forward from team 4 must arrive at team 0 and not run
    // past the last page.
    swipe(-80);
    runSeconds(0.3f);
    EXPECT_EQ(battleTeam(), 0);
    EXPECT_EQ(shownTeam(), 0);
}

// With a single team the ring has no neighbour to turn to.
class SingleTeamTest : public MenuState_Home_TeamSelectTest {
protected:
    int teamCount() const override { return 1; }
};

TEST_F(SingleTeamTest, TheOnlyPageStaysInViewAndDoesNotMove) {
    // Guards the fixture itself: teams left over from another test would give the ring more than
    // one page.
    ASSERT_EQ(UserData::getInstance().getTeamCount(), 1);
    enter(1, 0);
    runSeconds(0.3f);
    EXPECT_EQ(shownTeam(), 0);
    // A swipe of 80 and an arrow would both turn the page if there were several teams. Here even
    // the sound of the arrow must stay out.
    const int sounds = soundCount("mn_m00");
    swipe(80);
    runSeconds(0.3f);
    ASSERT_TRUE(tapNamed("rightArrow", group()));
    runSeconds(0.3f);
    EXPECT_EQ(shownTeam(), 0);
    EXPECT_EQ(battleTeam(), 0);
    EXPECT_EQ(soundCount("mn_m00"), sounds);
}

// Teams numbered 1 to 5 by the server: the pages are the teams in ID order and the battle team
// is always one of those IDs.
class TeamsFromOneTest : public MenuState_Home_TeamSelectTest {
protected:
    int firstTeamID() const override { return 1; }
};

TEST_F(TeamsFromOneTest, TheTeamInViewIsTheSelectedTeamByItsID) {
    // The pair is the index set before entry and the team expected in view. A stale 0 must also be
    // corrected in the stored selection, as battleTeam() is compared with the shown team too.
    const struct {
        int selected;
        int shown;
    } cases[] = {
        {1, 1},
        {3, 3},
        {5, 5},
        // No team 0: the first team by its place, as a stale selection of dense IDs.
        {0, 1},
    };
    for (const auto& c : cases) {
        enter(1, c.selected);
        runSeconds(0.3f);
        EXPECT_EQ(shownTeam(), c.shown) << c.selected;
        EXPECT_EQ(battleTeam(), c.shown) << c.selected;
        // Pages are tagged by place, so team 3 is found under tag 2.
        engine::Node* page = pages()->getChildByTag(c.shown - 1);
        EXPECT_NE(findNodeByText("Team " + std::to_string(c.shown), page), nullptr) << c.selected;
        EXPECT_NE(findNodeByText("842", page), nullptr) << c.selected;
    }
}

TEST_F(TeamsFromOneTest, TheRingWalksTheTeamIDsAndDeparts) {
    enter(1, 1);
    runSeconds(0.3f);
    // Team 5 stands left of team 1.
    EXPECT_EQ(pages()->getChildByTag(4)->getPositionX(),
              pages()->getChildByTag(0)->getPositionX() - screen()->getInterval());
    // Each step starts where the one before ended: from 1 back to 5, forward to 1 and 2, then back
    // to 1. An ID of 0 or 6 must not turn up on the way.
    const struct {
        float dx;
        int shown;
    } steps[] = {{51, 5}, {-51, 1}, {-51, 2}, {51, 1}};
    for (const auto& step : steps) {
        swipe(step.dx);
        runSeconds(0.3f);
        EXPECT_EQ(battleTeam(), step.shown) << step.dx;
        EXPECT_EQ(shownTeam(), step.shown) << step.dx;
    }
    ASSERT_TRUE(tapNamed("quest_start_button", group()));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Story_Prologue);
    // The departure leaves the battle team as the ID 1 and does not turn it into the place 0.
    EXPECT_EQ(battleTeam(), 1);
}

TEST_F(MenuState_Home_TeamSelectTest, RefusedDepartureWritesNothingAndBackWaitsForTheWindow) {
    // Cost 5 + 8 + seven placeholders of 3 = 34 > 20: refused; the helper's 30 does not count.
    enter(2, 0);
    runSeconds(0.3f);
    ASSERT_TRUE(tapNamed("quest_start_button", group()));
    // The refusal is heard and its window is open at once, without waiting for a change of screen.
    EXPECT_EQ(soundCount("mn_m03"), 1);
    const std::vector<std::string> texts = shownWindowTexts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "挑戦条件を満たしていません");
    EXPECT_EQ(texts[1], "挑戦条件を満たしていないため出発できません\u3000");
    EXPECT_FALSE(helper()->getAccompanied());
    // Back is pressed while the window is open and must not leave the screen. Tapping the window's
    // button then closes it and stays on the team check as well.
    pressBack();
    runSeconds(0.5f);
    EXPECT_EQ(menu->getState(), MenuState::Home_TeamSelect);
    ASSERT_TRUE(tapWindowButton(0));
    EXPECT_EQ(menu->getState(), MenuState::Home_TeamSelect);
    // No flag in the saved friend data may be true, so the helper is not marked on disk either.
    EXPECT_EQ(stored("friend_info").find("true"), std::string::npos);
}

TEST_F(MenuState_Home_TeamSelectTest, DepartureDuringTheSlideMarksTheHelperButStays) {
    enter(1, 0);
    runSeconds(0.3f);
    // There is no wait after this swipe, so the start button is tapped while the page is still
    // sliding.
    swipe(-80);
    ASSERT_TRUE(tapNamed("quest_start_button", group()));
    // The mark is set and saved at once, although the change of screen does not follow: half a
    // second later the team check is still open.
    EXPECT_TRUE(helper()->getAccompanied());
    EXPECT_NE(stored("friend_info").find("accompanied"), std::string::npos);
    runSeconds(0.5f);
    EXPECT_EQ(menu->getState(), MenuState::Home_TeamSelect);
}

TEST_F(MenuState_Home_TeamSelectTest, DepartureLeadsToTheUnseenPrologueOrTheQuestStart) {
    struct Case {
        const char* what;
        bool prologueSeen;
        MenuState expected;
    } const cases[] = {
        {"unseen prologue", false, MenuState::Story_Prologue},
        {"seen prologue", true, MenuState::Quest_StartQuest},
    };
    for (const Case& c : cases) {
        // The flag is set before the screen is entered. Once the prologue has been seen, the
        // departure skips it and goes straight to the quest start.
        UserData::getInstance().setBool("story_show_12", c.prologueSeen);
        enter(1, 0);
        runSeconds(0.3f);
        ASSERT_TRUE(tapNamed("quest_start_button", group())) << c.what;
        EXPECT_TRUE(helper()->getAccompanied());
        finishChange();
        EXPECT_EQ(menu->getState(), c.expected) << c.what;
    }
}

TEST_F(MenuState_Home_TeamSelectTest, TheStoryButtonOffersTheStoriesSeenBefore) {
    UserData& user = UserData::getInstance();
    enter(1, 0);
    // Both flags are still false from SetUp, so there is nothing to replay.
    EXPECT_EQ(storyButton(), nullptr);

    user.setBool("story_show_12", true);
    // Entered anew, so that the screen is built with the flag set. With only the prologue seen, a
    // tap opens it directly, without a window to choose from.
    enter(1, 0);
    runSeconds(0.3f);
    engine::Node* button = storyButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(tapVisible(button, "the story button"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Story_OnceAgain_Prologue);
}

TEST_F(MenuState_Home_TeamSelectTest, BothStoriesOfferAChoice) {
    UserData& user = UserData::getInstance();
    user.setBool("story_show_12", true);
    user.setBool("story_show_13", true);
    enter(1, 0);
    runSeconds(0.3f);
    engine::Node* button = storyButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(tapVisible(button, "the story button"));
    // With both stories seen, the tap opens a window instead of a story, with the prologue first.
    EXPECT_EQ(shownWindowButtons(), (std::vector<std::string>{"プロローグ", "エピローグ"}));
    // Back must neither leave the screen nor close the window, as the tap on its second button
    // below still has to work.
    pressBack();
    runSeconds(0.3f);
    EXPECT_EQ(menu->getState(), MenuState::Home_TeamSelect);
    ASSERT_TRUE(tapWindowButton("エピローグ"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Story_OnceAgain_Epilogue);
}

}  // namespace
}  // namespace menu_scene_test

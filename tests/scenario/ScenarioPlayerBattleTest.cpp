#include "battle/BattleSceneTest.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "battle/BattleWindow.h"
#include "data/CharaNameList.h"
#include "tools/scenario-player/ScenarioPlayer.h"
#include "ui/AlertWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/MenuStandardButton.h"
#include "ui/WindowQueue.h"

namespace {

using State = BattleScene::State;

// The battle fixture's first turn (the leader in cell 0, a friend's chara in cell 8, enemies of
// 500 HP attacking in two turns), played from the prompt.
class ScenarioPlayerBattleTest : public BattleSceneTest {
protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        out = open_memstream(&outText, &outSize);
    }
    void TearDown() override {
        player.reset();
        std::fclose(out);
        std::free(outText);
        BattleSceneTest::TearDown();
    }
    // Answers the prompt with input, line by line, until it ends or frames have run.
    std::string prompt(const std::string& input, int frames) {
        typed.clear();
        typed.str(input);
        player = std::make_unique<ScenarioPlayer>(typed, out);
        return runFor(frames);
    }
    // Runs the player on for at most frames frames, the battle's animations ended at once when
    // asked for; what it printed.
    std::string runFor(int frames, bool endingAnimations = false) {
        for (int i = 0; i < frames && !player->isFinished(); ++i) {
            if (endingAnimations)
                endAnimations();
            runFrames(1);
            player->afterFrame();
        }
        std::fflush(out);
        return std::string(outText, outSize);
    }
    // A window that offers to retry a request, as the game queues one; its OK counts in answered.
    void showRetryWindow(int& answered) {
        AlertWindow* window = AlertWindow::create(
            "", "電波の良い所でリトライして下さい", {"OK"},
            GZOrderManager::getInstance().pushBack(), [&answered](WindowBase*, int) {
                ++answered;
                WindowQueue::getInstance().closeCurrentWindow({});
            });
        ASSERT_NE(window, nullptr);
        WindowQueue::getInstance().add(window, battle, engine::Vec2(360, 500));
    }
    bool ready() {
        if (start() == nullptr || !toReady())
            return false;
        setCursors(0, {{BattleChara::RIGHT, BattleChara::NORMAL}});
        setCursors(1, {{BattleChara::DOWN, BattleChara::NORMAL}});
        setCursors(8, {});
        return true;
    }

    FILE* out = nullptr;
    char* outText = nullptr;
    size_t outSize = 0;
    std::istringstream typed;
    std::unique_ptr<ScenarioPlayer> player;
};

TEST_F(ScenarioPlayerBattleTest, ScreenShowsTheHPTheCountdownsAndWhereTheCursorsLead) {
    ASSERT_TRUE(ready());
    const std::string output = prompt("screen\nquit\n", 10);
    for (const char* shown : {"battle: wave 1 of 2, turn 1; party HP 900 of 900",
                              "  enemy 1: HP 500 of 500, attacks in 2 turns",
                              "  enemy 2: HP 500 of 500, attacks in 2 turns", "  cell 0 (leader)",
                              ": cursors to 1\n", "  cell 8 (friend's helper)", ": no cursor\n",
                              "a route starts at the leader or a friend's helper"})
        EXPECT_NE(output.find(shown), std::string::npos) << shown << "\n" << output;
}

// A route the battle would not start, or whose first step no cursor allows, is refused, saying
// why, and nothing is touched.
TEST_F(ScenarioPlayerBattleTest, ARouteTheBattleWouldNotStartIsNotTraced) {
    ASSERT_TRUE(ready());
    struct Case {
        const char* route;
        const char* said;
    };
    const Case cases[] = {
        {"1 4", "a route starts at the leader or a friend's helper, not at cell 1"},
        {"0 3", "cell 0 has no cursor to 3 (its cursors: to 1)"},
        {"0 2", "cell 0 has no cursor to 2"},
        {"8 7", "cell 8 has no cursor to 7 (it has none)"},
    };
    std::string input;
    for (const Case& c : cases)
        input += std::string("trace ") + c.route + "\n";
    const std::string output = prompt(input + "quit\n", 100);
    for (const Case& c : cases)
        EXPECT_NE(output.find(std::string("not done: trace ") + c.route + " (" + c.said),
                  std::string::npos)
            << c.route << "\n"
            << output;
    EXPECT_TRUE(player->isCompleted());
    EXPECT_EQ(battle->getState(), State::Ready);
    EXPECT_EQ(shownWindow(), nullptr);
}

// A route the cursors allow is traced; one cell is a tap on it, which opens its stock skill.
TEST_F(ScenarioPlayerBattleTest, AnAllowedRouteIsTracedAndOneCellIsATap) {
    ASSERT_TRUE(ready());
    std::string output = prompt("trace 0 1 4\n", 5);
    EXPECT_NE(output.find("scenario: traced 0 1 4"), std::string::npos) << output;
    EXPECT_EQ(battle->getRouteList().size(), 3u);
    ASSERT_TRUE(finishAttack());
    ASSERT_TRUE(waitFor(State::Ready));

    output = prompt("trace 5\n", 60);
    EXPECT_NE(output.find("scenario: traced 5"), std::string::npos) << output;
    EXPECT_EQ(battle->getState(), State::StockSkillMenu);
}

// A trace comes back once the attack it set off and the turn after it have come to rest: the
// next command sees the battle that took the route.
TEST_F(ScenarioPlayerBattleTest, ATraceComesBackOnceItsAttackHasComeToRest) {
    ASSERT_TRUE(ready());
    std::string output = prompt("trace 0 1 4\nscreen\nquit\n", 200);
    const size_t traced = output.find("scenario: traced 0 1 4\n");
    ASSERT_NE(traced, std::string::npos) << output;
    EXPECT_EQ(output.find("battle: ", traced), std::string::npos) << output;
    EXPECT_NE(battle->getState(), State::Ready);

    output = runFor(3000, true);
    EXPECT_TRUE(player->isCompleted()) << output;
    const size_t shown = output.find("battle: ", traced);
    ASSERT_NE(shown, std::string::npos) << output;
    EXPECT_NE(output.find("a route starts at the leader", shown), std::string::npos) << output;
    EXPECT_EQ(output.find("enemy 1: HP 500 of 500", shown), std::string::npos) << output;
}

// At the prompt a window that offers to retry a request is the person's: a fight stops at it,
// saying so when it stood there before the fight, and leaves it up.
TEST_F(ScenarioPlayerBattleTest, AFightAtThePromptStopsAtARetryWindow) {
    ASSERT_TRUE(ready());
    int answered = 0;
    showRetryWindow(answered);
    std::string output = prompt("wait 30\nfight\nquit\n", 200);
    EXPECT_NE(output.find("not done: fight (the request failed: its window waits for you"),
              std::string::npos)
        << output;
    EXPECT_EQ(answered, 0);
    EXPECT_TRUE(battle->getRouteList().empty());
    WindowQueue::getInstance().closeCurrentWindow({});
    runFrames(30);

    // One that opens while the fight goes on, once it has traced its first route.
    const size_t before = output.size();
    prompt("fight\nscreen\nquit\n", 0);
    for (int i = 0; i < 600 && !player->isFinished(); ++i) {
        if (!battle->getRouteList().empty() && shownWindow() == nullptr && answered == 0)
            showRetryWindow(answered);
        output = runFor(1, true);
    }
    EXPECT_TRUE(player->isCompleted()) << output.substr(before);
    EXPECT_EQ(answered, 0) << output.substr(before);
    EXPECT_NE(output.find("| window WindowBase: 電波の良い所でリトライして下さい", before),
              std::string::npos)
        << output.substr(before);
}

// Each later step is the battle's to take when the route comes there: one it refuses ends the
// route on the cell before, which the battle takes, and the trace says so.
TEST_F(ScenarioPlayerBattleTest, ALaterStepTheBattleRefusesEndsTheRouteThere) {
    ASSERT_TRUE(ready());
    const std::string output = prompt("trace 0 1 2\nquit\n", 5);
    EXPECT_NE(output.find("not done: trace 0 1 2 (cell 1 has no cursor to 2 (its cursors: to 4) "
                          "once the route came there, so it ended there and the battle took 0 1)"),
              std::string::npos)
        << output;
    EXPECT_EQ(battle->getRouteList(), (std::vector<CellPosition>{CellPosition(0), CellPosition(1)}));
    EXPECT_EQ(battle->getState(), State::PlayerAttack);
}

// The cursor the battle gives back at the fifth step leads on where the cursors did not when the
// route began: `trace` takes the route the battle takes, and `fight` goes on as far as it leads.
TEST_F(ScenarioPlayerBattleTest, ARouteGoesOnByTheCursorTheFifthStepGivesBack) {
    const std::vector<CellPosition> whole = {CellPosition(0), CellPosition(1), CellPosition(2),
                                             CellPosition(4), CellPosition(3), CellPosition(6),
                                             CellPosition(7), CellPosition(8)};
    ASSERT_TRUE(ready());
    battle->revivesCursors = true;
    for (const char* command : {"trace 0 1 2 4 3 6 7 8", "fight"}) {
        setCursorsPastTheFifthStep();
        battle->revives.clear();
        const std::string output = prompt(std::string(command) + "\n", 3);
        EXPECT_EQ(output.find("not done"), std::string::npos) << command << "\n" << output;
        EXPECT_EQ(battle->getRouteList(), whole) << command << "\n" << output;
        EXPECT_EQ(battle->revives, std::vector<std::string>{"0"}) << command;
        ASSERT_TRUE(finishAttack()) << command;
        ASSERT_TRUE(waitFor(State::Ready)) << command;
    }
}

// A fight closes the battle's notice with the notice's own button: a control of the screen that
// shows the same label, behind a window that offers none, is left alone.
TEST_F(ScenarioPlayerBattleTest, AFightClosesANoticeWithItsOwnButtonOnly) {
    ASSERT_TRUE(ready());
    int behind = 0;
    MenuStandardButton* screenButton = MenuStandardButton::create("OK", [&behind] { ++behind; });
    screenButton->setPosition(engine::Vec2(300, 900));
    battle->addChild(screenButton);
    std::vector<std::string> answered;
    const auto show = [this, &answered](const std::vector<std::string>& labels) {
        BattleWindow* window = BattleWindow::create(
            "", "お知らせ", labels, GZOrderManager::getInstance().pushBack(),
            [&answered, labels](WindowBase*, int index) {
                answered.push_back(labels.at(static_cast<size_t>(index)));
                WindowQueue::getInstance().closeCurrentWindow({});
            });
        ASSERT_NE(window, nullptr);
        WindowQueue::getInstance().add(window, battle, engine::Vec2(360, 500));
    };

    show({"はい", "いいえ"});
    prompt("fight\n", 120);
    EXPECT_EQ(behind, 0);
    EXPECT_TRUE(answered.empty());
    ASSERT_NE(shownWindow(), nullptr);
    WindowQueue::getInstance().closeCurrentWindow({});
    runFrames(30);

    show({"OK"});
    prompt("fight\n", 120);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(answered, std::vector<std::string>{"OK"});
}

// After the last wave the screen says it is cleared, not a wave beyond the quest's.
TEST_F(ScenarioPlayerBattleTest, ScreenSaysTheLastWaveIsCleared) {
    EnemyRow weak{1};
    weak.hp = 5;
    writeEnemies({weak});
    ASSERT_NE(start(questOf({{1}})), nullptr);
    ASSERT_TRUE(toReady());
    setCursors(0, {{BattleChara::RIGHT, BattleChara::NORMAL}});
    setCursors(1, {});
    trace({0, 1});
    ASSERT_TRUE(finishAttack());
    ASSERT_EQ(battle->getState(), State::StageClear);
    const std::string output = prompt("screen\nquit\n", 10);
    EXPECT_NE(output.find("battle: wave 1 of 1 cleared, turn "), std::string::npos) << output;
    EXPECT_NE(output.find("  enemy 1: defeated"), std::string::npos) << output;
}

// A guest's helper only follows a route, as the battle has it: the prompt refuses a route from
// its cell, and `fight` starts at the leader even where the guest's cursors lead further.
TEST_F(ScenarioPlayerBattleTest, ARouteNeverStartsAtAGuestsHelper) {
    setTeam(defaultTeam(), CharaOwnerType::Guest);
    ASSERT_TRUE(ready());
    setCursors(8, {{BattleChara::LEFT, BattleChara::NORMAL}});
    setCursors(7, {{BattleChara::UP, BattleChara::NORMAL}});
    setCursors(4, {{BattleChara::UP, BattleChara::NORMAL}});
    std::string output = prompt("screen\ntrace 8 7\nquit\n", 100);
    EXPECT_NE(output.find("  cell 8 (guest's helper)"), std::string::npos) << output;
    EXPECT_NE(output.find("not done: trace 8 7 (a route starts at the leader or a friend's "
                          "helper, not at cell 8"),
              std::string::npos)
        << output;

    prompt("fight\n", 5);
    ASSERT_FALSE(battle->getRouteList().empty());
    EXPECT_EQ(battle->getRouteList().front().getIndex(), 0);
    EXPECT_EQ(shownWindow(), nullptr);
}

// A battle that goes on, route after route, may take longer than a fight waits for a battle
// that stands still: the fight's time runs from the route the battle last took.
TEST_F(ScenarioPlayerBattleTest, AFightLongerThanItsWaitGoesOnWhileTheBattleTakesRoutes) {
    // Enemies that outlast many routes and never attack.
    writeEnemies({EnemyRow{1, 1000000, 10, 99, 99}, EnemyRow{2, 1000000, 10, 99, 99},
                  EnemyRow{3, 1000000, 10, 99, 99}});
    ASSERT_TRUE(ready());
    std::vector<ScenarioPlayer::Step> steps;
    std::string error;
    ASSERT_TRUE(ScenarioPlayer::parse("fight\n", steps, error)) << error;
    player = std::make_unique<ScenarioPlayer>(std::move(steps), out);
    for (int i = 0; i < ScenarioPlayer::kFightTimeoutFrames + 600 && !player->isFinished(); ++i) {
        runFrames(1);
        player->afterFrame();
    }
    std::fflush(out);
    const std::string output(outText, outSize);
    EXPECT_FALSE(player->isFinished()) << output;
    EXPECT_EQ(output.find("in vain"), std::string::npos) << output;
    EXPECT_GE(battle->getTotalAttackCount(), 2);
}

// A scripted fight that finds no route says why and shows the battle as the prompt would.
TEST_F(ScenarioPlayerBattleTest, AFightWithoutARouteStopsSayingWhy) {
    setTeam(defaultTeam(), CharaOwnerType::Guest);
    ASSERT_TRUE(ready());
    setCursors(0, {});
    std::vector<ScenarioPlayer::Step> steps;
    std::string error;
    ASSERT_TRUE(ScenarioPlayer::parse("fight\n", steps, error)) << error;
    player = std::make_unique<ScenarioPlayer>(std::move(steps), out);
    for (int i = 0; i < 4000 && !player->isFinished(); ++i) {
        runFrames(1);
        player->afterFrame();
    }
    std::fflush(out);
    const std::string output(outText, outSize);
    EXPECT_TRUE(player->isFinished());
    EXPECT_FALSE(player->isCompleted());
    for (const char* shown : {"battle: wave 1 of 2", "  cell 0 (leader)", ": no cursor\n",
                              "\"fight\" waited 60 s in vain (no route of two cells or more "
                              "starts at the leader or a friend's helper)"})
        EXPECT_NE(output.find(shown), std::string::npos) << shown << "\n" << output;
}

// The list gives the battle's cells by the names a tap takes, each with its character's name,
// and a tap on one, by either, is a route of that one cell: its stock-skill window opens. A tap
// the battle will not take is refused as the tap it was.
TEST_F(ScenarioPlayerBattleTest, ACellTheListGivesIsTappedByItsNameAsAOneCellRoute) {
    writeMaster("localize_ja.txt", "\"back\" = \"戻る\";\n");
    vlt::LocalizeString::getInstance()->load();
    // The leader is chara 1.
    writeMaster("chara_name.tsv", "charaNameID\tcharaName\n1\tアカネ\n");
    CharaNameList::getInstance().load();
    ASSERT_TRUE(ready());
    std::string output = prompt("list\ntap cell 5\n", 120);
    EXPECT_NE(output.find("\n  cell 0 "), std::string::npos) << output;
    EXPECT_NE(output.find("\"アカネ\"\n"), std::string::npos) << output;
    EXPECT_NE(output.find("scenario: traced 5"), std::string::npos) << output;
    EXPECT_EQ(battle->getState(), State::StockSkillMenu) << output;

    output = prompt("tap 戻る\nwait 30\ntap アカネ\n", 300);
    EXPECT_NE(output.find("scenario: traced 0"), std::string::npos) << output;
    EXPECT_EQ(battle->getState(), State::StockSkillMenu) << output;

    // Refused with the window open, in the words the tap was given.
    output = prompt("tap cell 0\n", 120);
    EXPECT_NE(output.find("not done: tap cell 0 (the window "), std::string::npos) << output;
}

// A stock skill still charging greys its window's use button: the list marks it and a tap on it
// is refused as disabled, while the window's other button is taken.
TEST_F(ScenarioPlayerBattleTest, AStockSkillStillChargingIsRefusedAsDisabled) {
    writeMaster("localize_ja.txt",
                "\"back\" = \"戻る\";\n\"battle/stock_skill/use\" = \"発動する\";\n");
    vlt::LocalizeString::getInstance()->load();
    writeMaster("s_skill_name.tsv", "sSkillNameID\tsSkillName\tdescription\n1\t火の雨\t雨\n");
    StockSkillNameList::getInstance().load();
    writeMaster("s_skill_data.tsv",
                "sSkillID\tsSkillNameID\tsSkillFuncID\tturnCount\tmaxLv\toption1\toption2\t"
                "option3\toption4\toption5\n1\t1\t18\t4\t5\t0\t0\t0\t0\t0\n");
    StockSkillList::getInstance().load();
    std::vector<Member> members = defaultTeam();
    members[4].stockSkillID = 1;
    setTeam(members);
    ASSERT_TRUE(ready());
    const std::string output =
        prompt("tap cell 4\nwait 30\nlist\ntap 発動する\ntap 戻る\nwait 30\nquit\n", 600);
    const size_t use = output.find("\n  発動する ");
    ASSERT_NE(use, std::string::npos) << output;
    EXPECT_NE(output.substr(use, output.find('\n', use + 1) - use).find("(disabled)"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("not done: tap 発動する (disabled)"), std::string::npos) << output;
    EXPECT_EQ(battle->getTotalStockSkillCount(), 0);
    EXPECT_EQ(battle->getState(), State::Ready) << output;
}

}  // namespace

namespace {

// A cell whose character the master data does not hold (the tutorial's friend on content without
// it) holds no character: neither the screen nor the list gives it.
TEST_F(ScenarioPlayerBattleTest, ACellWithoutAMasterRecordHoldsNoCharacter) {
    TeamData* team = setTeam(defaultTeam());
    team->setChara(CellPosition(7), CharaData::create(json11::Json::object{{"chara_id", 77}}));
    team->setType(CellPosition(7), TeamData::Type::Member);
    ASSERT_TRUE(ready());
    const std::string output = prompt("screen\nlist\nquit\n", 10);
    for (const char* shown : {"\n  cell 6", "\n  cell 6 "})
        EXPECT_NE(output.find(shown), std::string::npos) << shown << "\n" << output;
    for (const char* hidden : {"\n  cell 7:", "\n  cell 7 "})
        EXPECT_EQ(output.find(hidden), std::string::npos) << hidden << "\n" << output;
}

}  // namespace

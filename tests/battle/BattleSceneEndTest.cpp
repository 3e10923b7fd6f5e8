/*
 * Drives a battle from its last state to the scene that follows it: a won quest through clear
 * effect, tip, curtain and result request to the menu, a lost one through the revive offer to a
 * continue, a detour through the shop or a retirement. The tests set up tips and gems, force or
 * play the battle into its end state, then step frames until a window, node or request appears.
 * Requests stay pending on the in-process server until a test answers them, so what holds before,
 * during and after an answer can be checked separately. The game-over tests build on the fixture
 * of the won quest and share its tip file and curtain lookup.
 */
#include "BattleSceneTest.h"

#include "battle/BattleTips.h"
#include "engine/Director.h"
#include "engine/ss/Player.h"
#include "menu/MenuScene.h"
#include "platform/EncryptedUserDefault.h"
#include "support/DrainUntil.h"
#include "ui/GZOrderManager.h"
#include "ui/WindowBase.h"
#include "ui/WindowQueue.h"

#include <string>
#include <vector>

namespace {

using State = BattleScene::State;
using Texts = std::vector<std::string>;

// A one-wave quest of one enemy that the party's first attack (leader and right-hand chara)
// defeats, with a tip file of one stage-clear tip among give-up tips.
class BattleSceneEndTest : public BattleSceneTest {
protected:
    // The base SetUp runs first, so that the rows written here are the ones the battle reads. The
    // stage-clear tip (option 1) stands between two give-up tips (option 2), so a reader that took
    // the first row instead of matching the option would show the wrong text.
    void SetUp() override {
        BattleSceneTest::SetUp();
        EnemyRow weak{1};
        weak.hp = 5;
        writeEnemies({weak});
        writeMaster("tips_data.tsv",
                    "option\ttitle\tmessage\n2\t諦めない\tまた挑もう\n1\tヒント\tななめも通れる\n"
                    "2\t次こそ\t編成を見直そう\n");
    }

    // False when the scene could not be made or the player's turn was not reached; the null check
    // comes first because toReady() needs a battle. The single wave is also the last one, so
    // clearing it ends the quest.
    bool startOneWave(int32_t mode = BattleScene::StartMode::NewQuest) {
        return start(questOf({{1}}), mode) != nullptr && toReady();
    }
    // Chara 0 points right to chara 1, and chara 1 gets no cursor, so the route stops at two
    // charas. The result request relies on this length: chain_max is 2.
    void traceLeaderAndRight() {
        setCursors(0, {{BattleChara::RIGHT, BattleChara::NORMAL}});
        setCursors(1, {});
        traceWithoutRelease({0, 1});
    }
    // Plays a real attack instead of forcing the state, so the attack counters of the result
    // request are filled. True only if the attack finished and the battle stands in StageClear.
    bool win() {
        if (!startOneWave())
            return false;
        traceLeaderAndRight();
        return finishAttack() && battle->getState() == State::StageClear;
    }
    // Looks only at the battle's direct children and returns the first player whose current
    // animation matches, or null. A player that has moved on to another animation is no longer
    // found under its old name.
    ss::Player* playerOf(const std::string& animation) const {
        for (engine::Node* child : battle->getChildren()) {
            auto* player = dynamic_cast<ss::Player*>(child);
            if (player != nullptr && player->getPlayAnimeName() == animation)
                return player;
        }
        return nullptr;
    }
    // Takes a level and gives it back at once, so the counter ends as it was and the returned
    // value is the one the next window would get. Comparing it before and after a flow shows
    // whether a window kept its level or gave back one too many.
    static float nextLevel() {
        const float level = GZOrderManager::getInstance().pushBack();
        GZOrderManager::getInstance().popBack();
        return level;
    }
    // Sets the gems through the user data update, in the nested result and user_info form, so that
    // the revive offer reads them from UserData.
    static void setGems(int32_t gems) {
        UserData::getInstance().updateUserData(Json::object{
            {"result", Json::object{{"user_info", Json::object{{"free_gem", gems}}}}}});
    }
    // Null until the closing fade has begun, which makes it the sign that the tip step is over.
    engine::Node* curtain() const { return battle->getChildByName("BattleScene/end_curtain"); }
    // Lets the clear effect end (there is no tip to show) until the request is sent.
    bool toRequest() {
        // Animations are ended again on each check because ending one can start the next. The
        // count must be exactly one, so a doubled request does not pass as success.
        return runUntil(
            [this] {
                endAnimations(battle);
                return server->pendingCount() == 1;
            },
            "the request");
    }
};

// The columns stand in another order than in SetUp and an empty line follows the header, so the
// reader must go by column names and pass over blank lines. The row of option 3 belongs to neither
// kind, and "<br>" comes through unchanged.
TEST_F(BattleSceneEndTest, TipsAreFoundByColumnNameAndOption) {
    writeMaster("tips_data.tsv",
                "message\toption\ttitle\n\nひとつめ\t1\tA\n理由\t3\tB\nふたつめ<br>続き\t1\tC\n"
                "あきらめ\t2\tD\n");
    const std::vector<BattleTip> tips = BattleTips::read(BattleTips::kStageClear);
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0].title, "A");
    EXPECT_EQ(tips[0].message, "ひとつめ");
    EXPECT_EQ(tips[1].title, "C");
    EXPECT_EQ(tips[1].message, "ふたつめ<br>続き");
    EXPECT_EQ(BattleTips::read(BattleTips::kGiveUp).size(), 1u);
}

// The pairs lie around the rounding edge: 8/3 = 2.67 gives 3, 5/2 = 2.5 gives 3, 7/3 = 2.33 gives
// 2 and 3/2 = 1.5 gives 2. Without attacks the average is 0 even for a total of 7, so nothing is
// divided by zero.
TEST(BattleChainAverageTest, RoundsTheMeanRouteLengthHalfUp) {
    struct Case {
        int32_t total;
        int32_t attacks;
        int32_t average;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{7, 0, 0}, Case{8, 3, 3}, Case{5, 2, 3}, Case{7, 3, 2},
                          Case{3, 2, 2}, Case{9, 9, 1}}) {
        EXPECT_EQ(BattleScene::getChainAverage(c.total, c.attacks), c.average)
            << c.total << "/" << c.attacks;
    }
}

// Follows the whole path of a win, including one failed request. The order matters: clear effect,
// tip, curtain, request, and only after a successful answer the menu.
TEST_F(BattleSceneEndTest, WonQuestShowsItsTipThenSendsTheResultAndOpensTheResultMenu) {
    ASSERT_TRUE(win());
    EXPECT_EQ(timesPlayed("bt_s23"), 1);
    ASSERT_TRUE(runUntil([this] { return playerOf("ef020301") != nullptr; }, "the clear effect"));
    EXPECT_EQ(shownWindow(), nullptr);
    // Read before the tip opens, to be compared once it has closed.
    const float level = nextLevel();

    // The clear effect's end starts its loop and the tip on the following frames.
    endAnimations();
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the tip"));
    EXPECT_NE(playerOf("ef020302"), nullptr);
    EXPECT_EQ(shownWindowTexts(), (Texts{"ヒント", "ななめも通れる", "OK"}));
    ASSERT_TRUE(tapWindowButton("OK"));
    // The tip took no level from the counter, so none went back to it.
    EXPECT_EQ(nextLevel(), level);
    // The curtain is up as soon as the tip is closed, but the request waits for the fade: none is
    // pending yet, and one is after 0.6 s.
    ASSERT_NE(curtain(), nullptr);
    EXPECT_EQ(server->pendingCount(), 0u);
    runSeconds(0.6f);
    ASSERT_EQ(server->pendingCount(), 1u);
    const Json request = server->pending().data();
    EXPECT_EQ(server->pending().apiName, "get_quest_result");
    // One attack over two charas gives chain_max 2 and chain_average 2/1 = 2. The enemy fell
    // before it could strike, hence is_no_damage, and the one attack makes turn_count 1.
    EXPECT_EQ(request, Json(Json::object{{"area_data_id", 6},
                                         {"stage_data_id", 601},
                                         {"stock_skill_count", 0},
                                         {"finish_skill_count", 0},
                                         {"chain_max", 2},
                                         {"chain_average", 2},
                                         {"magic_count", 0},
                                         {"chains", Json::array{0}},
                                         {"is_no_damage", true},
                                         {"turn_count", 1}}));
    // The indicator covers the battle while the request is unanswered.
    EXPECT_EQ(battle->getIndicatorCount(), 1);

    // A failure offers the retry, which resends the same body; the stored battle stays
    // resumable meanwhile.
    answerPending(Json::object{{"result_code", 16}});
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the retry window"));
    EXPECT_EQ(
        EncryptedUserDefault::getInstance().getIntegerForKey("battle_resume_data_version", -1),
        10400);
    // Comparing the body with the first one proves that the retry does not build the result anew
    // from changed counters.
    ASSERT_TRUE(tapWindowButton("OK"));
    ASSERT_EQ(server->pendingCount(), 1u);
    EXPECT_EQ(server->pending().data(), request);

    // The totals of the answer must reach GameManager, where they can still be read after the
    // battle scene has gone.
    answerPending(Json::object{
        {"result_code", 0},
        {"result",
         Json::object{{"quest_result", Json::object{{"total_money", 120}, {"total_exp", 45}}}}}});
    ASSERT_TRUE(runUntil([this] { return sceneBase<MenuScene>() != nullptr; }, "the menu"));
    EXPECT_EQ(GameManager::getInstance().getBattleExp(), 45);
    EXPECT_EQ(GameManager::getInstance().getBattleCoin(), 120);
    // Version 0 marks the stored battle as ended; it is written only after the successful answer,
    // since it was still 10400 at the retry window.
    EXPECT_EQ(
        EncryptedUserDefault::getInstance().getIntegerForKey("battle_resume_data_version", -1), 0);
    // An ordinary quest must not count as the end of the tutorial.
    EXPECT_EQ(app->eventTracking().tutorialEventCount(), 0);
}

// The counterpart of a clean win: damage was taken and no attack was made. The average takes the
// branch for zero attacks.
TEST_F(BattleSceneEndTest, QuestWonWithoutAttacksAfterDamageReportsBoth) {
    // A header without rows leaves no tip to show. toRequest() depends on that, because it presses
    // no button and would wait in vain behind a tip window.
    writeMaster("tips_data.tsv", "option\ttitle\tmessage\n");
    ASSERT_TRUE(startOneWave());
    // With one turn left the enemy's counter runs out in the coming enemy phase, so it strikes and
    // the party's HP falls below 900.
    battle->getEnemy(0)->setRemainingTurn(1);
    battle->setState(State::EnemyAttack);
    ASSERT_TRUE(waitFor(State::Ready));
    ASSERT_LT(battle->getPanel().getCurrentHP(), 900);
    // Forced, so the enemy need not be defeated and the attack counters stay at zero. An enemy
    // phase has passed, yet turn_count is 0: it does not follow the battle turn.
    battle->setState(State::StageClear);
    ASSERT_TRUE(toRequest());
    const Json request = server->pending().data();
    EXPECT_EQ(request["is_no_damage"], Json(false));
    EXPECT_EQ(request["turn_count"], Json(0));
    EXPECT_EQ(request["chain_max"], Json(0));
    EXPECT_EQ(request["chain_average"], Json(0));
}

// With nothing to show the flow must not stall or open an empty window. Each case plays a battle
// of its own up to the menu before the next one starts.
TEST_F(BattleSceneEndTest, WithoutAStageClearTipTheCurtainAndRequestFollowAtOnce) {
    struct Case {
        const char* name;
        const char* tips;  // null: no tip file
    };
    for (const Case& c : {Case{"no file", nullptr},
                          Case{"give-up tips only", "option\ttitle\tmessage\n2\tA\tB\n"}}) {
        SCOPED_TRACE(c.name);
        writeMaster("tips_data.tsv", c.tips != nullptr ? c.tips : "");
        ASSERT_TRUE(startOneWave());
        const float level = nextLevel();
        battle->setState(State::StageClear);
        ASSERT_TRUE(runUntil(
            [this] {
                endAnimations(battle);
                return curtain() != nullptr;
            },
            "the curtain"));
        EXPECT_EQ(shownWindow(), nullptr);
        // No window was opened, so no level may have been taken or given back.
        EXPECT_EQ(nextLevel(), level);
        EXPECT_EQ(server->pendingCount(), 0u);
        runSeconds(0.6f);
        ASSERT_EQ(server->pendingCount(), 1u);
        EXPECT_EQ(server->pending().apiName, "get_quest_result");
        // The answer holds no quest_result; the menu must open all the same.
        answerPending(Json::object{{"result_code", 0}, {"result", Json::object{}}});
        ASSERT_TRUE(runUntil([this] { return sceneBase<MenuScene>() != nullptr; }, "the menu"));
    }
}

// The tutorial shares the clear effect and the tip with other battles but ends with send_tutorial
// and one tracking event. The standing answer has to be in place before the start, or the progress
// requests would stay pending.
TEST_F(BattleSceneEndTest, TutorialBattleReportsItsEndInsteadOfAQuestResult) {
    // The tutorial's own progress requests are answered as they come.
    server->answerAlways("send_tutorial", Json::object{{"result_code", 0}});
    ASSERT_NE(start(questOf({{1}}), BattleScene::StartMode::Tutorial), nullptr);
    battle->setTutorialStep(1);
    ASSERT_TRUE(toReady());
    battle->setState(State::StageClear);
    ASSERT_TRUE(runUntil(
        [this] {
            endAnimations(battle);
            return shownWindow() != nullptr;
        },
        "the tip"));
    ASSERT_TRUE(tapWindowButton("OK"));
    ASSERT_TRUE(runUntil([this] { return sceneBase<MenuScene>() != nullptr; }, "the menu"));
    // The last request received is the one for the end, with step 6. The names of all earlier ones
    // are searched as well, so a quest result sent on the way would be noticed.
    const InProcessGameServer::Request last = server->lastReceived();
    EXPECT_EQ(last.apiName, "send_tutorial");
    EXPECT_EQ(last.data(), Json(Json::object{{"tutorial_step", 6}}));
    for (const std::string& name : server->receivedNames())
        EXPECT_NE(name, "get_quest_result");
    EXPECT_EQ(app->eventTracking().tutorialEventCount(), 1);
}

// Game over.

class BattleSceneGameOverTest : public BattleSceneEndTest {
protected:
    // A battle whose enemies knock the party out in the next enemy phase; the game-over
    // animation has not yet run.
    bool knockedOut() { return readyWithAttackers() && knockOutNow(); }
    // From the player's turn with both enemies about to attack.
    bool knockOutNow() {
        // 5 HP are fewer than one hit takes, so the first strike already empties the party. The
        // enemies' counters are not set here: the caller must see to it that their attack is due.
        battle->getPanel().resumeHP(5);
        battle->setState(State::EnemyAttack);
        if (!waitFor(State::GameOver))
            return false;
        // Drops the snapshots of the turns before, so that a test sees only what the game over
        // itself saves.
        battle->saves.clear();
        return true;
    }
    // Runs the game-over animation out until the revive offer shows.
    bool toReviveOffer() {
        // The game over plays several animations in a row; each check ends the one now running
        // until the window opens.
        return runUntil(
            [this] {
                endAnimations(battle);
                return shownWindow() != nullptr;
            },
            "the revive offer");
    }
    // The offer stands at step 3, and the step is 4 once the party continues or gives up. It is
    // kept in GameManager, outside the battle.
    int32_t step() const { return GameManager::getInstance().getGameOverStep(); }
    // Waits by title because one window of the flow follows another and "some window is shown"
    // could still mean the old one. The emptiness check protects front() while no text is shown.
    bool waitForWindowTitled(const std::string& title) {
        return runUntil(
            [&title] {
                const Texts texts = shownWindowTexts();
                return !texts.empty() && texts.front() == title;
            },
            "the window " + title);
    }
};

TEST_F(BattleSceneGameOverTest, KnockOutClearsTheBlastItemsAndOffersTheRevive) {
    setGems(120);
    ASSERT_TRUE(knockedOut());
    EXPECT_EQ(timesPlayed("bt_s24"), 1);
    Panel& panel = battle->getPanel();
    // Two blast items and two others, placed before the first frame of the game over. Only BombS
    // and SirenaL may vanish; CureS and QuickAll must stay for a party that is revived.
    panel.setItem(0, 0, BattleItem::BombS);
    panel.setItem(1, 0, BattleItem::CureS);
    panel.setItem(0, 1, BattleItem::SirenaL);
    panel.setItem(1, 1, BattleItem::QuickAll);
    runFrames(1);
    EXPECT_EQ(step(), 1);
    // The heart swells, bursts, the party is knocked out, then the game-over effect plays.
    runSeconds(1.4f);
    EXPECT_EQ(timesPlayed("bt_m47"), 1);
    EXPECT_EQ(timesPlayed("bt_m14"), 1);
    EXPECT_EQ(panel.getItem(0, 0), BattleItem::None);
    EXPECT_EQ(panel.getItem(0, 1), BattleItem::None);
    EXPECT_EQ(panel.getItem(1, 0), BattleItem::CureS);
    EXPECT_EQ(panel.getItem(1, 1), BattleItem::QuickAll);
    // The leader's cursor loses its child nodes too, so nothing is left hanging on the knocked-out
    // party.
    EXPECT_TRUE(chara(0)->getCursorSprite()->getChildren().empty());
    ASSERT_NE(battle->getChildByTag(BattleScene::kGameOverTag), nullptr);
    // The effect node is there while no window is: the offer waits for the animation to end.
    EXPECT_EQ(shownWindow(), nullptr);
    ASSERT_TRUE(toReviveOffer());
    EXPECT_EQ(step(), 3);
    EXPECT_EQ(shownWindowTexts(), (Texts{"復活", "ジェム120個から100個で復活", "はい", "いいえ"}));
}

TEST_F(BattleSceneGameOverTest, ContinueWithEnoughGemsRevivesThePartyAndSavesTheBattle) {
    // Exactly the price of 100, the smallest amount that still continues without a detour to the
    // shop.
    setGems(100);
    ASSERT_TRUE(knockedOut());
    ASSERT_TRUE(toReviveOffer());
    ASSERT_TRUE(tapWindowButton("はい"));
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() == 1; }, "the continue"));
    EXPECT_EQ(server->pending().apiName, "continue_quest");
    EXPECT_EQ(server->pending().data(), Json(Json::object{{"quest_id", 601}}));
    EXPECT_EQ(step(), 4);
    EXPECT_EQ(battle->getIndicatorCount(), 1);

    answerPending(Json::object{{"result_code", 16}});
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the retry window"));
    ASSERT_TRUE(tapWindowButton("OK"));
    // Neither the failed answer nor the resending may save: the battle is stored only once the
    // continue has been accepted.
    EXPECT_TRUE(battle->saves.empty());
    answerPending(Json::object{{"result_code", 0}, {"result", Json::object{}}});
    ASSERT_TRUE(waitFor(State::Revive));
    // One snapshot, of kind 3, which is neither the kind of a turn's start (1) nor that of a
    // traced route (2).
    EXPECT_EQ(battle->saves, std::vector<int32_t>{3});
    // Both the effect and the named node must go, or they would cover the revived battle and the
    // next game over.
    EXPECT_EQ(battle->getChildByTag(BattleScene::kGameOverTag), nullptr);
    EXPECT_EQ(battle->getChildByName("BattleScene/game_over"), nullptr);
    EXPECT_EQ(battle->getIndicatorCount(), 0);
    ASSERT_TRUE(runUntil([this] { return battle->getPanel().getCurrentHP() == 900; }, "the heal"));

    // A second knock-out plays the whole game over again.
    battle->saves.clear();
    ASSERT_TRUE(waitFor(State::Ready));
    // knockOutNow() needs attackers whose turn is due, so both counters are set back to 1 after
    // the revival.
    for (int i = 0; i < battle->getEnemyCount(); ++i)
        battle->getEnemy(i)->setRemainingTurn(1);
    ASSERT_TRUE(knockOutNow());
    ASSERT_TRUE(toReviveOffer());
    // The count covers the whole test: once for each of the two knock-outs.
    EXPECT_EQ(timesPlayed("bt_s24"), 2);
}

TEST_F(BattleSceneGameOverTest, TooFewGemsDetourThroughTheShopAndTheOfferComesBackUpdated) {
    // Billing runs, as after a login; the shop asks the store before it shows.
    app->purchase().start();
    // One gem short of the price, so "はい" leads to the shop question and sends no request.
    setGems(99);
    ASSERT_TRUE(knockedOut());
    ASSERT_TRUE(toReviveOffer());
    // Kept to compare identity: refusing the shop must bring back this very window, not a new one
    // with the same text.
    WindowBase* offer = shownWindow();
    ASSERT_TRUE(tapWindowButton("はい"));
    ASSERT_TRUE(waitForWindowTitled("ジェム不足"));
    EXPECT_EQ(shownWindowTexts(),
              (Texts{"ジェム不足", "ショップへ行きますか？", "はい", "いいえ"}));
    EXPECT_EQ(server->pendingCount(), 0u);
    // No: the same offer again.
    ASSERT_TRUE(tapWindowButton("いいえ"));
    ASSERT_TRUE(runUntil([offer] { return shownWindow() == offer; }, "the offer again"));

    ASSERT_TRUE(tapWindowButton("はい"));
    ASSERT_TRUE(waitForWindowTitled("ジェム不足"));
    // Remembered to prove that the shop's back key returns to the same battle scene and does not
    // build a new one.
    engine::Scene* battleScene = runningScene();
    ASSERT_TRUE(tapWindowButton("はい"));
    ASSERT_TRUE(runUntil([this] { return sceneBase<MenuScene>() != nullptr; }, "the shop"));
    // No window may stay queued over the shop. The step remains 3, so the battle still stands at
    // its offer when it comes back.
    EXPECT_EQ(WindowQueue::getInstance().getWindowCount(), 0);
    EXPECT_EQ(step(), 3);

    ASSERT_TRUE(runUntil([this] { return !app->purchase().productRequests().empty(); },
                         "the product request"));
    ASSERT_TRUE(waitUntil([this] { return app->purchase().allAnswered(); }));
    // Gems bought; the shop's back key hands the battle its offer again.
    setGems(300);
    // The back key is pressed only after the change to the shop is over.
    ASSERT_TRUE(runUntil([this] { return !sceneBase<MenuScene>()->getChangingSceneFlag(); },
                         "the shop's arrival"));
    pressBack();
    ASSERT_TRUE(
        runUntil([this, battleScene] { return runningScene() == battleScene; }, "the battle"));
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the offer"));
    // The text is made anew from the current gems: 300 instead of 99.
    EXPECT_EQ(shownWindowTexts(), (Texts{"復活", "ジェム300個から100個で復活", "はい", "いいえ"}));
    EXPECT_EQ(step(), 3);
}

TEST_F(BattleSceneGameOverTest, GiveUpShowsATipFadesOutAndReturnsHome) {
    setGems(500);
    ASSERT_TRUE(knockedOut());
    ASSERT_TRUE(toReviveOffer());
    // Read while the offer is open and holds a level of its own. Once all windows are closed the
    // next level must therefore be one lower.
    const float level = nextLevel();
    WindowBase* offer = shownWindow();
    ASSERT_TRUE(tapWindowButton("いいえ"));
    // The window must be both present and different from the offer, since there can be a moment
    // between the two with nothing shown.
    ASSERT_TRUE(runUntil([offer] { return shownWindow() != nullptr && shownWindow() != offer; },
                         "the retire confirmation"));
    EXPECT_EQ(shownWindowTexts(), (Texts{"リタイア", "リタイアしますか？", "はい", "いいえ"}));
    // No: the same offer again.
    ASSERT_TRUE(tapWindowButton("いいえ"));
    ASSERT_TRUE(runUntil([offer] { return shownWindow() == offer; }, "the offer again"));
    ASSERT_TRUE(tapWindowButton("いいえ"));
    ASSERT_TRUE(waitForWindowTitled("リタイア"));

    // Of the two give-up tips, the draw picks the second.
    vlt::Singleton<vlt::Math>::getInstance().scriptDraws({1});
    ASSERT_TRUE(tapWindowButton("はい"));
    // A tip has three texts (title, message, OK) while the confirmation has four, so the size
    // tells them apart.
    ASSERT_TRUE(runUntil([] { return shownWindowTexts().size() == 3; }, "the tip"));
    EXPECT_EQ(shownWindowTexts(), (Texts{"次こそ", "編成を見直そう", "OK"}));
    ASSERT_TRUE(tapWindowButton("OK"));
    EXPECT_EQ(WindowQueue::getInstance().getWindowCount(), 0);
    // Every window of the flow gave its level back.
    EXPECT_EQ(nextLevel(), level - 1);
    ASSERT_NE(curtain(), nullptr);
    EXPECT_EQ(server->pendingCount(), 0u);
    runSeconds(0.6f);
    ASSERT_EQ(server->pendingCount(), 1u);
    EXPECT_EQ(server->pending().apiName, "give_up_quest");
    EXPECT_EQ(server->pending().data(), Json(Json::object{}));
    EXPECT_EQ(step(), 4);

    answerPending(Json::object{{"result_code", 16}});
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the retry window"));
    ASSERT_TRUE(tapWindowButton("OK"));
    // Giving up saves no snapshot, not even when its request fails first.
    EXPECT_TRUE(battle->saves.empty());
    answerPending(Json::object{{"result_code", 0}, {"result", Json::object{}}});
    // The battle goes with the scene it is replaced by.
    battle = nullptr;
    ASSERT_TRUE(runUntil([this] { return sceneBase<MenuScene>() != nullptr; }, "the menu"));
    // As after a win, version 0 ends the stored battle, so a retired quest cannot be resumed.
    EXPECT_EQ(
        EncryptedUserDefault::getInstance().getIntegerForKey("battle_resume_data_version", -1), 0);
}

// The only tip is for a stage clear, so no window may follow the confirmation. The level falls by
// one here as well, because the offer gave its own back.
TEST_F(BattleSceneGameOverTest, GiveUpWithoutAGiveUpTipFadesOutAtOnce) {
    writeMaster("tips_data.tsv", "option\ttitle\tmessage\n1\tA\tB\n");
    ASSERT_TRUE(knockedOut());
    ASSERT_TRUE(toReviveOffer());
    const float level = nextLevel();
    ASSERT_TRUE(tapWindowButton("いいえ"));
    ASSERT_TRUE(waitForWindowTitled("リタイア"));
    ASSERT_TRUE(tapWindowButton("はい"));
    ASSERT_TRUE(runUntil([this] { return curtain() != nullptr; }, "the curtain"));
    EXPECT_EQ(WindowQueue::getInstance().getWindowCount(), 0);
    EXPECT_EQ(nextLevel(), level - 1);
    runSeconds(0.6f);
    ASSERT_EQ(server->pendingCount(), 1u);
    EXPECT_EQ(server->pending().apiName, "give_up_quest");
}

}  // namespace

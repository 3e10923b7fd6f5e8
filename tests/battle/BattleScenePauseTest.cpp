/*
 * Drives the pause menu of a battle by simulated taps and checks the retire flow behind it. A test
 * starts a battle, brings it to the ready state where the menu can open, and then follows one
 * path: back to the battle, a declined retire, or a confirmed one that sends a give-up request.
 * Server traffic is played by hand: the test inspects the pending request, answers it and runs on
 * until the scene has reacted, so these steps have to keep their order.
 */
#include "BattleSceneTest.h"

#include "menu/MenuScene.h"
#include "platform/EncryptedUserDefault.h"
#include "ui/WindowBase.h"

#include <string>
#include <vector>

namespace {

using State = BattleScene::State;
using Texts = std::vector<std::string>;

class BattleScenePauseTest : public BattleSceneTest {
protected:
    engine::Node* header() const { return battle->getChildByTag(BattleScene::kHeaderTag); }
    // Null has two causes, a missing header or a header without the button, so a test that must
    // tell them apart checks header() first.
    engine::Node* pauseButton() const {
        return header() != nullptr ? header()->getChildByName("BattleScene/pause") : nullptr;
    }
    engine::Node* menuColumn() const { return battle->getChildByName("BattleScene/pause_menu"); }
    // Taps the button's first child and reports whether the menu column appeared. A missing button
    // fails the test here, while a tap that opens nothing just gives false and leaves the verdict
    // to the caller.
    bool openPause() {
        engine::Node* button = pauseButton();
        if (button == nullptr) {
            ADD_FAILURE() << "no pause button";
            return false;
        }
        tapNode(button->getChildren().at(0));
        return menuColumn() != nullptr;
    }
    // Opens the pause menu, taps the retire and answers its confirmation with yes.
    bool confirmRetire() {
        // The chain fixes the order: each step needs the menu or window that the one before it
        // brought up, and the first failure skips the rest.
        return openPause() && tapText("リタイア") &&
               runUntil([] { return shownWindow() != nullptr; }, "the confirmation") &&
               tapWindowButton("はい");
    }
};

TEST_F(BattleScenePauseTest, HeaderShowsTheCountersAndThePauseButtonOutsideTheTutorial) {
    for (const bool tutorial : {false, true}) {
        ASSERT_NE(
            start(tutorial ? BattleScene::StartMode::Tutorial : BattleScene::StartMode::NewQuest),
            nullptr);
        ASSERT_NE(header(), nullptr);
        EXPECT_NE(header()->getChildByTag(BattleScene::kCoinCounterTag), nullptr) << tutorial;
        EXPECT_NE(header()->getChildByTag(BattleScene::kDropCounterTag), nullptr) << tutorial;
        EXPECT_EQ(pauseButton() != nullptr, !tutorial);
    }
}

TEST_F(BattleScenePauseTest, PauseOpensOnlyInReadyAndResumeClosesIt) {
    ASSERT_NE(start(questOf({{1}, {2}, {3}, {1}})), nullptr);
    // Walking in: the button does nothing.
    tapNode(pauseButton()->getChildren().at(0));
    EXPECT_EQ(menuColumn(), nullptr);
    ASSERT_TRUE(toReady());
    // Battle numbers count from zero, so 2 in this quest of four waves is the "3/4" expected in
    // the menu's texts.
    battle->setBattleNumber(2);
    ASSERT_TRUE(openPause());
    EXPECT_NE(battle->getChildByName("BattleScene/pause_curtain"), nullptr);
    // The curtain keeps touches off the board.
    touchBegan(bodyOf(0));
    touchEnded(bodyOf(0));
    EXPECT_EQ(battle->getState(), State::Ready);
    EXPECT_TRUE(battle->getRouteList().empty());
    const Texts texts = textsUnder(menuColumn());
    EXPECT_EQ(texts, (Texts{"始まりの森", "森の道 3/4", "リタイア", "バトルに戻る"}));
    ASSERT_TRUE(tapText("バトルに戻る"));
    EXPECT_EQ(menuColumn(), nullptr);
    EXPECT_EQ(battle->getChildByName("BattleScene/pause_curtain"), nullptr);
    EXPECT_EQ(battle->getState(), State::Ready);
    // It opens again, any number of times.
    ASSERT_TRUE(openPause());
}

TEST_F(BattleScenePauseTest, RetireAsksFirstAndNoGoesBackToTheMenu) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    ASSERT_TRUE(openPause());
    ASSERT_TRUE(tapText("リタイア"));
    // The column is hidden rather than removed while the confirmation is up, so answering no can
    // show it again with the curtain still in place.
    EXPECT_FALSE(menuColumn()->isVisible());
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the confirmation"));
    EXPECT_EQ(shownWindowTexts(), (Texts{"リタイア", "リタイアしますか？", "はい", "いいえ"}));
    ASSERT_TRUE(tapWindowButton("いいえ"));
    ASSERT_NE(menuColumn(), nullptr);
    EXPECT_TRUE(menuColumn()->isVisible());
    EXPECT_NE(battle->getChildByName("BattleScene/pause_curtain"), nullptr);
    EXPECT_EQ(server->pendingCount(), 0u);
}

TEST_F(BattleScenePauseTest, RetireGivesUpAndReturnsToTheMenu) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    ASSERT_TRUE(confirmRetire());
    engine::Node* fade = battle->getChildByName("BattleScene/retire_curtain");
    ASSERT_NE(fade, nullptr);
    // Confirming does not send anything yet. The request goes out some time after the curtain
    // appears, and the 1.1 seconds run next are enough for that.
    EXPECT_EQ(server->pendingCount(), 0u);
    runSeconds(1.1f);
    ASSERT_EQ(server->pendingCount(), 1u);
    EXPECT_EQ(server->pending().apiName, "give_up_quest");
    EXPECT_EQ(server->pending().data(), Json(Json::object{}));
    EXPECT_EQ(battle->getIndicatorCount(), 1);

    // A failure offers the retry; the resent request's answer reaches the same flow.
    answerPending(Json::object{{"result_code", 16}});
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the retry window"));
    // After the failed answer the battle is still the running scene; the change to the menu waits
    // for a result code of 0.
    EXPECT_EQ(sceneBase<BattleScene>(), battle);
    ASSERT_TRUE(tapWindowButton("OK"));
    ASSERT_EQ(server->pendingCount(), 1u);
    EXPECT_EQ(server->pending().apiName, "give_up_quest");
    answerPending(Json::object{{"result_code", 0}, {"result", Json::object{}}});
    ASSERT_TRUE(runUntil([this] { return sceneBase<MenuScene>() != nullptr; }, "the menu"));
    // The default of -1 tells a version written as 0 from a key that was not stored at all.
    EXPECT_EQ(
        EncryptedUserDefault::getInstance().getIntegerForKey("battle_resume_data_version", -1), 0);
}

// An out-of-step code on the give-up starts the repair login; its answer is the login's, not a
// give-up's success.
TEST_F(BattleScenePauseTest, RetireLeavesTheRepairLoginsAnswerToTheLogin) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    ASSERT_TRUE(confirmRetire());
    runSeconds(1.1f);
    ASSERT_EQ(server->pendingCount(), 1u);
    ASSERT_EQ(server->pending().apiName, "give_up_quest");

    answerPending(Json::object{{"result_code", 5}});
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the out-of-step alert"));
    EXPECT_EQ(shownWindowTexts().front(), "同期エラー");
    ASSERT_TRUE(tapWindowButton("OK"));
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() == 1; }, "the repair login"));
    ASSERT_EQ(server->pending().apiName, "login");
    // This answer has the shape of a login's, with a session id and user_info. It also carries
    // result code 0, so a give-up flow still listening could mistake it for its own success.
    answerPending(Json::object{
        {"result_code", 0},
        {"result",
         Json::object{{"info", Json::object{{"is_new_user", false}, {"session_id", "repaired"}}},
                      {"user_info", Json::object{{"tutorial_step", -1}}}}}});
    ASSERT_TRUE(runUntil([this] { return sceneBase<MenuScene>() != nullptr; }, "the menu"));
    // The login's own entry, after its repair; not the home of a given-up quest.
    EXPECT_FALSE(sceneBase<MenuScene>()->getFirstLoadFlag());
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
}

}  // namespace

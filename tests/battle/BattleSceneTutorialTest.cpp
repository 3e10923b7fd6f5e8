/*
 * Follows the tutorial through its lesson windows, balloons and progress reports. A lesson step
 * stops the battle in TutorialExplanation until OK is tapped, which moves the step on by one and
 * may put up a balloon; the other steps tested go straight to Ready. Entering Move for a later
 * wave also advances the step and sends a report to the server. The step is set by hand after
 * start() and before the battle is run on, because the state reached depends on it.
 */
#include "BattleSceneTest.h"

#include "ui/WindowQueue.h"

#include <string>
#include <vector>

namespace {

using State = BattleScene::State;
using Texts = std::vector<std::string>;

class BattleSceneTutorialTest : public BattleSceneTest {
protected:
    // The picture inside the balloon, "" without a balloon.
    std::string balloonPicture() const {
        engine::Node* balloon = battle->getChildByTag(BattleScene::kTutorialBalloonTag);
        if (balloon == nullptr)
            return "";
        // "<empty>" keeps a balloon without a picture from passing as no balloon at all.
        return balloon->getChildren().empty() ? "<empty>" : balloon->getChildren().at(0)->getName();
    }
};

TEST_F(BattleSceneTutorialTest, EachLessonWindowLeadsToItsStepAndBalloon) {
    // Closing the window takes steps 0, 4 and 6 to 1, 5 and 7. Step 5 comes without a balloon.
    struct Case {
        int step;
        Texts texts;
        int nextStep;
        std::string balloon;
    } cases[] = {
        {0, {"ルートをなぞろう", "リーダーから指でなぞります", "OK"}, 1, "hlp0007.png"},
        {4, {"アイテム", "ななめに通ると使えます", "OK"}, 5, ""},
        {6, {"フィニッシュ", "リーダーで終わろう", "OK"}, 7, "hlp0009.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        ASSERT_NE(start(BattleScene::StartMode::Tutorial), nullptr);
        battle->setTutorialStep(c.step);
        endAnimations();
        ASSERT_TRUE(waitFor(State::TutorialExplanation));
        ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the lesson window"));
        EXPECT_EQ(shownWindowTexts(), c.texts);
        // The window holds the battle until it is closed.
        runSeconds(1);
        EXPECT_EQ(battle->getState(), State::TutorialExplanation);
        EXPECT_EQ(battle->getTutorialStep(), c.step);
        ASSERT_TRUE(tapWindowButton("OK"));
        EXPECT_EQ(battle->getState(), State::Ready);
        EXPECT_EQ(battle->getTutorialStep(), c.nextStep);
        EXPECT_EQ(balloonPicture(), c.balloon);
        EXPECT_TRUE(battle->saves.empty());
    }
}

TEST_F(BattleSceneTutorialTest, OtherStepsGoStraightToReady) {
    // Step 7 is left out because its Ready state has a balloon. Step 1 has none here, although
    // closing the window of step 0 leads to step 1 with one.
    for (const int step : {1, 2, 3, 5, 8}) {
        ASSERT_NE(start(BattleScene::StartMode::Tutorial), nullptr);
        battle->setTutorialStep(step);
        endAnimations();
        ASSERT_TRUE(waitFor(State::Ready)) << step;
        EXPECT_EQ(shownWindow(), nullptr) << step;
        EXPECT_EQ(balloonPicture(), "") << step;
    }
}

TEST_F(BattleSceneTutorialTest, WaveChangesAdvanceTheLessonAndReportIt) {
    // Three waves, so that battle numbers 1 and 2 used below refer to waves that exist.
    ASSERT_NE(start(questOf({{1}, {2}, {3}}), BattleScene::StartMode::Tutorial), nullptr);
    // The first wave sends nothing.
    EXPECT_EQ(server->pendingCount(), 0u);
    struct Case {
        int battleNumber;
        int stepBefore;
        int stepAfter;
        // The reported number is not always the new step: the third wave moves the step from 5 to
        // 6 but reports 5.
        int reported;
    } cases[] = {{1, 3, 4, 4}, {2, 5, 6, 5}};
    for (const Case& c : cases) {
        battle->setBattleNumber(c.battleNumber);
        battle->setTutorialStep(c.stepBefore);
        // Setting Move again stands in for walking to the next wave. The step changes at once,
        // while the request is looked for only after a frame has run.
        battle->setState(State::Move);
        EXPECT_EQ(battle->getTutorialStep(), c.stepAfter);
        runFrames(1);
        ASSERT_EQ(server->pendingCount(), 1u) << c.battleNumber;
        EXPECT_EQ(server->pending().apiName, "send_tutorial");
        EXPECT_EQ(server->pending().data(), Json(Json::object{{"tutorial_step", c.reported}}));
        // The answer is taken off the queue whatever its code, and nothing waits for it.
        answerPending(Json::object{{"result_code", 16}});
        runFrames(1);
        // An empty API name shows that the request is finished, and the absence of a window shows
        // that the code in the answer raised no message.
        EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
        EXPECT_EQ(shownWindow(), nullptr);
    }
}

TEST_F(BattleSceneTutorialTest, BalloonSitsAboveTheTopLeftCharaAndGoesWhenRemoved) {
    ASSERT_NE(start(BattleScene::StartMode::Tutorial), nullptr);
    // The lookup goes by tag, so a balloon left from the start could be found in place of the one
    // made next.
    battle->removeTutorialBalloon();
    battle->createAndAddTutorialBalloon("hlp0008.png");
    engine::Node* balloon = battle->getChildByTag(BattleScene::kTutorialBalloonTag);
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(
        balloon->getPosition(),
        chara(0)->getSprite()->convertToWorldSpaceAR(engine::Vec2::ZERO) + engine::Vec2(70, 170));
    // The balloon begins fully transparent and has faded in after 0.2 s.
    EXPECT_EQ(balloon->getOpacity(), 0);
    runSeconds(0.2f);
    EXPECT_EQ(balloon->getOpacity(), 255);
    EXPECT_FLOAT_EQ(balloon->getScale(), 1.0f);
    battle->removeTutorialBalloon();
    EXPECT_EQ(battle->getChildByTag(BattleScene::kTutorialBalloonTag), nullptr);
}

}  // namespace

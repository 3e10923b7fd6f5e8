/*
 * Checks the welcome screen, which fades in six messages one after another and then leaves for the
 * tutorial battle, or leaves at once on skip. Either way it sends step 3, and the battle starts
 * only when that request succeeds, taking the answer as its quest. The tests step the scene's time
 * with runSeconds and hold the answer back to watch the state in between. The last ones feed in
 * pictures of several heights to check the scaling.
 */
#include "TutorialSceneTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "battle/BattleScene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "framework/MultiLineLabel.h"
#include "scenes/TutorialScene_Welcome.h"
#include "ui/GZOrderManager.h"
#include "ui/WindowQueue.h"

namespace {

using json11::Json;

class TutorialWelcomeTest : public TutorialSceneTest {
protected:
    // A player at step 2 enters the tutorial directly at the welcome screen, so no earlier step is
    // sent and step 3 is the first request.
    void openWelcome() {
        openTutorial(1, 2);
        ASSERT_NE(localScene<TutorialScene_Welcome>(), nullptr);
    }
    // Gives 0 for a label that isn't there as well as for a transparent one, so the schedule test
    // holds whether labels are created early or late.
    int messageOpacity(int message) const {
        const engine::Node* label = findNodeByText("ようこそ" + std::to_string(message), root());
        return label != nullptr ? label->getDisplayedOpacity() : 0;
    }
    // The tutorial battle's quest as the server answers step 3.
    static Json questAnswer() {
        return Json::object{{"result_code", 0},
                            {"result", Json::object{{"quest", Json::object{{"stage", 1}}}}}};
    }
    // Takes the first sprite directly under the root that has a child: the picture carries its
    // dimming layer as a child, and sprites without children are passed over.
    engine::Sprite* picture() const {
        for (engine::Node* child : root()->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                sprite != nullptr && !sprite->getChildren().empty())
                return sprite;
        }
        return nullptr;
    }
};

TEST_F(TutorialWelcomeTest, MessagesFadeInOnTheirScheduleAndTheEndLeaves) {
    // The screen is built as the curtain is up; its clock starts then.
    openWelcome();
    const float delays[] = {1.0f / 3, 3, 17.0f / 3, 25.0f / 3, 11, 14};
    float elapsed = 1.0f / 3;
    for (int message = 1; message <= 6; ++message) {
        const float fadeStart = delays[message - 1];
        // Stops 0.05 s before the fade, then runs 0.6 s to 0.55 s after its start. For message 2,
        // elapsed is about 0.88, so 2.07 s are run to reach 2.95 s, where it must be invisible; at
        // 3.55 s it must be opaque.
        runSeconds(fadeStart - elapsed - 0.05f);
        EXPECT_EQ(messageOpacity(message), 0) << "message " << message << " before its delay";
        if (message < 6) {
            EXPECT_EQ(messageOpacity(message + 1), 0);
        }
        runSeconds(0.6f);
        EXPECT_EQ(messageOpacity(message), 255) << "message " << message << " after its fade";
        elapsed = fadeStart + 0.55f;
    }
    // Left at 16.5 s.
    runSeconds(16.5f - elapsed - 0.1f);
    EXPECT_TRUE(server->receivedNames().empty());
    runSeconds(0.8f);
    EXPECT_EQ(sent("send_tutorial"), (std::vector<Json>{Json::object{{"tutorial_step", 3}}}));
}

TEST_F(TutorialWelcomeTest, SkipStartsTheTutorialBattleWithTheAnswer) {
    openWelcome();
    ASSERT_TRUE(tapNamed("skip", root()));
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "step 3"));
    EXPECT_EQ(sent("send_tutorial"), (std::vector<Json>{Json::object{{"tutorial_step", 3}}}));
    EXPECT_EQ(scene()->getIndicatorCount(), 1);
    // Neither the end of the messages nor another skip starts a second leave.
    tapNode(findNode("skip", root()));
    // Runs past the 16.5 s at which the messages would leave by themselves, with step 3 still
    // unanswered.
    runSeconds(17);
    EXPECT_EQ(sent("send_tutorial").size(), 1u);

    answerPending(questAnswer());
    ASSERT_TRUE(runUntil([this] { return sceneBase<BattleScene>() != nullptr; }, "the battle"));
    BattleScene* battle = sceneBase<BattleScene>();
    EXPECT_TRUE(battle->getTutorialFlag());
    // The battle gets the whole answer, result_code included, not just the quest object inside it.
    EXPECT_EQ(battle->getQuest(), questAnswer());
    EXPECT_EQ(GameManager::getInstance().getSelectedAreaID(), 9999999);
    EXPECT_EQ(GameManager::getInstance().getSelectedStageID(), 9999999);
    EXPECT_EQ(UserData::getInstance().getSelectedBattleTeamIndex(), 0);
    EXPECT_EQ(storedTutorialStep(), 3);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
    // The battle starts on the first drawing level and an empty window queue.
    EXPECT_EQ(GZOrderManager::getInstance().pushBack(), 1001);
    EXPECT_EQ(WindowQueue::getInstance().getWindowCount(), 0);
}

TEST_F(TutorialWelcomeTest, FailedStepThreeOffersTheRetryAndTheBattleWaits) {
    openWelcome();
    ASSERT_TRUE(tapNamed("skip", root()));
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "step 3"));
    answerPending(failure(81));
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the retry window"));
    EXPECT_EQ(sceneBase<BattleScene>(), nullptr);
    // Reads 0 although the player was loaded at step 2: the stored step changes with an accepted
    // answer, and this test has had none so far.
    EXPECT_EQ(storedTutorialStep(), 0);
    ASSERT_TRUE(tapWindowButton(0));
    runFrames(1);
    EXPECT_EQ(sent("send_tutorial").size(), 2u);
    answerPending(questAnswer());
    EXPECT_TRUE(runUntil([this] { return sceneBase<BattleScene>() != nullptr; }, "the battle"));
}

TEST_F(TutorialWelcomeTest, LeavingDropsTheTutorialSpriteSheet) {
    openWelcome();
    // Makes sure the sheet is loaded while the screen is up; otherwise the null check at the end
    // would prove nothing.
    ASSERT_NE(engine::TextureCache::getInstance()->getTextureForKey("tutorial01.png"), nullptr);
    ASSERT_TRUE(tapNamed("skip", root()));
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "step 3"));
    answerPending(questAnswer());
    ASSERT_TRUE(runUntil([this] { return sceneBase<BattleScene>() != nullptr; }, "the battle"));
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey("tutorial01.png"), nullptr);
}

// Builds just the start of a PNG, the signature and the IHDR fields without checksum or pixels,
// which is enough to tell the picture's size. Lengths are passed explicitly because the literals
// contain zero bytes, at which a plain C string would end.
std::string pngHeader(unsigned int width, unsigned int height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (const unsigned int value : {width, height}) {
        // PNG stores numbers with the highest byte first: 480 becomes 00 00 01 E0.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((value >> shift) & 0xff);
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

struct PictureCase {
    const char* name;
    unsigned int height;
    float scale;
    friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};

class TutorialWelcomePictureTest : public TutorialWelcomeTest,
                                   public testing::WithParamInterface<PictureCase> {};

TEST_P(TutorialWelcomePictureTest, ShortPictureIsScaledToTheScreenHeightAndATallOneIsNot) {
    // The picture has to be in place before the screen is opened, as its size decides the scale.
    writeMaster("tut0001.png", pngHeader(640, GetParam().height));
    openWelcome();
    engine::Sprite* shown = picture();
    ASSERT_NE(shown, nullptr);
    // The scale is the screen height over the picture height, but never below 1: 960 / 480 gives
    // 2, while 1200 would give 0.8 and stays at 1.
    EXPECT_FLOAT_EQ(shown->getScale(), GetParam().scale);
    EXPECT_EQ(shown->getPosition(), engine::Vec2(360, kDesignHeight / 2));
    const engine::Node* dimming = shown->getChildren().at(0);
    EXPECT_EQ(dimming->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(dimming->getOpacity(), 70);
}

// The height of 960 is the boundary, where scaling to the screen and leaving the picture alone
// both give 1.
INSTANTIATE_TEST_SUITE_P(Heights, TutorialWelcomePictureTest,
                         testing::Values(PictureCase{"Short", 480, 2.0f},
                                         PictureCase{"Tall", 1200, 1.0f},
                                         PictureCase{"ScreenHigh", 960, 1.0f}),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

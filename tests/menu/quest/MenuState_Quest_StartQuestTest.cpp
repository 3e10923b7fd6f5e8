/*
 * Drives the quest start page from team selection to the battle scene, with the test server
 * standing in for the real one. The fixture prepares a friend helper, a stage choice and looping
 * music, and depart() pushes the page. The tests then end its animation by hand and answer the
 * pending request. The order is fixed: nothing is sent before the animation ends, and the battle
 * scene comes only after an answer with result code 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuestScreenTest.h"
#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "battle/BattleScene.h"
#include "data/FriendData.h"
#include "data/UserData.h"
#include "engine/AudioEngine.h"
#include "engine/ss/ResourceManager.h"
#include "ui/WindowBase.h"

namespace menu_scene_test {
namespace {

using json11::Json;

class MenuState_Quest_StartQuestTest : public QuestScreenTest {
protected:
    void SetUp() override {
        QuestScreenTest::SetUp();
        writeMaster(ss::ResourceManager::LENGTH_TABLE, "m_effects\tmef0101\t300\t30\n");
        UserData& user = UserData::getInstance();
        // The three ids differ so that the request check can tell them apart: 777 and 42 must be
        // sent, 11 must not.
        user.addChara(
            FriendData::create(Json::object{{"id", 11}, {"chara_id", 42}, {"user_id", 777}}),
            CharaOwnerType::Friend);
        user.setSelectedBattleTeamIndex(1);
        GameManager::getInstance().setSelectedAreaID(2);
        GameManager::getInstance().setSelectedStageID(203);
    }
    void depart() {
        // Team selection is opened first so that the start page is pushed on top of it, which
        // BackChangesNothing sees in the history.
        open(MenuState::Home_TeamSelect);
        menu->setSelectedAreaID(2);
        menu->setSelectedCharaIndex(0);
        menu->setSelectedCharaOwnerType(CharaOwnerType::Friend);
        // The music has to play before the change, because musicStopped() looks for a looping play
        // followed by its stop.
        SoundManager::getInstance().playBackGroundMusic("bg_s00", true);
        change(MenuStateHistory::Push, MenuState::Quest_StartQuest);
    }
    int startRequests() const {
        const std::vector<std::string> names = server->receivedNames();
        return static_cast<int>(std::count(names.begin(), names.end(), "start_quest"));
    }
    // Whether the music playing when the screen came was stopped.
    static bool musicStopped() {
        // Walks the log in order and keeps the id of the latest looping play; the first stop with
        // that id decides the result. The final comparison keeps a stop of the invalid id from
        // counting as success.
        int music = engine::AudioEngine::INVALID_AUDIO_ID;
        for (const engine::AudioCall& call : engine::AudioEngine::getCallLog()) {
            if (call.operation == "play2d" && call.loop)
                music = call.id;
            if (call.operation == "stop" && call.id == music)
                return music != engine::AudioEngine::INVALID_AUDIO_ID;
        }
        return false;
    }
};

TEST_F(MenuState_Quest_StartQuestTest, DoorsOpenThenTheQuestStartsOnceAndTheBattleTakesOver) {
    depart();
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Hidden);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Hidden);
    EXPECT_EQ(soundCount("mn_s04"), 1);
    EXPECT_TRUE(musicStopped());
    // Time alone sends nothing: the request waits for the animation's end, which endAnimations()
    // brings about below.
    runSeconds(3);
    EXPECT_EQ(startRequests(), 0);

    EXPECT_EQ(endAnimations(), 1);
    runFrames(2);
    ASSERT_EQ(startRequests(), 1);
    // The whole object is compared, so an extra field fails as well as a wrong one.
    EXPECT_EQ(server->lastReceived().data(),
              Json(Json::object{{"area_data_id", 2},
                                {"stage_data_id", 203},
                                {"using_team", 1},
                                {"assistant_user_id", 777},
                                {"assistant_user_chara_data_id", 42}}));
    // With the request still unanswered, more frames must neither send it again nor repeat the
    // sound.
    runSeconds(2);
    EXPECT_EQ(startRequests(), 1);
    EXPECT_EQ(soundCount("mn_s04"), 1);

    answerPending(Json::object{{"result_code", 0}, {"result", Json::object{}}});
    runFrames(2);
    BattleScene* battle = sceneBase<BattleScene>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getMode(), 0);
}

TEST_F(MenuState_Quest_StartQuestTest, RefusedStartOffersToSendTheSameRequestAgain) {
    depart();
    ASSERT_EQ(endAnimations(), 1);
    runFrames(2);
    // Kept as a copy, because the retry below replaces what lastReceived() returns.
    const Json sent = server->lastReceived().data();
    answerPending(Json::object{{"result_code", 16}});
    runUntil([this] { return menu->getChildByName("menu_retry_window") != nullptr; },
             "the retry window", 3);
    auto* retry = dynamic_cast<WindowBase*>(menu->getChildByName("menu_retry_window"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(menu->getState(), MenuState::Quest_StartQuest);
    ASSERT_TRUE(tapVisible(retry->getButton(0), "the retry button"));
    runFrames(2);
    EXPECT_EQ(startRequests(), 2);
    EXPECT_EQ(server->lastReceived().data(), sent);
    answerPending(Json::object{{"result_code", 0}, {"result", Json::object{}}});
    runFrames(2);
    EXPECT_NE(sceneBase<BattleScene>(), nullptr);
}

TEST_F(MenuState_Quest_StartQuestTest, BackChangesNothing) {
    depart();
    pressBack();
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Quest_StartQuest);
    // These are Home, team selection and this page, so the back press removed nothing.
    EXPECT_EQ(history(), (std::vector<int>{1, 19, 20}));
    EXPECT_EQ(soundCount("mn_m01"), 0);
}

}  // namespace
}  // namespace menu_scene_test

/*
 * Checks how a battle moves through its states: the walk to a wave, the opening, the player's
 * turn, the enemy phase, a revival and the release. It also checks what is stored for a resume and
 * when. A new quest stores its data at the start and a snapshot at certain state changes, a
 * resumed battle reads them back, and a tutorial battle stores nothing. Tests force states or end
 * animations to reach the point of interest, then compare the battle, the board, the sounds and
 * the stored values.
 */
#include "BattleSceneTest.h"

#include "app/SoundManager.h"
#include "engine/ss/Player.h"
#include "engine/ss/ResourceManager.h"
#include "framework/GroupSprite.h"
#include "platform/EncryptedUserDefault.h"
#include "support/TestFrames.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using State = BattleScene::State;
using Texts = std::vector<std::string>;

class BattleSceneFlowTest : public BattleSceneTest {
protected:
    // Returns -1 for a value that was never stored, which keeps it apart from the 0 of an ended
    // battle.
    static int storedInteger(const std::string& name) {
        return EncryptedUserDefault::getInstance().getIntegerForKey(name, -1);
    }
};

// The battle starts in Move with wave number 0 and no enemies; they exist only after the walk. The
// quest has a second wave, so the ordinary stage music plays.
TEST_F(BattleSceneFlowTest, NewQuestWalksInBuildsTheWaveAndWaitsForThePlayer) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(battle->getState(), State::Move);
    EXPECT_EQ(battle->getBattleNumber(), 0);
    EXPECT_EQ(battle->getBattleTurn(), 1);
    EXPECT_EQ(battle->getEnemyCount(), 0);
    EXPECT_EQ(musicPlayed(), Texts{"bg_s05.ogg"});
    auto* background =
        dynamic_cast<ss::Player*>(battle->getChildByTag(BattleScene::kBackgroundTag));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getPlayAnimeName(), "bg0101");
    // The walk plays once and does not loop, so it comes to an end.
    EXPECT_EQ(background->getLoop(), 1);

    ASSERT_TRUE(toReady());
    ASSERT_EQ(battle->getEnemyCount(), 2);
    EXPECT_EQ(battle->getEnemy(0)->getSlotIndex(), 0);
    EXPECT_EQ(battle->getEnemy(1)->getSlotIndex(), 1);
    EXPECT_EQ(battle->getEnemy(0)->getCurrentHP(), 500);
    EXPECT_TRUE(battle->isEnemyAlive());
    EXPECT_FALSE(battle->getFirstAttackFlag());
    // The turn is saved on entering Ready from Start.
    EXPECT_EQ(battle->saves, std::vector<int32_t>{1});
}

// Four texts and a version make up the stored battle: key list, quest, selection with the helper,
// and the snapshot. A fresh quest stores a snapshot of type 0, which holds no wave to return to.
TEST_F(BattleSceneFlowTest, NewQuestStoresWhatAResumeNeeds) {
    ASSERT_NE(start(), nullptr);
    const Json quest = questOf({{1, 2}, {3}});
    EXPECT_EQ(stored("battle_resume_data2"), quest.dump());
    EXPECT_EQ(stored("battle_resume_data1"), R"({"file_key_list": []})");
    std::string error;
    const Json selection = Json::parse(stored("battle_resume_data3"), error);
    EXPECT_EQ(selection["selected_area_id"], Json(6));
    EXPECT_EQ(selection["selected_stage_id"], Json(601));
    EXPECT_EQ(selection["selected_battle_team"], Json(0));
    EXPECT_EQ(selection["helper_owner_type"], Json(1));
    EXPECT_EQ(selection["helper_json_data"]["chara_id"], Json(9));
    EXPECT_EQ(stored("battle_resume_data4"), R"({"resume_type": 0})");
    EXPECT_EQ(storedInteger("battle_resume_data_version"), 10400);
}

// Version -1 means that nothing was written at all, so a tutorial cannot be taken for a battle to
// resume.
TEST_F(BattleSceneFlowTest, TutorialBattleStoresNothing) {
    ASSERT_NE(start(BattleScene::StartMode::Tutorial), nullptr);
    EXPECT_TRUE(battle->getTutorialFlag());
    for (const char* key : {"battle_resume_data1", "battle_resume_data2", "battle_resume_data3",
                            "battle_resume_data4"})
        EXPECT_EQ(stored(key), "") << key;
    EXPECT_EQ(storedInteger("battle_resume_data_version"), -1);
}

// createScene() is called directly because there is no battle for start() to return. The scene
// itself is not null, so it can still be run. The value stored beforehand must survive, which
// shows that the check comes before any writing.
TEST_F(BattleSceneFlowTest, FailedSignatureLeavesAnEmptySceneAndTheStoreAlone) {
    store("battle_resume_data2", "earlier");
    setSignatureValid(false);
    engine::Scene* scene = BattleScene::createScene(questOf({{1}}), 0);
    ASSERT_NE(scene, nullptr);
    runScene(scene);
    runFrames(2);
    EXPECT_EQ(sceneBase<BattleScene>(), nullptr);
    EXPECT_EQ(stored("battle_resume_data2"), "earlier");
}

TEST_F(BattleSceneFlowTest, ResumedBattleTakesBackItsSelectionTeamAndHelper) {
    struct Case {
        const char* name;
        int ownerType;
        CharaOwnerType helperType;
    } cases[] = {{"friend", 1, CharaOwnerType::Friend},
                 {"guest", 2, CharaOwnerType::Guest},
                 {"none", 0, CharaOwnerType::Player}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cells 3 and 5 are empty in the stored team; the friend cell holds someone else.
        std::vector<Member> members = defaultTeam();
        // Both empty cells come back as chara 36 with 100 HP, so the board has no gaps.
        members[3].charaID = 0;
        members[5].charaID = 0;
        setTeam(members);
        // Deliberately different from the stored 6 and 601, so the right values can only come from
        // the stored selection.
        GameManager::getInstance().setSelectedAreaID(1);
        GameManager::getInstance().setSelectedStageID(2);
        // Chara 7 differs from the team's own friend, chara 9, so cell 8 shows whether the helper
        // was taken.
        const Json helper = Json::object{{"id", 12}, {"chara_id", 7}, {"user_id", 888}};
        store("battle_resume_data3",
              Json(Json::object{{"selected_area_id", 6},
                                {"selected_stage_id", 601},
                                {"selected_battle_team", 0},
                                {"helper_owner_type", c.ownerType},
                                {"helper_json_data", c.ownerType != 0 ? helper : Json()}})
                  .dump());
        ASSERT_NE(start(questOf({{1}}), BattleScene::StartMode::Resume), nullptr);
        EXPECT_EQ(GameManager::getInstance().getSelectedAreaID(), 6);
        EXPECT_EQ(GameManager::getInstance().getSelectedStageID(), 601);
        EXPECT_EQ(battle->getStageData()->getBackgroundID(), 1);
        for (int index : {3, 5}) {
            EXPECT_EQ(chara(index)->getCharaID(), 36) << index;
            EXPECT_EQ(chara(index)->getHP(), 100) << index;
        }
        EXPECT_EQ(chara(4)->getCharaID(), 5);
        if (c.ownerType != 0) {
            EXPECT_EQ(chara(8)->getCharaID(), 7);
            EXPECT_EQ(chara(8)->getOwnerType(), c.helperType);
        } else {
            // Owner type 0 means that no helper was stored: the friend of the team stays in cell
            // 8.
            EXPECT_EQ(chara(8)->getCharaID(), 9);
        }
        // The resume keeps the stored data as it found it.
        EXPECT_EQ(stored("battle_resume_data2"), "");
    }
}

// Missing data gives zeros and does not leave the former values: area 6 is set first and must be
// overwritten. The missing owner type reads as 0 too, so the team's friend keeps cell 8.
TEST_F(BattleSceneFlowTest, ResumeWithoutAStoredSelectionReadsZeros) {
    GameManager::getInstance().setSelectedAreaID(6);
    ASSERT_NE(start(questOf({{1}}), BattleScene::StartMode::Resume), nullptr);
    EXPECT_EQ(GameManager::getInstance().getSelectedAreaID(), 0);
    EXPECT_EQ(GameManager::getInstance().getSelectedStageID(), 0);
    EXPECT_EQ(UserData::getInstance().getSelectedBattleTeamIndex(), 0);
    EXPECT_EQ(chara(8)->getCharaID(), 9);
}

// A quest of one wave begins with its last, so the warning shows right at the start. It silences
// the music (ID -1), and the boss music follows by the time the player's turn comes.
TEST_F(BattleSceneFlowTest, LastWaveShowsTheBossWarningAndPlaysTheBossMusic) {
    ASSERT_NE(start(questOf({{1}})), nullptr);
    // Of several matches the loop keeps the last one.
    ss::Player* warning = nullptr;
    for (engine::Node* child : battle->getChildren()) {
        auto* player = dynamic_cast<ss::Player*>(child);
        if (player != nullptr && player->getPlayAnimeName() == "ef020501")
            warning = player;
    }
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->getDataName(), "effects2");
    EXPECT_EQ(SoundManager::getInstance().getCurrentPlayMusicID(), -1);
    const Texts sounds = soundsPlayed();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "bt_m22.ogg"), sounds.end());
    ASSERT_TRUE(toReady());
    EXPECT_EQ(musicPlayed(), (Texts{"bg_s05.ogg", "bg_s06.ogg"}));
    EXPECT_EQ(battle->getChildByTag(BattleScene::kBackgroundTag)->getParent(), battle);
}

// The first wave of two is not the last: one banner, no change of music. The banner has no name to
// look up and is recognised by its type and the draw order 129 of its first child.
TEST_F(BattleSceneFlowTest, EarlierWavesShowTheBannerAndKeepTheMusic) {
    ASSERT_NE(start(), nullptr);
    int banners = 0;
    for (engine::Node* child : battle->getChildren()) {
        if (dynamic_cast<vlt::GroupSprite*>(child) != nullptr &&
            child->getChildren().at(0)->getGlobalZOrder() == 129)
            ++banners;
    }
    EXPECT_EQ(banners, 1);
    ASSERT_TRUE(toReady());
    EXPECT_EQ(musicPlayed(), Texts{"bg_s05.ogg"});
}

// Three enemies have to share the row: together they come to 600, and they stand from left to
// right in the order of the wave.
TEST_F(BattleSceneFlowTest, WideWaveIsScaledToTheRow) {
    ASSERT_NE(start(questOf({{1, 2, 3}})), nullptr);
    endAnimations();
    ASSERT_EQ(battle->getEnemyCount(), 3);
    float width = 0;
    for (int i = 0; i < 3; ++i)
        width += battle->getEnemy(i)->getSize().width;
    EXPECT_FLOAT_EQ(width, 600);
    EXPECT_LT(battle->getEnemy(0)->getSprite()->getPosition().x,
              battle->getEnemy(1)->getSprite()->getPosition().x);
}

TEST_F(BattleSceneFlowTest, HeavyHittersAndNaturesGetWarningMarks) {
    // The marks are found by their sprite frames, so the frames must be registered before the wave
    // is built.
    for (const char* frame : {"gf011303_01.png", "gf011304_04.png", "ui011505_01.png"})
        testing_support::addTestSpriteFrame(frame, engine::Size(40, 40), engine::Size(40, 40));
    // Party max HP 900: four fifths are 720.
    EnemyRow heavy{1};
    // The limit itself counts: 720 of 900 HP gets the mark, 719 does not. The light enemy guards
    // against a comparison that is off by one.
    heavy.st = 720;
    heavy.nature = 4;
    EnemyRow light{2};
    light.st = 719;
    EnemyRow plain{3};
    writeEnemies({heavy, light, plain});
    ASSERT_NE(start(questOf({{1, 2}, {3}})), nullptr);
    endAnimations();
    ASSERT_EQ(battle->getState(), State::FirstAttack);
    ASSERT_EQ(battle->getPanel().getMaxHP(), 900);
    runFrames(1);
    const auto heavyMarks = holdersOf("gf011303_01.png");
    const auto natureMarks = holdersOf("gf011304_04.png");
    ASSERT_EQ(heavyMarks.size(), 1u);
    ASSERT_EQ(natureMarks.size(), 1u);
    // An enemy with both marks shows them 80 apart, the heavy one above; the nature mark stays on
    // the enemy's own position.
    EXPECT_FLOAT_EQ(heavyMarks[0]->getPosition().y - natureMarks[0]->getPosition().y, 80);
    EXPECT_EQ(natureMarks[0]->getPosition(), battle->getEnemy(0)->getSprite()->getPosition());
    // The marks hold the opening for longer than 2.5 s and are gone when the player may act.
    runSeconds(2.5f);
    EXPECT_EQ(battle->getState(), State::FirstAttack);
    ASSERT_TRUE(waitFor(State::Ready));
    EXPECT_TRUE(holdersOf("gf011303_01.png").empty());
}

// Without marks there is nothing to wait for, so FirstAttack is left within three frames.
TEST_F(BattleSceneFlowTest, WaveWithoutMarksOpensAtOnce) {
    ASSERT_NE(start(), nullptr);
    endAnimations();
    runFrames(3);
    EXPECT_NE(battle->getState(), State::FirstAttack);
}

// The signature is valid at the start and fails only afterwards, so this reaches the second check,
// at the end of the walk. The battle then stays in Move without enemies.
TEST_F(BattleSceneFlowTest, FailedSignatureAtTheWalkEndBuildsNoWave) {
    ASSERT_NE(start(), nullptr);
    setSignatureValid(false);
    endAnimations();
    runFrames(10);
    EXPECT_EQ(battle->getState(), State::Move);
    EXPECT_EQ(battle->getEnemyCount(), 0);
}

TEST_F(BattleSceneFlowTest, LaterTurnsPassTheOpeningAtOnce) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    // Drops the snapshot of the first turn, so the one expected at the end belongs to the second.
    battle->saves.clear();
    // An ordinary enemy phase (no enemy's turn has come) ends with endTurn and FirstAttack,
    // which restores the party's colour and passes on to the next turn.
    battle->setState(State::EnemyAttack);
    ASSERT_TRUE(waitFor(State::FirstAttack));
    EXPECT_EQ(battle->getBattleTurn(), 2);
    EXPECT_TRUE(battle->getFirstAttackFlag());
    // Passing on is not immediate: one frame later the state is still FirstAttack.
    runFrames(1);
    EXPECT_EQ(battle->getState(), State::FirstAttack);
    ASSERT_TRUE(waitFor(State::Ready));
    EXPECT_EQ(battle->getBattleTurn(), 2);
    EXPECT_EQ(battle->saves, std::vector<int32_t>{1});
}

// Entering Ready saves or not depending on the state before it. A cancelled window or a released
// tap returns to a turn already saved, so no snapshot follows; the end of a stock skill saves kind
// 1 and a traced route kind 2.
TEST_F(BattleSceneFlowTest, SnapshotsFollowTheStateLeftBehind) {
    struct Case {
        const char* name;
        State before;
        State entered;
        std::vector<int32_t> saves;
    } cases[] = {
        {"a cancelled stock-skill window", State::StockSkillMenu, State::Ready, {}},
        {"a released tap", State::Touch, State::Ready, {}},
        {"the end of a stock skill", State::StockSkill, State::Ready, {1}},
        {"a traced route", State::Touch, State::PlayerAttack, {2}},
    };
    for (const bool tutorial : {false, true}) {
        ASSERT_NE(
            start(tutorial ? BattleScene::StartMode::Tutorial : BattleScene::StartMode::NewQuest),
            nullptr);
        battle->setTutorialStep(1);
        ASSERT_TRUE(toReady());
        for (const Case& c : cases) {
            battle->setState(c.before);
            // Entering the earlier state may save as well, so the list is emptied between the two
            // changes.
            battle->saves.clear();
            battle->setState(c.entered);
            // In the tutorial the same changes must save nothing, whatever the table says.
            EXPECT_EQ(battle->saves, tutorial ? std::vector<int32_t>{} : c.saves)
                << c.name << (tutorial ? " in the tutorial" : "");
        }
    }
}

TEST_F(BattleSceneFlowTest, RevivalHealsTheFullPartyAndStartsATurn) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    Panel& panel = battle->getPanel();
    // Damage equal to the maximum brings the HP to exactly 0, the state in which a revival begins.
    panel.damageHP(panel.getMaxHP());
    ASSERT_EQ(panel.getCurrentHP(), 0);
    battle->setState(State::Revive);
    // The charas are hidden on entering Revive, checked on the one in the middle. By Start all
    // nine must be visible again and back in their own cells, since later turns trace over them.
    EXPECT_FALSE(chara(4)->getSprite()->isVisible());
    ASSERT_TRUE(waitFor(State::Start));
    EXPECT_EQ(panel.getCurrentHP(), panel.getMaxHP());
    for (int index = 0; index < 9; ++index) {
        EXPECT_TRUE(chara(index)->getSprite()->isVisible()) << index;
        EXPECT_EQ(chara(index)->getSprite()->getPosition(), chara(index)->getLocalPosition())
            << index;
    }
    ASSERT_TRUE(waitFor(State::Ready));
}

// Two changes on either side of the limit: the party's has 2 turns, falls to 1 and stays, while
// the enemy's has 1, runs out and is removed.
TEST_F(BattleSceneFlowTest, EndTurnCountsTheTurnAndTheStatusChangesDown) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(toReady());
    Panel& panel = battle->getPanel();
    panel.addStatusChangeData(StatusChangeGroup(1), StatusChangeType(1), 2, 50, 0, false);
    Enemy* enemy = battle->getEnemy(0);
    enemy->addStatusChangeData(EnemyStatusChangeGroup::ST, EnemyStatusChangeType::Up, 1, 10, 0);
    enemy->setStatusChangeUpdateflag(true);
    battle->endTurn();
    EXPECT_EQ(battle->getBattleTurn(), 2);
    ASSERT_NE(panel.getStatusChangeData(StatusChangeGroup(1)), nullptr);
    EXPECT_EQ(panel.getStatusChangeData(StatusChangeGroup(1))->getTurn(), 1);
    EXPECT_EQ(enemy->getStatusChangeCount(), 0);
}

TEST_F(BattleSceneFlowTest, ReleaseEndsTheStoredBattleAndItsPacks) {
    ASSERT_NE(start(), nullptr);
    ss::ResourceManager* packs = ss::ResourceManager::getInstance();
    // Without this check the test would also pass if the pack had never been loaded.
    ASSERT_TRUE(packs->isDataKeyExists("bg0101"));
    // Release writes version 0, so the battle is no longer there to resume, and unloads the
    // stage's background pack as well as both effect packs.
    battle->release();
    EXPECT_EQ(
        EncryptedUserDefault::getInstance().getIntegerForKey("battle_resume_data_version", -1), 0);
    for (const char* pack : {"effects2", "effects3", "bg0101"})
        EXPECT_FALSE(packs->isDataKeyExists(pack)) << pack;
}

}  // namespace

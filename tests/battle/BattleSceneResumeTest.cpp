/*
 * Checks that a battle can be left and taken up again from its stored snapshot. One group of tests
 * plays to a point, lets the battle save, swaps the scene away and starts in resume mode; the
 * other writes a selection and a snapshot text by hand and starts from those. Both go through the
 * same stored entries, battle_resume_data3 and battle_resume_data4, which therefore have to be in
 * place before the start. Partial and damaged snapshots show which members are taken, which are
 * dropped, and when the battle begins from its first wave instead.
 */
#include "BattleSceneTest.h"

#include "engine/Scene.h"
#include "engine/ss/Player.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using State = BattleScene::State;
using Texts = std::vector<std::string>;
using Cells = std::vector<CellPosition>;

// Battles of two waves (enemy rows 1 and 2, then row 3) that store their snapshots.
class BattleSceneResumeTest : public BattleSceneTest {
protected:
    // Two waves, numbered 0 and 1 in the snapshots: the first has two enemies, the second one. The
    // tests tell the waves apart by this enemy count and by the music.
    const Json quest = questOf({{1, 2}, {3}});

    bool startNew() {
        if (start(quest) == nullptr)
            return false;
        // Has to be set before toReady(), so that the saves made on the way to the ready state are
        // stored as well.
        battle->storeSnapshots = true;
        return toReady();
    }
    // Leaves the running battle behind, as a restart of the app would, and resumes it.
    bool resume() {
        // An empty scene takes the battle's place, so the resumed one cannot lean on state kept in
        // the old scene. The pointer is cleared because the battle it named is no longer the
        // running one, and the audio log so that musicPlayed() reports the resume alone.
        runScene(engine::Scene::create());
        battle = nullptr;
        engine::AudioEngine::clearCallLog();
        return start(quest, BattleScene::StartMode::Resume) != nullptr;
    }
    // A resume of the snapshot text for the stored selection of stage 601.
    bool resumeFrom(const std::string& snapshot) {
        // The selection is an entry of its own beside the snapshot: it names the area, stage, team
        // and helper, while battle_resume_data4 holds the state of the battle itself.
        store("battle_resume_data3",
              Json(Json::object{{"selected_area_id", 6},
                                {"selected_stage_id", 601},
                                {"selected_battle_team", 0},
                                {"helper_owner_type", 1},
                                {"helper_json_data",
                                 Json::object{{"id", 11}, {"chara_id", 9}, {"user_id", 777}}}})
                  .dump());
        store("battle_resume_data4", snapshot);
        return start(quest, BattleScene::StartMode::Resume) != nullptr;
    }
    // The parse error is dropped on purpose of the checks: an unreadable text gives a null value,
    // whose members are null too, so a caller's comparison fails instead of the parse.
    static Json storedSnapshot() {
        std::string error;
        return Json::parse(stored("battle_resume_data4"), error);
    }
    // Builds the route in the form the snapshot stores it, one object with x and y per cell. Cells
    // off the board can be written too, which the replay case with (3, 0) and (0, -1) relies on.
    static Json cells(const Cells& route) {
        Json::array list;
        for (const CellPosition& cell : route)
            list.push_back(Json::object{{"x", cell.x}, {"y", cell.y}});
        return list;
    }
    // Cell 1 is left without cursors, so the route ends as soon as it is entered and the attack
    // begins with the finger still down.
    void traceLeaderAndRight() {
        setCursors(0, {{BattleChara::RIGHT, BattleChara::NORMAL}});
        setCursors(1, {});
        traceWithoutRelease({0, 1});
    }
    // Both conditions are needed, as a cursor that has been used up can still report its former
    // type.
    bool hasCursor(int index, BattleChara::Direction direction,
                   BattleChara::CursorType type = BattleChara::NORMAL) const {
        BattleChara::CursorData* cursor = chara(index)->getCursorData(direction);
        return cursor->getExists() && cursor->getCursorType() == type;
    }
};

TEST_F(BattleSceneResumeTest, PlayerTurnComesBackAsItWasSaved) {
    ASSERT_TRUE(startNew());
    GameManager& game = GameManager::getInstance();
    Panel& panel = battle->getPanel();
    chara(4)->setCurrentStockSkillCount(3);
    chara(4)->setStockSkillEffectAvailable(true);
    setCursors(4, {{BattleChara::UP, BattleChara::CRITICAL},
                   {BattleChara::DOWN_LEFT, BattleChara::LASTING_TWICE}});
    chara(2)->addStatusChangeData(BattleCharaStatusChangeGroup::STUp, 2, 150);
    // Items are stored row by row, index = x + 2 * y. (1, 0) lands at index 1 and (1, 1) at index
    // 3, which gives the array 0, 2, 0, 11 expected below, with 0 for an empty place.
    panel.setItem(1, 0, BattleItem::CureL);
    panel.setItem(1, 1, BattleItem::BombS);
    panel.addStatusChangeData(StatusChangeGroup::Guard, StatusChangeType::GuardElement, 3, 50, 2,
                              false);
    panel.resumeHP(432);
    battle->getEnemy(0)->setRemainingTurn(4);
    battle->getEnemy(0)->addStatusChangeData(EnemyStatusChangeGroup::DF,
                                             EnemyStatusChangeType::Down, 2, 30, 0);
    battle->getEnemy(1)->setCurrentHP(123);
    battle->setManualTarget(1);
    // Twelve distinct rarities let the check after the resume cover both the number of drops and
    // their order: the entry at index 11 has to be 12.
    for (int32_t rarity = 1; rarity <= 12; ++rarity)
        game.addBattleMonsterRarity(rarity);
    game.setBattleCoin(1234);
    battle->save(1);

    const Json snapshot = storedSnapshot();
    EXPECT_EQ(snapshot["resume_type"], Json(1));
    EXPECT_EQ(snapshot["panel"]["item"], Json(Json::array{0, 2, 0, 11}));
    // All nine charas are written, and for each of them all eight directions, whether or not a
    // cursor exists there. A direction is known by its place in the array.
    EXPECT_EQ(snapshot["panel"]["battle_chara"].array_items().size(), 9u);
    EXPECT_EQ(snapshot["panel"]["battle_chara"][4]["cursor"].array_items().size(), 8u);
    EXPECT_EQ(snapshot["enemy"].array_items().size(), 2u);
    EXPECT_EQ(snapshot["player"]["route"], Json(Json::array{}));

    ASSERT_TRUE(resume());
    EXPECT_EQ(battle->getState(), State::Ready);
    EXPECT_EQ(musicPlayed(), Texts{"bg_s05.ogg"});
    EXPECT_EQ(battle->getBattleNumber(), 0);
    EXPECT_EQ(battle->getBattleTurn(), 1);
    // The panel is fetched from the battle again, since the reference taken at the top belongs to
    // the battle that was left. The game reference can stay in use because it names the shared
    // instance.
    EXPECT_EQ(battle->getPanel().getCurrentHP(), 432);
    EXPECT_EQ(chara(4)->getCurrentStockSkillCount(), 3);
    EXPECT_TRUE(chara(4)->getStockSkillEffectAvailable());
    EXPECT_TRUE(hasCursor(4, BattleChara::UP, BattleChara::CRITICAL));
    EXPECT_TRUE(hasCursor(4, BattleChara::DOWN_LEFT, BattleChara::LASTING_TWICE));
    EXPECT_EQ(chara(4)->getCursorCount(), 2);
    ASSERT_EQ(chara(2)->getStatusChangeCount(), 1);
    EXPECT_EQ(chara(2)->getStatusChangeData(0)->getRate(), 150);
    EXPECT_EQ(battle->getPanel().getItem(1, 0), BattleItem::CureL);
    EXPECT_EQ(battle->getPanel().getItem(1, 1), BattleItem::BombS);
    EXPECT_EQ(battle->getPanel().getItem(0, 0), BattleItem::None);
    ASSERT_EQ(battle->getPanel().getStatusChangeCount(), 1);
    EXPECT_EQ(battle->getPanel().getStatusChangeData(0)->getOption(), 2);
    ASSERT_EQ(battle->getEnemyCount(), 2);
    EXPECT_EQ(battle->getEnemy(0)->getRemainingTurn(), 4);
    ASSERT_EQ(battle->getEnemy(0)->getStatusChangeCount(), 1);
    EXPECT_EQ(battle->getEnemy(0)->getStatusChangeData(0)->getRate(), 30);
    EXPECT_EQ(battle->getEnemy(1)->getCurrentHP(), 123);
    EXPECT_EQ(battle->getManualTarget(), 1);
    EXPECT_NE(battle->getChildByTag(BattleScene::kManualTargetTag), nullptr);
    // Exactly 12 also rules out that the stored drops were appended to those the manager already
    // held, which would make 24.
    ASSERT_EQ(game.getBattleMonsterRarityCount(), 12);
    EXPECT_EQ(game.getBattleMonsterRarity(11), 12);
    EXPECT_EQ(game.getBattleCoin(), 1234);
    // The header's counters show them: twelve drops and the coins.
    engine::Node* header = battle->getChildByTag(BattleScene::kHeaderTag);
    ASSERT_NE(header, nullptr);
    // Each counter has one child per digit here: 12 drops make two, 1234 coins make four.
    EXPECT_EQ(header->getChildByTag(BattleScene::kDropCounterTag)->getChildrenCount(), 2u);
    EXPECT_EQ(header->getChildByTag(BattleScene::kCoinCounterTag)->getChildrenCount(), 4u);
    // Resuming writes no snapshot of its own.
    EXPECT_TRUE(battle->saves.empty());
}

TEST_F(BattleSceneResumeTest, TracedRouteIsReplayedAfterARestart) {
    ASSERT_TRUE(startNew());
    traceLeaderAndRight();
    ASSERT_EQ(battle->getState(), State::PlayerAttack);
    // The route is already in storage when the attack starts, so a restart during the attack can
    // play the same cells again.
    EXPECT_EQ(storedSnapshot()["player"]["route"], cells({{0, 0}, {1, 0}}));

    ASSERT_TRUE(resume());
    EXPECT_EQ(battle->getState(), State::PlayerAttack);
    EXPECT_EQ(battle->getRouteList(), (Cells{{0, 0}, {1, 0}}));
    EXPECT_FALSE(battle->getMagicSquareFlag());
    // The sum over both enemies is compared, so the check holds whichever of them the attack hits.
    // It is read before finishAttack(), as the replayed attack has yet to do its damage.
    const int32_t hp = battle->getEnemy(0)->getCurrentHP() + battle->getEnemy(1)->getCurrentHP();
    ASSERT_TRUE(finishAttack());
    EXPECT_LT(battle->getEnemy(0)->getCurrentHP() + battle->getEnemy(1)->getCurrentHP(), hp);
}

TEST_F(BattleSceneResumeTest, StoredTypeAndWaveChooseHowTheBattleGoesOn) {
    struct Case {
        const char* name;
        int type;
        Json route;
        State state;
    };
    // Type 1 returns to the player's turn, 2 replays the stored route and 3 leads to the revival.
    // In the third case x = 3 and y = -1 both lie off the three-by-three board, so no cell of the
    // route is left and the battle waits in Ready instead of attacking.
    const Case cases[] = {
        {"player turn", 1, Json::array{}, State::Ready},
        {"replay", 2, cells({{0, 0}, {1, 1}, {2, 2}}), State::PlayerAttack},
        {"replay of cells off the board only", 2, cells({{3, 0}, {0, -1}}), State::Ready},
        {"after a continue", 3, Json::array{}, State::Revive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json snapshot = Json::object{
            {"resume_type", c.type},
            {"battle", Json::object{{"battle_number", 1}, {"battle_turn", 4}, {"coin", 9}}},
            {"player", Json::object{{"route", c.route}, {"magic_square", true}}},
            {"log", Json::object{{"total_attack_count", 5},
                                 {"total_chain_count", 14},
                                 {"max_chain_count", 4},
                                 {"total_stock_skill_count", 2},
                                 {"total_finish_skill_count", 1},
                                 {"total_magic_square_count", 1},
                                 {"damage_flag", true}}}};
        // Each case starts another battle, so the log is emptied first; otherwise the music of the
        // earlier cases would count too.
        engine::AudioEngine::clearCallLog();
        ASSERT_TRUE(resumeFrom(snapshot.dump()));
        EXPECT_EQ(battle->getState(), c.state);
        // The last wave: its enemy and the boss music.
        EXPECT_EQ(battle->getBattleNumber(), 1);
        EXPECT_EQ(battle->getEnemyCount(), 1);
        EXPECT_EQ(musicPlayed(), Texts{"bg_s06.ogg"});
        EXPECT_EQ(battle->getBattleTurn(), 4);
        // A replayed attack counts itself again, as the stored counters precede it.
        const bool replay = c.state == State::PlayerAttack;
        // The replayed route has three cells, which takes the chain total from 14 to 17 and the
        // attacks from 5 to 6. The longest chain stays at 4, since 3 does not beat it. In the
        // other states the stored values come back unchanged.
        EXPECT_EQ(battle->getTotalAttackCount(), replay ? 6 : 5);
        EXPECT_EQ(battle->getTotalChainCount(), replay ? 17 : 14);
        EXPECT_EQ(battle->getMaxChainCount(), 4);
        EXPECT_EQ(battle->getTotalStockSkillCount(), 2);
        EXPECT_EQ(battle->getTotalFinishSkillCount(), 1);
        // The stored square is not counted again by the replay, although its flag is set.
        EXPECT_EQ(battle->getTotalMagicSquareCount(), 1);
        EXPECT_TRUE(battle->getDamageFlag());
        EXPECT_EQ(GameManager::getInstance().getBattleCoin(), 9);
        if (c.state == State::PlayerAttack) {
            EXPECT_EQ(battle->getRouteList(), (Cells{{0, 0}, {1, 1}, {2, 2}}));
            EXPECT_TRUE(battle->getMagicSquareFlag());
        }
    }
}

TEST_F(BattleSceneResumeTest, BackgroundIsStillOrLoopingAsTheStageHasIt) {
    struct Case {
        const char* loop;
        std::string animation;
        bool playing;
    };
    for (const Case& c : {Case{"0", "bg0101", false}, Case{"1", "bg0102", true}}) {
        SCOPED_TRACE(c.loop);
        // The master table is rewritten before each start, so the battle finds the loop value of
        // the current case: 0 gives bg0101 standing still, 1 gives bg0102 playing.
        writeMaster("bg_data.tsv", std::string("bgID\tloop\n1\t") + c.loop + "\n");
        ASSERT_TRUE(resumeFrom(R"({"resume_type": 1})"));
        auto* background =
            dynamic_cast<ss::Player*>(battle->getChildByTag(BattleScene::kBackgroundTag));
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getPlayAnimeName(), c.animation);
        EXPECT_EQ(background->isPlaying(), c.playing);
    }
}

TEST_F(BattleSceneResumeTest, AStoredHelperGoesOnlyIntoAFriendCell) {
    // The stored selection names a helper with chara 9, but this team offers no friend cell for
    // it. The leader therefore has to remain the player's own chara 1, both in the team data and
    // on the board.
    setTeamWithoutFriendCell(defaultTeam());
    ASSERT_TRUE(resumeFrom(R"({"resume_type": 1})"));
    const TeamData* team = UserData::getInstance().getSelectedBattleTeam();
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->getChara(0)->getCharaID(), 1);
    EXPECT_EQ(team->getChara(0)->getOwnerType(), CharaOwnerType::Player);
    EXPECT_EQ(chara(0)->getCharaID(), 1);
    EXPECT_EQ(chara(0)->getType(), TeamData::Type::Leader);
}

TEST_F(BattleSceneResumeTest, DamagedSnapshotsResumeWithWhatHolds) {
    // The place in the array is the direction, starting at right and going round by way of up. On
    // the top-left cell just right, down and down-right have neighbours, so three of these nine
    // entries can survive there.
    const Json nineCursors =
        Json::array{Json::object{{"exists", true}, {"cursor_type", 9}},  // right: unknown type
                    Json::object{{"exists", false}},                     // up-right
                    Json::object{{"exists", true}},                      // up: off the board
                    Json::object{{"exists", true}, {"cursor_type", 1}},  // up-left: off the board
                    Json::object{{"exists", true}},                      // left: off the board
                    Json::object{{"exists", true}},                      // down-left: off the board
                    Json::object{{"exists", true}, {"cursor_type", 3}},  // down
                    Json::object{{"exists", true}},                      // down-right
                    Json::object{{"exists", true}}};                     // a ninth direction
    // More charas than the nine cells and, below, more enemies than the wave's two: surplus
    // entries have to be ignored rather than read past the end.
    Json::array twelveCharas(
        12, Json::object{{"current_stock_skill_count", 2},
                         {"cursor", nineCursors},
                         {"status_change", Json::array{Json::object{{"group", 5}, {"turn", 2}}}}});
    Json::array fiveEnemies(5, Json::object{{"current_hp", 50}, {"action_set", 7}});

    struct Case {
        const char* name;
        std::string snapshot;
        State state;
        // Runs after the resume and reads battle at that moment. That matters because resumeFrom()
        // starts another battle for each case, so a pointer captured while the table is built
        // would be out of date.
        std::function<void()> check;
    };
    // State tells the two outcomes apart. Move means the snapshot as a whole was refused and the
    // battle walks into its first wave; Ready means the snapshot was accepted and its unusable
    // members were passed over one by one.
    const Case cases[] = {
        {"missing", "", State::Move, [] {}},
        {"unreadable", "{\"resume_type\": 1, ", State::Move, [] {}},
        {"unknown resume type", R"({"resume_type": 7, "battle": {"battle_number": 1}})",
         State::Move, [this] { EXPECT_EQ(battle->getBattleNumber(), 0); }},
        {"negative resume type", R"({"resume_type": -1})", State::Move, [] {}},
        {"wave the quest lacks", R"({"resume_type": 1, "battle": {"battle_number": 2}})",
         State::Move, [] { EXPECT_EQ(musicPlayed(), Texts{"bg_s05.ogg"}); }},
        {"type only", R"({"resume_type": 1})", State::Ready,
         [this] {
             EXPECT_EQ(battle->getPanel().getCurrentHP(), 900);
             EXPECT_EQ(battle->getEnemyCount(), 2);
             EXPECT_EQ(battle->getManualTarget(), -1);
         }},
        {"members of the wrong kind",
         R"({"resume_type": 1, "battle": "x", "panel": [1, 2], "enemy": {"a": 1},)"
         R"( "player": 3, "log": [true]})",
         State::Ready, [this] { EXPECT_EQ(battle->getPanel().getCurrentHP(), 900); }},
        {"oversized arrays",
         Json(Json::object{
                  {"resume_type", 1},
                  {"battle", Json::object{{"manual_target", 7}}},
                  {"panel", Json::object{{"battle_chara", twelveCharas},
                                         {"item", Json::array{99, 1, -3, 14, 2, 2}},
                                         {"status_change",
                                          Json::array{Json::object{{"group", 9}, {"type", 1}},
                                                      Json::object{{"group", 1}, {"type", 0}}}}}},
                  {"enemy", fiveEnemies}})
             .dump(),
         State::Ready,
         [this] {
             // Target 7 names no enemy in a wave of two, so it becomes -1, the value for no
             // target.
             EXPECT_EQ(battle->getManualTarget(), -1);
             EXPECT_EQ(chara(8)->getCurrentStockSkillCount(), 2);
             // The top-left cell keeps only its cursors to neighbours on the board.
             EXPECT_TRUE(hasCursor(0, BattleChara::RIGHT, BattleChara::NORMAL));
             EXPECT_TRUE(hasCursor(0, BattleChara::DOWN, BattleChara::LASTING_TWICE));
             EXPECT_TRUE(hasCursor(0, BattleChara::DOWN_RIGHT));
             EXPECT_EQ(chara(0)->getCursorCount(), 3);
             EXPECT_EQ(chara(0)->getStatusChangeCount(), 0);
             const Panel& panel = battle->getPanel();
             // Of the six stored items the first four have a place. 99 and -3 are no items and
             // leave theirs empty, 1 and 14 are taken, and the two trailing entries are ignored.
             EXPECT_EQ(panel.getItem(0, 0), BattleItem::None);
             EXPECT_EQ(panel.getItem(1, 0), BattleItem::CureS);
             EXPECT_EQ(panel.getItem(0, 1), BattleItem::None);
             EXPECT_EQ(panel.getItem(1, 1), BattleItem::SirenaL);
             EXPECT_EQ(panel.getStatusChangeCount(), 0);
             // An ASSERT in a lambda leaves just the lambda, so a failure here skips the two HP
             // checks but not the remaining cases.
             ASSERT_EQ(battle->getEnemyCount(), 2);
             EXPECT_EQ(battle->getEnemy(0)->getCurrentHP(), 50);
             EXPECT_EQ(battle->getEnemy(1)->getCurrentHP(), 50);
         }},
        {"negative target", R"({"resume_type": 1, "battle": {"manual_target": -5}})", State::Ready,
         [this] { EXPECT_EQ(battle->getChildByTag(BattleScene::kManualTargetTag), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AudioEngine::clearCallLog();
        ASSERT_TRUE(resumeFrom(c.snapshot));
        EXPECT_EQ(battle->getState(), c.state);
        c.check();
    }
}

}  // namespace

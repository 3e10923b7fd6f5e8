#pragma once

#include "app/GameManager.h"
#include "battle/BattleChara.h"
#include "battle/BattleScene.h"
#include "battle/Enemy.h"
#include "data/AreaList.h"
#include "data/AreaNameList.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/FriendData.h"
#include "data/GuestData.h"
#include "data/SkillLists.h"
#include "data/StageNameList.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/AudioEngine.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "framework/LocalizeString.h"
#include "framework/Math.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A battle scene that records its snapshots (and stores them too when storeSnapshots is set)
// and the cursor revivals asked of the board, and answers the revivals at once (or, when
// revivesCursors is set, gives the cursors back as the battle does).
class RecordingBattle : public BattleScene {
public:
    static RecordingBattle* create(const json11::Json& quest, int32_t mode) {
        auto* battle = new RecordingBattle();
        return engine::finishCreate(battle, battle->init(quest, mode));
    }
    using BattleScene::setBattleNumber;
    using BattleScene::setTutorialStep;
    void save(int32_t type) override {
        saves.push_back(type);
        if (storeSnapshots)
            BattleScene::save(type);
    }
    void reviveCursor(const std::function<void()>& callback, ReviceCursorType kind,
                      bool playSound) override {
        revives.push_back(std::to_string(kind) + (playSound ? " sound" : ""));
        if (revivesCursors)
            BattleScene::reviveCursor(callback, kind, playSound);
        else if (callback)
            callback();
    }

    std::vector<int32_t> saves;
    std::vector<std::string> revives;
    bool storeSnapshots = false;
    bool revivesCursors = false;
};

// A battle on the screen fixture: stage 601 of area 6 with background 1 (music 5, boss music 6),
// enemy rows 1 to 3 of chara 50, and battle team 0 of charas 1 to 9 (element 1, 100 HP each, two
// cursors, no critical rate) with the leader in cell 0 and a friend's chara 9 in cell 8.
class BattleSceneTest : public testing_support::ScreenTest {
protected:
    using Json = json11::Json;

    // A stage enemy row ("quest_data.tsv").
    struct EnemyRow {
        int32_t id = 1;
        int32_t hp = 500;
        int32_t st = 10;
        int32_t attackTurn = 2;
        int32_t initialTurn = 2;
        int32_t nature = 0;
        int32_t coin = 0;
    };
    // One chara of the team by board index; charaID 0 leaves the cell empty.
    struct Member {
        int32_t charaID;
        int32_t leaderSkillID = 0;
        int32_t stockSkillID = 0;
        int32_t st = 10;
        int32_t element = 1;
        int32_t chainSkillID = 0;
        int32_t chainCount = 0;
        int32_t tribe = 1;
    };

    void SetUp() override {
        ScreenTest::SetUp();
        writeMaster("ss_animation_lengths.tsv",
                    "bg0101\tbg0101\t60\t30\nbg0101\tbg0102\t60\t30\n"
                    "effects2\tef020501\t30\t30\n");
        writeMaster("localize_ja.txt",
                    "\"ok\" = \"OK\";\n\"yes\" = \"はい\";\n\"no\" = \"いいえ\";\n"
                    "\"battle/window/retire\" = \"リタイア\";\n"
                    "\"battle/window/resume\" = \"バトルに戻る\";\n"
                    "\"battle/window/retire/title\" = \"リタイア\";\n"
                    "\"battle/window/retire/message\" = \"リタイアしますか？\";\n"
                    "\"battle/tutorial/1/title\" = \"ルートをなぞろう\";\n"
                    "\"battle/tutorial/1/message\" = \"リーダーから指でなぞります\";\n"
                    "\"battle/tutorial/2/title\" = \"アイテム\";\n"
                    "\"battle/tutorial/2/message\" = \"ななめに通ると使えます\";\n"
                    "\"battle/tutorial/3/title\" = \"フィニッシュ\";\n"
                    "\"battle/tutorial/3/message\" = \"リーダーで終わろう\";\n"
                    "\"battle/window/revive/title\" = \"復活\";\n"
                    "\"battle/window/revive/message\" = \"ジェム%d個から100個で復活\";\n"
                    "\"gem_is_not_enough\" = \"ジェム不足\";\n"
                    "\"battle/window/gem_is_not_enough/title\" = \"ショップへ行きますか？\";\n");
        vlt::LocalizeString::getInstance()->load();
        writeMaster("stage_data.tsv",
                    "stageID\tstageNameID\tareaID\tbgID\tbgmID\tbossbgmID\n601\t3\t6\t1\t5\t6\n");
        writeMaster("stage_name.tsv", "stageNameID\tstageName\n3\t森の道\n");
        writeMaster("area_data.tsv", "areaID\tareaNameID\ticonID\n6\t2\t12\n");
        writeMaster("area_name.tsv", "areaNameID\tareaName\n2\t始まりの森\n");
        writeMaster("bg_data.tsv", "bgID\tloop\n1\t0\n");
        AreaList::getInstance().load();
        AreaNameList::getInstance().load();
        StageNameList::getInstance().load();
        // Enemy pictures are 250 wide: two stand side by side, three are scaled down.
        writeMaster("ch0000050.imgcut", "cut\n250x200\nversion\n1\n0,0,250,200\n");
        writeEnemies({EnemyRow{1}, EnemyRow{2}, EnemyRow{3}});
        writeLeaderSkills("");
        GameManager::getInstance().setSelectedAreaID(6);
        GameManager::getInstance().setSelectedStageID(601);
        vlt::Singleton<vlt::Math>::getInstance().seed(11);
        setTeam(defaultTeam());
    }
    void TearDown() override {
        vlt::Math& math = vlt::Singleton<vlt::Math>::getInstance();
        while (math.scriptedDrawsLeft() > 0)
            math.rand(0, 0);
        // The menu a battle ends in may leave requests queued; the next test starts without.
        GameManager& game = GameManager::getInstance();
        while (!game.getAPIName().empty())
            game.nextRequest();
        ScreenTest::TearDown();
    }

    static std::vector<Member> defaultTeam() {
        std::vector<Member> team;
        for (int32_t id = 1; id <= 9; ++id)
            team.push_back(Member{id});
        return team;
    }

    void writeEnemies(const std::vector<EnemyRow>& rows) {
        std::string text =
            "dataID\thp\tst\tdf\tattackTurn\tinitialTurn\tactionID\tnature\tgetCoin\tserifID\t"
            "charaID\n";
        for (const EnemyRow& row : rows)
            text += std::to_string(row.id) + "\t" + std::to_string(row.hp) + "\t" +
                    std::to_string(row.st) + "\t0\t" + std::to_string(row.attackTurn) + "\t" +
                    std::to_string(row.initialTurn) + "\t0\t" + std::to_string(row.nature) + "\t" +
                    std::to_string(row.coin) + "\t0\t50\n";
        writeMaster("quest_data.tsv", text);
    }
    // Leader skills 1 to 3 are empty unless the rows give them.
    void writeLeaderSkills(const std::string& rows) {
        writeMaster(
            "l_skill_data.tsv",
            "lSkillID\tlSkillNameID\tlSkillFuncID\toption1\toption2\toption3\toption4\n" + rows);
        LeaderSkillList::getInstance().load();
    }
    // The charas of the board (ids 1 to 9, 21 and 36) and the enemy chara 50.
    void writeCharas(const std::vector<Member>& members) {
        std::string text =
            "charaID\timageID\telement\ttribe\tmaxLv\tminHP\tmaxHP\tminST\tmaxST\tcriticalRate\t"
            "cursorCount\tcSkillID\tchainCount\tsSkillID\tlSkillID\n";
        auto row = [&text](const Member& m) {
            auto field = [](int32_t value) { return std::to_string(value) + "\t"; };
            text += field(m.charaID) + field(m.charaID) + field(m.element) + field(m.tribe) +
                    "1\t100\t100\t" + field(m.st) + field(m.st) + "0\t2\t" + field(m.chainSkillID) +
                    field(m.chainCount) + field(m.stockSkillID) + std::to_string(m.leaderSkillID) +
                    "\n";
        };
        for (const Member& member : members) {
            if (member.charaID != 0)
                row(member);
        }
        for (int32_t id : {21, 36, 50})
            row(Member{id});
        writeMaster("chara_data.tsv", text);
    }

    static CharaData* loaded(CharaData* chara) {
        CharaDataLoader::load({chara->getCharaID()},
                              [chara](int32_t, const MasterTsvRow& row) { chara->load(row); });
        return chara;
    }
    // Battle team 0 of the members by board index, the leader in cell 0 and the friend cell 8,
    // whose chara is a friend's (or a guest's) record.
    TeamData* setTeam(const std::vector<Member>& members,
                      CharaOwnerType helper = CharaOwnerType::Friend) {
        writeCharas(members);
        UserData& user = UserData::getInstance();
        std::string error;
        user.updateTeamList(Json::parse(
            R"({"result": {"team_info": {"using_team": 0, "data": [{"team_id": 0, "id": )"
            R"([-1, -1, -1, -1, -1, -1, -1, -1, -1], "leader_pos": 0, "friend_pos": 8}]}}})",
            error));
        user.setSelectedBattleTeamIndex(0);
        TeamData* team = user.getTeam(0);
        for (int i = 0; i < 9; ++i) {
            const int32_t id = members[static_cast<size_t>(i)].charaID;
            if (id == 0)
                continue;
            const CellPosition cell(i);
            if (i == 8) {
                const Json json = Json::object{{"id", 11}, {"chara_id", id}, {"user_id", 777}};
                team->setChara(cell, loaded(helper == CharaOwnerType::Guest
                                                ? static_cast<CharaData*>(GuestData::create(json))
                                                : FriendData::create(json)));
                continue;
            }
            team->setChara(cell, loaded(CharaData::create(Json::object{{"chara_id", id}})));
            team->setType(cell, i == 0 ? TeamData::Type::Leader : TeamData::Type::Member);
        }
        return team;
    }

    // As setTeam, but cell 8 holds the player's own chara as a member: no cell is the friend's.
    TeamData* setTeamWithoutFriendCell(const std::vector<Member>& members) {
        TeamData* team = setTeam(members);
        const CellPosition last(8);
        team->setChara(last, loaded(CharaData::create(
                                 Json::object{{"chara_id", members.at(8).charaID}})));
        team->setType(last, TeamData::Type::Member);
        return team;
    }

    // A quest answer of waves of enemy rows.
    static Json questOf(const std::vector<std::vector<int>>& waves) {
        Json::array data;
        for (const auto& wave : waves) {
            Json::array enemies;
            for (int id : wave)
                enemies.emplace_back(id);
            data.push_back(Json::object{{"enemy", enemies}, {"drop_type", -1}});
        }
        return Json::object{{"result_code", 0},
                            {"result", Json::object{{"quest_info", Json::object{{"data", data}}}}}};
    }

    // Runs a battle of the quest and start mode and lets its pictures load; null (and a failed
    // test) when it does not build.
    RecordingBattle* start(const Json& quest, int32_t mode = BattleScene::StartMode::NewQuest) {
        engine::Scene* scene = engine::Scene::create();
        battle = RecordingBattle::create(quest, mode);
        if (battle == nullptr) {
            ADD_FAILURE() << "the battle did not start";
            return nullptr;
        }
        scene->addChild(battle);
        runScene(scene);
        if (!runUntil([this] { return battle->getState() != BattleScene::State::None; },
                      "the battle's first state"))
            return nullptr;
        return battle;
    }
    RecordingBattle* start(int32_t mode = BattleScene::StartMode::NewQuest) {
        return start(questOf({{1, 2}, {3}}), mode);
    }
    // Ends the walk and waits for the player's turn.
    bool toReady() {
        endAnimations();
        return waitFor(BattleScene::State::Ready);
    }
    // A battle in the player's first turn whose enemies both attack in the next enemy phase.
    bool readyWithAttackers() {
        if (start() == nullptr || !toReady())
            return false;
        for (int i = 0; i < battle->getEnemyCount(); ++i)
            battle->getEnemy(i)->setRemainingTurn(1);
        return true;
    }
    bool waitFor(BattleScene::State state) {
        return runUntil([this, state] { return battle->getState() == state; },
                        "state " + std::to_string(static_cast<int>(state)));
    }

    BattleChara* chara(int index) const { return battle->getPanel().getChara(CellPosition(index)); }
    // A point on the chara's body away from its element icon, and the icon's centre.
    engine::Vec2 bodyOf(int index) const {
        return chara(index)->getSprite()->convertToWorldSpaceAR(engine::Vec2::ZERO) +
               engine::Vec2(0, -40);
    }
    engine::Vec2 iconOf(int index) const {
        return chara(index)->getElementIconSprite()->convertToWorldSpaceAR(engine::Vec2::ZERO);
    }

    using Cursor = std::pair<BattleChara::Direction, BattleChara::CursorType>;
    // Gives the chara exactly these cursors.
    void setCursors(int index, const std::vector<Cursor>& cursors) const {
        BattleChara* c = chara(index);
        c->removeCursor();
        for (const Cursor& cursor : cursors) {
            c->addCursor(cursor.first);
            c->getCursorData(cursor.first)->setCursorType(cursor.second);
        }
        c->updateCursorSprite();
    }
    // Cursors for the route 0 1 2 4 3 6, whose fifth step gives a cursor back to cell 6, a
    // corner whose only free way leads to 7, and on from 7 to 8, which has none. As they stand,
    // the cursors end every route at 6: nothing leads to 7.
    void setCursorsPastTheFifthStep() const {
        using C = BattleChara;
        setCursors(0, {{C::RIGHT, C::NORMAL}});
        setCursors(1, {{C::RIGHT, C::NORMAL}});
        setCursors(2, {{C::DOWN_LEFT, C::NORMAL}});
        setCursors(4, {{C::LEFT, C::NORMAL}});
        setCursors(3, {{C::DOWN, C::NORMAL}});
        setCursors(6, {{C::UP, C::NORMAL}, {C::UP_RIGHT, C::NORMAL}});
        setCursors(7, {{C::RIGHT, C::NORMAL}});
        setCursors(5, {});
        setCursors(8, {});
    }
    // Puts the finger on the first cell's chara and moves it over the others, without lifting.
    void traceWithoutRelease(const std::vector<int>& cells) {
        touchBegan(bodyOf(cells.front()));
        for (size_t i = 1; i < cells.size(); ++i)
            touchMoved(bodyOf(cells[i]));
    }
    // Traces the cells and lifts the finger on the last one.
    void trace(const std::vector<int>& cells) {
        traceWithoutRelease(cells);
        touchEnded(bodyOf(cells.back()));
    }
    // Lets the animations of a running attack end until the battle leaves the state.
    bool finishAttack(BattleScene::State attackState = BattleScene::State::PlayerAttack) {
        return runUntil(
            [this, attackState] {
                endAnimations();
                return battle->getState() != attackState;
            },
            "the end of the attack");
    }
    // Whether the sound effect has been played since the test began, and how often.
    static int timesPlayed(const std::string& id) {
        int times = 0;
        for (const std::string& file : soundsPlayed())
            times += file == id + ".ogg" ? 1 : 0;
        return times;
    }

    // The music started since the test began (file names), oldest first.
    static std::vector<std::string> musicPlayed() {
        std::vector<std::string> files;
        for (const engine::AudioCall& call : engine::AudioEngine::getCallLog()) {
            if (call.operation == "play2d" && call.loop)
                files.push_back(call.file);
        }
        return files;
    }
    // Whether the node is a sprite showing the frame.
    static bool shows(const engine::Node* node, const std::string& frame) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr &&
               sprite->isFrameDisplayed(
                   engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }
    // The battle's children that hold a sprite of the frame, in children order.
    std::vector<engine::Node*> holdersOf(const std::string& frame) const {
        std::vector<engine::Node*> holders;
        for (engine::Node* child : battle->getChildren()) {
            for (engine::Node* inner : child->getChildren()) {
                if (shows(inner, frame)) {
                    holders.push_back(child);
                    break;
                }
            }
        }
        return holders;
    }

    RecordingBattle* battle = nullptr;
};

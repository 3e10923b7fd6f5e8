#pragma once

#include "battle/BattleScene.h"
#include "battle/Panel.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/FriendData.h"
#include "data/SkillLists.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/ss/ResourceManager.h"
#include "framework/Math.h"
#include "support/AndroidUiTest.h"
#include "support/TemporaryFolder.h"
#include "support/TestFrames.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// A battle scene without its frame, for the pieces to build into: no waves, no loading, no
// states; the tutorial battle when made in start mode 1.
class BareBattleScene : public BattleScene {
public:
    static BareBattleScene* create(int mode) {
        auto* scene = new BareBattleScene(mode);
        return engine::finishCreate(scene, scene->engine::Layer::init());
    }
    bool getTutorialFlag() const override { return mBareMode == BattleScene::StartMode::Tutorial; }

protected:
    explicit BareBattleScene(int mode) : mBareMode(mode) {}

private:
    int mBareMode;
};

// Battle pieces on a battle scene under the UI fixture's layer: master files in a folder of the
// test's own, every picture the tests tell apart as a 40×40 frame of its own (others answered by
// placeholders), the "effects2" animations, and a battle team 0 built cell by cell.
class BattleTest : public AndroidUiTest {
protected:
    static constexpr const char* kCharaHeader =
        "charaID\timageID\telement\ttribe\tmaxLv\tminHP\tmaxHP\tminST\tmaxST\tcriticalRate\t"
        "cursorCount\tcSkillID\tchainCount\tsSkillID\tlSkillID\n";
    static constexpr const char* kLeaderHeader =
        "lSkillID\tlSkillNameID\tlSkillFuncID\toption1\toption2\toption3\toption4\toption5\n";

    void SetUp() override {
        AndroidUiTest::SetUp();
        engine::TextureCache::setPlaceholdersForMissingArt(true);
        engine::FileUtils::getInstance()->addSearchPath(masters.path(), true);
        app->runtime().registerBooleanMethod(
            "jp/co/velta/hollowick/RSA", "verifySignature",
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
            [](const host::JavaCall&) { return true; });
        for (int digit = 0; digit <= 10; ++digit) {
            addFrame(frameName("gf010301_%02d.png", digit));
            addFrame(frameName("ui010401_%02d.png", digit));
        }
        for (const char* name :
             {"ui010601_01.png", "ui010601_02.png", "ui010601_03.png", "ui010602_01.png",
              "ui010402_01.png", "ui011501_01.png", "ui011501_04.png", "ui011201_01.png",
              "ui011502_03.png", "ui011502_05.png", "ui011502_09.png", "ui011502_11.png",
              "ui011502_19.png", "gf010302_01.png", "gf010303_01.png", "ui010701_01.png"})
            addFrame(name);
        masters.write("ss_animation_lengths.tsv",
                      "effects2\tef020201\t30\t30\neffects2\tef020203\t20\t30\n");
        ss::ResourceManager::getInstance()->addData("effects2.ssbp");
        vlt::Singleton<vlt::Math>::getInstance().seed(7);
    }

    void TearDown() override {
        if (scene != nullptr)
            scene->removeFromParent();
        panel.reset();
        ss::ResourceManager::getInstance()->removeAllData();
        engine::TextureCache::setPlaceholdersForMissingArt(false);
        AndroidUiTest::TearDown();
    }

    static std::string frameName(const char* pattern, int value) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, value);
        return name;
    }
    static void addFrame(const std::string& name) {
        testing_support::addTestSpriteFrame(name, engine::Size(40, 40), engine::Size(40, 40));
    }
    static bool shows(const engine::Node* node, const std::string& frame) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr &&
               sprite->isFrameDisplayed(
                   engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }
    // The digits a number shows, left to right ("" for none), read from frames of the pattern.
    static std::string digitsOf(const engine::Node* number,
                                const char* pattern = "gf010301_%02d.png") {
        if (number == nullptr)
            return "<none>";
        std::string digits;
        const auto& children = number->getChildren();
        for (size_t i = children.size(); i-- > 0;) {
            char shown = '?';
            for (int digit = 0; digit <= 9; ++digit) {
                if (shows(children.at(i), frameName(pattern, digit)))
                    shown = static_cast<char>('0' + digit);
            }
            digits += shown;
        }
        return digits;
    }

    void writeMaster(const std::string& name, const std::string& text) {
        masters.write(name, text);
    }
    // Skills 1 and 2 are empty unless rows give them.
    void writeLeaderSkills(const std::string& rows) {
        writeMaster("l_skill_data.tsv", std::string(kLeaderHeader) + "1\t0\t0\n2\t0\t0\n" + rows);
        LeaderSkillList::getInstance().load();
    }

    // A record of the player's box with its master row, at level 1 unless exp says otherwise.
    static CharaData* record(int charaID, int stockSkillLv = 1) {
        CharaData* chara = CharaData::create(
            json11::Json::object{{"chara_id", charaID}, {"s_skill_lv", stockSkillLv}});
        CharaDataLoader::load({charaID},
                              [chara](int32_t, const MasterTsvRow& row) { chara->load(row); });
        return chara;
    }
    static CharaData* friendRecord(int charaID) {
        FriendData* chara = FriendData::create(
            json11::Json::object{{"id", 11}, {"chara_id", charaID}, {"user_id", 777}});
        CharaDataLoader::load({charaID},
                              [chara](int32_t, const MasterTsvRow& row) { chara->load(row); });
        return chara;
    }

    // Battle team 0 of the nine chara IDs in board order (0 an empty cell), its leader cell and
    // its friend cell, whose chara is a friend's record.
    TeamData* setTeam(const std::vector<int>& charaIDs, int leader, int friendCell) {
        std::string ids;
        for (int i = 0; i < 9; ++i)
            ids += std::string(i > 0 ? ", " : "") + "-1";
        std::string error;
        user.updateTeamList(json11::Json::parse(
            R"({"result": {"team_info": {"using_team": 0, "data": [{"team_id": 0, "id": [)" + ids +
                R"(], "leader_pos": )" + std::to_string(leader) + R"(, "friend_pos": )" +
                std::to_string(friendCell) + "}]}}}",
            error));
        user.setSelectedBattleTeamIndex(0);
        TeamData* team = user.getTeam(0);
        for (int i = 0; i < 9; ++i) {
            const CellPosition cell(i);
            if (i == friendCell) {
                if (charaIDs[static_cast<size_t>(i)] != 0)
                    team->setChara(cell, friendRecord(charaIDs[static_cast<size_t>(i)]));
                continue;
            }
            if (charaIDs[static_cast<size_t>(i)] == 0)
                continue;
            team->setChara(cell, record(charaIDs[static_cast<size_t>(i)]));
            team->setType(cell, i == leader ? TeamData::Type::Leader : TeamData::Type::Member);
        }
        return team;
    }

    BattleScene* addScene(int mode) {
        BattleScene* scene = BareBattleScene::create(mode);
        layer->addChild(scene);
        return scene;
    }
    // A board built on a new battle scene of that start mode.
    Panel& buildPanel(int mode = 0) {
        // The board's actions on the scene end with the scene, before the board goes.
        if (scene != nullptr)
            scene->removeFromParent();
        scene = addScene(mode);
        panel = std::make_unique<Panel>();
        panel->createAndAddSprite(scene);
        return *panel;
    }

    TemporaryFolder masters;
    UserData& user = UserData::getInstance();
    BattleScene* scene = nullptr;
    std::unique_ptr<Panel> panel;
};

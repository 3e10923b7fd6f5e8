#pragma once

#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/CharaNameList.h"
#include "data/SkillLists.h"
#include "data/UserData.h"
#include "engine/ClippingNode.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "framework/LocalizeString.h"
#include "framework/NumberSprite.h"
#include "support/AndroidUiTest.h"
#include "support/TemporaryFolder.h"
#include "support/TestFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The character widgets' fixture: a running scene, the menu sprite frames of the widgets (each
// a texture named like its frame, so a piece tells which picture it shows), a text table whose
// texts show their placeholders, and small master files of three characters and their skills.
//
// Characters: 101 (element 1, rarity 3, chain skill 1 of function type 1 with chain count 12,
// cursor count 3, max level 50, portrait file "cp0000101.png"), 102 (element 2, rarity 7, chain
// skill 2 whose function type has no picture, chain count 7, stock skill 2 of function type 0,
// no portrait file, max level 99), 103 (no chain skill, rarity 0, tribe 12) and 104 (strength
// rank 0: every level begins at exp 0).
class CharaViewTest : public AndroidUiTest {
protected:
    void SetUp() override {
        AndroidUiTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths(
            {files.path(), testing_support::uiFixturesPath()});
        addFrames();
        files.write("cp0000101.png", readFixture("engine/picture.png"));
        files.write("localize_ja.txt",
                    "\"menu/sprite/max_level\" = \"/%d\";\n"
                    "\"menu/sprite/next_level\" = \"next %d\";\n"
                    "\"menu/sprite/hp_text\" = \"HP:\";\n"
                    "\"menu/sprite/st_text\" = \"ST:\";\n"
                    "\"menu/sprite/cursor_text\" = \"cursor %d\";\n"
                    "\"menu/sprite/sskill_text\" = \"Lv%d %d turns\";\n"
                    "\"menu/sprite/sskill_text_lvmax\" = \"LvMAX %d turns\";\n"
                    "\"menu/sprite/friend_timestamp_none\" = \"none\";\n"
                    "\"menu/sprite/friend_timestamp_inside_onehour\" = \"within an hour\";\n"
                    "\"menu/sprite/friend_timestamp_before_hour\" = \"%d hours\";\n"
                    "\"menu/sprite/friend_timestamp_before_day\" = \"%d days\";\n"
                    "\"menu/sprite/friend_timestamp_before_month\" = \"a month\";\n"
                    "\"menu/sprite/friend_text_lastplay\" = \"last play: %s\";\n"
                    "\"menu/sprite/tribe_type_beast\" = \"beast\";\n"
                    "\"menu/sprite/tribe_type_none\" = \"none\";\n");
        vlt::LocalizeString::getInstance()->load();
        files.write("chara_data.tsv",
                    "charaID\timageID\tcharaNameID\telement\ttribe\trank\trarity\tcost\tmaxLv\t"
                    "minHP\tmaxHP\tminST\tmaxST\tcursorCount\tcSkillID\tchainCount\tsSkillID\t"
                    "lSkillID\n"
                    "101\t101\t1\t1\t2\t10\t3\t12\t50\t100\t1000\t50\t500\t3\t1\t12\t1\t1\n"
                    "102\t999\t2\t2\t1\t10\t7\t20\t99\t100\t1000\t50\t500\t4\t2\t7\t2\t1\n"
                    "103\t103\t3\t3\t12\t10\t0\t5\t10\t100\t1000\t50\t500\t1\t0\t0\t1\t1\n"
                    "104\t104\t3\t3\t1\t0\t1\t5\t10\t100\t1000\t50\t500\t1\t0\t0\t1\t1\n");
        files.write("c_skill_data.tsv", "cSkillID\tcSkillNameID\tcSkillFuncID\n1\t1\t1\n2\t2\t5\n");
        files.write("c_skill_name.tsv",
                    "cSkillNameID\tcSkillName\tdescription\n1\tchain one\tchain text\n");
        files.write("s_skill_data.tsv",
                    "sSkillID\tsSkillNameID\tsSkillFuncID\tturnCount\tmaxLv\n"
                    "1\t1\t1\t10\t5\n2\t2\t0\t12\t5\n");
        files.write("s_skill_name.tsv",
                    "sSkillNameID\tsSkillName\tdescription\n1\tstock one\tstock text\n"
                    "2\tstock two\tsecond stock\n");
        files.write("l_skill_data.tsv", "lSkillID\tlSkillNameID\tlSkillFuncID\n1\t1\t1\n");
        files.write("l_skill_name.tsv",
                    "lSkillNameID\tlSkillName\tdescription\n1\tleader one\tleader text\n");
        files.write("chara_name.tsv",
                    "charaNameID\tcharaName\tcharaText\tcharaText2\n"
                    "1\tAlpha\tfirst line\tsecond line\n2\tBeta\tonly first\t\n3\tGamma\tx\t\n");
        ChainSkillList::getInstance().load();
        ChainSkillNameList::getInstance().load();
        StockSkillList::getInstance().load();
        StockSkillNameList::getInstance().load();
        LeaderSkillList::getInstance().load();
        LeaderSkillNameList::getInstance().load();
        CharaNameList::getInstance().load();
        // Each test starts from an empty box, team list and picture book, also when the tests
        // share one process.
        UserData& user = UserData::getInstance();
        user.initCharaList(CharaOwnerType::Player);
        user.initTeamList();
        user.initPictureBookData();
    }

    // A box record of the chara ID with its master columns from the fixture file.
    static CharaData* chara(int charaID, int lv = 1, int exp = 0, int stockSkillLv = 1,
                            int uniqueID = 1) {
        CharaData* record = CharaData::create(json11::Json::object{{"id", uniqueID},
                                                                   {"chara_id", charaID},
                                                                   {"chara_lv", lv},
                                                                   {"exp", exp},
                                                                   {"s_skill_lv", stockSkillLv}});
        loadMaster(record);
        return record;
    }
    static void loadMaster(CharaData* record) {
        CharaDataLoader::load({record->getCharaID()},
                              [record](int32_t, const MasterTsvRow& row) { record->load(row); });
    }

    // What a node shows, for comparing pieces: the picture of a sprite (its frame's name, or the
    // portrait file's name), "#" and the digits of a number, the text of a label in quotes,
    // "clip" for a clipping node and "node" for a plain node.
    static std::string describe(const engine::Node* node) {
        if (auto* number = dynamic_cast<const vlt::NumberSprite*>(node))
            return "#" + digits(number);
        if (auto* label = dynamic_cast<const engine::Label*>(node))
            return "'" + label->getString() + "'";
        if (dynamic_cast<const engine::ClippingNode*>(node) != nullptr)
            return "clip";
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
            if (sprite->getTexture() == nullptr)
                return "sprite";
            const std::string& path = sprite->getTexture()->getPath();
            return path.substr(path.find_last_of('/') + 1);
        }
        return "node";
    }
    static std::vector<std::string> describeChildren(const engine::Node* node) {
        std::vector<std::string> pieces;
        for (const engine::Node* child : node->getChildren())
            pieces.push_back(describe(child));
        return pieces;
    }
    // The digits a number shows, left to right (read from its digit frames "..._%02d.png").
    static std::string digits(const vlt::NumberSprite* number) {
        std::string shown;
        for (const engine::Node* child : number->getChildren()) {
            if (dynamic_cast<const vlt::NumberSprite*>(child) != nullptr)
                continue;
            const std::string picture = describe(child);
            shown.insert(shown.begin(), picture[picture.size() - 5]);
        }
        return shown;
    }
    // The numbers among the direct children.
    static std::vector<const engine::Node*> numbersIn(const engine::Node* parent) {
        std::vector<const engine::Node*> numbers;
        for (const engine::Node* child : parent->getChildren()) {
            if (dynamic_cast<const vlt::NumberSprite*>(child) != nullptr)
                numbers.push_back(child);
        }
        return numbers;
    }
    // The first direct child showing the picture, or null.
    static engine::Node* childShowing(const engine::Node* parent, const std::string& picture) {
        for (engine::Node* child : parent->getChildren()) {
            if (describe(child) == picture)
                return child;
        }
        return nullptr;
    }
    static void removeFrame(const std::string& name) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
    }

    TemporaryFolder files;

private:
    static std::string readFixture(const std::string& name) {
        return engine::FileUtils::getInstance()->getStringFromFile(
            std::string(HOLLOWICK_TEST_FIXTURES) + "/" + name);
    }

    static void addFrame(const std::string& name, float width, float height) {
        testing_support::addTestSpriteFrame(name, engine::Size(width, height),
                                            engine::Size(width, height));
    }

    static void addFrames() {
        const char* iconSized[] = {"ui010501_01.png", "mui020103_05.png"};
        for (const char* name : iconSized)
            addFrame(name, 150, 144);
        char name[32];
        for (int value = 0; value <= 9; ++value) {
            std::snprintf(name, sizeof name, "ui010502_%02d.png", value);
            addFrame(name, 150, 144);
            std::snprintf(name, sizeof name, "ui010201_%02d.png", value);
            addFrame(name, 30, 30);
            std::snprintf(name, sizeof name, "ui010401_%02d.png", value);
            addFrame(name, 10, 14);
            std::snprintf(name, sizeof name, "ui011602_%02d.png", value);
            addFrame(name, 12, 16);
            std::snprintf(name, sizeof name, "mui000401_%02d.png", value);
            addFrame(name, 14, 20);
        }
        const char* others[] = {
            "ui010301_01.png",  "ui011601_01.png",  "ui011602_11.png",  "ui010506_02.png",
            "ui010506_01.png",  "ui011601_04.png",  "mui020103_01.png", "mui020103_02.png",
            "mui020103_03.png", "mui020103_04.png", "mui020201_02.png", "mui020501_01.png",
            "mui000201_08.png", "mui000101_19.png", "mui020501_02.png", "mui020501_03.png",
            "mui020501_04.png", "mui020502_01.png", "mui020502_02.png", "mui020502_03.png",
            "mui000101_10.png", "mui020101_03.png", "mui050101_01.png", "mui000101_03.png",
            "mui010202_01.png", "mui000201_07.png", "mui050102_01.png", "mui020501_05.png",
            "mui020501_06.png",
        };
        for (const char* other : others)
            addFrame(other, 36, 18);
        // The star is 18 wide, so its offsets read w = 18.
        addFrame("ui010506_01.png", 18, 18);
    }
};

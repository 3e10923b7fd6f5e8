#include <gtest/gtest.h>

#include "GachaTest.h"
#include "data/UserData.h"
#include "engine/ss/Player.h"
#include "engine/ss/ResourceManager.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/gacha_shop/MenuState_Gacha_Draw.h"

#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

// A box of two drawn characters: chara 104 of rarity 6 and chara 105 of rarity 1.
class GachaRevealTest : public GachaTest {
protected:
    void SetUp() override {
        GachaTest::SetUp();
        writeMaster("chara_data.tsv",
                    "charaID\timageID\tcharaNameID\telement\ttribe\trank\trarity\tcost\tmaxLv\t"
                    "minHP\tmaxHP\tminST\tmaxST\tcursorCount\tcSkillID\tchainCount\tsSkillID\t"
                    "lSkillID\n"
                    "101\t123\t1\t1\t2\t10\t3\t12\t60\t100\t1000\t50\t500\t3\t0\t0\t0\t0\n"
                    "104\t126\t1\t1\t2\t10\t6\t12\t60\t100\t1000\t50\t500\t3\t0\t0\t0\t0\n"
                    "105\t127\t1\t1\t2\t10\t1\t12\t60\t100\t1000\t50\t500\t3\t0\t0\t0\t0\n");
        loadPlayerData(json11::Json::object{
            {"result_code", 0},
            {"result",
             json11::Json::object{
                 {"chara_info",
                  json11::Json::object{
                      {"data",
                       json11::Json::array{
                           json11::Json::object{{"id", 1}, {"chara_id", 101}, {"chara_lv", 1}},
                           json11::Json::object{{"id", 2}, {"chara_id", 104}, {"chara_lv", 1}},
                           json11::Json::object{{"id", 3}, {"chara_id", 105}, {"chara_lv", 1}},
                       }}}}}},
        });
        openGacha(MenuState::Gacha_Rare);
    }
    // Pushes the reveal of these box indices and lets the doors open.
    void reveal(const std::vector<int32_t>& drawn) {
        menu->getGachaMultipleSelectData() = drawn;
        change(MenuStateHistory::Push, MenuState::Gacha_Draw);
        ASSERT_EQ(menu->getState(), MenuState::Gacha_Draw);
        runFrames(2);
        ASSERT_EQ(effectNames(), (std::vector<std::string>{"mef0101"}));
        endAnimations();
        runFrames(2);
    }
    // The animations of the players in the contents node, "-" marking a hidden one.
    std::vector<std::string> effectNames() const {
        std::vector<std::string> names;
        for (engine::Node* child : contents()->getChildren()) {
            if (auto* player = dynamic_cast<ss::Player*>(child))
                names.push_back((player->isVisible() ? "" : "-") + player->getPlayAnimeName());
        }
        return names;
    }
    ss::Player* lastPlayer() const {
        ss::Player* last = nullptr;
        for (engine::Node* child : contents()->getChildren()) {
            if (auto* player = dynamic_cast<ss::Player*>(child))
                last = player;
        }
        return last;
    }
    engine::Node* holderOf(int index) const {
        return contents()->getChildByTag(index + MenuState_Gacha_Draw::kHolderTagBase);
    }
    engine::Node* cover() const { return menu->getChildByTag(MenuScene::kCoverTag); }
};

TEST_F(GachaRevealTest, SingleCharacterRisesAtNormalSpeedThenTheGridFollows) {
    reveal({0});
    engine::Node* holder = holderOf(0);
    ASSERT_NE(holder, nullptr);
    engine::Node* chara = holder->getChildByName("charaSprite");
    ASSERT_NE(chara, nullptr);
    EXPECT_EQ(soundCount("mn_m10"), 1);
    // One second's rise and a tenth's pause before the effect.
    runSeconds(1.05f);
    EXPECT_EQ(chara->getOpacity(), 255);
    EXPECT_EQ(cover()->getOpacity(), 0);
    EXPECT_TRUE(effectNames().empty());
    runSeconds(0.1f);
    ASSERT_EQ(effectNames(), (std::vector<std::string>{"mef0203"}));
    EXPECT_EQ(lastPlayer()->getStep(), 1);
    // The door animation dropped the pack; the effect added it again, so it ends.
    EXPECT_TRUE(ss::ResourceManager::getInstance()->isDataKeyExists("m_effects"));

    pressBack();
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Gacha_Draw);

    EXPECT_EQ(endAnimations(), 1);
    runFrames(2);
    // The last effect stays while the doors close.
    EXPECT_EQ(effectNames(), (std::vector<std::string>{"mef0203"}));
    EXPECT_FALSE(UserData::getInstance().getGachaLastAnimateFlag());
    ASSERT_TRUE(runUntil([&] { return menu->getState() == MenuState::Gacha_ShowDrawChara; },
                         "the result grid"));
    // Told by the reveal, the grid slides its icon in.
    auto* icon = findNodeOfType<MenuCharaSprite>(contents());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getOpacity(), 0);
}

TEST_F(GachaRevealTest, SeveralCharactersRunAtDoubleSpeedOneAfterAnother) {
    reveal({1, 2});
    ASSERT_NE(holderOf(1), nullptr);
    EXPECT_EQ(soundCount("mn_m11"), 1);
    // Half a second's rise, then a pause of one thirtieth.
    runSeconds(0.5f);
    EXPECT_TRUE(effectNames().empty());
    runSeconds(2.0f / 30);
    ASSERT_EQ(effectNames(), (std::vector<std::string>{"mef0201"}));
    EXPECT_EQ(lastPlayer()->getStep(), 2);

    endAnimations();
    runFrames(1);
    EXPECT_TRUE(effectNames().empty());
    EXPECT_TRUE(cover()->isVisible());
    // The cover comes back in 1/30 s and holds 7/30 s before the next character.
    runSeconds(7.0f / 30);
    EXPECT_EQ(holderOf(2), nullptr);
    runSeconds(2.0f / 30);
    EXPECT_EQ(holderOf(1), nullptr);
    ASSERT_NE(holderOf(2), nullptr);
    EXPECT_EQ(soundCount("mn_m10"), 1);
    runSeconds(0.6f);
    // Rarity 1 plays the effect hidden; its end still leads on.
    EXPECT_EQ(effectNames(), (std::vector<std::string>{"-mef0203"}));
    endAnimations();
    ASSERT_TRUE(runUntil([&] { return menu->getState() == MenuState::Gacha_ShowDrawChara; },
                         "the result grid"));
}

TEST_F(GachaRevealTest, EmptyDrawGoesStraightToTheEnd) {
    reveal({});
    ASSERT_TRUE(runUntil([&] { return menu->getState() == MenuState::Gacha_ShowDrawChara; },
                         "the result grid"));
}

}  // namespace
}  // namespace menu_scene_test

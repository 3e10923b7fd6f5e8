/*
 * These tests open the confirmation screen for one base character, read its slots, prices and
 * button from the node tree, and follow the evolve request through the server's answer. Box,
 * teams, recipe and coins are set first, because the screen is built from them when it opens.
 * Nodes without a name are found by their exact position in the material box. A sent request stays
 * pending until the test answers it, so cases that press an enabled button also answer and dismiss
 * the result before the next case begins.
 */
#include <gtest/gtest.h>

#include "EvolutionTest.h"
#include "app/GameManager.h"
#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "menu/chara_view/MenuCharaInfoSpriteAtEvolution.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/growth/MenuState_Chara_Evolution_Info.h"
#include "ui/MenuStandardButton.h"

#include <algorithm>
#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

constexpr int A = 203;
constexpr int B = 202;
const engine::Color3B kGrey(127, 127, 127);

// The base is unique ID 1 (chara 201, maximum level 10) at box index 0.
class EvolutionInfoTest : public EvolutionTest {
protected:
    // The parent's set-up comes first, as the coins are loaded into the user it prepares. 5000
    // covers the dearest recipe used with this default: three materials at level 10 cost 10 × 3 ×
    // 100 = 3000.
    void SetUp() override {
        EvolutionTest::SetUp();
        loadUser({{"coin", 5000}});
    }
    // Null when the screen shows only its title, so this also serves as the test for whether there
    // is anything to evolve.
    engine::Node* parent() const {
        return contents()->getChildByName(MenuState_Chara_Evolution_Info::kParentName);
    }
    MenuStandardButton* evolveButton() const {
        return parent() == nullptr ? nullptr
                                   : dynamic_cast<MenuStandardButton*>(parent()->getChildByName(
                                         MenuState_Chara_Evolution_Info::kEvolveButtonName));
    }
    // The material box: the parent of the caption.
    engine::Node* materialBox() const {
        engine::Node* caption = findNodeByText("進化に必要なキャラ", contents());
        return caption != nullptr ? caption->getParent() : nullptr;
    }
    // The icon of slot i (x 69 + 120 i) and the label blinking over it ("" when none).
    MenuCharaSprite* slotIcon(int i) const {
        // The position has to match exactly. Slot 4, the last one, is at x 69 + 480 = 549.
        for (engine::Node* child : materialBox()->getChildren()) {
            if (auto* icon = dynamic_cast<MenuCharaSprite*>(child)) {
                if (icon->getPosition() == engine::Vec2(69 + 120 * i, 100))
                    return icon;
            }
        }
        return nullptr;
    }
    // The notice shares its position with the icon, so the type check is what tells the two apart.
    std::string slotNotice(int i) const {
        for (engine::Node* child : materialBox()->getChildren()) {
            if (dynamic_cast<engine::Label*>(child) != nullptr &&
                child->getPosition() == engine::Vec2(69 + 120 * i, 100))
                return textOf(child);
        }
        return "";
    }
    // The fallback is a word no stock label shows, so a missing label cannot pass for an empty
    // one.
    std::string slotStock(int i) const {
        for (engine::Node* child : materialBox()->getChildren()) {
            if (child->getPosition() == engine::Vec2(69 + 120 * i, 53))
                return textOf(child);
        }
        return "none";
    }
    engine::Node* requiredCoins() const {
        for (engine::Node* child : materialBox()->getChildren()) {
            if (child->getPosition() == engine::Vec2(602, 10))
                return child;
        }
        return nullptr;
    }
    // A failed assertion in here ends only this helper and not the test that called it. The button
    // is tapped even when it is grey, and the frame afterwards lets a request go out if there is
    // one.
    void pressEvolve() {
        ASSERT_NE(evolveButton(), nullptr);
        ASSERT_TRUE(tapVisible(evolveButton(), "the evolve button"));
        runFrames(1);
    }
};

TEST_F(EvolutionInfoTest, SlotsSayWhyTheyCannotBeFilled) {
    struct Case {
        const char* what;
        std::vector<int> recipe;
        std::vector<EvolutionTest::Owned> box;
        std::vector<std::vector<int>> teams;
        std::vector<std::string> notices;
        std::vector<bool> grey;
        std::vector<std::string> stock;
    };
    // In the first case two copies are owned and one is locked. The free copy fills slot 0; slot 1
    // would need a second free one. The stock reads 2 for both slots, so the reason given is the
    // lock and not a shortage. The teams list unique IDs, not character IDs: {1, 2} is the base
    // with the only copy of the material.
    const Case cases[] = {
        {"a pair with a locked copy",
         {A, A},
         {{1, 201, false, 10}, {2, A, false, 1}, {3, A, true, 1}},
         {{1}},
         {"", "ロック中"},
         {false, true},
         {"2体", "2体"}},
        {"none owned", {B}, {{1, 201, false, 10}}, {{1}}, {"不足"}, {true}, {"0体"}},
        {"the only copy in a team",
         {A},
         {{1, 201, false, 10}, {2, A, false, 1}},
         {{1, 2}},
         {"使用中"},
         {true},
         {"1体"}},
        {"all there",
         {A, B},
         {{1, 201, false, 10}, {2, A, false, 1}, {3, B, false, 1}},
         {{1}},
         {"", ""},
         {false, false},
         {"1体", "1体"}},
    };
    for (const Case& c : cases) {
        giveBox(c.box);
        giveTeams(c.teams);
        giveRecipe(201, 204, c.recipe);
        // The argument is an index in the box; in each of these boxes the base comes first.
        openConfirmation(0);
        ASSERT_NE(materialBox(), nullptr) << c.what;
        for (size_t i = 0; i < c.recipe.size(); ++i) {
            const int slot = static_cast<int>(i);
            EXPECT_EQ(slotNotice(slot), c.notices[i]) << c.what << " " << i;
            ASSERT_NE(slotIcon(slot), nullptr) << c.what;
            // Comparing the two truth values checks both directions: a filled slot must not be
            // grey, a blocked one must be.
            EXPECT_EQ(slotIcon(slot)->getColor() == kGrey, c.grey[i]) << c.what << " " << i;
            EXPECT_EQ(slotStock(slot), c.stock[i]) << c.what << " " << i;
        }
        // The slots beyond the recipe are empty.
        ASSERT_NE(slotIcon(4), nullptr);
        // No recipe here has more than two materials, so the fifth slot is empty in each case.
        EXPECT_EQ(slotIcon(4)->getType(), MenuCharaSprite::Type::EmptySlot) << c.what;
    }
}

TEST_F(EvolutionInfoTest, ButtonNeedsTheMaximumLevelTheCostAndTheCoins) {
    struct Case {
        const char* what;
        int level;
        std::vector<std::vector<int>> teams;
        int coins;
        bool enabled;
        std::string notice;
        engine::Color3B required;
    };
    // One material: 10 × 1 × 100 = 1000 coins. Four more members of cost 5 and the evolved
    // character (30) make 55 over a maximum of 50.
    const Case cases[] = {
        {"all met", 10, {{1}}, 1000, true, "", engine::Color3B::BLACK},
        {"below the maximum level, over cost too",
         9,
         {{1, 3, 4, 5, 6, 7}},
         1000,
         false,
         "キャラのレベルがMAXではありません",
         engine::Color3B::BLACK},
        {"over cost",
         10,
         {{1}, {1, 3, 4, 5, 6, 7}},
         1000,
         false,
         "進化後、チームコストオーバー",
         engine::Color3B::BLACK},
        {"one coin short", 10, {{1}}, 999, false, "", engine::Color3B::RED},
    };
    // The box is the same in each case except for the base's level; IDs 2 to 7 are equal copies
    // that serve as the material and as team members.
    for (const Case& c : cases) {
        giveBox({{1, 201, false, c.level},
                 {2, A, false, 1},
                 {3, A, false, 1},
                 {4, A, false, 1},
                 {5, A, false, 1},
                 {6, A, false, 1},
                 {7, A, false, 1}});
        // In the team {1, 3, 4, 5, 6, 7} the five others cost 25, and with the evolved character's
        // 30 that makes 55. Copy 2 is in no team and stays free as the material, so cost and level
        // are the only obstacles in those cases.
        giveTeams(c.teams);
        loadUser({{"coin", c.coins}});
        openConfirmation(0);
        ASSERT_NE(evolveButton(), nullptr) << c.what;
        EXPECT_EQ(evolveButton()->getColor() == kGrey, !c.enabled) << c.what;
        // At most one notice is shown. With the level too low and the cost too high, the level is
        // the one named; a lack of coins shows neither and only turns the price red.
        for (const char* notice :
             {"キャラのレベルがMAXではありません", "進化後、チームコストオーバー"})
            EXPECT_EQ(findNodeByText(notice, contents()) != nullptr, c.notice == notice) << c.what;
        ASSERT_NE(requiredCoins(), nullptr);
        EXPECT_EQ(textOf(requiredCoins()), "1000") << c.what;
        EXPECT_EQ(requiredCoins()->getColor(), c.required) << c.what;
        // A disabled button only refuses.
        const size_t sent = server->received().size();
        pressEvolve();
        EXPECT_EQ(server->received().size() - sent, c.enabled ? 1u : 0u) << c.what;
        // Only an enabled button leaves a request behind. Answering with a refusal and closing its
        // window clears it without evolving anything, so the next case finds no open request.
        if (c.enabled) {
            answerPending(json11::Json::object{{"result_code", 7001}});
            ASSERT_TRUE(tapWindowButton("OK"));
            finishChange();
        }
    }
}

TEST_F(EvolutionInfoTest, RecipeWithoutMaterialsNeedsNoCoins) {
    // With no materials the price is 10 × 0 × 100 = 0, which a user with 0 coins can pay, so the
    // button has to stay white.
    giveBox({{1, 201, false, 10}});
    giveRecipe(201, 204, {});
    loadUser({{"coin", 0}});
    openConfirmation(0);
    EXPECT_EQ(evolveButton()->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(textOf(requiredCoins()), "0");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(slotIcon(i)->getType(), MenuCharaSprite::Type::EmptySlot);
}

TEST_F(EvolutionInfoTest, BaseWithoutARecipeOrOutsideTheBoxShowsTheTitleAlone) {
    // Index 1 is a record whose character has no recipe, and 99 is past the end of the box. Both
    // have to be survived without building the parent node.
    for (int base : {1, 99}) {
        openConfirmation(base);
        EXPECT_EQ(parent(), nullptr) << base;
        EXPECT_NE(findNodeByText("進化", contents()), nullptr) << base;
    }
}

TEST_F(EvolutionInfoTest, EvolvedCharacterKeepingItsSkillNameShowsTheBeforeSkill) {
    // Neither character has a stock skill: the names agree.
    giveBox({{1, 201, false, 10}, {2, A, false, 1}});
    openConfirmation(0);
    EXPECT_NE(findNodeOfType<MenuCharaInfoSpriteAtEvolution>(parent()), nullptr);
}

TEST_F(EvolutionInfoTest, EvolveSendsTheBaseAndTheFirstFreeCopyPerSlot) {
    struct Case {
        const char* what;
        std::vector<int> recipe;
        std::vector<EvolutionTest::Owned> box;
        const char* body;
    };
    // In the first case each A stands apart and needs only one copy, so the button is enabled with
    // a single A. That copy goes to the first slot and the third adds nothing: two IDs for three
    // slots. In the second case copy 2 is locked, so the choice starts at 3.
    const Case cases[] = {
        {"one free A for A, B, A",
         {A, B, A},
         {{1, 201, false, 10}, {2, A, false, 1}, {3, B, false, 1}},
         R"({"base_chara": 1, "material": [2, 3]})"},
        {"two A for A, A, the locked one left",
         {A, A},
         {{1, 201, false, 10}, {2, A, true, 1}, {3, A, false, 1}, {4, A, false, 1}},
         R"({"base_chara": 1, "material": [3, 4]})"},
        {"no materials", {}, {{1, 201, false, 10}}, R"({"base_chara": 1, "material": []})"},
    };
    for (const Case& c : cases) {
        giveBox(c.box);
        giveTeams({{1}});
        giveRecipe(201, 204, c.recipe);
        openConfirmation(0);
        pressEvolve();
        ASSERT_EQ(server->lastReceived().apiName, "evolve_character") << c.what;
        // The whole body is compared as text. json11 keeps object keys sorted, so base_chara comes
        // before material however the request was put together.
        EXPECT_EQ(server->lastReceived().data().dump(), c.body) << c.what;
        // The indicator counts the open request and has to be up until the answer arrives.
        EXPECT_EQ(menu->getIndicatorCount(), 1) << c.what;
        answerPending(json11::Json::object{{"result_code", 7001}});
        ASSERT_TRUE(tapWindowButton("OK"));
        finishChange();
    }
}

class EvolveAnswerTest : public EvolutionInfoTest {
protected:
    // Base 1 at box index 1, materials 2 (index 0) and 3 (index 2), and one more A (4).
    void send(bool lockedBase) {
        // The base lies between its two materials, so removing records one after another by their
        // old index would hit the wrong ones. What has to remain is copy 4.
        giveBox({{2, A, false, 1}, {1, 201, lockedBase, 10}, {3, A, false, 1}, {4, A, false, 1}});
        // Copy 4 is in a team and so not free, which leaves 2 and 3 as the only possible choice.
        giveTeams({{4}});
        giveRecipe(201, 204, {A, A});
        openConfirmation(1);
        pressEvolve();
        ASSERT_EQ(server->lastReceived().data().dump(), R"({"base_chara": 1, "material": [2, 3]})");
    }
    // A success has result code 0 and the characters under result, chara_info, data. The refusals
    // in these tests carry only a code.
    static json11::Json evolved(const json11::Json::array& charas) {
        return json11::Json::object{
            {"result_code", 0},
            {"result",
             json11::Json::object{{"chara_info", json11::Json::object{{"data", charas}}}}}};
    }
};

TEST_F(EvolveAnswerTest, SuccessRemovesTheBaseAndTheMaterialsAndOpensTheResult) {
    for (bool locked : {false, true}) {
        send(locked);
        // Taken after the evolve request went out, so the difference counts only what the answer
        // sets off.
        const size_t before = server->received().size();
        answerPending(evolved({json11::Json::object{
            {"id", 90}, {"chara_id", 204}, {"chara_lv", 1}, {"exp", 0}, {"is_protect", false}}}));
        // Records 1, 2 and 3 are gone and the new one stands at the end, behind the copy that was
        // left.
        EXPECT_EQ(boxUniqueIDs(), (std::vector<int>{4, 90})) << locked;
        // The saved data has to lose the material too, not just the list in memory. The comma in
        // the pattern keeps an ID that merely begins with 3 from matching.
        EXPECT_EQ(stored("chara_info").find("\"id\": 3,"), std::string::npos) << locked;
        // The two values describe different characters: the character ID is that of the base
        // before evolving, the unique ID that of the new record.
        EXPECT_EQ(menu->getEvoCharaID(), 201) << locked;
        EXPECT_EQ(menu->getEvoUniqueID(), 90) << locked;
        EXPECT_EQ(menu->getIndicatorCount(), 0) << locked;
        runFrames(1);
        // A locked base has its evolved character locked again, without an indicator.
        EXPECT_EQ(server->received().size() - before, locked ? 1u : 0u) << locked;
        if (locked) {
            EXPECT_EQ(server->lastReceived().apiName, "send_protect_character");
            EXPECT_EQ(server->lastReceived().data().dump(),
                      R"({"chara_info": [{"id": 90, "protect": true}]})");
            EXPECT_EQ(menu->getIndicatorCount(), 0);
        }
        finishChange();
        // The result screen opens while the lock request is still unanswered, so evolving does not
        // wait for it.
        EXPECT_EQ(menu->getState(), MenuState::Chara_Evolution_Result) << locked;
        if (locked) {
            // The answer to the lock request arrives on the result screen. It has to update the
            // new record, which is the last in the box, without leaving the screen.
            answerPending(json11::Json::object{
                {"result_code", 0},
                {"result", json11::Json::object{
                               {"chara_info", json11::Json::object{
                                                  {"data", json11::Json::array{json11::Json::object{
                                                               {"id", 90},
                                                               {"chara_id", 204},
                                                               {"chara_lv", 1},
                                                               {"is_protect", true}}}}}}}}});
            runFrames(1);
            const int last = UserData::getInstance().getCharaCount(CharaOwnerType::Player) - 1;
            EXPECT_TRUE(
                UserData::getInstance().getChara(last, CharaOwnerType::Player)->getLockFlag());
            EXPECT_EQ(menu->getState(), MenuState::Chara_Evolution_Result);
        }
    }
}

TEST_F(EvolveAnswerTest, LastElementOfTheAnswerStaysOnTheBlackboard) {
    send(false);
    answerPending(evolved({
        json11::Json::object{{"id", 90}, {"chara_id", 204}, {"chara_lv", 1}, {"exp", 0}},
        json11::Json::object{{"id", 91}, {"chara_id", 204}, {"chara_lv", 3}, {"exp", 70}},
    }));
    // Both elements have the same character ID, so ID, level and experience show which was kept:
    // 91, 3 and 70, all from the second one.
    EXPECT_EQ(menu->getEvoUniqueID(), 91);
    EXPECT_EQ(menu->getUpedLv(), 3);
    EXPECT_EQ(menu->getUpedExp(), 70);
}

TEST_F(EvolveAnswerTest, RefusalShowsTheErrorAndGoesBackToTheList) {
    // The base is locked on purpose: the lock is sent again only after a success, so
    // evolve_character must still be the last request at the end.
    send(true);
    answerPending(json11::Json::object{{"result_code", 7001}});
    runSeconds(0.3f);
    const std::vector<std::string> texts = shownWindowTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "エラー"), texts.end());
    // Nothing may be taken from the box on a refusal, and its order has to stay as it was.
    EXPECT_EQ(boxUniqueIDs(), (std::vector<int>{2, 1, 3, 4}));
    ASSERT_TRUE(tapWindowButton("OK"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Evolution);
    // Input that was blocked for the request has to be released again, or the list could not be
    // used.
    EXPECT_EQ(menu->getDisablerCount(), 0);
    EXPECT_EQ(server->lastReceived().apiName, "evolve_character");
}

TEST_F(EvolutionInfoTest, LongPressesOpenTheDetailsOfWhatWasHeld) {
    const float height = GameManager::getInstance().getSize().height;
    struct Case {
        const char* what;
        float viewY;
        MenuState opens;
        int charaID;
        int level;
    };
    // The base has a record in the box, so its details open without setting a character ID. The
    // evolved character has no record yet and is shown by its ID, 204, at level 1. Between the two
    // bands a held press does nothing.
    const Case cases[] = {
        {"the base band", 200, MenuState::Chara_Common_CharaDetails, 0, 0},
        {"the evolved band", 700, MenuState::Chara_Common_CharaDetailsByCharaID, 204, 1},
        {"between the bands", 500, MenuState::Chara_Evolution_Info, 0, 0},
    };
    for (const Case& c : cases) {
        giveBox({{1, 201, false, 10}, {2, A, false, 1}});
        openConfirmation(0);
        // Zeroed for each case, so that a 0 afterwards means the press wrote nothing.
        menu->setSelectedCharaID(0);
        menu->setSelectedCharaLv(0);
        // The table measures from the top of the screen while the engine's y runs upwards, hence
        // the subtraction. 17 frames are enough for a held press.
        hold(engine::Vec2(2, height - c.viewY), 17);
        finishChange();
        EXPECT_EQ(menu->getState(), c.opens) << c.what;
        EXPECT_EQ(menu->getSelectedCharaID(), c.charaID) << c.what;
        EXPECT_EQ(menu->getSelectedCharaLv(), c.level) << c.what;
    }

    openConfirmation(0);
    hold(centreOf(slotIcon(0)), 17);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Common_CharaDetailsByCharaID);
    EXPECT_EQ(menu->getSelectedCharaID(), A);
}

TEST_F(EvolutionInfoTest, EntryClearsTheTeamsChangeFlags) {
    // The flag is set beforehand, since an untouched one could be false already and would prove
    // nothing.
    UserData::getInstance().getTeam(0)->setChangeFlag(true);
    openConfirmation(0);
    EXPECT_FALSE(UserData::getInstance().getTeam(0)->getChangeFlag());
}

}  // namespace
}  // namespace menu_scene_test

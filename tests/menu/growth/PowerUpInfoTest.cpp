/*
 * Checks the power-up confirmation: the previews of coins, exp and level, the warning panels, the
 * request and what its answer does. Most tests choose materials by record index, open the
 * confirmation and read its labels by their position in the material frame. Those that go further
 * press the button, answer the panels in turn and let the test server receive the request. The
 * answer tests stop with that request pending, then reply with success or an error and check the
 * values the screen leaves on the menu object for the result screen.
 */
#include <gtest/gtest.h>

#include "GrowthTest.h"
#include "app/GameManager.h"
#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "menu/MenuStateTable.h"
#include "menu/StandInScreen.h"
#include "menu/growth/MenuState_Chara_PowerUp_Info.h"
#include "ui/MenuAlertWindow.h"
#include "ui/MenuStandardButton.h"

#include <algorithm>
#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

// These texts identify the panels. The rare and levelled lines have to match the localised texts
// that GrowthTest::SetUp writes, or openPanel will not find their panels.
const char* const kFinalLine = "強化を実行します。";
const char* const kRareLine = "レアな素材";
const char* const kLevelledLine = "強化済みの素材";
const std::vector<std::string> kPanels{kFinalLine, kRareLine, kLevelledLine};

class PowerUpInfoTest : public GrowthTest {
protected:
    void SetUp() override {
        GrowthTest::SetUp();
        // Registered after the base SetUp, so that it takes the place of the real result screen.
        // The state that the confirmation leaves behind can then be checked before a result screen
        // acts on it.
        MenuStateTable::getInstance().add(MenuState::Chara_PowerUp_Result, &StandInScreen::create);
    }
    // The text of the material frame's label at position.
    std::string frameValue(float x, float y) const {
        // The caption is just a way to reach the frame: the values are its siblings, told apart by
        // exact position. Empty labels are skipped. The words returned on failure appear in the
        // test's message and cannot be mistaken for a number.
        engine::Node* caption = findNodeByText("必要コイン", contents());
        if (caption == nullptr)
            return "no frame";
        for (engine::Node* child : caption->getParent()->getChildren()) {
            if (child->getPosition() == engine::Vec2(x, y) && !textOf(child).empty())
                return textOf(child);
        }
        return "none";
    }
    // Coins and exp share a column and differ in height; the level shares its height with the exp.
    // A change in the frame's layout has to be repeated here.
    std::string neededCoins() const { return frameValue(602, 47); }
    std::string levelAfter() const { return frameValue(268, 14); }
    std::string expectedExp() const { return frameValue(602, 14); }
    // Returns the node itself, for tests that need its colour and not its text. The confirmation
    // must be open, since the caption is used without a check.
    engine::Node* neededCoinLabel() const {
        engine::Node* caption = findNodeByText("必要コイン", contents());
        for (engine::Node* child : caption->getParent()->getChildren()) {
            if (child->getPosition() == engine::Vec2(602, 47))
                return child;
        }
        return nullptr;
    }
    MenuStandardButton* powerUpButton() const {
        return dynamic_cast<MenuStandardButton*>(
            findNodeByName(MenuState_Chara_PowerUp_Info::kPowerUpButtonName));
    }
    // Walks the tree with a list of pending nodes instead of recursion, taking the newest first.
    // If two nodes had the same name, the one met first in that order would be returned.
    engine::Node* findNodeByName(const std::string& name) const {
        std::vector<engine::Node*> pending{contents()};
        while (!pending.empty()) {
            engine::Node* node = pending.back();
            pending.pop_back();
            if (node->getName() == name)
                return node;
            for (engine::Node* child : node->getChildren())
                pending.push_back(child);
        }
        return nullptr;
    }
    std::string openPanel() const { return GrowthTest::openPanel(kPanels); }
    // The material icons of the slots, in selection order.
    std::vector<engine::Node*> materialIcons(size_t count) const {
        // The icons are children of the frame, tagged with their slot number from 0. The slot
        // follows the selection order, so with materials {1, 2, 3} icon 1 belongs to record 2.
        engine::Node* frame = findNodeByText("必要コイン", contents())->getParent();
        std::vector<engine::Node*> icons;
        for (size_t slot = 0; slot < count; ++slot)
            icons.push_back(frame->getChildByTag(static_cast<int>(slot)));
        return icons;
    }
    bool answerPanel(const std::string& answer) { return GrowthTest::answerPanel(kPanels, answer); }
    // The assertions end just this helper, not the test that calls it. The extra frame gives the
    // first panel time to appear.
    void pressPowerUp() {
        ASSERT_NE(powerUpButton(), nullptr);
        ASSERT_TRUE(tapVisible(powerUpButton(), "the power-up button"));
        runFrames(1);
    }
};

TEST_F(PowerUpInfoTest, PreviewsFollowTheMaterialsAndTheCampaign) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> campaigns;
        std::vector<int32_t> materials;
        std::string coins;
        std::string exp;
        std::string level;
    };
    // Base: level 5, price rate 3, exp 945 (level 6 at 1765). Record 1 brings 45 exp, record 2
    // 20, record 3 90.
    const Case cases[] = {
        {"no materials", {}, {}, "0", "0", "5"},
        {"same element and other element", {}, {1, 2}, "30", "65", "5"},
        {"half cost truncates", {{3, 100}}, {1}, "7", "45", "5"},
        {"double exp", {{1, 100}}, {1, 2, 3}, "45", "310", "5"},
        {"the lowest running kind counts", {{1, 100}, {3, 100}}, {1}, "15", "90", "5"},
        {"a campaign without time", {{1, 0}, {3, 0}}, {1}, "15", "45", "5"},
    };
    // Records 1 and 3 share the base's element and bring half as much again: 30 becomes 45, and 90
    // at level 2. Kind 1 doubles the exp, so 45 + 20 + 90 = 155 becomes 310; kind 3 halves the
    // cost, so 15 becomes 7. With both running, kind 1 alone applies. The second number of a
    // campaign is its time, and 0 means that it is not running.
    for (const Case& c : cases) {
        giveCampaigns(c.campaigns);
        openConfirmation(c.materials);
        EXPECT_EQ(neededCoins(), c.coins) << c.what;
        EXPECT_EQ(expectedExp(), c.exp) << c.what;
        EXPECT_EQ(levelAfter(), c.level) << c.what;
        // The campaigns live in the shared user data, so they are removed before the next case is
        // built.
        for (const auto& campaign : c.campaigns)
            UserData::getInstance().eraseCampaignData(campaign.first);
    }
}

TEST_F(PowerUpInfoTest, DoubledExpAlsoRaisesTheLevelAfter) {
    // Five same-element materials at level 2 bring 450 exp: 1395 in all, level 6 needs 1766.
    UserData& user = UserData::getInstance();
    std::vector<int32_t> materials;
    // Records 6 to 10 are plain level 1 characters, neither locked nor in the team.
    for (int i = 6; i < 11; ++i) {
        CharaData* material = user.getChara(i, CharaOwnerType::Player);
        // The exp is raised to what level 2 requires, and updateLv then brings the level into line
        // with it. Changing the exp alone would leave the old level in place.
        material->setExp(material->getRequireExp(2));
        material->updateLv();
        materials.push_back(i);
    }
    openConfirmation(materials);
    EXPECT_EQ(expectedExp(), "450");
    EXPECT_EQ(levelAfter(), "5");
    // With the campaign the same materials bring 900, and 945 + 900 = 1845 is enough for level 6.
    // This shows that the level preview uses the doubled exp and not the plain 450.
    giveCampaigns({{1, 100}});
    openConfirmation(materials);
    EXPECT_EQ(expectedExp(), "900");
    EXPECT_EQ(levelAfter(), "6");
}

TEST_F(PowerUpInfoTest, BaseAtItsMaximumLevelStillShowsTheExp) {
    CharaData* base = UserData::getInstance().getChara(kBase, CharaOwnerType::Player);
    // Level 10 is the maximum for this character, so the preview has no higher level to show.
    base->setExp(base->getRequireExp(10));
    base->updateLv();
    openConfirmation({1});
    EXPECT_EQ(levelAfter(), "10");
    EXPECT_EQ(expectedExp(), "45");
    // The preview must not write to the character: its exp is still exactly what level 10
    // requires.
    EXPECT_EQ(base->getExp(), base->getRequireExp(10));
}

TEST_F(PowerUpInfoTest, ButtonNeedsMaterialsAndEnoughCoins) {
    struct Case {
        int coins;
        std::vector<int32_t> materials;
        bool enabled;
        engine::Color3B colour;
    };
    // One material costs 15 coins.
    const Case cases[] = {{5000, {}, false, engine::Color3B::BLACK},
                          {15, {1}, true, engine::Color3B::BLACK},
                          {14, {1}, false, engine::Color3B::RED}};
    // Exactly 15 coins are enough for a cost of 15, and 14 are not, which also turns the cost red.
    // With no materials the button is off although there are plenty of coins, and the cost stays
    // black.
    for (const Case& c : cases) {
        loadUser({{"coin", c.coins}});
        openConfirmation(c.materials);
        ASSERT_NE(powerUpButton(), nullptr);
        // The button's colour tells its state: white when enabled, tinted when disabled.
        EXPECT_EQ(powerUpButton()->getColor() == engine::Color3B::WHITE, c.enabled) << c.coins;
        ASSERT_NE(neededCoinLabel(), nullptr);
        EXPECT_EQ(neededCoinLabel()->getColor(), c.colour) << c.coins;
        // A disabled button only refuses.
        const int refusals = soundCount("mn_m03");
        ASSERT_TRUE(tapVisible(powerUpButton()));
        runFrames(1);
        // Sounds add up over the cases, so the difference from before the tap is compared and not
        // the total.
        EXPECT_EQ(soundCount("mn_m03") - refusals, c.enabled ? 0 : 1) << c.coins;
        EXPECT_EQ(openPanel().empty(), !c.enabled) << c.coins;
    }
}

TEST_F(PowerUpInfoTest, PanelsWarnOfRareThenLevelledMaterialsBeforeTheFinalOne) {
    struct Case {
        const char* what;
        std::vector<int32_t> materials;
        std::vector<std::string> panels;
    };
    // Record 1 is plain, record 2 rare and record 3 levelled. When two warnings apply, the rare
    // one comes first, whatever the selection holds besides.
    const Case cases[] = {
        {"plain", {1}, {kFinalLine}},
        {"rare", {1, 2}, {kRareLine, kFinalLine}},
        {"levelled", {3}, {kLevelledLine, kFinalLine}},
        {"rare and levelled", {2, 3}, {kRareLine, kLevelledLine, kFinalLine}},
    };
    for (const Case& c : cases) {
        openConfirmation(c.materials);
        pressPowerUp();
        std::vector<std::string> seen{openPanel()};
        // Answers yes until the final panel shows. An empty text means that no panel is open and
        // ends the loop as well, so a missing panel fails the comparison below instead of looping
        // on.
        while (seen.back() != kFinalLine && !seen.back().empty()) {
            ASSERT_TRUE(answerPanel("はい")) << c.what;
            seen.push_back(openPanel());
        }
        EXPECT_EQ(seen, c.panels) << c.what;
        // Every icon rests at 0.75 under the final confirmation.
        for (engine::Node* icon : materialIcons(c.materials.size())) {
            EXPECT_EQ(icon->getNumberOfRunningActions(), 0) << c.what;
            EXPECT_FLOAT_EQ(icon->getScale(), 0.75f) << c.what;
        }
        // Reaching the final panel must not send the request yet. Whether anything was received is
        // asked first, because there may be no last request to look at.
        EXPECT_TRUE(server->received().empty() ||
                    server->lastReceived().apiName != "strengthen_character");
    }
}

TEST_F(PowerUpInfoTest, WarningsPulseTheMaterialsTheyAreAbout) {
    // Record 2 is rare, record 3 levelled, record 1 neither.
    openConfirmation({1, 2, 3});
    pressPowerUp();
    ASSERT_EQ(openPanel(), kRareLine);
    // Fetched once and kept: the panels change over the same screen, so the icons are still the
    // same nodes after the next answer.
    std::vector<engine::Node*> icons = materialIcons(3);
    EXPECT_EQ(icons[0]->getNumberOfRunningActions(), 0);
    EXPECT_EQ(icons[1]->getNumberOfRunningActions(), 1);
    EXPECT_EQ(icons[2]->getNumberOfRunningActions(), 0);
    // The pulse shrinks the icon from its resting 0.75, and after 0.2 seconds it is near 0.65.
    runSeconds(0.2f);
    EXPECT_NEAR(icons[1]->getScale(), 0.65f, 0.01f);

    ASSERT_TRUE(answerPanel("はい"));
    ASSERT_EQ(openPanel(), kLevelledLine);
    // Going on to the next warning stops the first pulse and restores the scale, so an icon is not
    // left at the size it had when yes was tapped.
    EXPECT_EQ(icons[1]->getNumberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(icons[1]->getScale(), 0.75f);
    EXPECT_EQ(icons[2]->getNumberOfRunningActions(), 1);
}

TEST_F(PowerUpInfoTest, NoOnAnyPanelGoesBackOneScreenKeepingTheSelection) {
    // The three selections open on different panels: record 1 on the final one, record 2 on the
    // rare warning and record 3 on the levelled warning.
    for (const std::vector<int32_t>& materials :
         {std::vector<int32_t>{1}, std::vector<int32_t>{2}, std::vector<int32_t>{3}}) {
        openConfirmation(materials);
        pressPowerUp();
        ASSERT_TRUE(answerPanel("いいえ"));
        finishChange();
        EXPECT_EQ(menu->getState(), MenuState::Chara_PowerUp_BaseInfo);
        EXPECT_EQ(menu->getCharaMultipleSelectData(), materials);
    }
}

TEST_F(PowerUpInfoTest, MaterialFrameOpensTheSelectionExceptWhileConfirming) {
    openConfirmation({1});
    engine::Node* caption = findNodeByText("必要コイン", contents());
    ASSERT_NE(caption, nullptr);
    // Inside the frame, beside its labels and icons.
    const engine::Vec2 inFrame = caption->getParent()->convertToWorldSpace(engine::Vec2(600, 330));
    // With a panel open, a touch on the frame behind it must not lead to the material selection.
    pressPowerUp();
    runSeconds(0.25f);
    touchBegan(inFrame);
    touchEnded(inFrame);
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Chara_PowerUp_Info);

    // Opened anew without pressing the button, so no panel is in the way. The frame is laid out at
    // the same place, and the point computed above still lies in it.
    openConfirmation({1});
    const int taps = soundCount("mn_m00");
    touchBegan(inFrame);
    touchEnded(inFrame);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_PowerUp_MaterialSelect);
    EXPECT_EQ(soundCount("mn_m00") - taps, 1);
}

TEST_F(PowerUpInfoTest, RequestCarriesTheBaseAndTheMaterialsInSelectionOrder) {
    // Records 3 and 1 have the unique IDs 14 and 12. Choosing them in falling order shows that the
    // request follows the selection and is not sorted.
    openConfirmation({3, 1});
    CharaData* base = UserData::getInstance().getChara(kBase, CharaOwnerType::Player);
    // Copied before the request, in the order in which the screen stores them: level, HP, ST,
    // stock skill level and exp.
    const std::vector<int32_t> before{base->getLv(), base->getHP(), base->getST(),
                                      base->getStockSkillLv(), base->getExp()};
    pressPowerUp();
    // Two answers are needed because record 3 is levelled: the first passes the warning, the
    // second the final panel.
    ASSERT_TRUE(answerPanel("はい"));
    ASSERT_TRUE(answerPanel("はい"));
    runFrames(1);
    ASSERT_EQ(server->lastReceived().apiName, "strengthen_character");
    // json11 keeps object keys sorted and puts a space after each comma and colon, so the text can
    // be compared as it is. The screen has turned record indices into unique IDs.
    EXPECT_EQ(server->lastReceived().data().dump(), R"({"base_chara": 11, "material": [14, 12]})");
    EXPECT_EQ(menu->getPrevCharaData(), before);
    // The indicator stays up while the request waits for its answer.
    EXPECT_EQ(menu->getIndicatorCount(), 1);
}

// Brings the confirmation to the point where one request is waiting for its answer, so that a test
// can choose the reply.
class PowerUpAnswerTest : public PowerUpInfoTest {
protected:
    void send() {
        openConfirmation({1});
        // Values that differ from those in the replies, so a test can tell a field the answer has
        // written from one it has left alone. They are set after the confirmation has opened and
        // before the request goes out.
        menu->setUpedExp(7);
        menu->setUpedLv(8);
        menu->setBaseUniqueID(9);
        menu->setSuccess(0);
        pressPowerUp();
        // One answer is enough here: record 1 is neither rare nor levelled, so the final panel is
        // the first to show.
        ASSERT_TRUE(answerPanel("はい"));
        runFrames(1);
        ASSERT_EQ(server->pendingCount(), 1u);
    }
    // Builds a good reply around the given characters. Its success value of 2 differs from the 0
    // set in send, so copying it can be seen.
    static json11::Json success(const json11::Json::array& charas) {
        return json11::Json::object{
            {"result_code", 0},
            {"result", json11::Json::object{{"success", 2},
                                            {"chara_info", json11::Json::object{{"data", charas}}}}}};
    }
};

TEST_F(PowerUpAnswerTest, SuccessLeavesTheLastCharacterOnTheBlackboardAndOpensTheResult) {
    send();
    answerPending(success({
        json11::Json::object{{"id", 11}, {"chara_id", 201}, {"chara_lv", 5}, {"exp", 990}},
        json11::Json::object{{"id", 12}, {"chara_id", 203}, {"chara_lv", 2}, {"exp", 19}},
    }));
    // The values come from the last entry of the list, character 12 with level 2 and exp 19,
    // although the base sent was 11. The order of the characters in the reply therefore matters.
    EXPECT_EQ(menu->getSuccess(), 2);
    EXPECT_EQ(menu->getUpedExp(), 19);
    EXPECT_EQ(menu->getUpedLv(), 2);
    EXPECT_EQ(menu->getBaseUniqueID(), 12);
    EXPECT_TRUE(menu->getIsPowerUped());
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_PowerUp_Result);
    // The materials stay until the result screen removes them.
    EXPECT_EQ(UserData::getInstance().getCharaCount(CharaOwnerType::Player), 16);
    EXPECT_EQ(menu->getCharaMultipleSelectData(), std::vector<int32_t>{1});
}

TEST_F(PowerUpAnswerTest, EmptyCharacterListKeepsTheEarlierValues) {
    send();
    answerPending(success({}));
    // With no character in the reply there is nothing to copy, so 7, 8 and 9 from send remain. The
    // result screen still opens, because the result code reports success.
    EXPECT_EQ(menu->getUpedExp(), 7);
    EXPECT_EQ(menu->getUpedLv(), 8);
    EXPECT_EQ(menu->getBaseUniqueID(), 9);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_PowerUp_Result);
}

TEST_F(PowerUpAnswerTest, ErrorCodeShowsTheErrorThenGoesBack) {
    send();
    answerPending(json11::Json::object{{"result_code", 7001},
                                       {"result", json11::Json::object{{"success", 3}}}});
    // Time for the error window to open before its texts and its button are used.
    runSeconds(0.3f);
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    // Input is blocked once while the error shows, and the check at the end makes sure that the
    // block is lifted again.
    EXPECT_EQ(menu->getDisablerCount(), 1);
    const std::vector<std::string> texts = shownWindowTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "エラー"), texts.end());
    // The reply carries a success value of 3, but with an error code it must not reach the menu
    // object, which still holds the 0 from send.
    EXPECT_EQ(menu->getSuccess(), 0);
    EXPECT_FALSE(menu->getIsPowerUped());
    ASSERT_TRUE(tapWindowButton("OK"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_PowerUp_BaseInfo);
    EXPECT_EQ(menu->getDisablerCount(), 0);
    // The materials stay selected after an error, so the player can try again without choosing
    // them anew.
    EXPECT_EQ(menu->getCharaMultipleSelectData(), std::vector<int32_t>{1});
}

TEST_F(PowerUpInfoTest, LongPressOnTheBaseBandOpensItsDetails) {
    const float height = GameManager::getInstance().getSize().height;
    struct Case {
        float viewY;
        int frames;
        bool opens;
    };
    // Positions count down from the top of the screen. At 142 and 358 a hold of 17 frames opens
    // the details, while 141 and 360 lie outside the band. Inside it, 16 frames are too short.
    const Case cases[] = {{142, 17, true}, {358, 17, true}, {200, 16, false},
                          {141, 17, false}, {360, 17, false}};
    for (const Case& c : cases) {
        openConfirmation({1});
        // At the left edge, where no button takes the touch.
        hold(engine::Vec2(2, height - c.viewY), c.frames);
        finishChange();
        EXPECT_EQ(menu->getState() == MenuState::Home_HelperDetails, c.opens) << c.viewY;
    }
}

TEST_F(PowerUpInfoTest, EntryClearsTheTeamsChangeFlags) {
    // Raised by hand first, so the check below shows that opening the confirmation clears it.
    UserData::getInstance().getTeam(0)->setChangeFlag(true);
    openConfirmation({1});
    EXPECT_FALSE(UserData::getInstance().getTeam(0)->getChangeFlag());
}

}  // namespace
}  // namespace menu_scene_test

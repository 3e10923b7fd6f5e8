/*
 * Checks the stage list of one episode: which rows appear and with what mark, the banner above
 * them, and what a tap on a row does. The fixture writes four episodes with chosen costs, gaps and
 * lengths; a test sets the cleared stages, opens the episode and reads the rows from the scroll
 * container. A tap either stores the stage and moves on to helper selection, or opens a window
 * that explains the refusal. The selected stage ID, sound counts and menu state tell the two
 * apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuestScreenTest.h"
#include "app/GameManager.h"
#include "data/EpisodeList.h"
#include "data/StageNameList.h"
#include "data/UserData.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "menu/MenuStateTable.h"
#include "menu/quest/MenuState_Quest_Episode_StageSelect.h"
#include "menu/quest/StageButton.h"
#include "ui/WindowBase.h"

namespace menu_scene_test {
namespace {

using json11::Json;

// Episode 3 (area 203): five stages E1 … E5 of cost 7, three of them playable yet. Episode 4
// (area 204), all playable: F1 costs 20 (short of the player's 18 of 30), F2 40 (over the
// maximum), F3 18 (exactly the stamina). Episode 6 (area 206): G1, a stage
// without a master row, then G3. Episode 7 (area 207): eight stages H, taller than the view.
class MenuState_Quest_Episode_StageSelectTest : public QuestScreenTest {
protected:
    void SetUp() override {
        QuestScreenTest::SetUp();
        writeAreas(
            "203\t0\t0\t2\t0\t0\n204\t0\t0\t2\t0\t0\n206\t0\t0\t2\t0\t0\n"
            "207\t0\t0\t2\t0\t0\n");
        std::string longEpisode;
        std::string longStages;
        // Stages 20701 to 20708 share the name ID 31, so each of these rows shows H and must be
        // found by index, not by name.
        for (int stage = 20701; stage <= 20708; ++stage) {
            longEpisode += "207\t" + std::to_string(stage) + "\n";
            longStages += std::to_string(stage) + "\t31\t207\t5\t1\n";
        }
        // Stage 20602 is linked to area 206 here but gets no row in stage_data.tsv below.
        writeAreaStages({},
                        "203\t20301\n203\t20302\n203\t20303\n203\t20304\n203\t20305\n"
                        "204\t20401\n204\t20402\n204\t20403\n"
                        "206\t20601\n206\t20602\n206\t20603\n" +
                            longEpisode);
        writeMaster("stage_data.tsv",
                    "stageID\tstageNameID\tareaID\tstamina\tcategory\n" + longStages +
                        "20301\t1\t203\t7\t1\n20302\t2\t203\t7\t1\n20303\t3\t203\t7\t1\n"
                        "20304\t4\t203\t7\t1\n20305\t5\t203\t7\t1\n"
                        "20401\t11\t204\t20\t1\n20402\t12\t204\t40\t1\n20403\t13\t204\t18\t1\n"
                        "20601\t21\t206\t7\t1\n20603\t23\t206\t7\t1\n");
        writeMaster("stage_name.tsv",
                    "stageNameID\tstageName\n1\tE1\n2\tE2\n3\tE3\n4\tE4\n5\tE5\n"
                    "11\tF1\n12\tF2\n13\tF3\n21\tG1\n23\tG3\n31\tH\n");
        // Both lists are loaded after their tables are written, so they hold the rows of this
        // fixture.
        StageNameList::getInstance().load();
        writeMaster("episode.tsv",
                    "episode_id\tarea_id\tpriority\timplemented_id\tnot_implemented_text\n"
                    "3\t203\t1\t3\tcoming next month\n4\t204\t2\t0\t\n6\t206\t3\t0\t\n"
                    "7\t207\t4\t0\t\n");
        EpisodeList::getInstance().load();
        addFrames({"mui000201_05.png"});
        MenuStateTable::getInstance().add(MenuState::Quest_Episode_StageSelect,
                                          &MenuState_Quest_Episode_StageSelect::create);
        // The two places a tap can lead to, scripted because their own screens are not under test.
        script(MenuState::Home_HelperSelect);
        script(MenuState::Shop_Stamina);
    }
    void clear(int areaID, const Json::array& stages) {
        UserData::getInstance().updateEpisodeInfo(
            Json::array{Json::object{{"area_id", areaID}, {"clear_stage", stages}}});
    }
    // The stage selection is set back to 0 first, so a test can tell whether a tap stored a stage.
    // Clear records have to be set before this call, since the rows are built when the state is
    // pushed.
    void openEpisode(int areaID) {
        ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
        GameManager::getInstance().setSelectedStageID(0);
        menu->setSelectedAreaID(areaID);
        change(MenuStateHistory::Push, MenuState::Quest_Episode_StageSelect);
        ASSERT_EQ(menu->getState(), MenuState::Quest_Episode_StageSelect);
    }
    // "name mark" of every stage row, top first; a row whose stamina is hidden ends in "-".
    std::vector<std::string> rows() const {
        std::vector<std::pair<float, std::string>> found;
        // The container holds the banner too, so children that are no stage buttons are skipped.
        for (engine::Node* row : container()->getChildren()) {
            if (dynamic_cast<StageButton*>(row) == nullptr)
                continue;
            // Relies on the stage's name being the first text under the row.
            std::string text = textsUnder(row).front() + " " + badgeOf(row);
            if (!row->getChildByName(StageButton::kStaminaName)->isVisible())
                text += " -";
            // y grows upwards, so the negated value sorts the topmost row first.
            found.emplace_back(-row->getPositionY(), text);
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> texts;
        for (const auto& row : found)
            texts.push_back(row.second);
        return texts;
    }
    // Returns the first row with that text, or null when the stage is not listed.
    engine::Node* rowShowing(const std::string& name) const {
        for (engine::Node* row : container()->getChildren()) {
            if (dynamic_cast<StageButton*>(row) != nullptr && findNodeByText(name, row) != nullptr)
                return row;
        }
        return nullptr;
    }
    // A failed ASSERT leaves this helper but not the test that called it.
    void tapRow(const std::string& name) {
        ASSERT_NE(rowShowing(name), nullptr) << name;
        ASSERT_TRUE(tapVisible(rowShowing(name), name));
    }
};

TEST_F(MenuState_Quest_Episode_StageSelectTest, ListsTheClearedTheNextAndOneBeyondThePlayable) {
    // The list runs from the newest stage down to the first. With nothing cleared it holds E1
    // alone. With the three playable stages cleared it adds E4 as coming soon with its stamina
    // hidden, while E5 stays out. With the whole episode cleared there is no next stage to add,
    // and surplus IDs in the record must not add rows either.
    struct Case {
        const char* what;
        int areaID;
        Json::array cleared;
        std::vector<std::string> expected;
    } const cases[] = {
        {"nothing cleared", 203, {}, {"E1 new"}},
        {"the playable stages cleared",
         203,
         {20301, 20302, 20303},
         {"E4 coming soon -", "E3 cleared", "E2 cleared", "E1 cleared"}},
        {"every stage cleared",
         204,
         {20401, 20402, 20403},
         {"F3 cleared", "F2 cleared", "F1 cleared"}},
        {"a clear list longer than the episode",
         204,
         {20401, 20402, 20403, 20404, 20405},
         {"F3 cleared", "F2 cleared", "F1 cleared"}},
        {"a stage without a master row is left out", 206, {20601, 20602}, {"G3 new", "G1 cleared"}},
    };
    for (const Case& c : cases) {
        clear(c.areaID, c.cleared);
        openEpisode(c.areaID);
        EXPECT_EQ(rows(), c.expected) << c.what;
        EXPECT_NE(findNodeByText("ステージ選択", contents()), nullptr) << c.what;
        EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Full) << c.what;
        EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Sub) << c.what;
    }
}

TEST_F(MenuState_Quest_Episode_StageSelectTest, BannerStandsAboveTheRowsAndAMissingOneIsLeftOut) {
    openEpisode(203);
    // Index -1 is the cell above the first row, where the banner stands.
    const auto* banner = dynamic_cast<const engine::Sprite*>(cell(-1));
    ASSERT_NE(banner, nullptr);
    EXPECT_NE(banner->getTexture()->getPath().find("ep0003.png"), std::string::npos);
    EXPECT_GT(banner->getBoundingBox().getMinY(), rowShowing("E1")->getBoundingBox().getMaxY());

    // Goes back to Home before the second episode is opened under changed art settings.
    change(MenuStateHistory::Reset, MenuState::Home);
    addFrames({"mui000101_04.png", "mui000101_05.png", "mui000101_06.png", "mui000101_07.png",
               "mui000101_08.png", "mui000101_09.png"});
    // Without placeholders the missing banner of episode 6 yields no cell at all, and the rows are
    // still built.
    engine::TextureCache::setPlaceholdersForMissingArt(false);
    openEpisode(206);
    EXPECT_EQ(cell(-1), nullptr);
    EXPECT_NE(rowShowing("G1"), nullptr);
}

TEST_F(MenuState_Quest_Episode_StageSelectTest, TapOnTheBannerDoesNothing) {
    openEpisode(204);
    ASSERT_TRUE(tapVisible(cell(-1), "the banner"));
    // Gives a wrongly started change or window time to appear before the checks.
    runSeconds(0.5f);
    EXPECT_EQ(menu->getState(), MenuState::Quest_Episode_StageSelect);
    EXPECT_EQ(shownWindowName(), "");
    EXPECT_EQ(soundCount("mn_m00"), 0);
    EXPECT_EQ(soundCount("mn_m03"), 0);
}

TEST_F(MenuState_Quest_Episode_StageSelectTest, PressOnARowUnderTheTitleBarScrollsItIntoView) {
    // Seven cleared stages and the next one give eight rows, enough to scroll.
    clear(207, {20701, 20702, 20703, 20704, 20705, 20706, 20707});
    openEpisode(207);
    engine::Node* bar = contents()->getChildByTag(MenuScene::kTitleBarTag);
    // The origin of the bar in world coordinates is its lower edge, below which rows are fully
    // visible.
    const float barBottom = bar->convertToWorldSpace(engine::Vec2::ZERO).y;
    engine::Node* row = cell(3);
    // Up until the row's top stands 40 above the bar's lower edge.
    const float top = row->convertToWorldSpace(engine::Vec2(0, row->getContentSize().height)).y;
    // After this the top 40 units of the row lie behind the title bar.
    scrollBy(barBottom + 40 - top);
    // 10 above the bar's lower edge is inside that covered strip, so the press lands on the row
    // where the bar hides it.
    const engine::Vec2 point(row->convertToWorldSpace(engine::Vec2(200, 0)).x, barBottom + 10);
    touchBegan(point);
    // The finger is held for a second before it is lifted, so the list has time to react to the
    // press itself.
    runSeconds(1);
    touchEnded(point);
    runSeconds(0.5f);
    const float after = row->convertToWorldSpace(engine::Vec2(0, row->getContentSize().height)).y;
    // The row has moved down by the 40 units, so its top meets the bar's edge. The press is used
    // up by this: no stage is stored and no sound is played.
    EXPECT_NEAR(after, barBottom, 0.5f);
    EXPECT_EQ(menu->getState(), MenuState::Quest_Episode_StageSelect);
    EXPECT_EQ(GameManager::getInstance().getSelectedStageID(), 0);
    EXPECT_EQ(soundCount("mn_m00"), 0);
}

TEST_F(MenuState_Quest_Episode_StageSelectTest, PlayableStageWithinTheStaminaStarts) {
    // With two stages cleared, F3 is the next one. It costs 18 and the player has exactly 18, so
    // equality must be enough.
    clear(204, {20401, 20402});
    openEpisode(204);
    tapRow("F3");
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home_HelperSelect);
    EXPECT_EQ(GameManager::getInstance().getSelectedStageID(), 20403);
    EXPECT_EQ(soundCount("mn_m00"), 1);
}

TEST_F(MenuState_Quest_Episode_StageSelectTest, RefusalOpensOneWindowWithItsOwnCurtain) {
    // Each case reaches a different refusal. E4 costs 7, which the player could pay, so what stops
    // it is being past the playable stages. F2 costs 40, above the maximum of 30, so a refill
    // would not help and no shop is offered. F1 costs 20, between the 18 at hand and the maximum,
    // so the window asks about the shop and both answers are tried.
    struct Case {
        const char* what;
        int areaID;
        Json::array cleared;
        const char* row;
        std::string title;
        std::string text;
        std::string button;
        MenuState after;
    } const cases[] = {
        {"beyond the playable stages",
         203,
         {20301, 20302, 20303},
         "E4",
         "まだ遊べないよ！",
         "coming next month",
         "OK",
         MenuState::Quest_Episode_StageSelect},
        {"cost above the maximum",
         204,
         {20401},
         "F2",
         "スタミナ上限値が足りません",
         "現在このクエストには参加できません",
         "OK",
         MenuState::Quest_Episode_StageSelect},
        {"short of stamina, to the shop",
         204,
         {},
         "F1",
         "スタミナが足りません",
         "ショップに行ってスタミナを回復しますか？",
         "はい",
         MenuState::Shop_Stamina},
        {"short of stamina, stay",
         204,
         {},
         "F1",
         "スタミナが足りません",
         "ショップに行ってスタミナを回復しますか？",
         "いいえ",
         MenuState::Quest_Episode_StageSelect},
    };
    for (const Case& c : cases) {
        clear(c.areaID, c.cleared);
        openEpisode(c.areaID);
        // Taken before the tap, as refusals from earlier cases are still in the count.
        const int refusals = soundCount("mn_m03");
        tapRow(c.row);
        const std::vector<std::string> texts = shownWindowTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.title), texts.end()) << c.what;
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.text), texts.end()) << c.what;
        ASSERT_NE(shownWindow(), nullptr) << c.what;
        // The window greys out the screen itself, so the menu must not hold a disabler as well.
        EXPECT_TRUE(shownWindow()->getGlayOutFlag()) << c.what;
        EXPECT_EQ(menu->getDisablerCount(), 0) << c.what;
        EXPECT_EQ(soundCount("mn_m03"), refusals + 1) << c.what;
        ASSERT_TRUE(tapWindowButton(c.button)) << c.what;
        finishChange();
        EXPECT_EQ(menu->getState(), c.after) << c.what;
        // Holds on the way to the shop too: a refused stage is never stored as the selected one.
        EXPECT_EQ(GameManager::getInstance().getSelectedStageID(), 0) << c.what;
        // The shop case ends in another state, so each round finishes at Home.
        change(MenuStateHistory::Reset, MenuState::Home);
    }
}

TEST_F(MenuState_Quest_Episode_StageSelectTest, StaminaCampaignChecksTheHalvedCostTheButtonShows) {
    // The event covers area 204 and is given before the episode is opened, so the rows are built
    // with the campaign cost.
    giveEvents(
        {Json::object{{"id", 1}, {"event_type", 3}, {"area_id", Json::array{204}}, {"time", 3600}}},
        {});
    openEpisode(204);
    // The button must show the same cost that the check uses. At the full 20 this tap would be
    // refused, as the shop cases above show.
    EXPECT_NE(findNodeByText("10", rowShowing("F1")), nullptr);
    // 20 halved is 10, within the player's 18.
    tapRow("F1");
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home_HelperSelect);
    EXPECT_EQ(GameManager::getInstance().getSelectedStageID(), 20401);
}

}  // namespace
}  // namespace menu_scene_test

/*
 * Checks how a new menu scene starts: which screen an entry flag leads to, and which header,
 * footer, music and flags come with it. The parameterised cases write story data and player state
 * first and then let enterMenu run the scene to the end of its first change. The single tests
 * cover the gem shop's init, a failed signature, the nodes built, input during loading, and the
 * way back to a battle. Recording screens stand in for the menu's own, except in the last test,
 * which needs the real gem shop.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuSceneTest.h"
#include "app/GameManager.h"
#include "data/UserData.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ss/ResourceManager.h"
#include "menu/gacha_shop/MenuState_Shop_Gem.h"
#include "support/DrainUntil.h"

namespace menu_scene_test {
namespace {

using Flag = MenuScene::Flag;
using Header = MenuScene::HeaderState;
using Footer = MenuScene::FooterState;

// The story rows below spell this id out as 301, so the two must change together.
constexpr int kPlayedStage = 301;
constexpr int kEpilogueID = 12;

// None leaves the epilogue row out of the story table. Unseen and Seen both write it and differ
// only in the stored story_show_12 flag.
enum class Epilogue { None, Unseen, Seen };

// Filled by position in the table below, so the order of the fields matters. The name becomes part
// of the test's name and must be unique, with letters, digits and underscores only.
struct EntryCase {
    const char* name;
    Flag flag;
    Epilogue epilogue;
    int battleGem;
    bool rankUp;
    // The MenuState value as a plain int, 1 for Home, so that it compares directly with history()
    // and the journal.
    int expectedScreen;
    Header expectedHeader;
    Footer expectedFooter;
    bool expectedMusic;
    bool expectedFirstLoad;
    bool expectedBattleShop;
};

class MenuSceneEntryTest : public MenuSceneTest, public testing::WithParamInterface<EntryCase> {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        // Every screen the cases can end on needs a script here, or its hooks would not reach the
        // journal. A case that leads to another screen must add its number.
        for (MenuState number : {MenuState::Home, MenuState::Story_Epilogue, MenuState::Shop_Gem,
                                 MenuState::Result_AreaClear, MenuState::Result_RankUp,
                                 MenuState::Result_Info})
            script(number);
    }
};

TEST_P(MenuSceneEntryTest, FirstScreenAndSettingsFollowTheFlag) {
    const EntryCase& c = GetParam();
    // Another stage's epilogue and the played stage's prologue do not count.
    writeMaster("story.tsv",
                "id\tstage_id\tposition\tbg_id\ttext\n"
                "11\t300\t2\t1\tother\n"
                "10\t301\t1\t1\tbefore\n" +
                    (c.epilogue == Epilogue::None
                         ? std::string()
                         : std::to_string(kEpilogueID) + "\t301\t2\t1\tafter\n"));
    // True only for Seen. With None the flag is false as well, just as with Unseen, so only the
    // missing row tells those two apart.
    UserData::getInstance().setBool("story_show_" + std::to_string(kEpilogueID),
                                    c.epilogue == Epilogue::Seen);
    // Set before enterMenu, which returns only after the first screen has been chosen and shown.
    GameManager& manager = GameManager::getInstance();
    manager.setSelectedStageID(kPlayedStage);
    manager.setBattleGem(c.battleGem);
    manager.setBattleResultRankUp(c.rankUp);

    ASSERT_NE(enterMenu(c.flag), nullptr);
    EXPECT_EQ(static_cast<int>(menu->getState()), c.expectedScreen);
    // Exactly one entry: the screens that lost the choice must not be left in the history for a
    // later step back.
    EXPECT_EQ(history(), std::vector<int>{c.expectedScreen});
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), std::to_string(c.expectedScreen) + " init");
    EXPECT_EQ(menu->getHeaderState(), c.expectedHeader);
    EXPECT_EQ(menu->getFooterState(), c.expectedFooter);
    EXPECT_EQ(menuMusicStarted(), c.expectedMusic);
    EXPECT_EQ(menu->getFirstLoadFlag(), c.expectedFirstLoad);
    EXPECT_EQ(menu->getBattleShopFlag(), c.expectedBattleShop);
}

// The result cases fix an order of precedence. An unseen epilogue gives 22 even with 5 gems and a
// rank-up; once it is seen, 1 gem gives 73 although the rank-up is set; a rank-up alone gives 74,
// and nothing at all gives 75. The BattleShop case sets all three and still expects 56, so that
// flag overrides them. After a login an unseen epilogue changes the music but not the screen.
INSTANTIATE_TEST_SUITE_P(
    Flags, MenuSceneEntryTest,
    testing::Values(
        EntryCase{"Login", Flag::FromLogin, Epilogue::None, 0, false, 1, Header::Full,
                  Footer::Full, true, false, false},
        EntryCase{"LoginAfterAnUnseenEpilogueIsSilent", Flag::FromLogin, Epilogue::Unseen, 0,
                  false, 1, Header::Full, Footer::Full, false, false, false},
        EntryCase{"Abandon", Flag::FromQuestAbandon, Epilogue::Seen, 0, false, 1, Header::Full,
                  Footer::Full, true, true, false},
        EntryCase{"UnknownFlagCountsAsAbandon", static_cast<Flag>(9), Epilogue::None, 0, false,
                  1, Header::Full, Footer::Full, true, true, false},
        EntryCase{"ResultWithAnUnseenEpilogue", Flag::FromQuestResult, Epilogue::Unseen, 5, true,
                  22, Header::Hidden, Footer::Hidden, false, true, false},
        EntryCase{"ResultWithGemsAfterASeenEpilogue", Flag::FromQuestResult, Epilogue::Seen, 1,
                  true, 73, Header::Full, Footer::Hidden, true, true, false},
        EntryCase{"ResultWithARankUp", Flag::FromQuestResult, Epilogue::None, 0, true, 74,
                  Header::Full, Footer::Hidden, true, true, false},
        EntryCase{"PlainResult", Flag::FromQuestResult, Epilogue::None, 0, false, 75,
                  Header::Full, Footer::Hidden, true, true, false},
        EntryCase{"BattleShop", Flag::BattleShop, Epilogue::Unseen, 1, true, 56, Header::Hidden,
                  Footer::Hidden, false, false, true}),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST_F(MenuSceneTest, BattleShopFlagIsSetBeforeTheGemShopIsMade) {
    // Starts false, so the test also fails if the init hook never runs. Reading the flag only
    // after enterMenu would not show whether it was set in time.
    bool seenByInit = false;
    ScreenScript shop;
    shop.then["init"] = [&] { seenByInit = sceneBase<MenuScene>()->getBattleShopFlag(); };
    script(MenuState::Shop_Gem, shop);
    ASSERT_NE(enterMenu(Flag::BattleShop), nullptr);
    EXPECT_TRUE(seenByInit);
}

TEST_F(MenuSceneTest, FailedSignatureGivesAnEmptyScene) {
    setSignatureValid(false);
    // Not through enterMenu, which reports a failure when no menu scene is found. Here that is the
    // expected outcome: there is a scene to run, but no MenuScene in it.
    engine::Scene* scene = MenuScene::createScene(Flag::FromLogin);
    ASSERT_NE(scene, nullptr);
    runScene(scene);
    EXPECT_EQ(sceneBase<MenuScene>(), nullptr);
}

TEST_F(MenuSceneTest, BuildsTheCoverTheDoorsAndTheContentsNode) {
    script(MenuState::Home);
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    const engine::Size screen = GameManager::getInstance().getSize();

    const engine::Node* cover = menu->getChildByTag(MenuScene::kCoverTag);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getContentSize(), screen);
    EXPECT_EQ(cover->getPosition(), engine::Vec2(screen.width / 2, screen.height / 2));
    // By now the first change has ended, so the cover must be in place but invisible.
    EXPECT_EQ(cover->getOpacity(), 0);
    EXPECT_EQ(cover->getColor(), engine::Color3B::BLACK);

    // The two halves: one picture anchored at its right edge on the middle line, the right one
    // turned half round about that point.
    for (int tag : {MenuScene::kLeftDoorTag, MenuScene::kRightDoorTag}) {
        const engine::Node* door = menu->getChildByTag(tag);
        ASSERT_NE(door, nullptr) << tag;
        EXPECT_EQ(door->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE_RIGHT);
        EXPECT_EQ(door->getPosition(), engine::Vec2(320, screen.height / 2));
        EXPECT_FLOAT_EQ(door->getScale(), 1.2f);
        EXPECT_FLOAT_EQ(door->getRotation(), tag == MenuScene::kRightDoorTag ? 180 : 0);
        EXPECT_EQ(door->getOpacity(), 255);
    }

    const engine::Node* contents = menu->getChildByTag(MenuScene::kContentsTag);
    ASSERT_EQ(contents, menu->getContentsSprite());
    // Below the full header, the 720-point design centred on the 640-point screen.
    EXPECT_EQ(contents->getPosition(), engine::Vec2(-40, screen.height - 176));
    // Cascading lets a fade of this one node reach everything a screen puts under it.
    EXPECT_TRUE(contents->isCascadeOpacityEnabled());
    EXPECT_TRUE(ss::ResourceManager::getInstance()->isDataKeyExists("m_effects"));
}

TEST_F(MenuSceneTest, NoScreenTakesTouchesOrTheBackKeyBeforeTheFirstOne) {
    script(MenuState::Home);
    // Started by hand, because enterMenu would wait until the loading under test was over.
    runScene(MenuScene::createScene(Flag::FromLogin));
    menu = sceneBase<MenuScene>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getContentsSprite(), nullptr);
    // The menu's textures load behind the busy indicator.
    EXPECT_EQ(menu->getIndicatorCount(), 1);
    // An empty journal after both inputs means that no hook ran, and since "1 init" is missing
    // too, that no screen has been made yet.
    pressBack();
    tap(engine::Vec2(320, 480));
    EXPECT_TRUE(journal.empty());
    // Once built, the first screen is shown with its enter animation only.
    runUntil([this] { return menu->getContentsSprite() != nullptr; }, "the menu's textures");
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    finishChange();
    // The script leaves afterLoadRequired at true, yet neither afterLoad nor afterFunc is expected
    // for a first screen.
    EXPECT_EQ(journal, (Journal{"1 init", "1 beforeLoad", "1 initScene", "1 beforeFunc"}));
}

TEST_F(MenuSceneTest, GemShopShowsInTheBattleShopAndItsBackPopsTheScene) {
    // Billing runs, as after a login; the shop asks the store before it shows.
    app->purchase().start();
    // The battle below: any running scene.
    runScene(engine::Scene::create());
    engine::Scene* battle = runningScene();
    // Pushed rather than run, so that the battle stays on the director's stack for the pop to
    // return to.
    engine::Director::getInstance()->pushScene(MenuScene::createScene(Flag::BattleShop));
    runFrames(1);
    menu = sceneBase<MenuScene>();
    ASSERT_NE(menu, nullptr);
    // Waiting for a request first makes sure that there is something to answer before allAnswered
    // is asked.
    runUntil([this] { return !app->purchase().productRequests().empty(); }, "the product request");
    ASSERT_TRUE(waitUntil([this] { return app->purchase().allAnswered(); }));
    finishChange();
    // This test scripts nothing for Shop_Gem, so the cast checks that the real screen was made.
    ASSERT_NE(dynamic_cast<MenuState_Shop_Gem*>(menu->getMenuState().get()), nullptr);

    // A known start value: going back must raise the step from 1 to 2 as well as pop the scene.
    // After the pop the test no longer uses menu, which belongs to the popped scene.
    GameManager::getInstance().setGameOverStep(1);
    pressBack();
    runUntil([&] { return runningScene() == battle; }, "the battle below");
    EXPECT_EQ(GameManager::getInstance().getGameOverStep(), 2);
}

}  // namespace
}  // namespace menu_scene_test

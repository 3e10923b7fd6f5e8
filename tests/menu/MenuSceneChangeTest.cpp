#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MenuSceneTest.h"
#include "app/GameManager.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace menu_scene_test {
namespace {

using Flag = MenuScene::Flag;

// A menu entered from the login on the home screen, with plain test screens 9, 10 and 15.
class MenuChangeTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        script(MenuState::Home);
        for (MenuState number :
             {MenuState::Home_QuestType, MenuState::Home_AreaSelect, MenuState::Home_StageSelect})
            script(number, withTitle());
    }
    // Two nodes and a title bar: enough to see the content and the bar move in opposite
    // directions.
    static ScreenScript withTitle() {
        ScreenScript plain;
        plain.nodes = 2;
        plain.titleBar = true;
        return plain;
    }
    void enter() {
        ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
        // Drops what the entry itself wrote, so that a test's journal begins with its own first
        // change.
        journal.clear();
    }
    // Names join the screen number and the part, such as "9/node0", so the old and the new
    // screen's nodes can be told apart.
    engine::Node* node(const std::string& name) const { return findNode(name, contents()); }
};

TEST_F(MenuChangeTest, HooksRunInTheirOrderFromTheNextFrameOn) {
    enter();
    int areaSeenByInit = 0;
    ScreenScript areas = withTitle();
    // Runs as a part of the screen's init, which makes it the earliest point at which the new
    // screen could read the area.
    areas.then["init"] = [&] { areaSeenByInit = menu->getSelectedAreaID(); };
    script(MenuState::Home_AreaSelect, areas);
    change(MenuStateHistory::Push, MenuState::Home_QuestType);
    journal.clear();

    menu->changeState(MenuStateHistory::Push, MenuState::Home_AreaSelect);
    // Nothing runs inside the call, so a value set right after it reaches the new screen.
    menu->setSelectedAreaID(7);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(menu->getChangingSceneFlag());
    // The history already holds the new screen although no hook has run yet.
    EXPECT_EQ(history(), (std::vector<int>{1, 9, 10}));
    finishChange();
    // The old screen is destroyed before the new one's init, so the two do not exist side by side.
    EXPECT_EQ(journal, (Journal{"9 afterFunc", "9 afterLoad", "9 destroy", "10 init",
                                "10 beforeLoad", "10 initScene", "10 beforeFunc"}));
    EXPECT_EQ(areaSeenByInit, 7);
    EXPECT_EQ(menu->getState(), MenuState::Home_AreaSelect);
}

TEST_F(MenuChangeTest, HooksTheScreenDoesNotRequireAreSkipped) {
    ScreenScript quiet = withTitle();
    quiet.beforeLoadRequired = false;
    quiet.afterLoadRequired = false;
    script(MenuState::Home_QuestType, quiet);
    enter();
    change(MenuStateHistory::Push, MenuState::Home_QuestType);
    change(MenuStateHistory::Back, MenuState::None);
    // Only beforeLoad and afterLoad drop out for screen 9; its other hooks keep their places.
    // Screen 1, which requires them, shows the full order in the same journal.
    EXPECT_EQ(journal, (Journal{"1 afterFunc", "1 afterLoad", "1 destroy", "9 init",
                                "9 initScene", "9 beforeFunc", "9 afterFunc", "9 destroy",
                                "1 init", "1 beforeLoad", "1 initScene", "1 beforeFunc"}));
}

TEST_F(MenuChangeTest, BlockerSwallowsTouchesAndRefusesASecondChangeUntilTheEnd) {
    enter();
    menu->changeState(MenuStateHistory::Push, MenuState::Home_QuestType);
    runFrames(1);
    engine::Node* shield = blocker();
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->getLocalZOrder(), 6);
    EXPECT_EQ(shield->getPosition(), engine::Vec2::ZERO);

    // A tap during the animations reaches no screen, and its change is dropped.
    tap(engine::Vec2(320, 480));
    // Refused and not queued: the history stays at 1 and 9, and the end of the running change does
    // not bring up screen 10.
    menu->changeState(MenuStateHistory::Push, MenuState::Home_AreaSelect);
    EXPECT_EQ(history(), (std::vector<int>{1, 9}));
    finishChange();
    EXPECT_EQ(blocker(), nullptr);
    // Both screens are counted, as the tap could have reached the leaving or the entering one.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "1 onTouchBegan") +
                  std::count(journal.begin(), journal.end(), "9 onTouchBegan"),
              0);
    EXPECT_EQ(menu->getState(), MenuState::Home_QuestType);

    // The same tap now arrives, which shows that it was the blocker that stopped the first one.
    tap(engine::Vec2(320, 480));
    EXPECT_EQ(journal.back(), "9 onTouchEnded");
}

TEST_F(MenuChangeTest, NumberWithoutAScreenIsRefusedBeforeAnythingChanges) {
    enter();
    change(MenuStateHistory::Push, MenuState::Home_QuestType);
    journal.clear();
    for (int number : {8, 30, 31, 55, 85}) {
        menu->changeState(MenuStateHistory::Push, static_cast<MenuState>(number));
        EXPECT_FALSE(menu->getChangingSceneFlag()) << number;
        EXPECT_EQ(blocker(), nullptr) << number;
        EXPECT_EQ(history(), (std::vector<int>{1, 9})) << number;
    }
    // Back to a number without a screen, too.
    menu->changeState(MenuStateHistory::Back, static_cast<MenuState>(8));
    EXPECT_EQ(history(), (std::vector<int>{1, 9}));
    // Gives a change put off to a later frame the time to show itself in the journal.
    runFrames(30);
    EXPECT_TRUE(journal.empty());
}

TEST_F(MenuChangeTest, ChildrenLeaveRightAndEnterFromTheRightWithTheTitleBarOpposite) {
    std::vector<NodeLook> left;
    ScreenScript types = withTitle();
    // afterLoad comes after the leaving move and before the destroy, the moment at which the old
    // nodes can be seen at their end positions.
    types.then["afterLoad"] = [&] { left = {lookOf(node("9/node0")), lookOf(node("9/title"))}; };
    script(MenuState::Home_QuestType, types);
    std::vector<NodeLook> placed;
    ScreenScript areas = withTitle();
    // beforeLoad comes after the new nodes have been put at their start positions and before they
    // move in.
    areas.then["beforeLoad"] = [&] {
        placed = {lookOf(node("10/node0")), lookOf(node("10/node1")), lookOf(node("10/title"))};
    };
    script(MenuState::Home_AreaSelect, areas);
    enter();
    change(MenuStateHistory::Push, MenuState::Home_QuestType);
    change(MenuStateHistory::Push, MenuState::Home_AreaSelect);

    // Content moves 400 to the right, from 100 to 500, and the title bar 400 to the left, from 0
    // to -400, both fading to 0. The new screen starts from the same offsets and ends at its own
    // places.
    EXPECT_EQ(left, (std::vector<NodeLook>{{500, -100, 0}, {-400, -40, 0}}));
    EXPECT_EQ(placed, (std::vector<NodeLook>{{500, -100, 0}, {500, -110, 0}, {-400, -40, 0}}));
    EXPECT_EQ(lookOf(node("10/node0")), (NodeLook{100, -100, 255}));
    EXPECT_EQ(lookOf(node("10/node1")), (NodeLook{100, -110, 255}));
    EXPECT_EQ(lookOf(node("10/title")), (NodeLook{0, -40, 255}));
}

TEST_F(MenuChangeTest, NodeAddedInInitSceneEndsShiftedByTheEnterMove) {
    enter();
    ScreenScript areas = withTitle();
    // initScene runs after the nodes were put 400 to the right but before the entering move. A
    // node added here misses the first step and still takes part in the second, so it goes from
    // 200 to -200.
    areas.then["initScene"] = [&] {
        engine::Node* late = engine::Node::create();
        late->setName("late");
        late->setPosition(200, -300);
        contents()->addChild(late);
    };
    script(MenuState::Home_AreaSelect, areas);
    change(MenuStateHistory::Push, MenuState::Home_AreaSelect);
    EXPECT_EQ(lookOf(node("late")), (NodeLook{-200, -300, 255}));
}

TEST_F(MenuChangeTest, HomeFadesTheWholeContentsOutAndIn) {
    enter();
    int opacityWhenLeft = -1;
    ScreenScript home;
    // Belongs to the second home screen, so it runs when that screen is left for screen 9.
    home.then["afterLoad"] = [&] { opacityWhenLeft = contents()->getOpacity(); };
    int opacityWhenPlaced = -1;
    home.then["beforeLoad"] = [&] { opacityWhenPlaced = contents()->getOpacity(); };
    script(MenuState::Home, home);
    // The shown home screen was made from the first script; a new one follows the new one.
    change(MenuStateHistory::Reset, MenuState::Home);
    // The new home screen begins with its contents fully transparent, and 255 afterwards shows
    // that the fade in was completed.
    EXPECT_EQ(opacityWhenPlaced, 0);
    EXPECT_EQ(contents()->getOpacity(), 255);
    change(MenuStateHistory::Push, MenuState::Home_QuestType);
    EXPECT_EQ(opacityWhenLeft, 0);
    // Whole nodes do not move in a fade.
    EXPECT_EQ(lookOf(node("9/node0")), (NodeLook{100, -100, 255}));
}

TEST_F(MenuChangeTest, BattleShopFadesWhicheverScreenLeaves) {
    int contentsOpacity = -1;
    NodeLook stayed{};
    ScreenScript stamina = withTitle();
    // Read in afterLoad, when the fade has ended and the stamina screen's nodes still exist.
    stamina.then["afterLoad"] = [&] {
        contentsOpacity = contents()->getOpacity();
        stayed = lookOf(node("57/node0"));
    };
    script(MenuState::Shop_Gem, withTitle());
    script(MenuState::Shop_Stamina, stamina);
    ASSERT_NE(enterMenu(Flag::BattleShop), nullptr);
    change(MenuStateHistory::Push, MenuState::Shop_Stamina);
    change(MenuStateHistory::Back, MenuState::None);
    EXPECT_EQ(contentsOpacity, 0);
    // Its nodes do not move; the gem shop then enters as a children screen.
    EXPECT_EQ(stayed, (NodeLook{100, -100, 0}));
    // The fade left the contents at 0. They have to be opaque again, or the gem shop's nodes would
    // move in unseen.
    EXPECT_EQ(contents()->getOpacity(), 255);
    EXPECT_EQ(lookOf(node("56/node0")), (NodeLook{100, -100, 255}));
}

TEST_F(MenuChangeTest, TopMenuCellsLeaveOneAfterAnother) {
    // Starts at the failing value, so only the reading taken below can make the check pass.
    bool leftBeforeTheLastCell = true;
    NodeLook lastWhenLeft{};
    ScreenScript chara;
    chara.cells = 5;
    // The last cell is read at the end of the leaving step, to show that the step waited for it.
    chara.then["afterLoad"] = [&] { lastWhenLeft = lookOf(node("25/cell4")); };
    script(MenuState::Chara, chara);
    enter();
    change(MenuStateHistory::Reset, MenuState::Chara);
    // Entered: every cell back in its place.
    EXPECT_EQ(lookOf(node("25/cell0")), (NodeLook{100, 0, 255}));
    EXPECT_EQ(lookOf(node("25/cell4")), (NodeLook{100, 480, 255}));
    journal.clear();

    menu->changeState(MenuStateHistory::Push, MenuState::Home_QuestType);
    // 0.25 s in: the first cell is out, the fifth starts only after 8/30 s.
    runSeconds(0.25f);
    // The cells start 2/30 s apart, so the fifth begins at 8/30 s, about 0.267 s. At 0.25 s the
    // first has finished its move of 400 while the fifth still stands at 100.
    EXPECT_EQ(lookOf(node("25/cell0")), (NodeLook{500, 0, 0}));
    EXPECT_EQ(lookOf(node("25/cell4")), (NodeLook{100, 480, 255}));
    leftBeforeTheLastCell = std::count(journal.begin(), journal.end(), "25 afterLoad") > 0;
    finishChange();
    EXPECT_FALSE(leftBeforeTheLastCell);
    // The fifth cell's move ends the step.
    EXPECT_EQ(lastWhenLeft, (NodeLook{500, 480, 0}));
}

// Without nodes there is no animation whose end could carry the change on, so the steps have to
// follow one another all the same. Otherwise the blocker would stay and refuse further changes.
TEST_F(MenuChangeTest, ChangeWithNothingToAnimateStillEnds) {
    ScreenScript empty;
    empty.nodes = 0;
    script(MenuState::Home_QuestType, empty);
    // A top menu without a list, too.
    script(MenuState::Chara, empty);
    enter();
    for (MenuState number : {MenuState::Home_QuestType, MenuState::Chara}) {
        change(MenuStateHistory::Push, number);
        EXPECT_EQ(menu->getState(), number);
        EXPECT_EQ(blocker(), nullptr);
        change(MenuStateHistory::Back, MenuState::None);
        EXPECT_EQ(menu->getState(), MenuState::Home);
    }
}

TEST_F(MenuChangeTest, FailedBeforeLoadGoesBackWithoutShowingTheScreen) {
    enter();
    change(MenuStateHistory::Push, MenuState::Home_QuestType);
    ScreenScript failing = withTitle();
    failing.beforeLoad = ScreenScript::Load::Fail;
    script(MenuState::Home_AreaSelect, failing);
    journal.clear();
    change(MenuStateHistory::Push, MenuState::Home_AreaSelect);
    // The failed screen still gets afterFunc, afterLoad and destroy, but neither initScene nor
    // beforeFunc. Going back then makes screen 9 anew, starting from its init, and takes 10 off
    // the history.
    EXPECT_EQ(journal, (Journal{"9 afterFunc", "9 afterLoad", "9 destroy", "10 init",
                                "10 beforeLoad", "10 afterFunc", "10 afterLoad", "10 destroy",
                                "9 init", "9 beforeLoad", "9 initScene", "9 beforeFunc"}));
    EXPECT_EQ(history(), (std::vector<int>{1, 9}));
    EXPECT_EQ(blocker(), nullptr);
}

TEST_F(MenuChangeTest, ScreenThatCannotBeMadeEndsTheChangeLikeAFailedLoad) {
    enter();
    change(MenuStateHistory::Push, MenuState::Home_QuestType);
    ScreenScript broken;
    broken.createFails = true;
    script(MenuState::Home_AreaSelect, broken);
    journal.clear();
    change(MenuStateHistory::Push, MenuState::Home_AreaSelect);
    // No hook reaches the screen that was never made.
    EXPECT_EQ(journal, (Journal{"9 afterFunc", "9 afterLoad", "9 destroy", "10 init", "9 init",
                                "9 beforeLoad", "9 initScene", "9 beforeFunc"}));
    EXPECT_EQ(history(), (std::vector<int>{1, 9}));
}

TEST_F(MenuChangeTest, BackFromTheOnlyEntryGoesHome) {
    enter();
    // Reset leaves 9 as the only entry, so Back finds nothing below it and the change turns into a
    // reset to the home screen.
    change(MenuStateHistory::Reset, MenuState::Home_QuestType);
    change(MenuStateHistory::Back, MenuState::None);
    EXPECT_EQ(menu->getState(), MenuState::Home);
    EXPECT_EQ(history(), std::vector<int>{1});
}

// The failing screen is the first in the history, so the step back after its failed load has no
// earlier screen and ends at home.
TEST_F(MenuChangeTest, FailedFirstResultScreenGoesHome) {
    ScreenScript failing;
    failing.beforeLoad = ScreenScript::Load::Fail;
    script(MenuState::Result_Info, failing);
    ASSERT_NE(enterMenu(Flag::FromQuestResult), nullptr);
    EXPECT_EQ(menu->getState(), MenuState::Home);
    EXPECT_EQ(history(), std::vector<int>{1});
}

TEST_F(MenuChangeTest, FailedGemShopOfTheBattleShopLeavesItForTheBattle) {
    // An empty scene plays the battle. It has to be running first, since the menu is pushed on top
    // of it and leaving the menu uncovers it again.
    runScene(engine::Scene::create());
    engine::Scene* battle = runningScene();
    ScreenScript failing;
    failing.beforeLoad = ScreenScript::Load::Fail;
    script(MenuState::Shop_Gem, failing);
    GameManager::getInstance().setGameOverStep(1);
    engine::Director::getInstance()->pushScene(MenuScene::createScene(Flag::BattleShop));
    runFrames(1);
    // Makes sure that the menu really came up; without this the wait below could end at once on
    // the battle that had never been covered.
    ASSERT_NE(runningScene(), battle);
    runUntil([&] { return runningScene() == battle; }, "the battle below");
    // Leaving the battle shop moves the step from 1 to 2.
    EXPECT_EQ(GameManager::getInstance().getGameOverStep(), 2);
}

TEST_F(MenuChangeTest, ExitStopsAfterTheOldScreenIsDestroyed) {
    script(MenuState::Menu, withTitle());
    enter();
    change(MenuStateHistory::Push, MenuState::Menu);
    journal.clear();
    menu->changeState(MenuStateHistory::Exit, MenuState::None);
    // Long enough for a complete change, so a new screen would have shown up in the journal by
    // now.
    runSeconds(1);
    EXPECT_EQ(journal, (Journal{"78 afterFunc", "78 afterLoad", "78 destroy"}));
    // The scene is being left: the change is never finished.
    EXPECT_TRUE(menu->getChangingSceneFlag());
    EXPECT_NE(blocker(), nullptr);
    EXPECT_EQ(menu->getState(), MenuState::Menu);
    // Exit leaves the history as it was, with the left screen still last.
    EXPECT_EQ(history(), (std::vector<int>{1, 78}));
}

TEST_F(MenuChangeTest, HeldAfterLoadHoldsTheDestroyAndTheNewScreen) {
    ScreenScript holding = withTitle();
    holding.holdAfterLoad = true;
    script(MenuState::Home_QuestType, holding);
    enter();
    change(MenuStateHistory::Push, MenuState::Home_QuestType);
    journal.clear();
    // Taken before the change, and usable after it has begun because the held afterLoad keeps the
    // screen from being destroyed.
    RecordingScreen* types = current();
    menu->changeState(MenuStateHistory::Push, MenuState::Home_AreaSelect);
    runSeconds(1);
    // After a full second the destroy is still waiting for the continuation, and with it the
    // making of screen 10.
    EXPECT_EQ(journal, (Journal{"9 afterFunc", "9 afterLoad"}));
    // The flag given to the continuation is not looked at.
    types->heldAfterLoad(true);
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home_AreaSelect);
    // Entry 2 is the first one after the two hooks that ran before the hold.
    EXPECT_EQ(journal.at(2), "9 destroy");
}

TEST_F(MenuChangeTest, QueuedTexturesAreLoadedBehindTheIndicatorBeforeTheScreenEnters) {
    ScreenScript textured = withTitle();
    textured.textures = {"title.png"};
    textured.plists = {"frames.plist"};
    // Stops the change inside beforeLoad, where the indicator can still be seen.
    textured.beforeLoad = ScreenScript::Load::Hold;
    script(MenuState::Home_QuestType, textured);
    enter();
    menu->changeState(MenuStateHistory::Push, MenuState::Home_QuestType);
    // There is no current screen between the old one's destroy and the new one's making, hence the
    // null test before the hold is looked at.
    runUntil([&] { return current() != nullptr && current()->heldBeforeLoad; },
             "the new screen's beforeLoad");
    EXPECT_EQ(menu->getIndicatorCount(), 1);
    // false lets the change go on to its normal end, as the last journal entry shows.
    current()->heldBeforeLoad(false);
    finishChange();
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey("title.png"), nullptr);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(
        "frames.plist"));
    EXPECT_EQ(journal.back(), "9 beforeFunc");
}

}  // namespace
}  // namespace menu_scene_test

/*
 * Drives the helper info page with simulated taps and presses and checks its title bar, its
 * decision button and the long press on its picture band. The tests reach the page through
 * choose(), which goes by way of the helper list, so a broken list makes them fail too. Loops send
 * the menu back to home at the end of a case, so that the next choose() starts from the same
 * place. A press that is held opens the details on its 17th frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelperChoiceTest.h"
#include "app/GameManager.h"
#include "menu/chara_view/MenuStateTemplate_CharaInfo.h"

namespace menu_scene_test {
namespace {

class MenuState_Home_HelperInfoTest : public HelperChoiceTest {
protected:
    // Chooses the helper of row name on the list.
    void choose(const std::string& name) {
        // A failed ASSERT leaves only this function, so the calling test still runs on after a
        // failed choice.
        openList();
        ASSERT_TRUE(tapVisible(rowOf(name), name));
        finishChange();
        ASSERT_EQ(menu->getState(), MenuState::Home_HelperInfo);
    }
    // A point at the left edge, beside the decision button, y measured down from the top of the
    // screen.
    static engine::Vec2 fromTop(float y) {
        // Engine y grows upwards, hence the subtraction; x = 20 keeps the touch clear of the
        // decision button.
        return engine::Vec2(20, GameManager::getInstance().getSize().height - y);
    }
    float screenMiddle() const { return GameManager::getInstance().getSize().height / 2; }
};

TEST_F(MenuState_Home_HelperInfoTest, TitleNamesTheOwnerAndMarksAFavourite) {
    const struct {
        const char* row;
        const char* id;
        int favourites;
    } cases[] = {{"F0", "ID: 000.000.500", 1}, {"G0", "ID: 000.000.900", 0}};
    for (const auto& c : cases) {
        choose(c.row);
        EXPECT_NE(findNodeByText(c.row, titleBar()), nullptr) << c.row;
        EXPECT_NE(findNodeByText(c.id, titleBar()), nullptr) << c.row;
        int favourites = 0;
        // The markers are counted rather than looked up, so a doubled marker fails as well as a
        // missing one.
        for (const engine::Node* child : titleBar()->getChildren())
            favourites += frameNameOf(child, {"mui050102_01.png"}) == "mui050102_01.png" ? 1 : 0;
        EXPECT_EQ(favourites, c.favourites) << c.row;
        EXPECT_NE(findNodeByText("DECIDE"), nullptr) << c.row;
        EXPECT_NE(findNode(MenuStateTemplate_CharaInfo::kCharaWindowName), nullptr) << c.row;
        EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Compact) << c.row;
        change(MenuStateHistory::Reset, MenuState::Home);
    }
}

TEST_F(MenuState_Home_HelperInfoTest, DecisionLeadsToTheTeamCheck) {
    choose("F1");
    ASSERT_TRUE(tapText("DECIDE"));
    finishChange();
    EXPECT_EQ(history(), (std::vector<int>{1, 16, 17, 19}));
}

TEST_F(MenuState_Home_HelperInfoTest, LongPressOnThePictureBandOpensTheDetails) {
    // Offsets count from the middle of the screen, negative meaning up. Both edges at 214 still
    // belong to the band, while -215 and 216 lie outside.
    const struct {
        const char* what;
        float fromMiddle;
        bool opens;
    } cases[] = {
        {"top of the band", -214, true},
        {"bottom of the band", 214, true},
        {"above the band", -215, false},
        {"below the band", 216, false},
    };
    for (const auto& c : cases) {
        choose("F0");
        const engine::Vec2 point = fromTop(screenMiddle() + c.fromMiddle);
        touchBegan(point);
        runFrames(16);
        EXPECT_FALSE(menu->getChangingSceneFlag()) << c.what;
        runFrames(1);
        EXPECT_EQ(menu->getChangingSceneFlag(), c.opens) << c.what;
        touchEnded(point);
        finishChange();
        EXPECT_EQ(menu->getState(),
                  c.opens ? MenuState::Home_HelperDetails : MenuState::Home_HelperInfo)
            << c.what;
        change(MenuStateHistory::Reset, MenuState::Home);
    }
}

TEST_F(MenuState_Home_HelperInfoTest, ReleaseEndsTheCountAndANewPressStartsAgain) {
    choose("F0");
    const engine::Vec2 point = fromTop(screenMiddle());
    touchBegan(point);
    // These 10 frames must not carry over: together with the 16 below they would pass the 17 that
    // open the details.
    runFrames(10);
    touchEnded(point);
    touchBegan(point);
    runFrames(16);
    EXPECT_FALSE(menu->getChangingSceneFlag());
    runFrames(1);
    EXPECT_TRUE(menu->getChangingSceneFlag());
}

}  // namespace
}  // namespace menu_scene_test

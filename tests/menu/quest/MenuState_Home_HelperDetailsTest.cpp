/*
 * Checks the details screen of one helper, friend or guest. The screen takes its record from the
 * owner type and index set in the menu, so each test sets both before opening. The checks cover
 * the title bar with its number and stars, the hidden header and footer, the teams' edit flags and
 * the way back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelperChoiceTest.h"
#include "app/GameManager.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/Sprite.h"

namespace menu_scene_test {
namespace {

class MenuState_Home_HelperDetailsTest : public HelperChoiceTest {
protected:
    // The stars on the title bar, left first.
    std::vector<engine::Vec2> stars() const {
        // Picks the stars out of the title bar by their picture and keeps the order of the
        // children, so the result runs from left to right only if they were added that way.
        std::vector<engine::Vec2> positions;
        for (const engine::Node* child : titleBar()->getChildren()) {
            if (frameNameOf(child, {"mui020503_01.png"}) == "mui020503_01.png")
                positions.push_back(child->getPosition());
        }
        return positions;
    }
};

TEST_F(MenuState_Home_HelperDetailsTest, SelectedRecordUnderItsNumberNameAndStars) {
    // Friend 1 is F1 with chara 102, and guest 0 is G0 with chara 103. Using both owner types
    // shows that the index is looked up in the matching list.
    const struct {
        CharaOwnerType owner;
        int index;
        const char* number;
        int rarity;
    } cases[] = {{CharaOwnerType::Friend, 1, "NO.102", 4}, {CharaOwnerType::Guest, 0, "NO.103", 5}};
    for (const auto& c : cases) {
        menu->setSelectedCharaOwnerType(c.owner);
        menu->setSelectedCharaIndex(c.index);
        open(MenuState::Home_HelperDetails);
        EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Hidden);
        EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Hidden);
        // Header and footer hidden give the contents the screen, less the cut.
        EXPECT_FLOAT_EQ(contents()->getContentSize().height,
                        GameManager::getInstance().getSize().height - 230);
        ASSERT_NE(titleBar(), nullptr);
        EXPECT_NE(findNodeByText(c.number, titleBar()), nullptr);
        const engine::Size bar = titleBar()->getContentSize();
        const std::vector<engine::Vec2> positions = stars();
        // Has to be an ASSERT: the loop below indexes the positions by rarity and would read past
        // the end if stars were missing.
        ASSERT_EQ(positions.size(), static_cast<size_t>(c.rarity));
        // The first star stands 120 left of the bar's right edge and each next one 18 further
        // right, so the fourth is at width - 66. All are 12 below the top edge.
        for (int i = 0; i < c.rarity; ++i)
            EXPECT_EQ(positions[i], engine::Vec2(bar.width + 18 * i - 120, bar.height - 12)) << i;
        // Returns to home so that the next case opens from the same starting point.
        change(MenuStateHistory::Reset, MenuState::Home);
    }
}

TEST_F(MenuState_Home_HelperDetailsTest, OpeningDropsEveryTeamsPendingEdits) {
    UserData& user = UserData::getInstance();
    // The flag is set on all teams, not only the one in use, because opening the screen has to
    // clear every one of them.
    for (int id = 0; id < user.getTeamCount(); ++id)
        user.getTeam(id)->setChangeFlag(true);
    menu->setSelectedCharaOwnerType(CharaOwnerType::Friend);
    menu->setSelectedCharaIndex(0);
    open(MenuState::Home_HelperDetails);
    for (int id = 0; id < user.getTeamCount(); ++id)
        EXPECT_FALSE(user.getTeam(id)->getChangeFlag()) << id;
}

// The list is never opened here, so home lies directly beneath the details and one step back must
// end there.
TEST_F(MenuState_Home_HelperDetailsTest, BackReturnsOneStep) {
    menu->setSelectedCharaOwnerType(CharaOwnerType::Friend);
    menu->setSelectedCharaIndex(0);
    open(MenuState::Home_HelperDetails);
    pressBack();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
}

}  // namespace
}  // namespace menu_scene_test

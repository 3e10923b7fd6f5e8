/*
 * These tests open the evolution list over the fixture's box and recipes and check which records
 * get a cell, and where a press on a cell leads. The box and recipes are read when the list is
 * opened, so each change to them is followed by another open.
 */
#include <gtest/gtest.h>

#include "EvolutionTest.h"
#include "data/UserData.h"

#include <vector>

namespace menu_scene_test {
namespace {

class EvolutionBaseTest : public EvolutionTest {
protected:
    // The box records the list shows, in its order.
    std::vector<int> listed() const {
        // Only records 0 to 15 are probed, so a test's box must fit in that range.
        std::vector<int> records;
        for (int record = 0; record < 16; ++record) {
            if (cellOf(record) != nullptr)
                records.push_back(record);
        }
        return records;
    }
};

TEST_F(EvolutionBaseTest, ListsOnlyCharactersWithARecipe) {
    // The fixture's recipe is 201's; the box holds 201 at record 0 and 202 at record 2.
    open(MenuState::Chara_Evolution);
    EXPECT_EQ(listed(), std::vector<int>{0});
    giveRecipe(202, 204, {203});
    open(MenuState::Chara_Evolution);
    EXPECT_EQ(listed(), (std::vector<int>{0, 2}));
    giveBox({{1, 203, false, 1}, {2, 204, false, 1}});
    open(MenuState::Chara_Evolution);
    EXPECT_TRUE(listed().empty());
}

TEST_F(EvolutionBaseTest, TapOpensTheConfirmationAndAHeldPressTheDetails) {
    struct Case {
        int frames;
        MenuState opens;
    };
    // The boundary lies between 16 and 17 frames: 16 still count as a tap, 17 as a held press.
    const Case cases[] = {{1, MenuState::Chara_Evolution_Info},
                          {16, MenuState::Chara_Evolution_Info},
                          {17, MenuState::Chara_Common_CharaDetails}};
    for (const Case& c : cases) {
        open(MenuState::Chara_Evolution);
        // An index of -1 makes sure that the 0 expected below was written by this press and not
        // left by the previous case.
        menu->setSelectedCharaIndex(-1);
        const int taps = soundCount("mn_m00");
        hold(centreOf(cellOf(0)), c.frames);
        finishChange();
        EXPECT_EQ(menu->getState(), c.opens) << c.frames;
        EXPECT_EQ(menu->getSelectedCharaIndex(), 0) << c.frames;
        EXPECT_EQ(menu->getSelectedCharaOwnerType(), CharaOwnerType::Player) << c.frames;
        EXPECT_EQ(soundCount("mn_m00") - taps, 1) << c.frames;
    }
}

TEST_F(EvolutionBaseTest, FirstEntryShowsTheHelpOnce) {
    UserData::getInstance().setBool("tutorial_evolution", false);
    open(MenuState::Chara_Evolution);
    EXPECT_TRUE(UserData::getInstance().getBool("tutorial_evolution", false));
}

}  // namespace
}  // namespace menu_scene_test

/*
 * Gives a menu entered from login its guest numbers and multiple selection, then checks that a
 * grid source built on that menu returns both lists with the same values in the same order, zeros
 * included.
 */
#include "MenuSceneTest.h"
#include "menu/chara_view/MenuCharaPlayerGridSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace menu_scene_test {
namespace {

class MenuCharaPlayerGridSourceSceneTest : public MenuSceneTest {};

TEST_F(MenuCharaPlayerGridSourceSceneTest, SelectionsComeFromTheMenuScene) {
    script(MenuState::Home);
    ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
    menu->setGuestNum({2, 0, 2});
    menu->getCharaMultipleSelectData() = {5, 1};
    const MenuCharaPlayerGridSource source(menu);
    EXPECT_EQ(source.getGuestNum(), (std::vector<int32_t>{2, 0, 2}));
    EXPECT_EQ(source.getCharaMultipleSelectData(), (std::vector<int32_t>{5, 1}));
}

}  // namespace
}  // namespace menu_scene_test

/*
 * Checks the character information page: a window with the character's details above a row of
 * buttons, the two centred together under an empty title bar. SetUp() ties the page to its menu
 * state and enters the home screen, and openInfo() then selects a character and opens the page
 * over it. The button labels come from pageScript.labels, and pressed buttons are reported back in
 * pageScript.pressed. Labels, header and footer have to be set before openInfo(), because the page
 * is laid out from them when it starts.
 */
#include <gtest/gtest.h>

#include "CharaPageTest.h"
#include "engine/Touch.h"
#include "menu/chara_view/MenuCharaDetailsWindow.h"
#include "menu/chara_view/MenuStateTemplate_CharaInfo.h"

#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

using Info = PageScreen<MenuStateTemplate_CharaInfo>;

class MenuCharaInfoTemplateTest : public CharaPageTest {
protected:
    void SetUp() override {
        CharaPageTest::SetUp();
        // The base set-up comes first and the page is tied to its state before any test opens it.
        // Entering home last gives Back a screen to return to.
        page<MenuStateTemplate_CharaInfo>(MenuState::Chara_Box_CharaInfo);
        enterHome();
    }
    // The selection is stored in the menu before the change, as the page takes its character from
    // there. The owner decides whose list the position counts in.
    void openInfo(int position, CharaOwnerType owner = CharaOwnerType::Player) {
        menu->setSelectedCharaIndex(position);
        menu->setSelectedCharaOwnerType(owner);
        open(MenuState::Chara_Box_CharaInfo);
    }
    engine::Node* charaWindow() const {
        return body()->getChildByName(MenuStateTemplate_CharaInfo::kCharaWindowName);
    }
    engine::Node* buttons() const {
        // Reaches the row through the current menu state, so it may be called only while the
        // information page is open; in any other state the cast gives null.
        return dynamic_cast<Info*>(menu->getMenuState().get())->buttonsNode();
    }
};

TEST_F(MenuCharaInfoTemplateTest, ShowsTheSelectedCharacterCentredUnderAnEmptyTitle) {
    // The header and footer the previous screen left: full both, 960 - 176 - 320 high.
    menu->setHeaderState(MenuScene::HeaderState::Full, false);
    menu->setFooterState(MenuScene::FooterState::Full, false);
    openInfo(0);

    // Only the new title bar and body stand in the contents node, the home screen's nodes gone.
    ASSERT_EQ(contents()->getChildrenCount(), 2u);
    ASSERT_NE(titleBar(), nullptr);
    EXPECT_EQ(textsUnder(titleBar()), std::vector<std::string>{""});
    ASSERT_NE(body(), nullptr);
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Full);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Full);

    // The buttons row first at the body's origin, then the window 68 above it.
    ASSERT_EQ(body()->getChildrenCount(), 2u);
    EXPECT_EQ(body()->getChildren().at(0), buttons());
    EXPECT_EQ(buttons()->getPosition(), engine::Vec2(0, 0));
    ASSERT_NE(charaWindow(), nullptr);
    EXPECT_EQ(body()->getChildren().at(1), charaWindow());
    EXPECT_EQ(charaWindow()->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(charaWindow()->getPosition(), engine::Vec2(360, 68));
    // The block of 68 + 429 centred between -464 and the title's bottom at -72.
    EXPECT_FLOAT_EQ(body()->getPositionY(), -(464 + 72 + 68 + 429) / 2.0f);
    EXPECT_FLOAT_EQ(body()->getPositionX(), 0);
    // Mode 0: the owned count of the character, itself included.
    EXPECT_NE(findNodeByText("所持数：2 体", charaWindow()), nullptr);
}

TEST_F(MenuCharaInfoTemplateTest, CentringFollowsTheContentsHeightAtTheStart) {
    struct Case {
        MenuScene::HeaderState header;
        MenuScene::FooterState footer;
        float contentsHeight;
    };
    const Case cases[] = {
        {MenuScene::HeaderState::Compact, MenuScene::FooterState::Sub, 960 - 94 - 136},
        {MenuScene::HeaderState::Hidden, MenuScene::FooterState::Hidden, 960},
    };
    for (const Case& c : cases) {
        // Set before opening: the contents height at the start decides the position.
        menu->setHeaderState(c.header, false);
        menu->setFooterState(c.footer, false);
        openInfo(2);
        // A height of 730 gives -(730 + 569) / 2 = -649.5, and the full 960 gives -764.5.
        EXPECT_FLOAT_EQ(body()->getPositionY(), -(c.contentsHeight + 72 + 68 + 429) / 2)
            << c.contentsHeight;
        change(MenuStateHistory::Back, MenuState::None);
    }
}

TEST_F(MenuCharaInfoTemplateTest, ButtonRowLaysOutOneOrTwoButtonsAndLeavesOthersAsMade) {
    struct Expected {
        engine::Vec2 anchor;
        engine::Vec2 position;
    };
    struct Case {
        std::vector<std::string> labels;
        std::vector<Expected> buttons;
    };
    // One button is centred at x 360. Two are anchored by their outer edges at 154 and 566, which
    // lie evenly about 360, so their widths do not shift the row. For three, no layout is applied
    // and they keep the middle anchor and the position (0, 0).
    const Case cases[] = {
        {{}, {}},
        {{"select"}, {{{0.5f, 0}, {360, 0}}}},
        {{"favourite", "remove"}, {{{0, 0}, {154, 0}}, {{1, 0}, {566, 0}}}},
        {{"a", "b", "c"}, {{{0.5f, 0.5f}, {0, 0}}, {{0.5f, 0.5f}, {0, 0}}, {{0.5f, 0.5f}, {0, 0}}}},
    };
    for (const Case& c : cases) {
        pageScript.labels = c.labels;
        openInfo(0);
        // Must hold before the loop, which reads the children by index. Labels and expected
        // buttons of a case need the same length.
        ASSERT_EQ(buttons()->getChildrenCount(), c.buttons.size()) << c.labels.size();
        for (size_t i = 0; i < c.buttons.size(); ++i) {
            engine::Node* button = buttons()->getChildren().at(i);
            EXPECT_EQ(textsUnder(button), std::vector<std::string>{c.labels[i]});
            EXPECT_EQ(button->getAnchorPoint(), c.buttons[i].anchor) << c.labels[i];
            EXPECT_EQ(button->getPosition(), c.buttons[i].position) << c.labels[i];
        }
        // Without buttons the window still stands 68 above the body's origin.
        EXPECT_EQ(charaWindow()->getPosition(), engine::Vec2(360, 68));
        // Back to home, so that the next case builds its own row.
        change(MenuStateHistory::Back, MenuState::None);
    }
}

TEST_F(MenuCharaInfoTemplateTest, PressingAButtonReportsItsPositionInTheRow) {
    pageScript.labels = {"favourite", "remove"};
    openInfo(0, CharaOwnerType::Friend);
    // The friend's character, whose chara ID the player owns once.
    EXPECT_NE(findNodeByText("所持数：1 体", charaWindow()), nullptr);
    // The right button is pressed first, so the expected {1, 0} shows that positions in the row
    // are reported and not the order of the presses.
    ASSERT_TRUE(tapText("remove"));
    ASSERT_TRUE(tapText("favourite"));
    EXPECT_EQ(pageScript.pressed, (std::vector<int>{1, 0}));
    EXPECT_EQ(soundCount("mn_m00"), 2);
}

TEST_F(MenuCharaInfoTemplateTest, BackLeavesWithTheBackSound) {
    openInfo(0);
    ASSERT_TRUE(tapNamed("title_back_button"));
    finishChange();
    // Home is the screen SetUp() entered, so going back ends there.
    EXPECT_EQ(menu->getState(), MenuState::Home);
    EXPECT_EQ(soundCount("mn_m01"), 1);
}

}  // namespace
}  // namespace menu_scene_test

/*
 * Opens the four character details pages inside the menu and checks their layout, touches, buttons
 * and the record they show. The pages are registered before the home screen is entered, and a test
 * then sets the selection on the menu and opens a page, which reads it from there. Two pages take
 * a position and an owner, the other two a character ID and a level. Expected positions are in the
 * body's own coordinates, while touches use those of the view.
 */
#include <gtest/gtest.h>

#include "CharaPageTest.h"
#include "data/CharaData.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "menu/chara_view/MenuCharaDetailsWindow.h"
#include "menu/chara_view/MenuStateTemplate_CharaDetails.h"
#include "menu/chara_view/MenuStateTemplate_CharaDetailsByCharaID.h"
#include "menu/chara_view/MenuStateTemplate_CharaDetailsByCharaIDWithLevel.h"
#include "menu/chara_view/MenuStateTemplate_FriendCharaDetails.h"

#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

constexpr MenuState kDetails = MenuState::Chara_Box_CharaDetails;
constexpr MenuState kByCharaID = MenuState::Chara_Common_CharaDetailsByCharaID;
constexpr MenuState kWithLevel = MenuState::Chara_Common_CharaDetailsByCharaIDWithLevel;
constexpr MenuState kFriend = MenuState::Home_HelperDetails;

class MenuCharaDetailsTemplateTest : public CharaPageTest {
protected:
    void SetUp() override {
        CharaPageTest::SetUp();
        page<MenuStateTemplate_CharaDetails>(kDetails);
        page<MenuStateTemplate_CharaDetailsByCharaID>(kByCharaID);
        page<MenuStateTemplate_CharaDetailsByCharaIDWithLevel>(kWithLevel);
        page<MenuStateTemplate_FriendCharaDetails>(kFriend);
        enterHome();
    }
    // Position and owner must both be set before open(), because together they pick the record:
    // position 0 is another character for the player than for a friend.
    void openOwn(int position) {
        menu->setSelectedCharaIndex(position);
        menu->setSelectedCharaOwnerType(CharaOwnerType::Player);
        open(kDetails);
    }
    static std::string textureOf(const engine::Node* node) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        if (sprite == nullptr || sprite->getTexture() == nullptr)
            return "";
        // Only the file name is compared. For a path without a slash find_last_of gives npos, and
        // npos + 1 wraps to 0, so the whole path is returned.
        const std::string& path = sprite->getTexture()->getPath();
        return path.substr(path.find_last_of('/') + 1);
    }
};

TEST_F(MenuCharaDetailsTemplateTest, PageStandsOnABlackScreenWithThePictureOverTheWindow) {
    // Header and footer start full, so the states checked below can only come from opening the
    // page.
    menu->setHeaderState(MenuScene::HeaderState::Full, false);
    menu->setFooterState(MenuScene::FooterState::Full, false);
    openOwn(0);
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Sub);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Hidden);

    // The body at the bottom of the screen, the title bar added after it, over the page.
    ASSERT_NE(body(), nullptr);
    EXPECT_EQ(body()->getPosition(), engine::Vec2(0, -960));
    EXPECT_EQ(body()->getAnchorPoint(), engine::Vec2(0.5f, 0));
    ASSERT_NE(titleBar(), nullptr);
    // Children of equal order are drawn in the order they were added, so the index shows that the
    // title bar lies over the body.
    EXPECT_EQ(contents()->getChildren().at(0), body());
    EXPECT_EQ(contents()->getChildren().at(1), titleBar());

    // In drawing order: background, frame, buttons, overlay, picture, comment, and the details
    // window above them all.
    const engine::Vector<engine::Node*>& parts = body()->getChildren();
    ASSERT_EQ(parts.size(), 7u);
    engine::Node* background = parts.at(0);
    EXPECT_EQ(background->getContentSize(), engine::Size(640, 960));
    EXPECT_EQ(background->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(background->getPosition(), engine::Vec2(360, 0));
    EXPECT_EQ(background->getAnchorPoint(), engine::Vec2(0.5f, 0));

    engine::Node* frame = parts.at(1);
    EXPECT_EQ(frame->getTag(), 70);
    EXPECT_FLOAT_EQ(frame->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(frame->getScaleY(), 1.3f);
    // 100 under the top of the details window.
    EXPECT_EQ(frame->getPosition(), engine::Vec2(360, 329));

    // The scale is 132 / 66 = 2 and 60 / 30 = 2. The rectangle is measured from the top left of
    // the picture while nodes count upward, so its y and its height are both taken off the top
    // edge: 379 + 400 - 60 - 60 = 659. In x, the left edge 360 - 150 = 210 plus 40 gives 250.
    engine::Node* overlay = parts.at(3);
    EXPECT_EQ(overlay->getAnchorPoint(), engine::Vec2(0, 0));
    // Rectangle 1 (40, 60, 132, 60) of the 300 × 400 picture: twice the 66 × 30 overlay,
    // its bottom-left corner at the rectangle's.
    EXPECT_FLOAT_EQ(overlay->getScaleX(), 2);
    EXPECT_FLOAT_EQ(overlay->getScaleY(), 2);
    EXPECT_EQ(overlay->getPosition(), engine::Vec2(360 - 150 + 40, 379 + 400 - 60 - 60));

    EXPECT_EQ(parts.at(4), picture());
    EXPECT_EQ(textureOf(picture()), "ch0000123.png");
    EXPECT_EQ(picture()->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(picture()->getPosition(), engine::Vec2(360, 379));

    EXPECT_EQ(parts.at(5), commentWindow());
    // The comment window is built with the page but hidden; a tap swaps it with the details
    // window.
    EXPECT_FALSE(commentWindow()->isVisible());
    EXPECT_EQ(commentWindow()->getPosition(), engine::Vec2(360, 215 + 60));
    EXPECT_NE(findNodeByText("first line", commentWindow()), nullptr);

    EXPECT_EQ(parts.at(6), detailsWindow());
    EXPECT_TRUE(detailsWindow()->isVisible());
    // The higher order keeps the details window on top whatever is added to the body later with
    // order 0.
    EXPECT_EQ(detailsWindow()->getLocalZOrder(), 1);
    EXPECT_EQ(detailsWindow()->getPosition(), engine::Vec2(360, 0));
    EXPECT_EQ(shownLevel(), "7");
    EXPECT_NE(findNodeByText("所持数：2 体", detailsWindow()), nullptr);
}

TEST_F(MenuCharaDetailsTemplateTest, TapInsideTheHitRectangleFlipsTheWindows) {
    openOwn(0);
    // The cases run in order on the same page, so each true flips what the one before left; the
    // second checks the way back. The y values count from the top of the view: 99 is ignored, 101
    // is taken. A touch on the picture counts too, so the picture must not swallow it.
    const std::vector<TouchCase> cases = {
        {"middle of the page", 320, 500, true},
        {"back again, the details window hidden", 320, 500, true},
        {"within 100 of the top", 320, 99, false},
        {"just below that", 320, 101, true},
        {"left of the details window", 3, 500, false},
        {"just inside on the left", 5, 500, true},
        {"over the picture", 320, 300, true},
    };
    expectTouches(cases);
}

TEST_F(MenuCharaDetailsTemplateTest, ActionButtonsStandAtTheEdgesOfTheDetailsWindow) {
    struct Case {
        std::vector<std::string> labels;
        std::vector<engine::Vec2> anchors;
        std::vector<engine::Vec2> positions;
    };
    // A single button is centred at 360; two stand 316 to either side, at 44 and 676. The body's
    // 360 is 320 in the view, so its left edge of 44 is 4 there, which fits the touch test, where
    // 3 misses and 5 hits.
    const Case cases[] = {
        {{"one"}, {{0.5f, 0}}, {{360, 0}}},
        {{"left", "right"}, {{0, 0}, {1, 0}}, {{44, 0}, {676, 0}}},
    };
    for (const Case& c : cases) {
        // The labels have to be set before the page opens, as the buttons are built with it. Going
        // back at the end of each round makes the next one build a new page.
        pageScript.labels = c.labels;
        openOwn(1);
        engine::Node* row =
            dynamic_cast<PageScreen<MenuStateTemplate_CharaDetails>*>(menu->getMenuState().get())
                ->buttonsNode();
        // Stops the test on a wrong count, since the loop below indexes the children by label.
        ASSERT_EQ(row->getChildrenCount(), c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(row->getChildren().at(i)->getAnchorPoint(), c.anchors[i]) << c.labels[i];
            EXPECT_EQ(row->getChildren().at(i)->getPosition(), c.positions[i]) << c.labels[i];
        }
        change(MenuStateHistory::Back, MenuState::None);
    }
}

TEST_F(MenuCharaDetailsTemplateTest, FriendPageHasNoTitleBarAndShowsTheFriendsCharacter) {
    // Position 0 of the player shows level 7 and this page level 3, so the level tells whose
    // character was opened.
    menu->setSelectedCharaIndex(0);
    menu->setSelectedCharaOwnerType(CharaOwnerType::Friend);
    open(kFriend);
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Hidden);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Hidden);
    EXPECT_EQ(titleBar(), nullptr);
    // Without a title bar the body is the only child, which leaves the back key as the way out
    // that is tested here.
    ASSERT_EQ(contents()->getChildrenCount(), 1u);
    EXPECT_EQ(body()->getPosition(), engine::Vec2(0, -960));
    EXPECT_EQ(shownLevel(), "3");
    touchInView(320, 500);
    EXPECT_TRUE(commentWindow()->isVisible());
    // The back key still leaves.
    pressBack();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    EXPECT_EQ(soundCount("mn_m01"), 1);
}

TEST_F(MenuCharaDetailsTemplateTest, PagesByCharaIDShowTheSelectedLevel) {
    struct Case {
        MenuState page;
        int selectedLevel;
        const char* shown;
    };
    // Both pages limit the level in the same way: 0 and below become 1, and 99 becomes 60, the
    // highest level of this character.
    const Case cases[] = {
        {kByCharaID, 0, "1"}, {kByCharaID, -1, "1"}, {kByCharaID, 5, "5"}, {kByCharaID, 99, "60"},
        {kWithLevel, 0, "1"}, {kWithLevel, -3, "1"}, {kWithLevel, 5, "5"}, {kWithLevel, 99, "60"},
    };
    for (const Case& c : cases) {
        // ID and level are set again for every case, so no case depends on what an earlier page
        // left selected.
        menu->setSelectedCharaID(101);
        menu->setSelectedCharaLv(c.selectedLevel);
        open(c.page);
        EXPECT_EQ(shownLevel(), c.shown) << static_cast<int>(c.page) << " " << c.selectedLevel;
        EXPECT_EQ(textureOf(picture()), "ch0000123.png");
        // Not one of the player's records, but the player owns two of the chara ID.
        EXPECT_NE(findNodeByText("所持数：2 体", detailsWindow()), nullptr);
        change(MenuStateHistory::Back, MenuState::None);
    }
}

TEST_F(MenuCharaDetailsTemplateTest, RecordByCharaIDHasExactlyTheExpOfItsLevel) {
    struct Case {
        int level;
        int shownLevel;
        bool expOfLevel;
    };
    // For levels 5 and 60 the experience is exactly what the level requires. Levels 0 and -1 give
    // a record of level 1 with 0 experience, so the requirement is not looked up for them.
    const Case cases[] = {{5, 5, true}, {0, 1, false}, {-1, 1, false}, {60, 60, true}};
    for (const Case& c : cases) {
        CharaData* chara = MenuStateTemplate_CharaDetailsByCharaID::createRecord(101, c.level);
        EXPECT_EQ(chara->getLv(), c.shownLevel) << c.level;
        EXPECT_EQ(chara->getExp(), c.expOfLevel ? chara->getRequireExp(c.level) : 0) << c.level;
        // The picture number 123 belongs to character ID 101; it does not depend on the level.
        EXPECT_EQ(chara->getImageID(), 123);
    }
}

}  // namespace
}  // namespace menu_scene_test

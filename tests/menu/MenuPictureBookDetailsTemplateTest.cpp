/*
 * Drives the picture book's details page through its three looks: details window, comment window
 * and enlarged picture. The fixture registers the page and enters the home screen; a test then
 * selects a character, opens the page, and touches it or presses the enlarge button. expectNormal
 * and expectEnlarged describe the two resting states, so letZoomEnd has to run between a press and
 * either of them. The character chosen decides the case: 101 is obtained, 102 only seen, and 103
 * serves for missing art.
 */
#include <gtest/gtest.h>

#include "CharaPageTest.h"
#include "engine/TextureCache.h"
#include "menu/chara_view/MenuCharaDetailsWindow.h"
#include "menu/chara_view/MenuStateTemplate_PictureBookCharaDetails.h"

#include <functional>
#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

constexpr MenuState kPage = MenuState::Chara_PictureBook_CharaDetails;
constexpr const char* kHiddenText = "？？？？？？？？？？？？？？？？？？？？";

class MenuPictureBookDetailsTemplateTest : public CharaPageTest {
protected:
    void SetUp() override {
        CharaPageTest::SetUp();
        // Ties the real page to its number before the menu is entered.
        page<MenuStateTemplate_PictureBookCharaDetails>(kPage);
        enterHome();
    }
    // The selected index carries the character ID itself here, and it is set before the page opens
    // so that the page is built for that character.
    void openEntry(int charaID) {
        menu->setSelectedCharaIndex(charaID);
        open(kPage);
    }
    // Looked up on the menu scene and not in the page's body, since the button hangs there. The
    // result is null once the page has removed it, which buttonLabel allows for.
    engine::Node* enlargeButton() const { return menu->getChildByName("unvisibleButton"); }
    std::string buttonLabel() const {
        return enlargeButton() != nullptr ? textOf(enlargeButton()->getChildByName("label"))
                                          : "(no button)";
    }
    engine::Node* frame() const { return body()->getChildByTag(70); }
    engine::Node* overlay() const {
        // The only part anchored at its bottom left.
        for (engine::Node* child : body()->getChildren()) {
            // The frame is left out explicitly, and the width test skips plain nodes without a
            // size, which can share the same anchor.
            if (child->getAnchorPoint() == engine::Vec2(0, 0) && child != frame() &&
                child->getContentSize().width > 0)
                return child;
        }
        return nullptr;
    }
    void pressEnlargeButton() { ASSERT_TRUE(tapVisible(enlargeButton(), "the enlarge button")); }
    // The zoom's 1/30 s and the frame's fade after it.
    void letZoomEnd() { runSeconds(0.1f); }
    // One of the two windows is visible and the other hidden; detailsShown says which.
    void expectNormal(bool detailsShown) {
        EXPECT_EQ(buttonLabel(), "拡大");
        EXPECT_EQ(detailsWindow()->isVisible(), detailsShown);
        EXPECT_EQ(commentWindow()->isVisible(), !detailsShown);
        EXPECT_TRUE(overlay()->isVisible());
        EXPECT_TRUE(titleBar()->isVisible());
        EXPECT_FLOAT_EQ(picture()->getScaleX(), 1.0f);
        EXPECT_EQ(picture()->getAnchorPoint(), engine::Vec2(0.5f, 0));
        EXPECT_EQ(picture()->getPosition(), engine::Vec2(360, 310));
        EXPECT_EQ(frame()->getOpacity(), 255);
    }
    // Both windows, the overlay and the title bar are hidden, and the frame is at half opacity
    // behind the larger picture.
    void expectEnlarged() {
        EXPECT_EQ(buttonLabel(), "戻る");
        EXPECT_FALSE(detailsWindow()->isVisible());
        EXPECT_FALSE(commentWindow()->isVisible());
        EXPECT_FALSE(overlay()->isVisible());
        EXPECT_FALSE(titleBar()->isVisible());
        EXPECT_FLOAT_EQ(picture()->getScaleX(), 1.2f);
        // Centred where its middle stood: it grows from its centre.
        EXPECT_EQ(picture()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        // The picture is 400 high and stood with its bottom edge at 310, so its middle is at 510.
        // Moving the anchor from the bottom to the centre needs this shift of 200, or the picture
        // would jump when the zoom starts.
        EXPECT_EQ(picture()->getPosition(), engine::Vec2(360, 310 + 200));
        EXPECT_EQ(frame()->getOpacity(), 127);
    }
};

TEST_F(MenuPictureBookDetailsTemplateTest, ObtainedEntryShowsItsDetailsAtTheMaximumLevel) {
    openEntry(101);
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Sub);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Hidden);
    ASSERT_NE(detailsWindow(), nullptr);
    EXPECT_TRUE(detailsWindow()->isVisible());
    EXPECT_EQ(detailsWindow()->getLocalZOrder(), 10);
    EXPECT_EQ(shownLevel(), "60");
    // Mode 2: no owned count, though the player owns two.
    EXPECT_EQ(findNodeByText("所持数：2 体", detailsWindow()), nullptr);
    EXPECT_FALSE(commentWindow()->isVisible());
    EXPECT_EQ(commentWindow()->getLocalZOrder(), 9);
    EXPECT_NE(findNodeByText("first line", commentWindow()), nullptr);

    // The picture at a fixed height, its frame 50 under it and the overlay on rectangle 1.
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(picture()->getLocalZOrder(), 2);
    EXPECT_EQ(picture()->getPosition(), engine::Vec2(360, 310));
    EXPECT_EQ(frame()->getPosition(), engine::Vec2(360, 260));
    // Counted from the picture's edges: the left one is at 360 - 150 = 210, plus 40 gives 250, and
    // the top one is at 310 + 400 = 710, less twice 60 gives 590.
    EXPECT_EQ(overlay()->getPosition(), engine::Vec2(360 - 150 + 40, 310 + 400 - 60 - 60));

    // The enlarge button at the top right of the screen, on the menu scene.
    ASSERT_NE(enlargeButton(), nullptr);
    EXPECT_EQ(enlargeButton()->getParent(), menu);
    EXPECT_TRUE(enlargeButton()->isVisible());
    EXPECT_EQ(enlargeButton()->getAnchorPoint(), engine::Vec2(1, 1));
    // With the anchor at the top right, this is the button's own corner: (630, 952), 10 from the
    // right edge and 8 from the top of a 640 by 960 screen.
    EXPECT_EQ(enlargeButton()->getPosition(), engine::Vec2(640 - 10, 960 - 8));
    EXPECT_EQ(enlargeButton()->getContentSize(), engine::Size(148, 62));
    EXPECT_EQ(buttonLabel(), "拡大");
}

// A seen entry has no details to flip to, so the comment window stays, with placeholder texts, and
// the enlarge button exists but is hidden.
TEST_F(MenuPictureBookDetailsTemplateTest, SeenEntryShowsOnlyTheHiddenTexts) {
    openEntry(102);
    EXPECT_FALSE(detailsWindow()->isVisible());
    EXPECT_TRUE(commentWindow()->isVisible());
    EXPECT_EQ(textsUnder(commentWindow()), (std::vector<std::string>{kHiddenText, kHiddenText}));
    ASSERT_NE(enlargeButton(), nullptr);
    EXPECT_FALSE(enlargeButton()->isVisible());
    // A touch of the page changes nothing and plays nothing.
    touchInView(320, 500);
    EXPECT_FALSE(detailsWindow()->isVisible());
    EXPECT_TRUE(commentWindow()->isVisible());
    EXPECT_EQ(soundCount("mn_m00"), 0);
}

TEST_F(MenuPictureBookDetailsTemplateTest, PageTouchInsideTheHitRectangleFlipsTheWindows) {
    openEntry(101);
    // The touches run one after another on the same page, so the second one flips back what the
    // first flipped. The last field says whether the windows flip; the pairs 74 and 76, and 19 and
    // 21, lie on either side of an edge of the hit rectangle.
    const std::vector<TouchCase> cases = {
        {"middle of the page", 320, 500, true},         {"back again", 320, 500, true},
        {"within 75 of the top", 320, 74, false},       {"just below that", 320, 76, true},
        {"left of the comment window", 19, 500, false}, {"just inside on the left", 21, 500, true},
    };
    expectTouches(cases);
}

TEST_F(MenuPictureBookDetailsTemplateTest, ButtonEnlargesAndRestoresThePicture) {
    openEntry(101);
    pressEnlargeButton();
    // At once: the label and every window.
    EXPECT_EQ(buttonLabel(), "戻る");
    EXPECT_FALSE(titleBar()->isVisible());
    letZoomEnd();
    expectEnlarged();

    pressEnlargeButton();
    EXPECT_EQ(buttonLabel(), "拡大");
    letZoomEnd();
    expectNormal(true);
    // One sound for enlarging and one for restoring.
    EXPECT_EQ(soundCount("mn_m00"), 2);
}

// Restoring does not remember which window was open before the zoom: it goes to the details window
// even when the comment was showing.
TEST_F(MenuPictureBookDetailsTemplateTest, RestoreBringsBackTheDetailsWindowEvenFromTheComment) {
    openEntry(101);
    touchInView(320, 500);
    ASSERT_TRUE(commentWindow()->isVisible());
    pressEnlargeButton();
    letZoomEnd();
    expectEnlarged();
    pressEnlargeButton();
    letZoomEnd();
    expectNormal(true);
}

TEST_F(MenuPictureBookDetailsTemplateTest, PressesDuringTheZoomOnlySound) {
    openEntry(101);
    pressEnlargeButton();
    // One frame starts the zoom without finishing it, so the second press falls into the
    // animation. It must not turn the zoom round, yet its sound is counted.
    runFrames(1);
    pressEnlargeButton();
    letZoomEnd();
    expectEnlarged();
    EXPECT_EQ(soundCount("mn_m00"), 2);
}

// Unlike the button, a page touch during the zoom is silent, so the count stays at 1 until a touch
// on the resting picture restores it.
TEST_F(MenuPictureBookDetailsTemplateTest, PageTouchWhileEnlargedRestoresOnceThePictureIsIdle) {
    openEntry(101);
    pressEnlargeButton();
    runFrames(1);
    // Still zooming: nothing happens.
    touchInView(320, 500);
    letZoomEnd();
    expectEnlarged();
    EXPECT_EQ(soundCount("mn_m00"), 1);
    // Outside the rectangle: nothing either.
    touchInView(320, 50);
    expectEnlarged();
    touchInView(320, 500);
    letZoomEnd();
    expectNormal(true);
    EXPECT_EQ(soundCount("mn_m00"), 2);
}

TEST_F(MenuPictureBookDetailsTemplateTest, LeavingThePageAnyWayRemovesTheEnlargeButton) {
    struct Case {
        const char* name;
        bool enlarged;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"back key", false, [this] { pressBack(); }},
        {"back key while enlarged, the title bar hidden", true, [this] { pressBack(); }},
        {"title bar's back button", false, [this] { tapNamed("title_back_button"); }},
        {"a change from elsewhere", false,
         [this] { menu->changeState(MenuStateHistory::Reset, MenuState::Home); }},
    };
    // The rounds share one menu. As the button is a child of the menu scene, it would outlive the
    // page's own nodes if the page did not take it away when leaving.
    for (const Case& c : cases) {
        openEntry(101);
        if (c.enlarged) {
            pressEnlargeButton();
            letZoomEnd();
        }
        c.leave();
        finishChange();
        EXPECT_EQ(menu->getState(), MenuState::Home) << c.name;
        EXPECT_EQ(enlargeButton(), nullptr) << c.name;
    }
    // The two back key rounds and the title bar round play the back sound; the change made from
    // outside is silent.
    EXPECT_EQ(soundCount("mn_m01"), 3);
}

TEST_F(MenuPictureBookDetailsTemplateTest, MissingPictureOffersNoZoomAndMissingCutNoOverlay) {
    engine::TextureCache::setPlaceholdersForMissingArt(false);
    addFrames({"mui000101_02.png", "ui011101_01.png", "mui100101_02.png"});
    openEntry(103);
    EXPECT_EQ(picture(), nullptr);
    ASSERT_NE(enlargeButton(), nullptr);
    EXPECT_FALSE(enlargeButton()->isVisible());
    // No cut file: zero rectangles.
    ASSERT_NE(overlay(), nullptr);
    // overlay() still finds the node at scale 0, because it filters by content size and not by
    // scale.
    EXPECT_FLOAT_EQ(overlay()->getScaleX(), 0);
    EXPECT_FLOAT_EQ(overlay()->getScaleY(), 0);
    // The windows still flip.
    touchInView(320, 500);
    EXPECT_TRUE(commentWindow()->isVisible());
    EXPECT_FALSE(detailsWindow()->isVisible());
}

}  // namespace
}  // namespace menu_scene_test

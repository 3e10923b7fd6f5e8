/*
 * Checks the menu's footer: the tab art chosen by the hour in Japan, the highlighted tab, the
 * screen changes behind the tabs and the menu button, and the layout for each footer state. The
 * fixture registers the frame names and a footer character for each of five scenes before any test
 * enters the menu, so that shown images can be traced back to names. Tests then call the scene or
 * tap a tab, run the animation or change to its end, and compare frames, history and positions.
 * Footer and contents are checked together, since the contents take the height the footer leaves.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuChromeTest.h"
#include "app/GameManager.h"
#include "engine/Clock.h"
#include "menu/FooterChara.h"
#include "menu/FooterCharaList.h"
#include "ui/LayoutPoints.h"

namespace menu_scene_test {
namespace {

using Flag = MenuScene::Flag;
using Footer = MenuScene::FooterState;

// 2016-12-01 00:00:00 UTC.
constexpr time_t kMidnightUTC = 1480550400;

// Two sets of five, day (mui110101) and night (mui120101). The number is the tab's index plus one:
// Gacha, tab 3, has _04.
std::vector<std::string> artFrames() {
    std::vector<std::string> names;
    for (const char* format : {"mui110101_%02d.png", "mui120101_%02d.png"}) {
        for (int number = 1; number <= 5; ++number) {
            char name[32];
            std::snprintf(name, sizeof name, format, number);
            names.push_back(name);
        }
    }
    return names;
}

// The first five are the tabs' plain captions and the next five the highlighted ones. Tab i shows
// i + 1 when plain and i + 6 when highlighted, so Shop, tab 2, changes from _03 to _08.
std::vector<std::string> captionFrames() {
    std::vector<std::string> names;
    for (int number = 1; number <= 10; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "mui000303_%02d.png", number);
        names.push_back(name);
    }
    return names;
}

class MenuFooterTest : public MenuChromeTest {
protected:
    void SetUp() override {
        MenuChromeTest::SetUp();
        addFrames(artFrames());
        addFrames(captionFrames());
        // A footer character on every footer scene, row id = scene.
        std::string rows = "id\tchara_id\tscene\tend_date\tweek\n";
        // The rows share one chara_id, so it is the row ID that tells which scene a footer
        // character was picked for.
        for (int scene = 1; scene <= 5; ++scene)
            rows += std::to_string(scene) + "\t7\t" + std::to_string(scene) +
                    "\t2037/12/31 23:59\t-1\n";
        writeMaster("footer_chara_config.tsv", rows);
        FooterCharaList::getInstance().load();
    }
    // Goes from the shown character's config ID back to its row to get the scene. The menu must
    // have been entered and a footer character be on show.
    int footerCharaScene() const {
        return FooterCharaList::getInstance().getConfigFromID(footerChara()->getConfigID())->getScene();
    }
    std::string captionOf(int index) const {
        return frameNameOf(tab(index)->getChildByName("label"), captionFrames());
    }
    FooterChara* footerChara() const {
        return dynamic_cast<FooterChara*>(footer()->getChildByName(MenuScene::kFooterCharaName));
    }
};

struct HourCase {
    const char* name;
    time_t secondsAfterMidnightUTC;
    MainMenu tab;
    const char* art;
};

class MenuFooterArtTest : public MenuFooterTest, public testing::WithParamInterface<HourCase> {};

// Day is 06:00 to 17:59 in Japan (UTC+9).
TEST_P(MenuFooterArtTest, TabArtFollowsTheHourInJapan) {
    const HourCase& c = GetParam();
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    // Set after entering, so the art has to follow the clock at the moment setMainMenu is called,
    // not at the start of the scene.
    engine::Clock::setNow(kMidnightUTC + c.secondsAfterMidnightUTC);
    menu->setMainMenu(c.tab);
    engine::Node* art = footer()->getChildByName("current_menu_image");
    EXPECT_EQ(frameNameOf(art, artFrames()), c.art);
    // The new art starts black and brightens to its own colours within 0.4 s.
    EXPECT_EQ(art->getColor(), engine::Color3B::BLACK);
    runSeconds(0.4f);
    EXPECT_EQ(art->getColor(), engine::Color3B::WHITE);
}

// Each case sits on one side of a boundary. 8 * 3600 + 3599 is 08:59:59 UTC, or 17:59:59 in Japan,
// still day; one second later is 18:00 and night. In the same way 20:59:59 UTC is 05:59:59 in
// Japan, and 21:00 is 06:00, day again.
INSTANTIATE_TEST_SUITE_P(
    Hours, MenuFooterArtTest,
    testing::Values(HourCase{"LastDaySecond", 8 * 3600 + 3599, MainMenu::Home, "mui110101_01.png"},
                    HourCase{"FirstNightSecond", 9 * 3600, MainMenu::Home, "mui120101_01.png"},
                    HourCase{"LastNightSecond", 20 * 3600 + 3599, MainMenu::Gacha,
                             "mui120101_04.png"},
                    HourCase{"FirstDaySecond", 21 * 3600, MainMenu::Friend, "mui110101_05.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuFooterTest, MainMenuHighlightsItsTabAndBringsInCaptionLineAndMenuButton) {
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    engine::Node* caption = footer()->getChildByName("current_menu_label");
    engine::Node* line = footer()->getChildByName("current_menu_line");
    engine::Node* button = footer()->getChildByName("menu_button");
    EXPECT_EQ(caption->getOpacity(), 0);
    // The footer character's scene is the tab's index plus one: 1 for Home here, 3 for Shop below.
    EXPECT_EQ(footerCharaScene(), 1);

    menu->setMainMenu(MainMenu::Shop);
    EXPECT_EQ(menu->getMainMenu(), MainMenu::Shop);
    EXPECT_EQ(frameNameOf(caption, captionFrames()), "mui000303_08.png");
    EXPECT_EQ(captionOf(2), "mui000303_08.png");
    // Highlighting one tab leaves the other four with their plain captions.
    for (int index : {0, 1, 3, 4})
        EXPECT_EQ(captionOf(index), captionFrames()[index]) << index;
    EXPECT_EQ(footerCharaScene(), 3);

    const float width = GameManager::getInstance().getSize().width;
    runSeconds(0.3f);
    // The caption and the menu button wait a third of a second; the line slides in from the right.
    EXPECT_EQ(caption->getOpacity(), 0);
    EXPECT_EQ(button->getOpacity(), 0);
    EXPECT_GT(line->getPositionX(), PointN(width, 100).x);
    // 0.8 s in total, enough for the wait and for the fades and the slide that follow it.
    runSeconds(0.5f);
    EXPECT_EQ(caption->getOpacity(), 255);
    EXPECT_EQ(button->getOpacity(), 255);
    EXPECT_EQ(line->getOpacity(), 255);
    EXPECT_EQ(line->getPosition(), engine::Vec2(PointN(width, 100)));
}

TEST_F(MenuFooterTest, TabFromADeeperScreenResetsTheHistoryToItsTopScreen) {
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    // Puts the Chara tab's top screen, 25, under a deeper one. The tab belongs to the section
    // already showing, yet the tap must still lead back to the top.
    change(MenuStateHistory::Reset, MenuState::Chara);
    change(MenuStateHistory::Push, MenuState::Chara_TeamEdit);

    ASSERT_TRUE(tapVisible(tab(1), "the Chara tab"));
    // The highlight follows the tap at once, before the change has finished.
    EXPECT_EQ(captionOf(1), "mui000303_07.png");
    finishChange();
    EXPECT_EQ(history(), (std::vector<int>{25}));
    EXPECT_EQ(soundCount("mn_m00"), 1);
    // The tab bounces and settles.
    runSeconds(0.3f);
    EXPECT_EQ(tab(1)->getScale(), 1);

    ASSERT_TRUE(tapVisible(tab(3), "the Gacha tab"));
    finishChange();
    // 60 replaces 25 rather than joining it: a tab resets the history instead of pushing.
    EXPECT_EQ(history(), (std::vector<int>{60}));
    EXPECT_EQ(captionOf(1), "mui000303_02.png");
    EXPECT_EQ(captionOf(3), "mui000303_09.png");
}

TEST_F(MenuFooterTest, TabOfTheShowingScreenDoesNothing) {
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    ASSERT_TRUE(tapVisible(tab(0), "the Home tab"));
    // Gives a change the time to start, so that the flag below would show one.
    runFrames(2);
    EXPECT_FALSE(menu->getChangingSceneFlag());
    EXPECT_EQ(soundCount("mn_m00"), 0);
    // Still the plain caption, since an ignored tap does not highlight its tab either.
    EXPECT_EQ(captionOf(0), "mui000303_01.png");
}

TEST_F(MenuFooterTest, DuringAChangeATabDoesNothingAndTheMenuButtonOnlySounds) {
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    menu->changeState(MenuStateHistory::Push, MenuState::Home_QuestType);
    runFrames(1);
    // Touches are held off by the change's blocker; these are the handlers the taps would reach.
    menu->onFooterTabTapped(tab(1), MenuState::Chara, 1);
    EXPECT_EQ(soundCount("mn_m00"), 0);
    menu->onMenuButtonTapped();
    EXPECT_EQ(soundCount("mn_m00"), 1);
    finishChange();
    // Just the change that was already running took effect; neither handler added its screen.
    EXPECT_EQ(history(), (std::vector<int>{1, 9}));
}

TEST_F(MenuFooterTest, MenuButtonPushesTheSystemMenu) {
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    ASSERT_TRUE(tapNamed("menu_button_touch"));
    finishChange();
    EXPECT_EQ(history(), (std::vector<int>{1, 78}));
    EXPECT_EQ(soundCount("mn_m00"), 1);
}

// drop is how far the footer sits below its full position and height what it still covers. The two
// add up to the full 320: 184 + 136 for the tab bar alone.
struct FooterStateCase {
    const char* name;
    Footer state;
    float drop;
    int height;
};

class MenuFooterStateTest : public MenuFooterTest,
                            public testing::WithParamInterface<FooterStateCase> {};

TEST_P(MenuFooterStateTest, PlacesTheFooterAndSizesTheContentsAboveIt) {
    const FooterStateCase& c = GetParam();
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    // Without animation the footer is in place at once, so no time has to run before the checks.
    menu->setFooterState(c.state, false);
    const float screenHeight = GameManager::getInstance().getSize().height;
    EXPECT_EQ(footer()->getPosition(), PointM(0, 0) - engine::Vec2(0, c.drop));
    EXPECT_EQ(menu->getFooterHeight(), c.height);
    // The header's 176 and the footer's height come off the screen: with the tab bar alone, the
    // contents get the screen height less 312.
    EXPECT_EQ(contents()->getContentSize(), engine::Size(720, screenHeight - 176 - c.height));
    // The same for each footer state: the contents are placed from the header down, and the footer
    // changes just their height.
    EXPECT_EQ(contents()->getPosition(), engine::Vec2(PointFM(0, 176)));
    EXPECT_EQ(footerChara()->getFooterState(), c.state);
}

// With the tab bar only, the bar (184 up in the footer) starts at the screen's bottom edge.
INSTANTIATE_TEST_SUITE_P(States, MenuFooterStateTest,
                         testing::Values(FooterStateCase{"Hidden", Footer::Hidden, 320, 0},
                                         FooterStateCase{"TabBarOnly", Footer::Sub, 184, 136},
                                         FooterStateCase{"Full", Footer::Full, 0, 320}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuFooterTest, SameFooterStateStillReachesTheCharacterAndResizesTheContents) {
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    menu->setFooterState(Footer::Sub, true);
    runSeconds(0.2f);
    EXPECT_GT(footer()->getPositionY(), -184);
    runSeconds(0.25f);
    EXPECT_EQ(footer()->getPositionY(), -184);

    // Puts the character and the contents out of step by hand. The footer already has the state
    // requested next, so this shows that a repeated call still brings both back in line.
    footerChara()->changeFooterState(Footer::Full);
    contents()->setContentSize(engine::Size(1, 1));
    menu->setFooterState(Footer::Sub, true);
    EXPECT_EQ(footerChara()->getFooterState(), Footer::Sub);
    EXPECT_EQ(contents()->getContentSize().width, 720);
    // Time for a second slide to show, had the repeated call started one.
    runSeconds(0.5f);
    EXPECT_EQ(footer()->getPositionY(), -184);
}

}  // namespace
}  // namespace menu_scene_test

/*
 * Plays the footer character inside a running menu: tables are loaded, the menu is entered, and
 * taps and timed frames drive it. A tap on the character opens a balloon, taps on the balloon lead
 * through the chain of lines, and every step has a wait during which input behaves differently.
 * The checks read the node tree, the played sounds, UserData and the menu history. The tables must
 * be loaded before the menu is entered, because the character is picked when the footer is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuChromeTest.h"
#include "data/UserData.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/TextureCache.h"
#include "engine/ui/WebView.h"
#include "menu/FooterChara.h"
#include "menu/FooterCharaList.h"
#include "ui/BrowserWindow.h"
#include "ui/LayoutPoints.h"
#include "ui/MenuTutorialWindow.h"

namespace menu_scene_test {
namespace {

using Footer = MenuScene::FooterState;

// Columns are matched by name, so this header can leave out the start date, the daily times,
// priority and weight. With week -1 and an end date in 2037 the rows match whatever the time of
// day.
constexpr const char* kConfigHeader =
    "id\tchara_id\tscene\tend_date\tweek\tbanner_id\tlink_type\tlink\tonce_flag\n";
constexpr const char* kSerifHeader = "id\tconfig_id\tfirst_flag\tweight\tnext_id\ttext\n";
// Pop-in of a balloon: 1/6 s wait, 1/6 s growing, 1/30 s pause.
constexpr float kPopIn = 11.0f / 30;

// Row 1 (Home) talks in a chain 1 → 2 and draws line 3 afterwards; row 2 (Chara) shows once per
// window and has a banner; row 3 (Shop) has nothing to say.
constexpr const char* kRows =
    "1\t7\t1\t2037/12/31 23:59\t-1\t0\t0\t\t0\n"
    "2\t8\t2\t2037/12/31 23:59\t-1\t5\t1\t1\t1\n"
    "3\t9\t3\t2037/12/31 23:59\t-1\t0\t0\t\t0\n";
constexpr const char* kSerifs =
    "1\t1\t1\t0\t2\tHello!\n"
    "2\t1\t0\t0\t0\tSee you.\n"
    "3\t1\t0\t1\t0\tBack again?\n"
    "1\t2\t1\t0\t0\tOnly once a day.\n";

class FooterCharaTest : public MenuChromeTest {
protected:
    void SetUp() override {
        MenuChromeTest::SetUp();
        script(MenuState::Home_AreaSelect);
        // The list of opened URLs is static and outlives a test, so entries of an earlier one
        // would show up in the comparison.
        engine::Application::clearOpenedURLs();
    }
    // Enters the menu with the footer full and the Home character in.
    void enterWith(const std::string& rows, const std::string& serifs = kSerifs) {
        writeMaster("footer_chara_config.tsv", kConfigHeader + rows);
        writeMaster("footer_chara_serif.tsv", kSerifHeader + serifs);
        // Has to come before enterMenu(): a footer built while no row matches the scene gets no
        // character at all, and a later load would not add one.
        FooterCharaList::getInstance().load();
        ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
        ASSERT_NE(chara(), nullptr);
        // The character ignores taps in the other footer states. The second of frames at the end
        // lets its slide-in finish, so that tests start from a character at rest.
        menu->setFooterState(Footer::Full, false);
        menu->setMainMenu(MainMenu::Home);
        runSeconds(1);
    }
    // Gives null when the footer has no such child, which the test without a matching row relies
    // on. The other helpers need a character to exist.
    FooterChara* chara() const {
        return dynamic_cast<FooterChara*>(footer()->getChildByName(MenuScene::kFooterCharaName));
    }
    engine::Node* group() const { return chara()->getChildByName("chara_image"); }
    // The text of the open speech balloon, "" when none is open.
    std::string balloonText() const {
        engine::Node* balloon = group()->getChildByName("serif_parent");
        const std::vector<std::string> texts =
            balloon != nullptr ? textsUnder(balloon) : std::vector<std::string>{};
        return texts.empty() ? "" : texts.front();
    }
    bool tapCharacter() { return tapNamed("chara_tap_area", chara()); }
    // Taps the balloon area once it has popped in; the tap is decided on the next frame.
    void tapBalloon() {
        // The collision node is there from the moment the balloon opens, so finding it does not
        // mean that the tap will count. A failed assertion here leaves only this helper, not the
        // calling test.
        ASSERT_TRUE(tapNamed("collision", chara()));
        runFrames(1);
    }
    // Besides the flag, the nodes added for a conversation must be gone; a leftover disabler or
    // collision would still be in the tree after the talk.
    void expectIdle() {
        EXPECT_EQ(chara()->getTalkingFlag(), 0);
        EXPECT_EQ(group()->getChildByName("serif_parent"), nullptr);
        EXPECT_EQ(group()->getChildByName("disabler"), nullptr);
        EXPECT_EQ(group()->getChildByName("collision"), nullptr);
    }
};

TEST_F(FooterCharaTest, ChainOfLinesOneTapAtATimeThenADrawnLine) {
    enterWith(kRows);
    EXPECT_EQ(group()->getOpacity(), 255);
    ASSERT_TRUE(tapCharacter());
    EXPECT_EQ(chara()->getTalkingFlag(), 1);
    EXPECT_EQ(soundCount("mn_m00"), 1);
    EXPECT_EQ(balloonText(), "Hello!");
    ASSERT_NE(group()->getChildByName("disabler"), nullptr);
    // Taps while the balloon pops in are ignored.
    tapBalloon();
    // 0.2 s lies after the first wait (about 0.17 s) but before the balloon has finished growing
    // (about 0.33 s), so the second early tap falls into the growing phase.
    runSeconds(0.2f);
    tapBalloon();
    EXPECT_EQ(balloonText(), "Hello!");
    EXPECT_EQ(soundCount("mn_m01"), 0);

    runSeconds(kPopIn);
    tapBalloon();
    EXPECT_EQ(soundCount("mn_m01"), 1);
    // The next line does not open on the tap itself but after a short wait, which 0.2 s covers.
    runSeconds(0.2f);
    EXPECT_EQ(balloonText(), "See you.");
    EXPECT_EQ(chara()->getLastSerifID(), 2);
    EXPECT_NE(group()->getChildByName("disabler"), nullptr);

    // The last line of the chain ends the conversation; the character waits 11/30 s.
    runSeconds(kPopIn);
    tapBalloon();
    EXPECT_EQ(chara()->getTalkingFlag(), 1);
    // The final wait is about 0.37 s: the flag is still 1 right after the tap and has to be 0
    // after 0.4 s.
    runSeconds(0.4f);
    expectIdle();

    ASSERT_TRUE(tapCharacter());
    EXPECT_EQ(balloonText(), "Back again?");
    EXPECT_EQ(chara()->getLastSerifID(), 3);
}

struct StateCase {
    const char* name;
    Footer state;
};

class FooterCharaStateTest : public FooterCharaTest,
                             public testing::WithParamInterface<StateCase> {};

TEST_P(FooterCharaStateTest, CharacterTakesTapsOnlyInTheFullFooter) {
    enterWith(kRows);
    menu->setFooterState(GetParam().state, false);
    // Calls the handler directly, so the result depends on the widget's own check of the footer
    // state and not on whether a touch could reach it.
    chara()->onCharaTapped();
    expectIdle();
    EXPECT_EQ(chara()->getLastSerifID(), 0);
}

INSTANTIATE_TEST_SUITE_P(States, FooterCharaStateTest,
                         testing::Values(StateCase{"Hidden", Footer::Hidden},
                                         StateCase{"TabBarOnly", Footer::Sub}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FooterCharaTest, WidgetNeverToldAFooterStateIgnoresTaps) {
    enterWith(kRows);
    // This widget is made for scene 1 but never joins the menu, so nobody passes it the state of
    // the footer; it must start as hidden.
    FooterChara* fresh = FooterChara::create(1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getFooterState(), Footer::Hidden);
    fresh->onCharaTapped();
    EXPECT_EQ(fresh->getTalkingFlag(), 0);
}

TEST_F(FooterCharaTest, FooterStateChangeClosesTheConversationWithoutTheNextLine) {
    enterWith(kRows);
    ASSERT_TRUE(tapCharacter());
    runSeconds(kPopIn);
    // The footer is already full: being told the same state again is enough to close the talk. The
    // last line stays 1, so closing does not count as a tap that moves the chain on.
    menu->setFooterState(Footer::Full, false);
    runSeconds(0.5f);
    expectIdle();
    EXPECT_EQ(chara()->getLastSerifID(), 1);
}

TEST_F(FooterCharaTest, FooterStateChangeWhileTheNextLineWaitsLeavesTheCharacterIdle) {
    enterWith(kRows);
    ASSERT_TRUE(tapCharacter());
    runSeconds(kPopIn);
    tapBalloon();
    menu->setFooterState(Footer::Sub, true);
    runSeconds(1);
    expectIdle();
    EXPECT_EQ(chara()->getLastSerifID(), 1);

    menu->setFooterState(Footer::Full, false);
    runSeconds(0.5f);
    ASSERT_TRUE(tapCharacter());
    EXPECT_EQ(balloonText(), "See you.");
}

TEST_F(FooterCharaTest, OnceOnlyRowRecordsWhenItsFirstLineIsShown) {
    enterWith(kRows);
    menu->setMainMenu(MainMenu::Chara);
    runSeconds(1);
    EXPECT_EQ(chara()->getConfigID(), 2);
    const std::string key = FooterCharaList::onceFlagKey(2);
    EXPECT_EQ(UserData::getInstance().getString(key, ""), "");
    // Puts a minute between choosing the row and showing its line, so a flag carrying the time of
    // the choice would differ from the expected one.
    jumpClock(60);
    const time_t shown = engine::Clock::now();
    ASSERT_TRUE(tapCharacter());
    EXPECT_EQ(balloonText(), "Only once a day.");
    const std::string flag = "true," + std::to_string(shown);
    EXPECT_EQ(UserData::getInstance().getString(key, ""), flag);
    EXPECT_NE(stored("local_json").find(flag), std::string::npos);
}

TEST_F(FooterCharaTest, RowWithoutALineOpensNothing) {
    enterWith(kRows);
    menu->setMainMenu(MainMenu::Shop);
    runSeconds(1);
    ASSERT_EQ(chara()->getConfigID(), 3);
    // The tap reaches the character, but without a line there is no sound, no balloon and no
    // blocked input to clean up.
    ASSERT_TRUE(tapCharacter());
    expectIdle();
    EXPECT_EQ(chara()->getLastSerifID(), 0);
    EXPECT_EQ(soundCount("mn_m00"), 0);
}

TEST_F(FooterCharaTest, SceneWithoutARowKeepsTheCharacterShown) {
    enterWith(kRows);
    ASSERT_TRUE(tapCharacter());
    runSeconds(1);
    // No row exists for this scene, so row 1 stays with its place in the chain: the last line is
    // still 1 and no new slide-in begins.
    menu->setMainMenu(MainMenu::Friend);
    EXPECT_EQ(chara()->getConfigID(), 1);
    EXPECT_EQ(group()->getOpacity(), 255);
    EXPECT_EQ(chara()->getLastSerifID(), 1);
}

TEST_F(FooterCharaTest, SceneChangeSlidesInTheNewCharacterWithItsBanner) {
    enterWith(kRows);
    engine::Node* banner = group()->getChildByName("banner");
    EXPECT_FALSE(banner->isVisible());
    // The picture file follows the chara_id column, not the row ID: row 1 has character 7 and
    // loads fc0000007.png, row 2 has character 8.
    auto* image = dynamic_cast<engine::Sprite*>(group()->getChildByName("image"));
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->getTexture()->getPath().find("fc0000007.png"), std::string::npos);

    menu->setMainMenu(MainMenu::Chara);
    EXPECT_EQ(chara()->getConfigID(), 2);
    EXPECT_EQ(chara()->getLastSerifID(), 0);
    EXPECT_NE(image->getTexture()->getPath().find("fc0000008.png"), std::string::npos);
    EXPECT_TRUE(banner->isVisible());
    // Row, picture and banner change at once, while the group starts transparent and far to the
    // left; after 0.7 s it must be opaque and in its final place.
    EXPECT_EQ(group()->getOpacity(), 0);
    EXPECT_LT(group()->getPositionX(), -100);
    runSeconds(0.7f);
    EXPECT_EQ(group()->getOpacity(), 255);
    EXPECT_EQ(group()->getPosition(), engine::Vec2(PointN(0, -72)));

    menu->setMainMenu(MainMenu::Home);
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(FooterCharaTest, NoRowAtCreationLeavesTheFooterWithoutACharacter) {
    // The only row belongs to scene 2, while the menu opens on scene 1. Switching to scene 2 later
    // does not create the character, and the menu's calls have to cope with its absence.
    writeMaster("footer_chara_config.tsv",
                std::string(kConfigHeader) + "1\t7\t2\t2037/12/31 23:59\t-1\t0\t0\t\t0\n");
    FooterCharaList::getInstance().load();
    ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
    EXPECT_EQ(chara(), nullptr);
    menu->setMainMenu(MainMenu::Chara);
    menu->setFooterState(Footer::Sub, false);
    EXPECT_EQ(chara(), nullptr);
}

// history holds the numbers of the menu states after the tap; {1} means the menu stayed where it
// was. window names the kind of window on screen, empty for none.
struct BannerCase {
    const char* name;
    int bannerID;
    int linkType;
    const char* link;
    std::vector<int> history;
    const char* window;
    std::vector<std::string> urls;
};

class FooterCharaBannerTest : public FooterCharaTest,
                              public testing::WithParamInterface<BannerCase> {};

TEST_P(FooterCharaBannerTest, BannerOpensItsLink) {
    const BannerCase& c = GetParam();
    enterWith("1\t7\t1\t2037/12/31 23:59\t-1\t" + std::to_string(c.bannerID) + "\t" +
              std::to_string(c.linkType) + "\t" + c.link + "\t0\n");
    // A row without a banner hides it: the handler is reached as its click would.
    if (c.bannerID != 0) {
        ASSERT_TRUE(tapNamed("banner", chara()));
    } else {
        chara()->onBannerTapped();
    }
    // The sound belongs to the tap and plays even when the link is refused or unknown.
    EXPECT_EQ(soundCount("mn_m00"), 1);
    runSeconds(1);
    EXPECT_EQ(history(), c.history);
    WindowBase* window = shownWindow();
    const std::string shown = dynamic_cast<BrowserWindow*>(window)        ? "browser"
                              : dynamic_cast<MenuTutorialWindow*>(window) ? "help"
                              : window != nullptr                         ? "other"
                                                                          : "";
    EXPECT_EQ(shown, c.window);
    EXPECT_EQ(engine::Application::getOpenedURLs(), c.urls);
    if (window != nullptr) {
        ASSERT_TRUE(tapWindowButton(0));
        EXPECT_EQ(shownWindow(), nullptr);
    }
}

// Link type 1 opens a menu screen: 1 replaces the history with 60, 2 puts 10 on top of 1, and an
// unknown number does nothing. Type 2 shows a page in a window, type 3 a help picture, type 4
// hands the address to the system. The scheme decides as well: type 2 refuses javascript:, and
// type 4 takes http: and market: but not file:.
INSTANTIATE_TEST_SUITE_P(
    Links, FooterCharaBannerTest,
    testing::Values(
        BannerCase{"NoBanner", 0, 1, "1", {1}, "", {}},
        BannerCase{"GachaTop", 3, 1, "1", {60}, "", {}},
        BannerCase{"AreaList", 3, 1, "2", {1, 10}, "", {}},
        BannerCase{"UnknownScreen", 3, 1, "9", {1}, "", {}},
        BannerCase{"WebWindow", 3, 2, "https://news.test/page", {1}, "browser", {}},
        BannerCase{"WebWindowRefusesOtherSchemes", 3, 2, "javascript:alert(1)", {1}, "", {}},
        BannerCase{"HelpPicture", 3, 3, "12", {1}, "help", {}},
        BannerCase{"BrowserWebPage", 3, 4, "http://news.test/", {1}, "", {"http://news.test/"}},
        BannerCase{"BrowserStorePage",
                   3,
                   4,
                   "market://details?id=app",
                   {1},
                   "",
                   {"market://details?id=app"}},
        BannerCase{"BrowserRefusesFiles", 3, 4, "file:///data/local", {1}, "", {}},
        BannerCase{"UnknownLinkType", 3, 7, "1", {1}, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FooterCharaTest, WebWindowShowsTheLinkedPage) {
    enterWith("1\t7\t1\t2037/12/31 23:59\t-1\t3\t2\thttps://news.test/page\t0\n");
    ASSERT_TRUE(tapNamed("banner", chara()));
    runSeconds(1);
    auto* window = dynamic_cast<BrowserWindow*>(shownWindow());
    ASSERT_NE(window, nullptr);
    std::vector<engine::ui::WebView*> views;
    // The lambda calls itself for the children, so it needs a std::function with a name to capture
    // by reference.
    std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
        if (auto* view = dynamic_cast<engine::ui::WebView*>(node))
            views.push_back(view);
        for (engine::Node* child : node->getChildren())
            collect(child);
    };
    collect(window);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views.front()->getURL(), "https://news.test/page");
}

TEST_F(FooterCharaTest, HelpWindowWithoutItsPictureStillShows) {
    enterWith("1\t7\t1\t2037/12/31 23:59\t-1\t3\t3\t12\t0\n");
    // Switched off only after the menu is built, so the missing art concerns the help window
    // alone. The window must open without its picture and still close by its button.
    engine::TextureCache::setPlaceholdersForMissingArt(false);
    ASSERT_TRUE(tapNamed("banner", chara()));
    runSeconds(1);
    EXPECT_NE(dynamic_cast<MenuTutorialWindow*>(shownWindow()), nullptr);
    EXPECT_TRUE(tapWindowButton(0));
}

}  // namespace
}  // namespace menu_scene_test

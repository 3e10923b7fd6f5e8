/*
 * Checks the system menu, its list of web links and its sound options. Each screen is opened on
 * top of Home through the shared fixture, then tapped, and the effects are read from the menu
 * state, the opened URLs, the audio call log or the stored settings. Opened URLs and audio calls
 * are kept by the engine in static logs, so the fixtures clear the first and tests compare counts
 * in the second. Files that a screen lists are written before that screen is opened.
 */
#include <gtest/gtest.h>

#include "SocialTest.h"
#include "app/WebPageSettings.h"
#include "menu/MenuStateTable.h"
#include "menu/social/MenuState_Menu.h"
#include "data/UserData.h"
#include "engine/Application.h"
#include "engine/AudioCall.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "menu/social/SoundSwitch.h"
#include "scenes/TitleScene.h"
#include "ui/MyScrollView.h"

namespace menu_scene_test {
namespace {

// Scripts the screens that the cells lead to, then registers the real menu screen. Tests here look
// at the menu and at which state follows, not at the content of the targets.
class MenuSystemMenuTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        for (MenuState number : {MenuState::Menu_Option, MenuState::UserInfo,
                                 MenuState::Menu_Else, MenuState::Menu_Transfer})
            script(number);
        MenuStateTable::getInstance().add(MenuState::Menu, &MenuState_Menu::create);
        engine::Application::clearOpenedURLs();
    }
    void openMenu() { openFrom(MenuState::Home, {MenuState::Menu}); }
    // A failed ASSERT ends this helper alone, not the test that called it, so the test goes on to
    // its own checks.
    void tapCell(int index) {
        ASSERT_NE(cell(index), nullptr) << index;
        tap(centreOf(cell(index)));
    }
};

TEST_F(MenuSystemMenuTest, CellsStandInAColumnUnderTheTitle) {
    openMenu();
    const char* labels[] = {"遊び方／ヘルプ", "オプション", "ユーザー情報", "その他", "タイトルへ",
                            "引き継ぎコード発行"};
    // The first cell's height is the reference, so the column may move as a whole. Cells 104 high
    // at steps of 120 leave gaps of 16, and cell 3 stands at top - 360.
    const float top = cell(0)->getPositionY();
    for (int index = 0; index < 6; ++index) {
        ASSERT_NE(cell(index), nullptr) << index;
        EXPECT_EQ(textsUnder(cell(index)), std::vector<std::string>{labels[index]});
        EXPECT_EQ(cell(index)->getContentSize(), engine::Size(560, 104));
        EXPECT_EQ(cell(index)->getPosition(), engine::Vec2(344, top - 120 * index));
    }
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Sub);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Sub);
}

TEST_F(MenuSystemMenuTest, EntriesLeadToTheirScreensWithTheTapSound) {
    // Cells 0 and 4 are left out because they open a web page and the title scene instead of a
    // menu state.
    const std::pair<int, MenuState> cases[] = {
        {1, MenuState::Menu_Option},
        {2, MenuState::UserInfo},
        {3, MenuState::Menu_Else},
        {5, MenuState::Menu_Transfer},
    };
    for (const auto& [index, target] : cases) {
        openMenu();
        // The log keeps growing through the loop, so each pass compares with the count taken just
        // before its tap.
        const int sounds = soundCount("mn_m00");
        tapCell(index);
        finishChange();
        EXPECT_EQ(menu->getState(), target) << index;
        EXPECT_EQ(soundCount("mn_m00"), sounds + 1) << index;
    }
}

TEST_F(MenuSystemMenuTest, HelpOpensTheStaticPageWithTheSound) {
    WebPageSettings::getInstance().setStaticContentBase("https://static.test");
    openMenu();
    tapCell(0);
    // The page address is the configured base followed by the page's path. Opening it must not
    // move the menu to another state, which the last check holds.
    EXPECT_EQ(engine::Application::getOpenedURLs(),
              std::vector<std::string>{"https://static.test/help/howto.html"});
    EXPECT_EQ(soundCount("mn_m00"), 1);
    EXPECT_EQ(menu->getState(), MenuState::Menu);
}

TEST_F(MenuSystemMenuTest, ReleaseBesideTheCellDoesNothing) {
    openMenu();
    touchBegan(centreOf(cell(1)));
    // Half the cell's height is 52, so 70 up is outside it. With cells 120 apart that point is
    // just inside cell 0, so neither the pressed cell nor the one under the release may react.
    touchEnded(centreOf(cell(1)) + engine::Vec2(0, 70));
    // Gives a wrongly started screen change the time to complete before the state is read.
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Menu);
    EXPECT_EQ(soundCount("mn_m00"), 0);
}

TEST_F(MenuSystemMenuTest, TitleEntryLeavesTheMenuForTheTitleScreen) {
    openMenu();
    tapCell(4);
    // The menu scene is replaced over some frames, so the title scene is waited for instead of
    // being checked at once.
    ASSERT_TRUE(runUntil([this] { return sceneBase<TitleScene>() != nullptr; }, "the title"));
}

TEST_F(MenuSystemMenuTest, ScreensLeftOtherwiseKeepTheMenuScene) {
    openMenu();
    // This also leaves the menu state, but not through the title cell. Leaving alone must not
    // start the title scene.
    change(MenuStateHistory::Back, MenuState::None);
    runSeconds(1);
    EXPECT_EQ(sceneBase<TitleScene>(), nullptr);
    EXPECT_NE(sceneBase<MenuScene>(), nullptr);
}

class MenuLinksTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        engine::Application::clearOpenedURLs();
    }
};

TEST_F(MenuLinksTest, ListsTheFileRowsAndOpensWebLinksSilently) {
    // The second row has a scheme that isn't a web address. It is still listed, so the filter
    // applies at the tap and not when the list is built.
    writeMaster("menu_url.tsv",
                "title\tandroid_url\n公式サイト\thttps://site.test/\n壊れた\tfile:///x\n");
    openFrom(MenuState::Home, {MenuState::Menu, MenuState::Menu_Else});
    EXPECT_EQ(textsUnder(cell(0)), std::vector<std::string>{"公式サイト"});
    EXPECT_EQ(textsUnder(cell(1)), std::vector<std::string>{"壊れた"});
    tap(centreOf(cell(0)));
    tap(centreOf(cell(1)));
    // Both rows were tapped and one URL is recorded, so the file link was dropped without stopping
    // the other.
    EXPECT_EQ(engine::Application::getOpenedURLs(),
              std::vector<std::string>{"https://site.test/"});
    EXPECT_EQ(soundCount("mn_m00"), 0);
}

TEST_F(MenuLinksTest, HeaderOnlyFileGivesAnEmptyList) {
    writeMaster("menu_url.tsv", "title\tandroid_url\n");
    openFrom(MenuState::Home, {MenuState::Menu, MenuState::Menu_Else});
    // The heading proves that the screen did open, so the missing cell means an empty list.
    EXPECT_NE(findNodeByText("その他", contents()), nullptr);
    EXPECT_EQ(cell(0), nullptr);
}

class MenuOptionTest : public SocialTest {
protected:
    // Whether each click sound so far was heard (played above volume 0).
    static std::vector<bool> clicksHeard() {
        std::vector<bool> heard;
        for (const engine::AudioCall& call : engine::AudioEngine::getCallLog()) {
            if (call.operation == "play2d" && call.file == "mn_m00.ogg")
                heard.push_back(call.value > 0);
        }
        return heard;
    }
    // Switches are numbered in the order the tree walk finds them: 0 is music and 1 is effects. An
    // index past the end gives null.
    SoundSwitch* soundSwitch(int index) const {
        std::vector<SoundSwitch*> found;
        collect(contents(), found);
        return index < static_cast<int>(found.size()) ? found[static_cast<size_t>(index)]
                                                      : nullptr;
    }
    // Depth first, a node before its children, which fixes the numbering that soundSwitch relies
    // on. The node must not be null.
    static void collect(engine::Node* node, std::vector<SoundSwitch*>& out) {
        if (auto* button = dynamic_cast<SoundSwitch*>(node))
            out.push_back(button);
        for (engine::Node* child : node->getChildren())
            collect(child, out);
    }
    // The label's text and whether it is white, and the knob's place as a share of the width.
    static std::tuple<std::string, bool, float> look(SoundSwitch* button) {
        auto* label =
            dynamic_cast<engine::Label*>(button->getChildByName(SoundSwitch::kLabelName));
        engine::Node* knob = button->getChildByName(SoundSwitch::kKnobName);
        return {label->getString(), label->getColor() == engine::Color3B::WHITE,
                knob->getPositionX() / button->getContentSize().width};
    }
};

TEST_F(MenuOptionTest, SwitchesShowTheStoredSettingsOnWhenAbsent) {
    // The music setting is left unset on purpose, so the first switch shows the default, on, and
    // the second a stored value.
    UserData::getInstance().setBool("play_se", false);
    openFrom(MenuState::Home, {MenuState::Menu, MenuState::Menu_Option});
    ASSERT_NE(soundSwitch(1), nullptr);
    EXPECT_EQ(look(soundSwitch(0)), std::make_tuple(std::string("ON"), true, 0.1f));
    EXPECT_EQ(look(soundSwitch(1)), std::make_tuple(std::string("OFF"), false, 0.9f));
    EXPECT_NE(findNodeByText("音楽", contents()), nullptr);
    EXPECT_NE(findNodeByText(" SE ", contents()), nullptr);
}

TEST_F(MenuOptionTest, MusicSwitchStoresThenClicks) {
    openFrom(MenuState::Home, {MenuState::Menu, MenuState::Menu_Option});
    ASSERT_TRUE(tapVisible(soundSwitch(0), "the music switch"));
    // The default passed is the opposite of the expected value, so a setting that was never stored
    // would fail the check.
    EXPECT_FALSE(UserData::getInstance().getBool("play_bgm", true));
    EXPECT_EQ(clicksHeard(), std::vector<bool>{true});
    // The look is read after a short wait, because the knob needs time to reach its new side.
    runSeconds(0.3f);
    EXPECT_EQ(look(soundSwitch(0)), std::make_tuple(std::string("OFF"), false, 0.9f));
}

TEST_F(MenuOptionTest, EffectsSwitchClicksBeforeTheChange) {
    openFrom(MenuState::Home, {MenuState::Menu, MenuState::Menu_Option});
    // Off: the click still sounds; on: it comes while the effects are still off.
    ASSERT_TRUE(tapVisible(soundSwitch(1), "the effects switch"));
    EXPECT_FALSE(UserData::getInstance().getBool("play_se", true));
    ASSERT_TRUE(tapVisible(soundSwitch(1), "the effects switch"));
    EXPECT_TRUE(UserData::getInstance().getBool("play_se", false));
    // The click comes before the setting changes in both directions. Turning off plays at the old
    // volume and is heard; turning on plays while effects are still off and is logged at volume 0.
    EXPECT_EQ(clicksHeard(), (std::vector<bool>{true, false}));
    runSeconds(0.3f);
    EXPECT_EQ(look(soundSwitch(1)), std::make_tuple(std::string("ON"), true, 0.1f));
}

}  // namespace
}  // namespace menu_scene_test

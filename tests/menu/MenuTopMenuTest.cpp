/*
 * Puts a top menu on the Chara state and checks its layout, taps, campaign marks and
 * remaining-time texts. The fixture owns the labels and the list of chosen indices, and the screen
 * holds pointers to both. A test can therefore change the labels until enterTopMenu() builds the
 * screen, and read the choices afterwards. Texts and factories are set up before the menu is
 * entered, and so are campaigns where a test needs them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuSceneTest.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "json/Json.h"
#include "menu/MenuStateBase_TopMenu.h"
#include "menu/MenuStateTable.h"
#include "ui/MyScrollView.h"

namespace menu_scene_test {
namespace {

using Flag = MenuScene::Flag;

// A tab's top menu on the base, with the labels a test gives; it keeps the chosen indices.
class TopMenuScreen : public MenuStateBase_TopMenu {
public:
    // Both pointers must be set before init, which reads the labels through mLabels. The screen
    // does not own what they point to.
    static TopMenuScreen* create(MenuScene* scene, const std::vector<std::string>* labels,
                                 std::vector<int>* chosen) {
        auto* screen = new TopMenuScreen();
        screen->mLabels = labels;
        screen->mChosen = chosen;
        return engine::finishCreate(screen, screen->init(scene));
    }
    using MenuStateBase_TopMenu::init;
    // Overriding this init would hide the base's longer one, so the using line above keeps that
    // callable by its name.
    bool init(MenuScene* scene) override {
        return MenuStateBase_TopMenu::init(scene, MainMenu::Chara, *mLabels,
                                           [this](int index) { mChosen->push_back(index); });
    }

private:
    const std::vector<std::string>* mLabels = nullptr;
    std::vector<int>* mChosen = nullptr;
};

class MenuTopMenuTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        writeMaster("localize_ja.txt",
                    "\"menu/powerup/title\" = \"強化合成\";\n"
                    "\"menu/powerup/powerupdouble\" = \"経験値2倍\";\n"
                    "\"menu/powerup/skilldouble\" = \"スキル2倍\";\n"
                    "\"quest/left_time\" = \"残り\";\n\"quest/day_and\" = \"日と\";\n"
                    "\"quest/hour\" = \"時間\";\n\"quest/minute\" = \"分\";\n"
                    "\"quest/second\" = \"秒\";\n\"quest/finish\" = \"終了\";\n");
        vlt::LocalizeString::getInstance()->load();
        script(MenuState::Home);
        // The lambda takes the fixture itself, so the labels are read when the screen is made and
        // not when it is registered.
        MenuStateTable::getInstance().add(MenuState::Chara, [this](MenuScene* scene) {
            return TopMenuScreen::create(scene, &labels, &chosen);
        });
    }
    void enterTopMenu() {
        ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
        // Reset drops Home from the history, leaving the tab as its sole entry.
        change(MenuStateHistory::Reset, MenuState::Chara);
    }
    // Null when the tagged node is absent or is not a scroll view. button() calls straight through
    // the result, so it needs the top menu on screen.
    engine::Node* container() const {
        auto* view = dynamic_cast<MyScrollView*>(contents()->getChildByTag(MenuScene::kScrollViewTag));
        return view != nullptr ? view->getContainer() : nullptr;
    }
    engine::Node* button(int index) const { return container()->getChildByTag(index); }
    // Appends the ending itself, so callers pass the bare sound name, and whole names are
    // compared.
    int soundCount(const std::string& sound) const {
        const std::vector<std::string> sounds = soundsPlayed();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound + ".ogg"));
    }
    std::vector<std::string> labels{"編成", "強化合成", "進化合成", "売却"};
    std::vector<int> chosen;
};

TEST_F(MenuTopMenuTest, LaysTheButtonsOutFromTheTopOfTheirContainer) {
    enterTopMenu();
    // The height adds up from 24 above the first button, four buttons of 104, three gaps of 16 and
    // 8 below the last: 24 + 416 + 48 + 8 = 496. The tops therefore lie 120 apart.
    EXPECT_EQ(container()->getContentSize().height, 496);
    const float tops[] = {472, 352, 232, 112};
    for (int index = 0; index < 4; ++index) {
        engine::Node* entry = button(index);
        ASSERT_NE(entry, nullptr) << index;
        EXPECT_EQ(entry->getBoundingBox().getMaxY(), tops[index]) << index;
        EXPECT_EQ(entry->getContentSize(), engine::Size(560, 104)) << index;
        EXPECT_EQ(textsUnder(entry), std::vector<std::string>{labels[index]}) << index;
    }
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Full);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Full);
    EXPECT_EQ(menu->getMainMenu(), MainMenu::Chara);
}

TEST_F(MenuTopMenuTest, TapChoosesTheButtonAndADragOrAnEndBesideItChoosesNothing) {
    enterTopMenu();
    tap(centreOf(button(2)));
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(soundCount("mn_m00"), 1);

    const engine::Vec2 start = centreOf(button(0));
    touchBegan(start);
    // Ending 120 points above the centre is well outside a button 104 high.
    touchEnded(start + engine::Vec2(0, 120));
    // A scroll clears the touched button, however it moved the list.
    touchBegan(centreOf(button(1)));
    dynamic_cast<MyScrollView*>(contents()->getChildByTag(MenuScene::kScrollViewTag))
        ->setContentOffset(engine::Vec2(0, 0));
    // The touch ends on the very button it began on, so nothing but the clearing by the scroll can
    // stop the choice.
    touchEnded(centreOf(button(1)));
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(soundCount("mn_m00"), 1);
}

TEST_F(MenuTopMenuTest, BackKeyDoesNothing) {
    enterTopMenu();
    pressBack();
    // Lets a change that was wrongly started become visible before the history is read.
    runFrames(2);
    EXPECT_EQ(history(), std::vector<int>{25});
    EXPECT_EQ(soundCount("mn_m01"), 0);
}

TEST_F(MenuTopMenuTest, PowerUpButtonShowsTheFirstRunningCampaignUntilItEnds) {
    // Kind 1 has ended; kinds 2 and 3 run, and only 2 shows.
    giveCampaigns({{1, 0}, {2, 90}, {3, 5000}});
    enterTopMenu();
    engine::Node* powerUp = button(1);
    // Tag 10 is the campaign's text and tag 20 its countdown, both children of the button.
    engine::Node* type = powerUp->getChildByTag(10);
    engine::Node* countdown = powerUp->getChildByTag(20);
    ASSERT_NE(type, nullptr);
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(textOf(type), "スキル2倍");
    // Of the 90 seconds just the minute is compared, by a match at the start of the text, because
    // the seconds run down while the menu is entered.
    EXPECT_EQ(textOf(countdown).rfind("残り1分", 0), 0u) << textOf(countdown);
    EXPECT_EQ(button(0)->getChildByTag(20), nullptr);

    // The ended campaign is forgotten, in memory and in the store.
    EXPECT_EQ(UserData::getInstance().getCampaignData().count(1), 0u);
    // A plain text search, which a kind from 10 to 19 would match too, so the kinds given above
    // must stay out of that range.
    EXPECT_EQ(stored("menu_campaign").find("\"event_type\": 1"), std::string::npos)
        << stored("menu_campaign");

    // Five seconds past the end of kind 2. Kind 3 still has over 4900 seconds left but does not
    // take its place: both nodes stay on the button, hidden.
    runSeconds(95);
    EXPECT_FALSE(type->isVisible());
    EXPECT_FALSE(countdown->isVisible());
}

TEST_F(MenuTopMenuTest, CampaignsShowOnlyOnThePowerUpEntry) {
    giveCampaigns({{2, 600}});
    // Button 1 is where the power-up entry stands in the default labels, so this shows that the
    // position alone brings no marks.
    labels = {"編成", "ボックス"};
    enterTopMenu();
    EXPECT_EQ(button(1)->getChildByTag(10), nullptr);
    EXPECT_EQ(button(1)->getChildByTag(20), nullptr);
}

TEST_F(MenuTopMenuTest, CampaignOfAnUnknownKindGetsOnlyItsCountdown) {
    giveCampaigns({{7, 30}});
    enterTopMenu();
    // There is no text for kind 7, so the node for it is left out entirely, while the countdown
    // does not depend on the kind.
    EXPECT_EQ(button(1)->getChildByTag(10), nullptr);
    EXPECT_EQ(textOf(button(1)->getChildByTag(20)).rfind("残り", 0), 0u);
}

struct TimeCase {
    int seconds;
    const char* text;
};

// Takes over the fixture for the unit words it loads. The function under test is static, so the
// menu is never entered.
class MenuTopMenuTimeTest : public MenuTopMenuTest, public testing::WithParamInterface<TimeCase> {};

TEST_P(MenuTopMenuTimeTest, RemainingTimeTextUsesTheTwoLargestUnits) {
    EXPECT_EQ(MenuStateBase_TopMenu::getTimeString(GetParam().seconds), GetParam().text);
}

// The values sit on both sides of each change of units. 90061 is one day, one hour, one minute and
// one second, of which the last two are dropped. A smaller unit of zero is still written, as in
// 86400 and 60. Zero seconds still counts as remaining, and the text for the end starts at -1.
INSTANTIATE_TEST_SUITE_P(Seconds, MenuTopMenuTimeTest,
                         testing::Values(TimeCase{90061, "残り1日と1時間"},
                                         TimeCase{86400, "残り1日と0時間"},
                                         TimeCase{86399, "残り23時間59分"},
                                         TimeCase{3661, "残り1時間1分"},
                                         TimeCase{3599, "残り59分59秒"},
                                         TimeCase{60, "残り1分0秒"},
                                         TimeCase{59, "残り59秒"},
                                         TimeCase{0, "残り0秒"},
                                         TimeCase{-1, "終了"}));

}  // namespace
}  // namespace menu_scene_test

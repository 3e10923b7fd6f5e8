/*
 * Checks the page that presents one episode before its stage list: its texts, its start button,
 * scrolling of wide text and the badge that links to a sibling app. The fixture writes areas,
 * episodes and link records with one oddity each, and openPage() selects an area and pushes the
 * page. Clear records decide whether the badge offers the app or a notice page. Results are read
 * from the menu state, window texts, sound counts, the menu's disabler count and the URLs handed
 * to the application.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuestScreenTest.h"
#include "data/EpisodeList.h"
#include "data/UserData.h"
#include "engine/Application.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/ui/WebView.h"
#include "framework/MultiLineLabel.h"
#include "menu/MenuStateTable.h"
#include "menu/quest/MenuState_Quest_EpisodeSelectConfirmation.h"
#include "menu/quest/RedButtonWithGear.h"
#include "ui/ColorButton.h"
#include "ui/WindowBase.h"

namespace menu_scene_test {
namespace {

using json11::Json;

// The tint expected on the badge's parent while stages of the episode remain uncleared.
const engine::Color3B kGrey(127, 127, 127);

// Episode 1 (area 201, two stages) is tied to a sibling app; episode 2 (area 202) is not open
// yet; episode 3 names area 203, which has no area row; episode 4 (area 204) is tied to an app
// whose notice page is no web page.
class MenuState_Quest_EpisodeSelectConfirmationTest : public QuestScreenTest {
protected:
    void SetUp() override {
        QuestScreenTest::SetUp();
        writeAreas("201\t0\t0\t2\t0\t0\n202\t0\t0\t2\t0\t1\n204\t0\t0\t2\t0\t0\n");
        writeAreaStages({}, "201\t20101\n201\t20102\n202\t20201\n204\t20401\n");
        writeMaster("episode.tsv",
                    "episode_id\tarea_id\tpriority\timplemented_id\tstory_text\tcondition_text\t"
                    "reward_text\tnot_implemented_text\n"
                    "1\t201\t1\t0\tOnce upon a time\tNo healers\tA dragon\t\n"
                    "2\t202\t2\t0\tLater\tNone\tGems\tComing in spring\n"
                    "3\t203\t3\t0\tLost\tNone\tNothing\t\n"
                    "4\t204\t4\t0\tOdd\tNone\tNothing\t\n");
        // Loaded after the table is written, so the list holds the four episodes above.
        EpisodeList::getInstance().load();
        writeMaster("url_scheme.tsv",
                    "id\tepisode_id\tachieved_text_head\tachieved_text_body\t"
                    "not_achieved_text_head\tnot_achieved_text_body\tinfo_url\tapp_url_ios\t"
                    "app_url_android\n"
                    "1\t1\tAll clear\tOpen the app?\tNot yet\tRead about it?\thttps://info/1\t"
                    "https://ios/1\thttps://android/1\n"
                    "1\t4\tAll clear\tOpen?\tNot yet\tRead?\tjavascript:alert(1)\t\t\n");
        addFrames({"mui000101_37.png", "mui000101_28.png"});
        MenuStateTable::getInstance().add(MenuState::Quest_EpisodeSelectConfirmation,
                                          &MenuState_Quest_EpisodeSelectConfirmation::create);
        // The start button leads to this state, which is scripted here because its own screen is
        // not under test.
        script(MenuState::Quest_Episode_StageSelect);
        // The list of opened URLs is static, so entries from an earlier test would otherwise be
        // counted here.
        engine::Application::clearOpenedURLs();
    }
    // Enters the menu anew on each call, so a test can open several pages in turn. The area is
    // selected before the push, because the page is built for the selected area. A failed ASSERT
    // leaves just this helper, not the calling test.
    void openPage(int areaID) {
        ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
        menu->setSelectedAreaID(areaID);
        change(MenuStateHistory::Push, MenuState::Quest_EpisodeSelectConfirmation);
        ASSERT_EQ(menu->getState(), MenuState::Quest_EpisodeSelectConfirmation);
    }
    RedButtonWithGear* startButton() const {
        return dynamic_cast<RedButtonWithGear*>(contents()->getChildByName("episode_start_button"));
    }
    // Takes the first colour button under the contents; null means the page has no badge. The tint
    // sits on the badge's parent, so colour checks go through getParent().
    engine::Node* badge() const { return findNodeOfType<vlt::ColorButton>(contents()); }
    // Lists both stages that area 201 has, which is what makes episode 1 count as achieved.
    void clearAll() {
        UserData::getInstance().updateEpisodeInfo(Json::array{
            Json::object{{"area_id", 201}, {"clear_stage", Json::array{20101, 20102}}}});
    }
    // Compares whole texts: a label that merely contains the wanted words does not match.
    bool shows(const std::string& text) const {
        const std::vector<std::string> texts = shownWindowTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(MenuState_Quest_EpisodeSelectConfirmationTest, PagePresentsTheEpisodeAndStartsItsList) {
    openPage(201);
    EXPECT_NE(findNodeByText("エピソード選択確認", contents()), nullptr);
    for (const char* shown :
         {"Once upon a time", "挑戦条件", "No healers", "最終獲得報酬", "A dragon"})
        EXPECT_NE(findNodeByText(shown, contents()), nullptr) << shown;
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Full);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Sub);
    ASSERT_NE(startButton(), nullptr);
    EXPECT_NE(findNodeByText("エピソードを開始", startButton()), nullptr);
    ASSERT_TRUE(tapText("エピソードを開始"));
    finishChange();
    // The states visited are Home (1), this page (12) and the episode's stage list (13).
    EXPECT_EQ(history(), (std::vector<int>{1, 12, 13}));
    EXPECT_EQ(soundCount("mn_m00"), 1);
}

TEST_F(MenuState_Quest_EpisodeSelectConfirmationTest, StartIsRefusedForAnAreaNotOpenOrMissing) {
    // The two refusals differ in the button: area 202 is marked not open, so its button is
    // disabled and shows the episode's own text, while area 203 lacks a row, so its button looks
    // normal and the refusal comes at the tap.
    const struct {
        const char* what;
        int areaID;
        const char* label;
        bool enabled;
    } cases[] = {
        {"coming soon", 202, "Coming in spring", false},
        {"no area row", 203, "エピソードを開始", true},
    };
    for (const auto& c : cases) {
        openPage(c.areaID);
        ASSERT_NE(startButton(), nullptr) << c.what;
        EXPECT_NE(findNodeByText(c.label, startButton()), nullptr) << c.what;
        EXPECT_EQ(startButton()->isEnabled(), c.enabled) << c.what;
        // Sounds add up over the loop, so the count is taken before the tap and compared with one
        // more.
        const int refusals = soundCount("mn_m03");
        ASSERT_TRUE(tapText(c.label, startButton())) << c.what;
        // Leaves time for a wrongly started change of state to show.
        runSeconds(0.5f);
        EXPECT_EQ(menu->getState(), MenuState::Quest_EpisodeSelectConfirmation) << c.what;
        EXPECT_EQ(soundCount("mn_m03"), refusals + 1) << c.what;
        EXPECT_EQ(soundCount("mn_m00"), 0) << c.what;
    }
}

TEST_F(MenuState_Quest_EpisodeSelectConfirmationTest, TextTooWideForItsPlateScrollsWithAnArrow) {
    // The limit of the plate lies between the two widths, so one more letter must switch scrolling
    // on.
    openPage(201);
    // ASCII letters advance half the font size (8.5): 43 of them are 365.5 wide, 44 are 374.
    const struct {
        int letters;
        bool scrolls;
    } cases[] = {{43, false}, {44, true}};
    for (const auto& c : cases) {
        // The row is built by the static factory and hung on the open page, so that its actions
        // run with the scene.
        engine::Node* row = MenuState_Quest_EpisodeSelectConfirmation::createTextRow(
            "H", std::string(static_cast<size_t>(c.letters), 'a'));
        contents()->addChild(row);
        auto* label = findNodeOfType<vlt::MultiLineLabel>(row);
        ASSERT_NE(label, nullptr);
        const float width = label->getContentSize().width;
        const engine::Vec2 start = label->getPosition();
        int arrows = 0;
        // Walks the whole tree under the row with a stack, because the arrow may sit at any depth.
        std::vector<engine::Node*> nodes{row};
        while (!nodes.empty()) {
            engine::Node* node = nodes.back();
            nodes.pop_back();
            arrows += frameNameOf(node, {"mui000101_28.png"}) == "mui000101_28.png" ? 1 : 0;
            for (engine::Node* child : node->getChildren())
                nodes.push_back(child);
        }
        EXPECT_EQ(arrows, c.scrolls ? 1 : 0) << c.letters;
        // The label must still rest after 1.9 s. The next step adds the last 0.1 s of a two-second
        // pause before it measures movement.
        runSeconds(1.9f);
        EXPECT_EQ(label->getPosition(), start) << c.letters;
        // Out by its width and the gap in (w / 2) / 30 seconds: half way at half that time.
        runSeconds(0.1f + width / 4 / 30);
        // For 44 letters the width is 374: the full way of 384 takes 187 / 30 = 6.23 s, so after
        // 3.12 s the label stands 192 to the left. With 43 letters it must not have moved.
        const float expected = c.scrolls ? start.x - (width + 10) / 2 : start.x;
        EXPECT_NEAR(label->getPositionX(), expected, 1) << c.letters;
        row->removeFromParent();
    }
}

TEST_F(MenuState_Quest_EpisodeSelectConfirmationTest, BadgeIsGreyUntilEveryStageIsCleared) {
    // Episode 2 has no row in url_scheme.tsv.
    openPage(202);
    EXPECT_EQ(badge(), nullptr) << "no link record, no badge";
    openPage(201);
    ASSERT_NE(badge(), nullptr);
    EXPECT_EQ(badge()->getParent()->getColor(), kGrey);
    clearAll();
    // The page is opened again after the clear, so the colour is checked on a badge built from the
    // new record.
    openPage(201);
    EXPECT_EQ(badge()->getParent()->getColor(), engine::Color3B::WHITE);
}

TEST_F(MenuState_Quest_EpisodeSelectConfirmationTest, AchievedBadgeOffersTheSiblingApp) {
    clearAll();
    const struct {
        // Declining must open nothing, and accepting exactly one address. That address is not
        // taken from the app_url columns written in the fixture.
        const char* button;
        std::vector<std::string> opened;
    } cases[] = {{"いいえ", {}}, {"はい", {"velta-skyorchard4://velta/hollowick1"}}};
    for (const auto& c : cases) {
        // Emptied for each case, since the comparison below is with the complete list.
        engine::Application::clearOpenedURLs();
        openPage(201);
        const int taps = soundCount("mn_m00");
        ASSERT_TRUE(tapVisible(badge(), "the badge"));
        EXPECT_EQ(soundCount("mn_m00"), taps + 1);
        EXPECT_TRUE(shows("All clear")) << c.button;
        EXPECT_TRUE(shows("Open the app?")) << c.button;
        ASSERT_NE(shownWindow(), nullptr);
        // The achieved window brings its own grey-out, so the menu's disabler count stays 0. The
        // window before clearing works the other way round: no grey-out of its own and a count of
        // 1.
        EXPECT_TRUE(shownWindow()->getGlayOutFlag()) << c.button;
        EXPECT_EQ(menu->getDisablerCount(), 0) << c.button;
        ASSERT_TRUE(tapWindowButton(c.button));
        EXPECT_EQ(engine::Application::getOpenedURLs(), c.opened) << c.button;
        EXPECT_EQ(shownWindow(), nullptr) << c.button;
    }
}

TEST_F(MenuState_Quest_EpisodeSelectConfirmationTest, BadgeBeforeClearingOffersTheNoticePage) {
    openPage(201);
    ASSERT_TRUE(tapVisible(badge(), "the badge"));
    EXPECT_TRUE(shows("Not yet"));
    EXPECT_TRUE(shows("Read about it?"));
    EXPECT_FALSE(shownWindow()->getGlayOutFlag());
    EXPECT_EQ(menu->getDisablerCount(), 1);
    ASSERT_TRUE(tapWindowButton("いいえ"));
    // The disabler taken for the window must be given back on closing, or the count would stay at
    // 1.
    EXPECT_EQ(menu->getDisablerCount(), 0);

    // The same badge is tapped again without reopening the page, which also shows that declining
    // left it usable.
    ASSERT_TRUE(tapVisible(badge(), "the badge"));
    ASSERT_TRUE(tapWindowButton("はい"));
    EXPECT_TRUE(shows("お知らせ"));
    auto* page = findNodeOfType<engine::ui::WebView>(shownWindow());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getURL(), "https://info/1");
    // Still 1 and not 2: going from the question to the notice page must not leave an extra
    // disabler behind.
    EXPECT_EQ(menu->getDisablerCount(), 1);
    ASSERT_TRUE(tapWindowButton("閉じる"));
    EXPECT_EQ(menu->getDisablerCount(), 0);
    // The notice is shown in the web view inside the window and is not handed to the application.
    EXPECT_TRUE(engine::Application::getOpenedURLs().empty());
}

TEST_F(MenuState_Quest_EpisodeSelectConfirmationTest, NoticePageThatIsNoWebPageOpensNothing) {
    // No stage of area 204 is cleared, so the badge takes the notice path, where the record's
    // info_url has no web scheme. Accepting must close the question, show no second window and
    // still release the disabler.
    openPage(204);
    ASSERT_TRUE(tapVisible(badge(), "the badge"));
    ASSERT_TRUE(tapWindowButton("はい"));
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(menu->getDisablerCount(), 0);
    EXPECT_TRUE(engine::Application::getOpenedURLs().empty());
}

TEST_F(MenuState_Quest_EpisodeSelectConfirmationTest, MissingBannerIsLeftOut) {
    // Frames for the rest of the page are supplied before placeholders are switched off; the
    // episode's banner is not among them and has nothing to stand in for it.
    addFrames({"mui000101_06.png", "mui000101_07.png", "mui000101_22.png", "mui000101_25.png",
               "mui000101_27.png", "mui000101_32.png"});
    engine::TextureCache::setPlaceholdersForMissingArt(false);
    openPage(201);
    for (engine::Node* child : contents()->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        // Sprites without a texture pass; what must not appear is one whose texture path names the
        // banner of episode 1.
        EXPECT_TRUE(sprite == nullptr || sprite->getTexture() == nullptr ||
                    sprite->getTexture()->getPath().find("ep0001") == std::string::npos);
    }
    EXPECT_NE(startButton(), nullptr);
    EXPECT_NE(findNodeByText("No healers", contents()), nullptr);
}

}  // namespace
}  // namespace menu_scene_test

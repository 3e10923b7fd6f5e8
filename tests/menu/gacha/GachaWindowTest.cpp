/*
 * Each test loads a single rare offer with a few fields changed, opens the rare gacha list and
 * reads the node tree built from it: child names, label texts, colours and positions. The offer
 * has to be loaded before the list is opened, because the window takes its layout from the offer's
 * data. Time-dependent texts are not written out as constants; they are computed from the same
 * rules and clock as the window uses, at the moment of comparison. Later steps then run frames,
 * move the clock or tap buttons and look at the tree or the offer again.
 */
#include <gtest/gtest.h>

#include "GachaTest.h"
#include "app/WebPageSettings.h"
#include "data/GachaData.h"
#include "data/GachaInfo.h"
#include "engine/Clock.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/WebView.h"
#include "menu/gacha_shop/GachaButton.h"
#include "menu/gacha_shop/GachaWindow.h"
#include "menu/gacha_shop/GachaRules.h"
#include "ui/TimeHelper.h"
#include "ui/WindowBase.h"

#include <algorithm>
#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

// The rare gacha list with one offer (gacha_bonus.tsv text 1 is 虹の石).
class GachaWindowTest : public GachaTest {
protected:
    // Gives null when the list built no window, so callers that dereference the result check it
    // first or rely on the offer being shown.
    GachaWindow* openWindow(const json11::Json::object& changes) {
        loadOffers({offer(changes)});
        openGacha(MenuState::Gacha_Rare);
        return findNodeOfType<GachaWindow>(contents());
    }
    GachaData* rareOffer() const {
        return GachaInfo::getInstance().getData(GachaData::Category::Rare, 0);
    }
    // The result holds only for the current second, so it has to be evaluated right beside the
    // label it is compared with, not stored before time is run.
    std::string bonusLeftText() const {
        return TimeHelper::getTimeLeftString(GachaRules::bonusRemaining(
            *rareOffer(), static_cast<int32_t>(engine::Clock::now())));
    }
    static bool has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // A null node, a node that is no sprite and a sprite without a texture all give an empty
    // string, so a missing picture fails the comparison instead of crashing the test.
    static std::string pictureOf(const engine::Node* node) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr && sprite->getTexture() != nullptr ? sprite->getTexture()->getPath()
                                                                   : "";
    }
};

TEST_F(GachaWindowTest, BonusPanelWhileTheBonusRunsElseTheBanner) {
    struct Case {
        int bonusType;
        int timeLeft;
        bool panel;
    };
    // The panel needs both a bonus type and time left: type 1 with 90 seconds shows it, while type
    // 0 with 90 seconds and type 1 with 0 seconds both fall back to the banner.
    for (const Case& c : {Case{1, 90, true}, Case{0, 90, false}, Case{1, 0, false}}) {
        GachaWindow* window = openWindow({{"bonus_type", c.bonusType}, {"bonus_text_id", 1},
                                          {"bonus_time_left", c.timeLeft}});
        ASSERT_NE(window, nullptr);
        engine::Node* panel = window->getChildByName("bonusPanel");
        EXPECT_EQ(panel != nullptr, c.panel) << c.bonusType << " " << c.timeLeft;
        // Panel and banner exclude each other, so the banner has to be missing exactly when the
        // panel is expected.
        EXPECT_EQ(window->getChildByName("banner") == nullptr, c.panel);
        if (panel == nullptr) {
            EXPECT_EQ(pictureOf(window->getChildByName("banner")), "gbn0005.png");
            continue;
        }
        EXPECT_TRUE(has(textsUnder(panel), "10連で虹の石"));
        // The countdown follows the clock.
        for (int second = 0; second < 2; ++second) {
            EXPECT_TRUE(has(textsUnder(panel), bonusLeftText())) << bonusLeftText();
            runSeconds(1);
        }
    }
}

TEST_F(GachaWindowTest, PeriodOrPlayTime) {
    const std::vector<std::string> dated = textsUnder(openWindow({}));
    EXPECT_TRUE(has(dated, "開催期間"));
    EXPECT_TRUE(has(dated, rareOffer()->getEndDateTime() + "まで"));
    EXPECT_NE(findNode("pickupStrip", contents()), nullptr);

    // A play limit takes the place of the dated period: the countdown node appears, and both the
    // period caption and the pickup strip have to go.
    GachaWindow* timed = openWindow({{"playlimit", 120}, {"limit_cnt", 1}});
    engine::Node* playTime = timed->getChildByName("playTime");
    ASSERT_NE(playTime, nullptr);
    for (int second = 0; second < 2; ++second) {
        // Both sides are read in the same frame, once at the start and once a second later, so the
        // label has to agree with the clock at each reading.
        EXPECT_EQ(textOf(playTime), TimeHelper::getTimeLeftString(GachaRules::playRemaining(
                                        *rareOffer(), static_cast<int32_t>(engine::Clock::now()))));
        runSeconds(1);
    }
    EXPECT_FALSE(has(textsUnder(timed), "開催期間"));
    EXPECT_EQ(findNode("pickupStrip", contents()), nullptr);
}

TEST_F(GachaWindowTest, FeaturedStripSlidesThroughThePickupAndStartsOver) {
    // Two pickup entries give three pictures 700 apart, at 0, 700 and 1400. The clip holds one
    // child, the strip, and it is the strip that moves.
    openWindow({{"pickup", json11::Json::array{101, 102}}});
    engine::Node* clip = findNode("pickupStrip", contents());
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->getChildren().size(), 1u);
    engine::Node* strip = clip->getChildren().front();
    std::vector<std::pair<std::string, float>> pictures;
    for (engine::Node* picture : strip->getChildren())
        pictures.emplace_back(pictureOf(picture), picture->getPosition().x);
    // The first picture again after the last, so that the jump back is not seen.
    EXPECT_EQ(pictures, (std::vector<std::pair<std::string, float>>{
                            {"gch123.png", 0}, {"gch124.png", 700}, {"gch123.png", 1400}}));
    EXPECT_EQ(strip->getPosition(), engine::Vec2::ZERO);
    // One wait of 4.3 seconds covers one slide, from 0 to -700. After the second wait the strip is
    // at 0 and not at -1400, because it is put back once the repeated first picture has come into
    // view.
    runSeconds(4.3f);
    EXPECT_EQ(strip->getPosition(), engine::Vec2(-700, 0));
    runSeconds(4.3f);
    EXPECT_EQ(strip->getPosition(), engine::Vec2::ZERO);

    // Without pickup entries the clip and its strip are still built, but the strip stays empty and
    // must not run an action, as there is nothing to slide through.
    openWindow({});
    clip = findNode("pickupStrip", contents());
    ASSERT_NE(clip, nullptr);
    engine::Node* empty = clip->getChildren().front();
    EXPECT_TRUE(empty->getChildren().empty());
    EXPECT_EQ(empty->getNumberOfRunningActions(), 0u);
}

TEST_F(GachaWindowTest, PricesAndDrawLimits) {
    struct Case {
        int limitMax;
        int limit;
        int type;
        std::vector<std::string> shown;
        std::vector<std::string> absent;
    };
    // Type 0 offers both draws, type 1 only the single one and type 2 only the ten. A full count
    // reads as the maximum (3 of 3 gives 最大3回), a started one as the rest (2 of 3 gives 残り2回), and
    // 0 of 3 reads 売り切れ in place of 残り0回.
    for (const Case& c : std::vector<Case>{
             {0, 0, 0, {"1回50ジェム", "10回450ジェム"}, {"売り切れ"}},
             {3, 3, 1, {"1回50ジェム", "最大3回"}, {"10回450ジェム"}},
             {3, 2, 2, {"10回450ジェム", "残り2回"}, {"1回50ジェム"}},
             {3, 0, 2, {"10回450ジェム", "売り切れ"}, {"残り0回"}},
         }) {
        GachaWindow* window = openWindow(
            {{"limit_max_cnt", c.limitMax}, {"limit_cnt", c.limit}, {"limit_cnt_type", c.type}});
        ASSERT_NE(window, nullptr);
        const std::vector<std::string> texts = textsUnder(window);
        for (const std::string& text : c.shown)
            EXPECT_TRUE(has(texts, text)) << text << " of " << c.limitMax << "/" << c.limit;
        for (const std::string& text : c.absent)
            EXPECT_FALSE(has(texts, text)) << text << " of " << c.limitMax << "/" << c.limit;
        // The limit node depends on the maximum alone: a sold out offer with a maximum of 3 keeps
        // it, an offer with a maximum of 0 has none.
        EXPECT_EQ(window->getChildByName("limit") != nullptr, c.limitMax != 0);
    }
}

TEST_F(GachaWindowTest, OneButtonOffersGreyWhenUsedUpOrOutOfPlayTime) {
    const engine::Color3B grey(127, 127, 127);
    struct Case {
        const char* what;
        json11::Json::object fields;
        size_t buttons;
        bool greyed;
    };
    // In the first case the count is 0 but the limit type is 0 too, so the count is ignored and
    // both buttons stay enabled. The play time case has to remain the last one: the steps after
    // the loop go on with the offer it loaded.
    for (const Case& c : std::vector<Case>{
             {"both", {{"limit_cnt_type", 0}, {"limit_cnt", 0}}, 2, false},
             {"single left", {{"limit_cnt_type", 1}, {"limit_cnt", 1}, {"limit_max_cnt", 1}}, 1, false},
             {"single used up", {{"limit_cnt_type", 1}, {"limit_cnt", 0}, {"limit_max_cnt", 1}}, 1, true},
             {"multi used up", {{"limit_cnt_type", 2}, {"limit_cnt", 0}, {"limit_max_cnt", 1}}, 1, true},
             {"play time left", {{"limit_cnt_type", 2}, {"limit_cnt", 1}, {"playlimit", 30}}, 1, false},
         }) {
        GachaWindow* window = openWindow(c.fields);
        ASSERT_NE(window, nullptr) << c.what;
        const std::vector<GachaButton*> buttons = drawButtons(window);
        ASSERT_EQ(buttons.size(), c.buttons) << c.what;
        for (GachaButton* button : buttons) {
            EXPECT_EQ(button->isEnabled(), !c.greyed) << c.what;
            EXPECT_EQ(button->getColor() == grey, c.greyed) << c.what;
            // The number is a child with its own colour, so greying the button alone would not be
            // enough. In this loop it is optional; after the loop it is required.
            if (engine::Node* number = button->getChildByName("number")) {
                EXPECT_EQ(number->getColor() == grey, c.greyed) << c.what;
            }
        }
    }
    // Play time runs out while the list is open: a rebuilt window greys its button.
    jumpClock(31);
    // The list is opened again without loading offers, which keeps the 30 seconds of play time
    // counting from the earlier load. After a jump of 31 seconds they are used up, although one
    // draw is still left.
    openGacha(MenuState::Gacha_Rare);
    const std::vector<GachaButton*> buttons = drawButtons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_FALSE(buttons[0]->isEnabled());
    ASSERT_NE(buttons[0]->getChildByName("number"), nullptr);
    EXPECT_EQ(buttons[0]->getChildByName("number")->getColor(), grey);
}

TEST_F(GachaWindowTest, ReceivedBonusIsAnnouncedBeforeTheNextOne) {
    // Both announcements are due at once here, which is what makes their order visible.
    loadOffers({offer({{"bonus_type", 1}, {"bonus_text_id", 1}, {"bonus_time_left", 600},
                       {"has_next_bonus", true}, {"has_receved_bonus", true},
                       {"receved_bonus_type", 1}, {"receved_bonus_text_id", 1}})});
    openGacha(MenuState::Gacha_Rare);
    runFrames(2);
    engine::Node* received = menu->getChildByName(GachaWindow::kReceivedBonusWindowName);
    ASSERT_NE(received, nullptr);
    // The second window must not exist yet: it is opened by closing the first, not stacked under
    // it.
    EXPECT_EQ(menu->getChildByName(GachaWindow::kNextBonusWindowName), nullptr);
    EXPECT_TRUE(has(textsUnder(received), "10連ボーナス"));
    EXPECT_TRUE(has(textsUnder(received), "虹の石を獲得"));

    runSeconds(0.3f);
    ASSERT_TRUE(tapText("閉じる", received));
    runSeconds(0.3f);
    // Closing the window clears the flag on the offer itself, so a list built later from the same
    // data does not announce the bonus again.
    EXPECT_FALSE(rareOffer()->getHasRecevedBonus());
    EXPECT_EQ(menu->getChildByName(GachaWindow::kReceivedBonusWindowName), nullptr);
    engine::Node* next = menu->getChildByName(GachaWindow::kNextBonusWindowName);
    ASSERT_NE(next, nullptr);
    // A little of the 600 seconds has passed by now, so just under ten minutes are left and the
    // text drops the part minute: 9.
    EXPECT_TRUE(has(textsUnder(next), "あと9分 10連で虹の石"));

    ASSERT_TRUE(tapText("閉じる", next));
    runSeconds(0.3f);
    EXPECT_FALSE(rareOffer()->getHasNextBonus());
    // Shown once: the list built again shows nothing.
    openGacha(MenuState::Gacha_Rare);
    runFrames(2);
    EXPECT_EQ(menu->getChildByName(GachaWindow::kNextBonusWindowName), nullptr);
}

TEST_F(GachaWindowTest, NextBonusAfterItsTimeRanOutIsNotAnnouncedAndStaysSet) {
    loadOffers({offer({{"bonus_type", 1}, {"bonus_time_left", 0}, {"has_next_bonus", true}})});
    openGacha(MenuState::Gacha_Rare);
    runFrames(2);
    EXPECT_EQ(menu->getChildByName(GachaWindow::kNextBonusWindowName), nullptr);
    // The flag is cleared along with an announcement that was shown. This one was not shown, so
    // the flag has to survive.
    EXPECT_TRUE(rareOffer()->getHasNextBonus());
}

TEST_F(GachaWindowTest, DetailButtonOpensThePageOfTheOffer) {
    // The base has to be set before the button is tapped, since the address checked below starts
    // with it.
    WebPageSettings::getInstance().setStaticContentBase("https://static.test");
    openWindow({});
    ASSERT_TRUE(tapText("詳細", contents()));
    runFrames(30);
    EXPECT_TRUE(has(shownWindowTexts(), "お知らせ"));
    auto* page = findNodeOfType<engine::ui::WebView>(static_cast<engine::Node*>(shownWindow()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getURL(), "https://static.test/gacha/5.html");
}

}  // namespace
}  // namespace menu_scene_test

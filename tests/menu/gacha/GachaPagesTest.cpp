/*
 * Checks what the gacha top page and its friend, rare and event lists show for given offers, and
 * how taps and the back button lead between them. Offers and user data are loaded first, then a
 * page is opened and its nodes are searched below contents() by name, text or type. GachaInfo and
 * UserData are singletons that outlive a single case, so loops that load new offers in each pass
 * empty the old ones with initData first.
 */
#include <gtest/gtest.h>

#include "GachaTest.h"
#include "data/GachaInfo.h"
#include "data/UserData.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/ui/Button.h"
#include "menu/gacha_shop/GachaButton.h"
#include "menu/gacha_shop/GachaWindow.h"
#include "ui/MenuBadge.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

class GachaPagesTest : public GachaTest {
protected:
    // Only the single price is set; the multi price stays at the default of offer(), which is why
    // a friend page built from this shows 450 for ten.
    static json11::Json::object friendOffer(int id, int onePrice) {
        return offer({{"id", id}, {"category", 1}, {"money_type", 1}, {"one_price", onePrice}});
    }
    // An offer that ends 5 s from now: the clock is moved past it once the offers are in, as
    // the server hands over no offer that has ended.
    static json11::Json::object endingSoon(json11::Json::object fields) {
        // The end date given by the caller is overwritten. The fields come in by value, so the
        // caller's own object is unchanged.
        fields["end_date_time"] = dateText(5);
        return fields;
    }
    // The picture of a top-page button and its place in the holder.
    struct PageButton {
        std::string picture;
        engine::Vec2 place;
    };
    // A missing button, or one without a normal picture, gives an empty path and the zero
    // position, so a kind that is not on show can be compared like the others.
    PageButton pageButton(const std::string& name) const {
        auto* button = dynamic_cast<engine::ui::Button*>(findNode(name, contents()));
        if (button == nullptr || button->getNormalFrame() == nullptr)
            return {"", engine::Vec2::ZERO};
        return {button->getNormalFrame()->getTexture()->getPath(), button->getPosition()};
    }
    size_t windowCount() const {
        size_t count = 0;
        // The lambda needs a std::function with a name to call itself for the children. It visits
        // the whole tree, so windows at any depth are counted, hidden ones too.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (dynamic_cast<GachaWindow*>(node) != nullptr)
                ++count;
            for (engine::Node* child : node->getChildren())
                walk(child);
        };
        walk(contents());
        return count;
    }
};

// With rare offers 2 and 7 loaded, the button takes the picture of 7. When offer 2 is the only one
// running, the picture comes from offer 4, which starts a day later, in its _b form.
TEST_F(GachaPagesTest, TopPageOffersTheKindsOnShow) {
    struct Case {
        const char* what;
        json11::Json::array offers;
        PageButton friendButton;
        PageButton rare;
        PageButton event;
    };
    // Equal to what pageButton returns for a button that is not there.
    const PageButton none{"", engine::Vec2::ZERO};
    for (const Case& c : std::vector<Case>{
             {"all three",
              {friendOffer(1, 200), offer({{"id", 2}}), offer({{"id", 7}}),
               offer({{"id", 9}, {"category", 3}})},
              {"gbt0001.png", {360, -100}},
              {"gbt0007.png", {216, -320}},
              {"gbt0009.png", {504, -320}}},
             {"rare alone, only the tutorial offer running",
              {offer({{"id", 4}, {"start_date_time", dateText(86400)}, {"show", 2}}),
               offer({{"id", 2}})},
              none,
              {"gbt0004_b.png", {360, -320}},
              none},
             {"nothing running",
              {endingSoon(offer({{"id", 4}, {"playlimit", 60}, {"limit_cnt", 1}}))},
              none,
              none,
              none},
         }) {
        GachaInfo::getInstance().initData();
        loadOffers(c.offers);
        jumpClock(10);
        openGacha();
        for (const auto& [name, expected] :
             {std::pair{"friendGacha", c.friendButton}, std::pair{"rareGacha", c.rare},
              std::pair{"eventGacha", c.event}}) {
            const PageButton shown = pageButton(name);
            EXPECT_EQ(shown.picture, expected.picture) << c.what << ": " << name;
            // The place depends on the company: the rare button sits at x 360 when alone, but at
            // 216 beside the event button at 504, each 144 from the middle.
            EXPECT_EQ(shown.place, expected.place) << c.what << ": " << name;
        }
    }
}

// 1500 points at 200 each pay for 7 draws, the rest of 100 being dropped. A price of 0 gives no
// count, so the badge is hidden.
TEST_F(GachaPagesTest, BadgeCountsTheSingleFriendDrawsTheBalancePaysFor) {
    struct Case {
        int points;
        int price;
        bool shown;
        std::string number;
    };
    for (const Case& c : {Case{1500, 200, true, "7"}, Case{1500, 0, false, ""}}) {
        GachaInfo::getInstance().initData();
        loadUser({{"friend_point", c.points}});
        loadOffers({friendOffer(1, c.price)});
        openGacha();
        engine::Node* badge = findNode("friendDraws", contents());
        // The badge node must exist in both cases; with a price of 0 it is only invisible.
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->isVisible(), c.shown) << c.price;
        if (c.shown) {
            const std::vector<std::string> texts = textsUnder(badge);
            EXPECT_NE(std::find(texts.begin(), texts.end(), c.number), texts.end());
        }
        EXPECT_NE(findNodeByText("所持友情pt : " + std::to_string(c.points), contents()), nullptr);
    }
}

TEST_F(GachaPagesTest, TopPageButtonsLeadToTheListsAndBackGoesHome) {
    loadOffers({friendOffer(1, 200), offer({{"id", 7}}), offer({{"id", 9}, {"category", 3}})});
    for (const auto& [name, page] : {std::pair{"friendGacha", MenuState::Gacha_Friend},
                                     std::pair{"rareGacha", MenuState::Gacha_Rare},
                                     std::pair{"eventGacha", MenuState::Gacha_Event}}) {
        // Each pass opens the top page afresh, so the three kinds are tested independently of one
        // another.
        openGacha();
        ASSERT_TRUE(tapVisible(findNode(name, contents()), name));
        finishChange();
        EXPECT_EQ(menu->getState(), page) << name;
        // The lists go back to the top page.
        pressBack();
        finishChange();
        EXPECT_EQ(menu->getState(), MenuState::Gacha) << name;
    }
    EXPECT_EQ(menu->getMainMenu(), MainMenu::Gacha);
    // Counted after the loop's own back presses, so the later check concerns only the step home,
    // which must not add this sound.
    const int sounds = soundCount("mn_m01");
    pressBack();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    // Once home is reached the history is down to one entry, although the loop went through three
    // lists.
    EXPECT_EQ(history(), (std::vector<int>{1}));
    EXPECT_EQ(soundCount("mn_m01"), sounds);
}

// Three things are needed together: offer id 2, a play limit and a draw left. The second and third
// cases each take away one of them.
TEST_F(GachaPagesTest, ExplanationOnceWhileTheTutorialOfferHasDrawsLeft) {
    struct Case {
        const char* what;
        json11::Json::object tutorialOffer;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{
             {"with play time and draws", {{"id", 2}, {"playlimit", 60}, {"limit_cnt", 1}}, true},
             {"without play time", {{"id", 2}, {"limit_cnt", 1}}, false},
             {"another offer", {{"id", 3}, {"playlimit", 60}, {"limit_cnt", 1}}, false},
         }) {
        GachaInfo::getInstance().initData();
        // Showing the explanation sets this flag and it stays set, so without the reset the first
        // case would make the two that follow read true.
        UserData::getInstance().setBool("tutorial_gacha", false);
        loadOffers({offer(c.tutorialOffer)});
        openGacha();
        EXPECT_EQ(UserData::getInstance().getBool("tutorial_gacha", false), c.shown) << c.what;
        if (c.shown) {
            // The explanation gets 30 frames before its button is looked for; the tap then leads
            // to the rare list without the top page's own button.
            runFrames(30);
            ASSERT_TRUE(tapText("レアガチャへ")) << c.what;
            ASSERT_TRUE(runUntil([&] { return menu->getState() == MenuState::Gacha_Rare; },
                                 "the rare list"));
            EXPECT_EQ(menu->getState(), MenuState::Gacha_Rare);
        }
    }
}

TEST_F(GachaPagesTest, ListsShowTheOffersStillOnOffer) {
    loadOffers({
        offer({{"id", 11}}),
        // Ended, but with play time and draws left.
        endingSoon(offer({{"id", 12}, {"playlimit", 60}, {"limit_cnt", 1}})),
        // Deletable once used up.
        offer({{"id", 13}, {"is_delete", true}, {"limit_cnt", 1}, {"limit_max_cnt", 1}}),
        offer({{"id", 14}, {"category", 3}}),
    });
    jumpClock(10);
    openGacha(MenuState::Gacha_Rare);
    // Offers 11, 12 and 13 count. Offer 12 was passed by the jump of 10 s, as it ended after 5,
    // but it is still listed; 13 still has its one draw, and 14 belongs to the event list.
    EXPECT_EQ(windowCount(), 3u);
    openGacha(MenuState::Gacha_Event);
    EXPECT_EQ(windowCount(), 1u);
    EXPECT_NE(findNodeByText("イベントガチャ", contents()), nullptr);
}

TEST_F(GachaPagesTest, FriendPageShowsOnlyTheFirstFriendOffer) {
    loadUser({{"friend_point", 1500}});
    loadOffers({friendOffer(1, 200), friendOffer(3, 100)});
    openGacha(MenuState::Gacha_Friend);
    const std::vector<GachaButton*> buttons = drawButtons();
    // Two buttons mean a single offer is shown, a single and a multi-draw. The 200pt label below
    // tells that it is offer 1, as offer 3 costs 100.
    ASSERT_EQ(buttons.size(), 2u);
    for (const char* text : {"所持友情pt : 1500", "1回200pt", "10回450pt"})
        EXPECT_NE(findNodeByText(text, contents()), nullptr) << text;

    // With no friend offer the page is empty.
    GachaInfo::getInstance().initData();
    // The page is opened again after the offers are emptied, so that it is built from the empty
    // list; it must open without any draw button.
    openGacha(MenuState::Gacha_Friend);
    EXPECT_TRUE(drawButtons().empty());
}

}  // namespace
}  // namespace menu_scene_test

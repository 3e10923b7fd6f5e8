/*
 * Exercises the list of accepted friends and the screen for one of them: opening by tap or long
 * press, the favourite mark and the removal. Tests load entries, open the list or go on to a
 * friend's info, then touch the screen and compare the state, the sounds, the windows and the data
 * sent. The favourite mark and the remove button are tied together: while a friend is marked,
 * removal is blocked. Changes are also checked in the stored friend data, not just on screen.
 */
#include <gtest/gtest.h>

#include "SocialTest.h"
#include "app/GameManager.h"
#include "data/UserData.h"
#include "menu/social/SocialLayout.h"
#include "ui/MenuStandardButton.h"

namespace menu_scene_test {
namespace {

constexpr const char* kFavourite = "change_favorite_friend";
constexpr const char* kRemove = "remove_friend";

class MenuFriendListTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        UserData::getInstance().setBool("tutorial_friend", true);
    }
    void openList() { openFrom(MenuState::Friend, {MenuState::Friend_List}); }
    // Rows count accepted friends only, so row 0 may be a later entry of the loaded list.
    void openInfo(int row) {
        openList();
        tap(centreOf(cell(row)));
        finishChange();
        ASSERT_EQ(menu->getState(), MenuState::Friend_Info);
    }
    // The heart sits in the title bar; the result is null when either of them is absent.
    engine::Node* heart() const {
        engine::Node* title = contents()->getChildByTag(MenuScene::kTitleBarTag);
        return title != nullptr ? title->getChildByName(SocialLayout::kHeartName) : nullptr;
    }
    MenuStandardButton* removeButton() const {
        // The text is found first and its parent taken as the button, so this relies on the label
        // being a direct child of the button.
        engine::Node* label = findNodeByText("menu/friend/friend_info/remove", contents());
        return label != nullptr ? dynamic_cast<MenuStandardButton*>(label->getParent()) : nullptr;
    }
    // The button's colour tells its state: white is enabled. A button that cannot be found counts
    // as not enabled.
    bool removeEnabled() const {
        return removeButton() != nullptr &&
               removeButton()->getColor() == engine::Color3B::WHITE;
    }
    // Reads the mark from the stored data. An ID that is not in the list gives false, the same as
    // an unmarked friend.
    bool favouriteStored(int uniqueID) const {
        std::string error;
        const json11::Json list = json11::Json::parse(stored("friend_info"), error);
        for (const json11::Json& record : list["data"].array_items()) {
            if (record["id"].int_value() == uniqueID)
                return record["is_protect"].bool_value();
        }
        return false;
    }
    using Friends = std::vector<std::pair<int, bool>>;
};

TEST_F(MenuFriendListTest, WithoutFriendsTheListShowsANoticeAndGoesBack) {
    // The one entry is an open request, which does not count as a friend.
    loadFriends({{false}});
    openList();
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the notice"));
    EXPECT_EQ(shownWindowTexts(),
              (std::vector<std::string>{"menu/friend/friend_list/no_friends", "ok"}));
    // The back key must do nothing while the notice is open; the way out is its ok button.
    pressBack();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Friend_List);
    ASSERT_TRUE(tapWindowButton("ok"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Friend);
}

TEST_F(MenuFriendListTest, TapOpensTheInfoAndALongPressTheDetails) {
    struct Case {
        int heldFrames;
        MenuState opened;
    };
    // The two rows sit on the border between the gestures: 16 held frames are still a tap, 17 a
    // long press.
    const Case cases[] = {
        {16, MenuState::Friend_Info},
        {17, MenuState::Home_HelperDetails},
    };
    for (const Case& c : cases) {
        loadFriends({{false}, {true}});
        openList();
        // Sounds add up over the rounds, so each round compares with its own starting count.
        const int sounds = soundCount("mn_m00");
        touchBegan(centreOf(cell(0)));
        runFrames(c.heldFrames);
        touchEnded(centreOf(cell(0)));
        finishChange();
        EXPECT_EQ(menu->getState(), c.opened) << c.heldFrames;
        // Row 0 shows the second entry, because the first is not accepted, so the selected index
        // is 1.
        EXPECT_EQ(menu->getSelectedCharaIndex(), 1) << c.heldFrames;
        EXPECT_EQ(menu->getSelectedCharaOwnerType(), CharaOwnerType::Friend);
        EXPECT_EQ(soundCount("mn_m00"), sounds + 1) << c.heldFrames;
    }
}

TEST_F(MenuFriendListTest, TouchMovedOffTheRowOpensNothing) {
    loadFriends({{true}});
    openList();
    touchBegan(centreOf(cell(0)));
    touchEnded(centreOf(cell(0)) + engine::Vec2(0, 300));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Friend_List);
}

TEST_F(MenuFriendListTest, FavouriteToggleSendsTheMarkAndFlipsHeartAndRemove) {
    // The second flag is the favourite mark, so this friend starts out marked.
    loadFriends({{true, true}});
    openInfo(0);
    ASSERT_NE(heart(), nullptr);
    EXPECT_TRUE(heart()->isVisible());
    EXPECT_FALSE(removeEnabled());

    // The first toggle clears the mark and the second sets it again, so both directions are
    // covered on one open screen.
    for (bool marked : {false, true}) {
        server->answer(kFavourite, answerOf(0));
        ASSERT_TRUE(tapText("menu/friend/friend_info/favorite"));
        settle();
        // The request carries the new value of the mark, not the one being left.
        EXPECT_EQ(server->lastReceived().data(),
                  json11::Json(json11::Json::object{
                      {"favorite", marked}, {"friend_info", json11::Json::object{{"id", 50}}}}));
        EXPECT_EQ(heart()->isVisible(), marked);
        EXPECT_EQ(removeEnabled(), !marked);
        EXPECT_EQ(favouriteStored(50), marked);
        EXPECT_EQ(shownWindow(), nullptr);
        EXPECT_EQ(menu->getIndicatorCount(), 0);
        // Gives the heart's scaling time to end; it must come to rest at its normal size.
        runSeconds(0.2f);
        EXPECT_FLOAT_EQ(heart()->getScale(), 1.0f);
    }
}

TEST_F(MenuFriendListTest, FavouriteCannotBeRemoved) {
    loadFriends({{true, true}});
    openInfo(0);
    // Tapped as a node, to show that a touch on the disabled button has no effect: no question and
    // no request.
    ASSERT_TRUE(tapVisible(removeButton(), "the remove button"));
    settle();
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(sentCount(kRemove), 0);
}

TEST_F(MenuFriendListTest, RemovingTheLastFriendLeadsThroughTheNoticeToTheTopMenu) {
    // 50 is the sole friend and 51 an open request, so removing 50 empties the friend list but not
    // the stored data.
    loadFriends({{true}, {false}});
    openInfo(0);
    ASSERT_TRUE(tapText("menu/friend/friend_info/remove"));
    EXPECT_EQ(shownWindowTexts(),
              (std::vector<std::string>{"menu/friend/friend_info/remove_really", "yes", "no"}));
    ASSERT_TRUE(tapWindowButton("no"));
    settle();
    // A "no" sends nothing and leaves the screen usable, as the second press below needs.
    EXPECT_EQ(sentCount(kRemove), 0);

    server->answer(kRemove, answerOf(0));
    ASSERT_TRUE(tapText("menu/friend/friend_info/remove"));
    ASSERT_TRUE(tapWindowButton("yes"));
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the removed notice"));
    EXPECT_EQ(server->lastReceived().data(),
              json11::Json(json11::Json::object{{"friend_info", json11::Json::object{{"id", 50}}}}));
    EXPECT_EQ(shownWindowTexts(),
              (std::vector<std::string>{"menu/friend/friend_info/removed", "ok"}));
    EXPECT_EQ(storedFriendList(), (Friends{{51, false}}));
    ASSERT_TRUE(tapWindowButton("ok"));
    finishChange();
    // A second notice, shown by the list screen, which now finds no friends. Closing it leads on
    // to the top menu.
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the no-friends notice"));
    ASSERT_TRUE(tapWindowButton("ok"));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Friend);
}

TEST_F(MenuFriendListTest, LongPressOnTheInfoOpensTheDetailsOnlyInTheBand) {
    struct Case {
        // View y of the touch, from the screen's middle.
        float fromMiddle;
        MenuState after;
    };
    // Each edge of the band is pinned between two rows: the upper one lies between -260 and -250,
    // the lower one between 120 and 130.
    const Case cases[] = {
        {-250, MenuState::Home_HelperDetails},
        {120, MenuState::Home_HelperDetails},
        {-260, MenuState::Friend_Info},
        {130, MenuState::Friend_Info},
    };
    for (const Case& c : cases) {
        loadFriends({{true}});
        openInfo(0);
        const float height = GameManager::getInstance().getSize().height;
        // World y runs upward: the view's y of the middle plus d is world middle minus d.
        const engine::Vec2 point(20, height / 2 - c.fromMiddle);
        const int sounds = soundCount("mn_m00");
        touchBegan(point);
        // As many frames as a long press needs in the list.
        runFrames(17);
        touchEnded(point);
        finishChange();
        EXPECT_EQ(menu->getState(), c.after) << c.fromMiddle;
        // Unlike the list's long press, this one plays no tap sound, whether or not the details
        // open.
        EXPECT_EQ(soundCount("mn_m00"), sounds) << c.fromMiddle;
    }
}

}  // namespace
}  // namespace menu_scene_test

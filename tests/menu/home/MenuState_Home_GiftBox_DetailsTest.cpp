/*
 * Exercises the details of one gift: which buttons it offers, and what receiving, deleting and
 * protecting send and change. The usual path is to load gifts, open one through the list, tap,
 * answer the pending request and close the message, after which the screen goes back or is
 * rebuilt. Answers may carry gift changes that are merged into the list first and shift positions,
 * so many checks make sure that the gift sent is followed by its ID. Loops over cases reset the
 * menu to home at the end of each round.
 */
#include <gtest/gtest.h>

#include "GiftMissionScreenTest.h"
#include "app/GameManager.h"
#include "data/GiftData.h"
#include "data/UserData.h"
#include "ui/MenuStandardButton.h"

#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

using Json = json11::Json;

// Tint of the delete button while the open gift can't be deleted; it is white otherwise.
const engine::Color3B kGrey(127, 127, 127);

class MenuState_Home_GiftBox_DetailsTest : public GiftMissionScreenTest {
protected:
    // Opens the gift at position from the list, as the player does.
    void openGift(int position) {
        // A failed assertion in here leaves just this helper and not the test that called it, so
        // later failures in that test may stem from a gift that never opened.
        push(MenuState::Home_GiftBox);
        ASSERT_NE(cell(position), nullptr);
        tapNode(cell(position));
        finishChange();
        // 3 is the number of the details state; any other value means that the tap was refused or
        // landed elsewhere.
        ASSERT_EQ(currentNumber(), 3);
    }
    // Null when the screen shows no button with this label, which lets tests check both presence
    // and colour.
    MenuStandardButton* button(const std::string& label) const {
        return findNode<MenuStandardButton>(label, contents());
    }
    // Searches by ID because a merged answer can move a gift to another position. Returns null
    // once the gift has left the list, and the pointer belongs to the user data.
    GiftData* giftWithID(int id) const {
        const UserData& user = UserData::getInstance();
        for (int position = 0; position < user.getGiftCount(); ++position) {
            if (user.getGift(position)->getID() == id)
                return user.getGift(position);
        }
        return nullptr;
    }
    // Wraps gifts the way an answer carries them, so that a success built from it merges them into
    // the list before the action's own effect is applied.
    static Json::object giftInfo(const Json::array& gifts) {
        return Json::object{{"gift_info", Json::object{{"data", gifts}}}};
    }
};

TEST_F(MenuState_Home_GiftBox_DetailsTest, ButtonsFollowTheGiftsTypeReadAndProtectFlags) {
    struct Case {
        const char* what;
        Json gift;
        bool deleteEnabled;
        bool receive;
        bool receivedNote;
        const char* protectLabel;
    };
    // Delete needs a read, unprotected gift. Types 0 and 5 offer neither receiving nor the
    // received note; the other types show one or the other, depending on the read flag. The
    // protect button names what a tap would do: the protected type 1 gift shows the note, a grey
    // delete and the label for lifting the protection.
    const Case cases[] = {
        {"unread item", gift(5, 2, false, false), false, true, false, "保護"},
        {"received item", gift(5, 3, true, false), true, false, true, "保護"},
        {"protected received item", gift(5, 1, true, true), false, false, true, "保護解除"},
        {"unread other item", gift(5, 4, false, false), false, true, false, "保護"},
        {"read message", gift(5, 0, true, false), true, false, false, "保護"},
        {"protected notice", gift(5, 5, true, true), false, false, false, "保護解除"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadGifts({c.gift});
        openGift(0);
        EXPECT_NE(findNodeByText("ギフト5", contents()), nullptr);
        EXPECT_NE(findNodeByText("メッセージ5", contents()), nullptr);
        // The delete button is there for every case and differs in colour alone, so it is checked
        // for presence before its tint.
        ASSERT_NE(button("削除"), nullptr);
        EXPECT_EQ(button("削除")->getColor(), c.deleteEnabled ? engine::Color3B::WHITE : kGrey);
        EXPECT_EQ(findNodeByText("受け取る", contents()) != nullptr, c.receive);
        EXPECT_EQ(findNodeByText("受け取り済み", contents()) != nullptr, c.receivedNote);
        EXPECT_NE(button(c.protectLabel), nullptr);
        // The reset empties the history down to home; otherwise the next round would push the list
        // on top of these details.
        change(MenuStateHistory::Reset, MenuState::None);
    }
}

TEST_F(MenuState_Home_GiftBox_DetailsTest,
       FirstOpenedMessageIsReadInMemoryOnlyAndDeletableNextVisit) {
    loadGifts({gift(7, 0, false, false)});
    openGift(0);
    // Still grey although the flag is already set: the button keeps the state the message had when
    // it was opened.
    EXPECT_EQ(button("削除")->getColor(), kGrey);
    EXPECT_TRUE(giftWithID(7)->getIsRead());
    std::string error;
    const Json storedList = Json::parse(stored("gift_info"), error);
    // Checks that the entry is really there. json11 yields false for a missing value, so the next
    // check would pass on an empty store too.
    ASSERT_EQ(storedList["data"][0]["id"].int_value(), 7);
    // Opening a message changes the copy in memory and leaves the stored one unread. No request
    // tells the server either.
    EXPECT_FALSE(storedList["data"][0]["read"].bool_value());
    EXPECT_TRUE(server->received().empty());

    pressBack();
    finishChange();
    // The list shows it read now.
    EXPECT_EQ(cell(0)->getColor(), engine::Color3B(140, 140, 140));
    tapNode(cell(0));
    finishChange();
    // On the second visit the message is read from the start, so it can be deleted.
    EXPECT_EQ(button("削除")->getColor(), engine::Color3B::WHITE);
}

TEST_F(MenuState_Home_GiftBox_DetailsTest, ReceiveSendsTheGiftAndTellsWhatCameThenGoesBack) {
    struct Case {
        int type;
        int count;
        std::string text;
    };
    // The text depends on the type: no amount for 1, gems for 2, coins for 3. Type 4 has no text,
    // yet the window still appears with an empty body.
    const Case cases[] = {{1, 1, "キャラを受け取りました。"},
                          {2, 300, "300ジェムを受け取りました。"},
                          {3, 1500, "1500コインを受け取りました。"},
                          {4, 2, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The gift to receive stands second, behind one already read, so an action on the first
        // position would send 22 instead of 21.
        loadGifts({gift(22, 2, true, false), gift(21, c.type, false, false, 86400, c.count)});
        openGift(1);
        // The server's record grows over the rounds, so the new request is counted from here and
        // not from zero.
        const size_t sent = server->received().size();
        ASSERT_TRUE(tapText("受け取る", contents()));
        ASSERT_EQ(server->received().size(), sent + 1);
        EXPECT_EQ(server->lastReceived().apiName, "receive_gift");
        EXPECT_EQ(server->lastReceived().data().dump(), R"({"gift_ids": [21]})");

        answerPending(success());
        // The answer carried no gift data, so the read flag was set by the screen itself once the
        // request succeeded.
        EXPECT_TRUE(giftWithID(21)->getIsRead());
        EXPECT_EQ(shownWindowTexts(), (std::vector<std::string>{"確認", c.text, "OK"}));
        // The request is done before the player answers; the screen stays blocked.
        EXPECT_EQ(menu->getIndicatorCount(), 0);
        EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
        EXPECT_EQ(menu->getDisablerCount(), 1);

        ASSERT_TRUE(tapWindowButton("OK"));
        finishChange();
        EXPECT_EQ(history(), (std::vector<int>{1, 2}));
        EXPECT_EQ(menu->getDisablerCount(), 0);
        change(MenuStateHistory::Reset, MenuState::None);
    }
    // One sound for each of the four rounds, type 4 with its empty text included.
    EXPECT_EQ(soundCount("mn_m05"), 4);
}

TEST_F(MenuState_Home_GiftBox_DetailsTest, ReceiveActsOnTheGiftSentEvenWhenTheAnswerMovesIt) {
    loadGifts({gift(30, 2, false, false, 86400, 100), gift(20, 3, false, false, 86400, 50)});
    openGift(1);
    ASSERT_TRUE(tapText("受け取る", contents()));
    // A new gift comes first and the received one's count changes under it.
    Json::object changed = gift(20, 3, false, false, 86400, 999).object_items();
    // Gift 20 moves from position 1 to 2 and gift 30 takes its old place. The answer also calls
    // gift 20 unread with a count of 999.
    answerPending(success(giftInfo({gift(40, 2, false, false), changed})));
    EXPECT_EQ(giftIDs(), (std::vector<int>{40, 30, 20}));
    // Marking comes after the merge; in the other order the unread flag in the answer would win.
    // Acting on position 1 would have marked gift 30.
    EXPECT_TRUE(giftWithID(20)->getIsRead());
    EXPECT_FALSE(giftWithID(30)->getIsRead());
    EXPECT_FALSE(giftWithID(40)->getIsRead());
    // The amount is the 50 the player saw when tapping, not the 999 that came with the answer.
    EXPECT_EQ(shownWindowTexts(),
              (std::vector<std::string>{"確認", "50コインを受け取りました。", "OK"}));
}

TEST_F(MenuState_Home_GiftBox_DetailsTest, CharacterGiftIsReceivedOnlyWithRoomInTheBox) {
    // The box holds 100 characters: with 99 there is room for one more, with 100 there is none.
    for (int own : {99, 100}) {
        SCOPED_TRACE(own);
        fillBox(own);
        loadGifts({gift(8, 1, false, false)});
        openGift(0);
        const size_t sent = server->received().size();
        ASSERT_TRUE(tapText("受け取る", contents()));
        runFrames(1);
        const bool room = own < 100;
        // With a full box the tap ends before anything is sent, and the window about the full box
        // takes the place of the request.
        EXPECT_EQ(server->received().size(), sent + (room ? 1 : 0));
        EXPECT_EQ(menu->getChildByName("box_max_window") != nullptr, !room);
        if (room) {
            answerPending(success());
            ASSERT_TRUE(tapWindowButton("OK"));
        } else {
            tap(engine::Vec2(10, 10));
            runSeconds(0.5f);
        }
        change(MenuStateHistory::Reset, MenuState::None);
    }
}

TEST_F(MenuState_Home_GiftBox_DetailsTest,
       DeleteAsksThenRemovesTheGiftSentAndGoesBackAfterItsMessage) {
    // All three gifts could be deleted, so nothing but the ID keeps 23 and 21 from going instead
    // of 22.
    loadGifts({gift(23, 2, true, false), gift(22, 3, true, false), gift(21, 0, true, false)});
    openGift(1);
    ASSERT_TRUE(tapNamed("削除"));
    EXPECT_EQ(shownWindowTexts(),
              (std::vector<std::string>{"削除の確認", "削除しますか", "はい", "いいえ"}));
    // Declining must send nothing and release the screen, as the same button is tapped again right
    // after.
    ASSERT_TRUE(tapWindowButton("いいえ"));
    EXPECT_TRUE(server->received().empty());
    EXPECT_EQ(menu->getDisablerCount(), 0);

    ASSERT_TRUE(tapNamed("削除"));
    ASSERT_TRUE(tapWindowButton("はい"));
    EXPECT_EQ(server->lastReceived().apiName, "remove_gift");
    EXPECT_EQ(server->lastReceived().data().dump(), R"({"gift_ids": [22]})");
    // A new gift moves the deleted one down a place: still gift 22 goes, and only it.
    answerPending(success(giftInfo({gift(24, 2, false, false)})));
    EXPECT_EQ(giftIDs(), (std::vector<int>{24, 23, 21}));
    // The gift is gone from memory and from the stored list before the player closes the message.
    EXPECT_EQ(storedGiftIDs(), (std::vector<int>{24, 23, 21}));
    EXPECT_EQ(shownWindowTexts(),
              (std::vector<std::string>{"メッセージの削除", "メッセージを削除しました", "OK"}));
    EXPECT_EQ(menu->getIndicatorCount(), 0);

    ASSERT_TRUE(tapWindowButton("OK"));
    finishChange();
    EXPECT_EQ(history(), (std::vector<int>{1, 2}));
    EXPECT_EQ(menu->getDisablerCount(), 0);
    // The list behind was rebuilt for three gifts, the new one among them, with tags from 0 again.
    EXPECT_EQ(cellTags(), (std::vector<int>{0, 1, 2}));
}

TEST_F(MenuState_Home_GiftBox_DetailsTest, ProtectSendsTheNewFlagAndRebuildsOnTheSameGift) {
    loadGifts({gift(23, 2, true, false), gift(22, 3, true, false)});
    openGift(1);
    ASSERT_TRUE(tapNamed("保護"));
    // The request carries the flag's new value, not a wish to toggle it, along with the gift's ID.
    EXPECT_EQ(server->lastReceived().apiName, "send_protect_gift");
    EXPECT_EQ(server->lastReceived().data().dump(),
              R"({"gift_info": [{"id": 22, "protect": true}]})");
    // The answer moves gift 22 down and already carries its new flag, which must stay set.
    Json::object protectedGift = gift(22, 3, true, true).object_items();
    answerPending(success(giftInfo({gift(24, 2, false, false), protectedGift})));
    EXPECT_EQ(shownWindowTexts(), (std::vector<std::string>{"保護の設定", "保護しました", "OK"}));
    // Flipping the merged flag would turn true back into false here. The value that was sent has
    // to be set.
    EXPECT_TRUE(giftWithID(22)->getIsProtect());
    EXPECT_EQ(menu->getIndicatorCount(), 0);

    ASSERT_TRUE(tapWindowButton("OK"));
    finishChange();
    EXPECT_EQ(history(), (std::vector<int>{1, 2, 3}));
    // The gift went from position 1 to 2 and the selection went with it. A kept 1 would have
    // rebuilt the screen on gift 23.
    EXPECT_EQ(menu->getSelectedItemIndex(), 2);
    EXPECT_NE(findNodeByText("ギフト22", contents()), nullptr);
    // The gift is read, so the fresh protection is what makes delete grey.
    EXPECT_EQ(button("削除")->getColor(), kGrey);

    ASSERT_TRUE(tapNamed("保護解除"));
    EXPECT_EQ(server->lastReceived().data().dump(),
              R"({"gift_info": [{"id": 22, "protect": false}]})");
    // This answer holds no gift data, so the lifted protection comes from the request that was
    // sent.
    answerPending(success());
    EXPECT_EQ(shownWindowTexts(),
              (std::vector<std::string>{"保護の解除", "保護を解除しました", "OK"}));
    ASSERT_TRUE(tapWindowButton("OK"));
    finishChange();
    EXPECT_FALSE(giftWithID(22)->getIsProtect());
    EXPECT_EQ(button("削除")->getColor(), engine::Color3B::WHITE);
    EXPECT_NE(button("保護"), nullptr);
}

TEST_F(MenuState_Home_GiftBox_DetailsTest, ProtectedGiftGoneWithTheAnswerLeadsBackToTheList) {
    loadGifts({gift(23, 2, true, false), gift(22, 3, true, false)});
    openGift(1);
    ASSERT_TRUE(tapNamed("保護"));
    // An entry marked as deleted takes gift 22 out of the list while its own request is being
    // answered, so no gift is left to rebuild the screen on.
    answerPending(success(giftInfo({Json::object{{"id", 22}, {"deleted", true}}})));
    ASSERT_TRUE(tapWindowButton("OK"));
    finishChange();
    // The message is still shown and closed as usual; it then leads to the list, where gift 23
    // alone remains.
    EXPECT_EQ(history(), (std::vector<int>{1, 2}));
    EXPECT_EQ(cellTags(), std::vector<int>{0});
}

TEST_F(MenuState_Home_GiftBox_DetailsTest,
       FailedAnswerRetriesAndItsNoGoesBackWithTheGiftUnchanged) {
    struct Case {
        const char* action;
        std::string api;
        std::vector<std::string> taps;
    };
    // One row for each request this screen can send, with the taps that lead to it. Delete has a
    // second tap because it asks first.
    const Case cases[] = {{"receive", "receive_gift", {"受け取る"}},
                          {"delete", "remove_gift", {"削除", "はい"}},
                          {"protect", "send_protect_gift", {"保護"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Unread for the receive, read for the others.
        loadGifts({gift(9, 2, c.api != "receive_gift", false)});
        openGift(0);
        ASSERT_TRUE(tapNamed(c.taps[0]));
        if (c.taps.size() > 1) {
            ASSERT_TRUE(tapWindowButton(c.taps[1]));
        }
        answerPending(failure());
        ASSERT_TRUE(tapRetryButton(0));
        runFrames(1);
        // The retry sends to the same API again, and one pending request means that the failed one
        // is no longer waiting.
        EXPECT_EQ(server->lastReceived().apiName, c.api);
        EXPECT_EQ(server->pendingCount(), 1u);
        answerPending(failure());
        ASSERT_TRUE(tapRetryButton(1));
        finishChange();
        EXPECT_EQ(history(), (std::vector<int>{1, 2}));
        EXPECT_EQ(menu->getIndicatorCount(), 0);
        EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
        EXPECT_EQ(giftIDs(), std::vector<int>{9});
        // The flags must be as loaded: unread for the receive, read for the other two, protected
        // for none. A change made before a successful answer would show here.
        EXPECT_EQ(giftWithID(9)->getIsRead(), c.api != "receive_gift");
        EXPECT_FALSE(giftWithID(9)->getIsProtect());
        change(MenuStateHistory::Reset, MenuState::None);
    }
}

}  // namespace
}  // namespace menu_scene_test
